#include "model/Collectable.h"

Collectable::Collectable(int type, float quantity, int col, int row)
    : GameObject(GROUP_ID, col, row, 1, 1, type), quantity(quantity) {}

void Collectable::getData(JsonObject& data) {
    GameObject::getData(data);
}

void Collectable::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
}
