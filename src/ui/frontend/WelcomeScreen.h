// WelcomeScreen: the naming of a new airport, opened when a new game has loaded. A name of 2
// bytes or fewer shows the "nameshrt" banner; a longer one becomes the airport's name, event 66
// follows (the region choice) and the screen closes.
#pragma once

#include "engine/Scene.h"

#include <string>

class Airport;

namespace eng {
class Node;
class TextField;
} // namespace eng

class WelcomeScreen : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/WelcomeScreen.csb";
    static constexpr size_t MIN_NAME_BYTES = 3; // shortest name accepted
    static constexpr int MAX_NAME_LENGTH = 24;  // characters the field takes

    static WelcomeScreen* create(Airport& airport);

    // The save button: takes the typed name, or refuses it with the banner. True when taken.
    bool save();
    // The name, without control characters (a pasted newline or tab) and the spaces around it.
    static std::string cleanName(const std::string& typed);
    eng::TextField* getNameField() const { return nameField; }

private:
    explicit WelcomeScreen(Airport& airport);

    Airport& airport;
    eng::Node* layout = nullptr; // child
    eng::TextField* nameField = nullptr;
};
