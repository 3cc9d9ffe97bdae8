/*
 * Loads layouts by name and sends asset faults down one path: the log first, then the installed
 * handler, or without one an abort if the environment asks for it.
 */
#include "ui/LayoutChildren.h"

#include "engine/LayoutLoader.h"
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A function-local static is built on first use, so a handler can be installed even during static
// initialisation.
std::function<void(const std::string&)>& faultHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

} // namespace

void setLayoutFaultHandler(std::function<void(const std::string& fault)> handler) {
    faultHandler() = std::move(handler);
}

void reportLayoutFault(const std::string& fault) {
    eng::log("LAYOUT FAULT: " + fault);
    if (faultHandler()) {
        faultHandler()(fault);
        return;
    }
    if (std::getenv("ORVALIS_STRICT_LAYOUTS") != nullptr) {
        std::fprintf(stderr, "LAYOUT FAULT: %s\n", fault.c_str());
        std::abort();
    }
}

eng::Node* loadLayout(const std::string& name) {
    eng::Node* layout = eng::LayoutLoader::load(name);
    if (layout == nullptr) {
        reportLayoutFault("layout \"" + name + "\" is missing or unreadable");
        layout = eng::Node::create();
    }
    // Fault texts quote the layout's name, so an unnamed root takes the name it was loaded by.
    if (layout->getName().empty()) {
        layout->setName(name);
    }
    return layout;
}
