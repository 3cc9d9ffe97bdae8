// The base of every object view: a node of the scenery layer that draws one game object. It
// keeps the object and its id, reads the object every frame (visibility, place on the
// isometric screen, draw order by depth) and never changes it.
//
// Pooled objects (airplanes, trucks, collectables) are reused by the model after they leave the
// airport. A view only touches its object while the airport lists it (or holds it as the
// building being placed); otherwise getObject() is null and the view shows nothing. When the
// object comes back the scene calls reset() again.
#pragma once

#include "engine/Node.h"

#include <string>

class Airport;
class AirportController;
class GameObject;
struct Vector3;

class GameObjectView : public eng::Node {
public:
    // The object id the scene finds the view by.
    int getObjectId() const { return objectId; }
    // The object while the airport holds it; null once it left.
    GameObject* getObject() const;
    // Loads the pictures and places the view; called after creation and on reuse.
    virtual void reset();

    // Per-frame placement at a screen point: the picture's bottom corner goes to the object's
    // tile corner (offset from the configuration, half the picture up, a quarter across).
    void setPosition(float x, float y);
    // Placement used by reset: the point plus the configured offset. Every placement of the
    // node through the engine (setPositionX, actions) comes here too, so move the view's
    // children, not the view, when something must move on its own.
    void setPosition(eng::Vec2 p) override;
    // Stores the configured picture offset and places the view at the object's screen point.
    void setOffset(float x, float y);
    eng::Vec2 getOffset() const { return offset; }
    // Sets the colour on every direct child (placement tint, highlight).
    void setTint(eng::Color3B color);
    // The content size of the main picture, set by reset.
    eng::Size getViewSize() const { return size; }

    void update(float dt) override;

    // Draw order of a world position: objects further back draw first, higher ones later.
    static int drawOrderOf(float x, float y, float z);
    // A world position projected to the screen, without touching the object.
    static eng::Vec2 screenPointOf(const Vector3& pos);
    // The percentage a bar shows for part of a whole: clamped to 0..100; with a zero (or
    // negative) whole, 100 when the part is above 0, else 0.
    static float barPercent(float part, float whole);

protected:
    GameObjectView(Airport* airport, AirportController* controller, GameObject* object);

    // The configuration text of the attribute for the group and type ("" when absent).
    static std::string attribute(const std::string& group, const std::string& key, int type);
    static float attributeFloat(const std::string& group, const std::string& key, int type);
    static int attributeInt(const std::string& group, const std::string& key, int type);

    Airport* airport;              // for its object list and state; not owned
    AirportController* controller; // for its selection; not owned
    GameObject* object;            // the object drawn; not owned; read through getObject()
    int objectId;                  // copy of the object's id
    eng::Size size;                // content size of the main picture
    eng::Vec2 offset;              // picture offset from the configuration

private:
    bool isHeld() const;
    mutable unsigned checkedRevision = ~0u; // the airport's list revision `held` was found for
    mutable bool held = false;              // the airport listed the object at that revision
};
