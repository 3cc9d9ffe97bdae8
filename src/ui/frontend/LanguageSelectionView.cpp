#include "ui/frontend/LanguageSelectionView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "progression/Language.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cstdlib>

LanguageSelectionView* LanguageSelectionView::create(const Json& catalogue, Settings& settings,
                                                     Language& language,
                                                     std::function<void()> onChosen) {
    return new LanguageSelectionView(catalogue, settings, language, std::move(onChosen));
}

LanguageSelectionView::LanguageSelectionView(const Json& catalogue, Settings& settings,
                                             Language& language, std::function<void()> onChosen)
    : catalogue(catalogue), settings(settings), language(language), onChosen(std::move(onChosen)) {
    setName("LanguageSelectionView");
    setContentSize({static_cast<float>(AlertDialog::DESIGN_WIDTH),
                    static_cast<float>(AlertDialog::DESIGN_HEIGHT)});
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(language.getStringForKey("language_title"));
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });
    // The items stand from the top of the list down; when they do not all fit, the list
    // scrolls, and opens with the current language at its top (the list's end at the latest).
    list = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "languages");
    const int count = catalogue.getCount("languages");
    const eng::Size view = list->getContentSize();
    const float height = std::max(view.height, ITEM_PITCH * static_cast<float>(count));
    list->setInnerContainerSize({view.width, height});
    int current = 0;
    for (int i = 0; i < count; ++i) {
        eng::Node* item = ViewLayout::load(ITEM_LAYOUT);
        item->setName("item" + std::to_string(i));
        item->setPosition(view.width / 2, height - ITEM_PITCH * (static_cast<float>(i) + 0.5f));
        list->addChild(item);
        auto* button = ViewLayout::child<eng::Button>(item, ITEM_LAYOUT, "button");
        button->setTitleText(catalogue.get("languages", "name", i));
        if (std::atoi(catalogue.get("languages", "id", i).c_str()) == language.getId()) {
            button->setOpacity(DIMMED);
            current = i;
        }
        button->setCallback([this, i](eng::Button*) { askForLanguage(i); });
    }
    list->setInnerContainerPosition(
        {0, view.height - height + ITEM_PITCH * static_cast<float>(current)});
}

eng::Button* LanguageSelectionView::getItemButton(int index) const {
    eng::Node* item = list->getInnerContainer()->getChildByName("item" + std::to_string(index));
    if (item == nullptr) {
        return nullptr;
    }
    return dynamic_cast<eng::Button*>(item->findByName("button"));
}

void LanguageSelectionView::askForLanguage(int index) {
    const std::string name = catalogue.get("languages", "name", index);
    eng::RefPtr<eng::Node> self(this);
    AlertDialog::show(
        language.getStringForKey("language_title"), name + "?", nullptr,
        [self, index] { static_cast<LanguageSelectionView*>(self.get())->chooseLanguage(index); });
}

void LanguageSelectionView::chooseLanguage(int index) {
    if (getParent() == nullptr) {
        return; // closed while the question was open
    }
    language.chooseLanguage(settings, catalogue,
                            std::atoi(catalogue.get("languages", "id", index).c_str()));
    eng::Label::setSystemFontForWidgets(!language.isSupported());
    if (onChosen) {
        onChosen();
    }
    close();
}

void LanguageSelectionView::close() {
    removeFromParent();
}
