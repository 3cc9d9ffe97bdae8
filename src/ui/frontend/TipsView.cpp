/*
 * Translates the whole tip list once at construction, then browses it by index. The arrows'
 * callbacks lead to forward and back, which move the position through stepPosition and call show
 * to copy that tip into the label.
 */
#include "ui/frontend/TipsView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "persistence/Json.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

TipsView* TipsView::create(const Json& catalogue) {
    return new TipsView(catalogue);
}

int TipsView::stepPosition(int position, int count, int step) {
    if (count <= 0) {
        return 0;
    }
    // The remainder of a negative number is negative in C++, hence the added count: from 0 back in
    // a list of five, -1 % 5 is -1, plus 5 is 4, the last tip.
    return ((position + step) % count + count) % count;
}

std::vector<std::string> TipsView::tipTexts(const Json& catalogue) {
    std::vector<std::string> texts;
    const int count = catalogue.getCount("tips");
    for (int i = 0; i < count; ++i) {
        texts.push_back(localizedText(catalogue.get("tips", "tip", i)));
    }
    return texts;
}

// The texts are fixed here; a language change while the screen is open does not alter them.
TipsView::TipsView(const Json& catalogue) : tips(tipTexts(catalogue)) {
    setName("TipsView");
    setContentSize({static_cast<float>(AlertDialog::DESIGN_WIDTH),
                    static_cast<float>(AlertDialog::DESIGN_HEIGHT)});
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")->setString(localizedText("tip"));
    descript = ViewLayout::child<eng::Label>(layout, LAYOUT, "descript");
    fwdBtn = ViewLayout::child<eng::Button>(layout, LAYOUT, "fwdBtn");
    bkBtn = ViewLayout::child<eng::Button>(layout, LAYOUT, "bkBtn");
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });
    fwdBtn->setCallback([this](eng::Button*) { forward(); });
    bkBtn->setCallback([this](eng::Button*) { back(); });
    // A single tip leaves the arrows enabled, though each step returns to it.
    const bool any = !tips.empty();
    fwdBtn->setEnabled(any);
    bkBtn->setEnabled(any);
    fwdBtn->setBright(any);
    bkBtn->setBright(any);
    // The first fill moves forward once: the screen opens on the second tip.
    forward();
}

void TipsView::forward() {
    position = stepPosition(position, static_cast<int>(tips.size()), 1);
    show();
}

void TipsView::back() {
    position = stepPosition(position, static_cast<int>(tips.size()), -1);
    show();
}

void TipsView::close() {
    removeFromParent();
}

const std::string& TipsView::getShownText() const {
    return descript->getString();
}

void TipsView::show() {
    // An empty list keeps position at 0, where there is no element to read, so it is checked
    // first.
    descript->setString(tips.empty() ? std::string() : tips[static_cast<size_t>(position)]);
}
