// LanguageSelectionView: one button per language of the catalogue's "languages" list, in a
// list that scrolls when they do not all fit; the current language's button is dimmed. A tap
// asks for confirmation; confirming applies the language (settings, table, event 94 when it
// changed, the text widgets' system-font switch), runs the callback and closes the screen.
#pragma once

#include "engine/Scene.h"

#include <functional>
#include <string>

class Json;
class Language;
class Settings;

namespace eng {
class Button;
class Node;
class ScrollView;
} // namespace eng

class LanguageSelectionView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/language_select_layout.csb";
    static constexpr const char* ITEM_LAYOUT = "res/language_select_item.csb";
    static constexpr float ITEM_PITCH = 110; // points between two language buttons
    static constexpr uint8_t DIMMED = 140;   // opacity of the current language's button

    static LanguageSelectionView* create(const Json& catalogue, Settings& settings,
                                         Language& language, std::function<void()> onChosen);

    // Asks whether to switch to the language listed at `index`.
    void askForLanguage(int index);
    // Applies the language at `index`, runs the callback, closes.
    void chooseLanguage(int index);
    void close();
    eng::ScrollView* getList() const { return list; }
    // The button of the language listed at `index`.
    eng::Button* getItemButton(int index) const;

private:
    LanguageSelectionView(const Json& catalogue, Settings& settings, Language& language,
                          std::function<void()> onChosen);

    const Json& catalogue;
    Settings& settings;
    Language& language;
    std::function<void()> onChosen;  // may be empty
    eng::Node* layout = nullptr;     // child
    eng::ScrollView* list = nullptr; // "languages": scrolls the item layouts
};
