#include "model/Collectable.h"

#include "model/TextNumbers.h"
#include "persistence/Json.h"
#include "persistence/JsonObject.h"

Collectable::Collectable(int type, float quantity, int col, int row)
    : GameObject(GROUP_ID, col, row, 1, 1, type), quantity(quantity) {
    kinds |= KIND;
}

void Collectable::getData(JsonObject& data) {
    GameObject::getData(data);
    data.addNameValue("quantity", toWholeNumber(quantity));
    data.addNameValue("uniqueID", uniqueID);
}

void Collectable::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
    quantity = static_cast<float>(toWholeNumber(textToDouble(data.get(group, "quantity", index))));
    uniqueID = textToInt(data.get(group, "uniqueID", index));
}
