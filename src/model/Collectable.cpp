/*
 * Saves and restores a pickup's amount and number on top of the base object's data; the amount is
 * written whole, so a fraction is not kept.
 */
#include "model/Collectable.h"

#include "persistence/ElementReader.h"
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
    const ElementReader e{data, group, index};
    // A float holds whole numbers exactly only up to 16,777,216.
    quantity = static_cast<float>(e.wholeNumber("quantity"));
    uniqueID = e.integer("uniqueID");
}
