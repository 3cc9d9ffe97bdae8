// UsernameView: the name screen that asks a guest for a user name. A name shorter than
// Accounts::MIN_GUEST_NAME bytes shows "nameshrt"; otherwise the screen closes and its callback
// receives the name.
#pragma once

#include "engine/Scene.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class TextField;
} // namespace eng

class UsernameView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/UsernameScreen.csb";

    static UsernameView* create(std::function<void(std::string)> callback);

    // The "saveButton": checks the typed name and hands it on.
    void submit();
    void close();

    eng::Node* getLayout() const { return layout; }
    eng::TextField* getNameField() const { return nameField; }

private:
    explicit UsernameView(std::function<void(std::string)> callback);

    std::function<void(std::string)> callback; // empty once the name was handed on
    eng::Node* layout = nullptr;               // child
    eng::TextField* nameField = nullptr;
};
