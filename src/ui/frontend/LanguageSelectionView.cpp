#include "ui/frontend/LanguageSelectionView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "progression/Language.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Dims whatever the screen opens over, so nothing below it (another panel's buttons) shows
// through beside the panel. It covers the visible area from wherever the screen stands in it.
class Backdrop : public eng::Node {
public:
    void draw(eng::Renderer& renderer, const eng::Affine& world, eng::Color4B) override {
        const eng::Size visible = eng::Director::getInstance().getVisibleSize();
        renderer.fillRect(
            world,
            eng::Rect(-visible.width, -visible.height, 3 * visible.width, 3 * visible.height),
            {0, 0, 0, LanguageSelectionView::BACKDROP_ALPHA});
    }
};

} // namespace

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
    addChild(new Backdrop());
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
    fitPanel(count);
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

void LanguageSelectionView::fitPanel(int count) {
    // The layout's list is the tallest it gets; fewer languages take less of it, and the panel,
    // title and close button come down with the list's top, the panel centred again.
    panel = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "panel");
    const eng::Size most = list->getContentSize();
    const float height = std::min(most.height, ITEM_PITCH * static_cast<float>(std::max(count, 1)));
    const float shrink = most.height - height;
    list->setContentSize({most.width, height});
    for (const char* name : {"title", "closeButton"}) {
        eng::Node* node = ViewLayout::child<eng::Node>(layout, LAYOUT, name);
        node->setPositionY(node->getPosition().y - shrink);
    }
    const eng::Size size = panel->getContentSize();
    panel->setContentSize({size.width, size.height - shrink});
    panel->setPositionY(panel->getPosition().y - shrink / 2);
    layout->setPositionY(shrink / 2);
}

eng::Rect LanguageSelectionView::getPanelBounds() const {
    const eng::Size size = panel->getContentSize();
    const eng::Vec2 centre = panel->getPosition();
    return {centre.x - size.width / 2 + layout->getPosition().x,
            centre.y - size.height / 2 + layout->getPosition().y, size.width, size.height};
}

void LanguageSelectionView::setPanelBottom(float y) {
    // y is in the parent's points; the panel's top stays on the visible area.
    const float visibleTop = eng::Director::getInstance().getVisibleSize().height;
    const eng::Rect bounds = getPanelBounds();
    const float bottom = std::min(y, visibleTop - bounds.size.height) - getPosition().y;
    layout->setPositionY(layout->getPosition().y + bottom - bounds.minY());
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
