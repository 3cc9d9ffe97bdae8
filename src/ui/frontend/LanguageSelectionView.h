// LanguageSelectionView: one button per language of the catalogue's "languages" list, in a
// list that scrolls when they do not all fit, on a panel no taller than the list needs, over a
// backdrop that dims what it opens over; the current language's button is dimmed. A tap
// asks for confirmation; confirming applies the language (settings, table, event 94 when it
// changed, the text widgets' system-font switch), runs the callback and closes the screen.
#pragma once

#include "engine/Scene.h"
#include "engine/Types.h"

#include <functional>
#include <string>

class Json;
class Language;
class Settings;

namespace eng {
class Button;
class Node;
class ScrollView;
class Sprite;
} // namespace eng

class LanguageSelectionView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/language_select_layout.csb";
    static constexpr const char* ITEM_LAYOUT = "res/language_select_item.csb";
    static constexpr float ITEM_PITCH = 110;       // points between two language buttons
    static constexpr uint8_t DIMMED = 140;         // opacity of the current language's button
    static constexpr uint8_t BACKDROP_ALPHA = 150; // how much the backdrop dims what is below

    static LanguageSelectionView* create(const Json& catalogue, Settings& settings,
                                         Language& language, std::function<void()> onChosen);

    // Asks whether to switch to the language listed at `index`.
    void askForLanguage(int index);
    // Applies the language at `index`, runs the callback, closes.
    void chooseLanguage(int index);
    void close();
    eng::ScrollView* getList() const { return list; }
    // The panel's rectangle in this screen's points.
    eng::Rect getPanelBounds() const;
    // Moves the panel (and what stands on it) so its bottom is at `y` in the parent's points,
    // or lower where its top would leave the visible area.
    void setPanelBottom(float y);
    // The button of the language listed at `index`.
    eng::Button* getItemButton(int index) const;

private:
    LanguageSelectionView(const Json& catalogue, Settings& settings, Language& language,
                          std::function<void()> onChosen);

    // Shrinks the list to `count` rows at most as tall as the layout's, and the panel with it.
    void fitPanel(int count);

    const Json& catalogue;
    Settings& settings;
    Language& language;
    std::function<void()> onChosen;  // may be empty
    eng::Node* layout = nullptr;     // child
    eng::ScrollView* list = nullptr; // "languages": scrolls the item layouts
    eng::Sprite* panel = nullptr;    // "panel": drawn at the size fitPanel gives it
};
