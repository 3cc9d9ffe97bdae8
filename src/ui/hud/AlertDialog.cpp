/*
 * Three makers open a dialog along one path: build() loads the layout, fills the texts and wires
 * the buttons, the maker adjusts its own extras, and addToRunningScene() comes last. From then on
 * a button press leads to finish(), which ends the dialog once and runs the caller's action. The
 * finished flag set there is also what openIn() reads, so a dialog that is ending no longer counts
 * as open.
 */
#include "ui/hud/AlertDialog.h"

#include "content/Factory.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "scene/ViewLayout.h"
#include "ui/TouchGuard.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* ALERT_LAYOUT = "res/alert_layout.csb";
const char* AIRLINE_LAYOUT = "res/airline_messages_layout.csb";
constexpr float FIT_SIZE = 100;            // points of resizeSprite's square
constexpr float REQUIREMENTS_Y = 200;      // the row of required buildings, layout space
constexpr float REQUIREMENT_SPACING = 120; // points between two required buildings
constexpr float COST_ICON_GAP = 16;        // points between a cost icon and its price text
constexpr float PRICE_TEXT_WIDTH = 500;    // the wrap of a price text beside its icon

} // namespace

// --- Showing -----------------------------------------------------------------------------------

AlertDialog* AlertDialog::show(const std::string& title, const std::string& text,
                               std::function<void()> onClose, std::function<void()> onConfirm,
                               int kind) {
    auto* dialog = new AlertDialog();
    dialog->build(ALERT_LAYOUT, title, text, std::move(onClose), std::move(onConfirm));
    auto* money = dialog->child<eng::Sprite>("moneyIcon");
    auto* gold = dialog->child<eng::Sprite>("goldIcon");
    money->setVisible(kind == KIND_MONEY);
    gold->setVisible(kind == KIND_GOLD);
    // A price reads as the icon followed by the text: the pair is centred where the text was.
    eng::Sprite* icon = kind == KIND_MONEY ? money : kind == KIND_GOLD ? gold : nullptr;
    if (icon != nullptr) {
        auto* descript = dialog->child<eng::Label>("descriptText");
        // The wrap is set before the text is measured, because it can change the width that the
        // centring below relies on.
        descript->setMaxLineWidth(PRICE_TEXT_WIDTH);
        const float iconWidth = icon->getContentSize().width * icon->getScaleX();
        const float textWidth = descript->getContentSize().width;
        const eng::Vec2 centre = descript->getPosition();
        // For an icon 60 wide, a text 200 wide and a centre at 400, the pair is 60 + 16 + 200 =
        // 276 wide and starts at 262. The icon's centre goes to 292 and the text's to 438, so the
        // pair ends at 538, as far from 400 as it starts.
        const float left = centre.x - (iconWidth + COST_ICON_GAP + textWidth) / 2;
        icon->setPosition(left + iconWidth / 2, centre.y);
        descript->setPosition(left + iconWidth + COST_ICON_GAP + textWidth / 2, centre.y);
    }
    dialog->addToRunningScene();
    return dialog;
}

AlertDialog* AlertDialog::showAirlineDialogue(int airlineId, const std::string& title,
                                              const std::string& text,
                                              std::function<void()> onClose,
                                              std::function<void()> onConfirm,
                                              const Json& catalogue) {
    auto* dialog = new AlertDialog();
    dialog->build(AIRLINE_LAYOUT, title, text, std::move(onClose), std::move(onConfirm));
    // The layout's node serves as a marker: the logo takes its position, parent and draw order.
    // The position is relative to that parent, so the logo has to be added there and not to the
    // dialog. Without a logo in the catalogue the place stays empty.
    eng::Node* place = dialog->child<eng::Node>("airlineLogo");
    place->setVisible(false);
    const std::string logo =
        Config::getBuildingAttributeWithId(catalogue, "logo", "airlines", airlineId);
    if (!logo.empty()) {
        eng::Sprite* picture = eng::Sprite::create(logo);
        picture->setName("logo");
        picture->setPosition(place->getPosition());
        place->getParent()->addChild(picture, place->getLocalZOrder());
    }
    dialog->addToRunningScene();
    return dialog;
}

AlertDialog* AlertDialog::showAirlineRequirements(const std::string& title, const std::string& text,
                                                  Airline* airline, const Json& catalogue) {
    auto* dialog = new AlertDialog();
    // With both actions empty, build() hides the OK button, and the close button just removes the
    // dialog.
    dialog->build(ALERT_LAYOUT, title, text, nullptr, nullptr);
    dialog->child<eng::Sprite>("moneyIcon")->setVisible(false);
    dialog->child<eng::Sprite>("goldIcon")->setVisible(false);
    eng::Node* row = eng::Node::create();
    row->setName("requiredBuildings");
    // build() has set the content size by now, so the row's middle is at 1136 / 2 = 568. The
    // pictures are placed to both sides of it.
    row->setPosition(dialog->getContentSize().width / 2, REQUIREMENTS_Y);
    dialog->addChild(row, 1);
    showAirlineRequiredBuildings(airline, row, catalogue);
    dialog->addToRunningScene();
    return dialog;
}

void AlertDialog::showAirlineRequiredBuildings(Airline* airline, eng::Node* parent,
                                               const Json& catalogue) {
    // Without an airline nothing is added, so showAirlineRequirements() still opens its dialog,
    // with an empty row.
    if (airline == nullptr || parent == nullptr) {
        return;
    }
    // Each need is maximised by itself, so the five results may come from different planes: runway
    // needs of 2 and 4 give 4, whichever plane has the largest hangar. An empty fleet leaves them
    // all at 0 and shows no pictures.
    int minRunway = 0, minTerminal = 0, minHangar = 0, minFuelStation = 0, minParking = 0;
    for (int type : airline->planes) {
        // The plane comes from the pool and goes straight back: it only lends its needs.
        auto* plane = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, type, catalogue));
        if (plane == nullptr) {
            continue;
        }
        minRunway = std::max(minRunway, plane->minRunway);
        minTerminal = std::max(minTerminal, plane->minTerminal);
        minHangar = std::max(minHangar, plane->minHangar);
        minFuelStation = std::max(minFuelStation, plane->minFuelStation);
        minParking = std::max(minParking, plane->minParking);
        // The needs are copied out before this, as the plane is given up here and must not be read
        // afterwards.
        plane->active = false;
    }
    const struct {
        const char* group;
        int type;
    } needs[] = {{"runways", minRunway},
                 {"terminals", minTerminal},
                 {"hangars", minHangar},
                 {"fuelstations", minFuelStation},
                 {"other", minParking}};
    // Five places 120 apart, centred on the parent's origin: -240, -120, 0, 120 and 240.
    float x = -2 * REQUIREMENT_SPACING;
    for (const auto& need : needs) {
        const std::string frame =
            need.type > 0
                ? Config::getBuildingAttributeWithId(catalogue, "basefile", need.group, need.type)
                : std::string();
        // An empty name comes from a need of 0, or from the catalogue when it gives no file.
        if (!frame.empty()) {
            eng::Sprite* picture = eng::Sprite::create(frame);
            picture->setName(need.group);
            resizeSprite(picture);
            picture->setPosition(x, 0);
            parent->addChild(picture);
        }
        // Advances even when no picture was added, so each kind of building keeps its own column
        // and a gap marks a need that is absent.
        x += REQUIREMENT_SPACING;
    }
}

// --- Placement ---------------------------------------------------------------------------------

void AlertDialog::centerMenuView(eng::Node* node) {
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    // Integer divisions, as the layouts are placed on whole points.
    const int x = (static_cast<int>(visible.width) - DESIGN_WIDTH) / 2;
    const int y = (static_cast<int>(visible.height) - DESIGN_HEIGHT) / 2;
    // A visible area of 1366 x 768 gives x = 115 and y = 64. Only x is held at 0 or above: a width
    // of 1024 would give -56, and the screen starts at the left edge instead. A height of 600
    // gives y = -20, so the overhang is shared between top and bottom.
    node->setPosition(origin.x + static_cast<float>(std::max(0, x)),
                      origin.y + static_cast<float>(y));
}

void AlertDialog::resizeSprite(eng::Sprite* sprite) {
    const eng::Size size = sprite->getContentSize();
    const float larger = std::max(size.width, size.height);
    // Works in both directions: 200 by 50 is halved to 100 by 25, and 50 by 25 is doubled to 100
    // by 50. A sprite without size is left alone, as the division would fail.
    if (larger > 0) {
        sprite->setScale(FIT_SIZE / larger);
    }
}

bool AlertDialog::isOpen(const std::string& name) {
    return openIn(&name);
}

bool AlertDialog::anyOpen() {
    return openIn(nullptr);
}

bool AlertDialog::openIn(const std::string* name) {
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    // Dialogs sit directly under the scene or under a screen of it (the menu manager's, in the
    // airport view), so the walk stays off the map's thousands of nodes.
    constexpr int DEPTH = 3;
    // An explicit stack of nodes with their depth, the scene being 0. The order of the visit does
    // not matter, since the answer is just whether a match exists.
    std::vector<std::pair<eng::Node*, int>> pending{{scene, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        auto* dialog = dynamic_cast<AlertDialog*>(node);
        if (dialog != nullptr) {
            // The flag is tested as well as the name, so a dialog whose button was pressed is
            // passed over even if it is still attached to the scene.
            if (!dialog->finished && (name == nullptr || dialog->getName() == *name)) {
                return true;
            }
            continue;
        }
        // Nodes at depth 3 are tested themselves, but their children are not added, so a dialog
        // four levels below the scene is not found.
        if (depth < DEPTH) {
            for (eng::Node* child : node->getChildren()) {
                pending.push_back({child, depth + 1});
            }
        }
    }
    return false;
}

// --- Building ----------------------------------------------------------------------------------

void AlertDialog::build(const std::string& layoutFile, const std::string& title,
                        const std::string& text, std::function<void()> onClose,
                        std::function<void()> onConfirm) {
    setContentSize({static_cast<float>(DESIGN_WIDTH), static_cast<float>(DESIGN_HEIGHT)});
    closeAction = std::move(onClose);
    confirmAction = std::move(onConfirm);
    // child() uses both the layout and its name, so both must be set before the first part is
    // looked up.
    layoutName = layoutFile;
    layout = ViewLayout::load(layoutFile);
    addChild(layout);
    child<eng::Label>("titleText")->setString(title);
    child<eng::Label>("descriptText")->setString(text);
    okButton = child<eng::Button>("okButton");
    closeButton = child<eng::Button>("closeButton");
    okButton->setVisible(static_cast<bool>(confirmAction));
    // Both buttons go through finish() and share its flag, so pressing OK rules out the close
    // action and the other way round.
    okButton->setCallback([this](eng::Button*) { finish(confirmAction); });
    closeButton->setCallback([this](eng::Button*) { finish(closeAction); });
    centerMenuView(this);
    swallowTouchesBelow(this);
}

void AlertDialog::finish(const std::function<void()>& action) {
    if (finished) {
        return;
    }
    // Set before anything else happens, so a second press arriving during the removal or from
    // within the action returns at once.
    finished = true;
    // The dialog goes before the action runs, so an action that opens the next dialog, or asks
    // whether this one is open, sees it gone; the hold keeps the action alive for the call.
    eng::RefPtr<AlertDialog> hold(this);
    removeFromParent();
    if (action) {
        action();
    }
}

void AlertDialog::addToRunningScene() {
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // On top of the screens opened over the menus at a higher draw order (the language list):
    // a question asked from one of them must not open unseen below it.
    int top = 0;
    for (const eng::Node* child : scene->getChildren()) {
        top = std::max(top, child->getLocalZOrder());
    }
    scene->addChild(this, top);
}
