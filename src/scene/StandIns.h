// Plain stand-ins for the object views, the dialogs, the menu manager, the approach panel and
// analytics, with the interfaces the airport scene calls: each view shows its object's
// catalogue picture at the object's screen point, each dialog its texts and buttons.
#pragma once

#include "content/Config.h"
#include "core/CTools.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/NameBoard.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "model/Truck.h"
#include "scene/GameSprite.h"
#include "sim/ATController.h"
#include "sim/AirportController.h"
#include "sim/GameSession.h"

#include <functional>
#include <string>

class GameObjectView : public eng::Node {
public:
    int getObjectId() const { return objectId; }
    GameObject* getObject() const { return object; }
    virtual void reset() {}
    void setTint(eng::Color3B colour) {
        for (eng::Node* child : getChildren()) {
            child->setColor(colour);
        }
    }
    void update(float) override {
        setVisible(object->active);
        bb::CPoint2D& p = object->getPosToScreen2D();
        eng::Node::setPosition(p.x + 64, p.y);
        setLocalZOrder(-static_cast<int>(object->pos.x + object->pos.z));
    }

protected:
    explicit GameObjectView(GameObject* object) : object(object), objectId(object->getID()) {
        scheduleUpdate();
    }
    void showPicture(const std::string& group, const std::string& attribute) {
        std::string name = Config::getBuildingAttributeWithId(attribute, group, object->type);
        if (picture == nullptr) {
            picture = GameSprite::createWithSpriteFrameName(name);
            addChild(picture);
        } else {
            picture->setFrame(name);
        }
        update(0);
    }

    GameObject* object;
    int objectId;
    GameSprite* picture = nullptr; // child
};

class BuildingInfoView : public GameObjectView {
public:
    const std::string& getGroupKey() const { return groupKey; }
    void reset() override { showPicture(groupKey, "basefile"); }

protected:
    BuildingInfoView(GameObject* object, const char* key) : GameObjectView(object), groupKey(key) {}
    std::string groupKey;
};

#define ORVALIS_STAND_IN_BUILDING_VIEW(VIEW, MODEL, KEY)                                           \
    class VIEW : public BuildingInfoView {                                                         \
    public:                                                                                        \
        static VIEW* create(Airport*, AirportController*, MODEL* b) { return new VIEW(b); }        \
                                                                                                   \
    private:                                                                                       \
        explicit VIEW(MODEL* b) : BuildingInfoView(b, KEY) {}                                      \
    };

ORVALIS_STAND_IN_BUILDING_VIEW(RunwayView, Runway, "runways")
ORVALIS_STAND_IN_BUILDING_VIEW(PowerStationView, PowerStation, "powerStations")
ORVALIS_STAND_IN_BUILDING_VIEW(CommercialBuildingView, CommercialBuilding, "commercial")
ORVALIS_STAND_IN_BUILDING_VIEW(TerminalView, Terminal, "terminals")
ORVALIS_STAND_IN_BUILDING_VIEW(HangarView, Hangar, "hangars")
ORVALIS_STAND_IN_BUILDING_VIEW(DocorationView, Decoration, "decorations")
ORVALIS_STAND_IN_BUILDING_VIEW(FuelStationView, FuelStation, "fuelstations")
ORVALIS_STAND_IN_BUILDING_VIEW(ResourceStorageView, ResourceStorage, "other")
ORVALIS_STAND_IN_BUILDING_VIEW(EmergencyBuildingView, EmergencyBuilding, "other")
ORVALIS_STAND_IN_BUILDING_VIEW(PlaneParkingView, PlanePark, "other")
ORVALIS_STAND_IN_BUILDING_VIEW(NameBoardView, NameBoard, "other")
ORVALIS_STAND_IN_BUILDING_VIEW(TowerView, Tower, "towers")
ORVALIS_STAND_IN_BUILDING_VIEW(PassengerBuildingView, PassengerBuilding, "passengers")
#undef ORVALIS_STAND_IN_BUILDING_VIEW

class AircraftView : public GameObjectView {
public:
    static AircraftView* create(Airport*, AirportController*, Airplane* p) {
        return new AircraftView(p);
    }
    void reset() override {}

private:
    explicit AircraftView(Airplane* p) : GameObjectView(p) {}
};

class TruckView : public GameObjectView {
public:
    static TruckView* create(Airport*, AirportController*, Truck* t) { return new TruckView(t); }
    void reset() override { showPicture("truck", "basefile"); }

protected:
    explicit TruckView(Truck* t) : GameObjectView(t) {}
};

class DeliveryTruckView : public TruckView {
public:
    static DeliveryTruckView* create(Airport*, AirportController*, DeliveryTruck* t) {
        return new DeliveryTruckView(t);
    }

private:
    explicit DeliveryTruckView(DeliveryTruck* t) : TruckView(t) {}
};

class CollectableView : public GameObjectView {
public:
    static CollectableView* create(Airport*, AirportController*, Collectable* c) {
        return new CollectableView(c);
    }
    void reset() override { showPicture("resources", "basefile"); }

private:
    explicit CollectableView(Collectable* c) : GameObjectView(c) {}
};

class AirplaneInfoView : public GameObjectView {
public:
    static AirplaneInfoView* create(Airport*, AirportController*, Airplane* p) {
        return new AirplaneInfoView(p);
    }

private:
    explicit AirplaneInfoView(Airplane* p) : GameObjectView(p) {}
};

class AirplaneAproachView : public eng::Node {
public:
    static AirplaneAproachView* create(ATController* atc) { return new AirplaneAproachView(atc); }
    float getApproachTime() const { return 0; }

private:
    explicit AirplaneAproachView(ATController*) { setContentSize({100, 100}); }
};

class AlertDialog {
public:
    static eng::Node* show(const std::string& title, const std::string& text,
                           std::function<void()> onClose, std::function<void()> onConfirm,
                           int kind = 0) {
        (void)kind;
        eng::Layer* dialog = eng::Layer::create();
        eng::Label* t = eng::Label::createWithTTF(title, "res/Hobo.ttf", 32);
        t->setName("titleText");
        t->setPosition(568, 420);
        dialog->addChild(t);
        eng::Label* d = eng::Label::createWithTTF(text, "res/Hobo.ttf", 28);
        d->setName("descriptText");
        d->setPosition(568, 340);
        dialog->addChild(d);
        auto button = [dialog](const char* name, float x, std::function<void()> action) {
            eng::Button* b = eng::Button::create();
            b->setName(name);
            b->setTitleText(name);
            b->setContentSize({120, 88});
            b->setPosition(x, 220);
            b->setCallback([dialog, action](eng::Button*) {
                if (action) {
                    action();
                }
                dialog->removeFromParent();
            });
            dialog->addChild(b);
        };
        if (onConfirm) {
            button("okButton", 660, onConfirm);
        }
        button("closeButton", 476, onClose);
        eng::Director::getInstance().getRunningScene()->addChild(dialog, 2000);
        return dialog;
    }
};

class ErrorInfoView {
public:
    static void show(const std::string& text) {
        eng::Label* label = eng::Label::createWithTTF(text, "res/Hobo.ttf", 28);
        label->setName("text");
        label->setPosition(568, 560);
        eng::Director::getInstance().getRunningScene()->addChild(label, 3000);
    }
};

class MenuManager : public eng::Layer, public EventSink {
public:
    static constexpr int MODAL_TAG = 777;
    static MenuManager* create(GameSession&) { return new MenuManager(); }
    void onEvent(const bb::Event&) override {}
    bool isModalOpen() const { return getChildByTag(MODAL_TAG) != nullptr; }
};

class Analytics : public EventSink {
public:
    void onEvent(const bb::Event&) override {}
};
