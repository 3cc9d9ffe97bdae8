/*
 * Replaces a layout's placeholder node with a sprite of the resource's catalogue frame, added as
 * the placeholder's sibling.
 */
#include "ui/frontend/ResourcePicture.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

eng::Sprite* placeResourcePicture(eng::Node* dummy, int resourceId, float scale,
                                  const Json& catalogue) {
    dummy->setVisible(false);
    const std::string frame =
        Config::getBuildingAttributeWithId(catalogue, "basefile", "resources", resourceId);
    // The dummy is already hidden by now, so a null return leaves its place in the layout empty.
    if (frame.empty() || dummy->getParent() == nullptr) {
        return nullptr;
    }
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    picture->setName("rewardPicture");
    picture->setPosition(dummy->getPosition());
    picture->setScale(scale);
    dummy->getParent()->addChild(picture, dummy->getLocalZOrder());
    return picture;
}
