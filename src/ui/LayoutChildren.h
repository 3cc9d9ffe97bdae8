// Layouts as the screens use them: loading one by name and finding its parts by child name.
// A layout that is missing, or that lacks a part the code asks for, is a fault of the assets:
// it is reported loudly (the log, and with ORVALIS_STRICT_LAYOUTS set in the environment, as
// the tests run, the process stops), and play goes on with a hidden stand-in, never a null node.
#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <functional>
#include <string>
#include <type_traits>

// What happens to a layout fault after it is logged: by default nothing more, unless
// ORVALIS_STRICT_LAYOUTS is set, which aborts. A test may install its own handler (empty
// function: the default again).
void setLayoutFaultHandler(std::function<void(const std::string& fault)> handler);
// Logs the fault and hands it to the handler.
void reportLayoutFault(const std::string& fault);

// The layout of that name ("res/x.csb"); an empty node, after a fault report, when it is
// missing or unreadable. Never null.
eng::Node* loadLayout(const std::string& name);

// A node of the layout's subtree of that name and class. A missing or mismatched part is
// reported and replaced by a hidden node of the class, added to the layout under that name.
template <typename T>
T* requireChild(eng::Node* layout, const std::string& name) {
    static_assert(std::is_base_of_v<eng::Node, T>);
    eng::Node* found = layout->findByName(name);
    if (T* child = dynamic_cast<T*>(found)) {
        return child;
    }
    reportLayoutFault("layout \"" + layout->getName() + "\" " +
                      (found ? "has the wrong kind of child \"" : "lacks the child \"") + name +
                      "\"");
    T* standIn = nullptr;
    if constexpr (std::is_same_v<T, eng::Label>) {
        standIn = eng::Label::createWithTTF("", "res/Hobo.ttf", 28);
    } else {
        standIn = T::create();
    }
    standIn->setVisible(false);
    layout->addChild(standIn, 0, name);
    return standIn;
}
