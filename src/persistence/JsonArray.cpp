// Text building for a named array of flat objects.
#include "persistence/JsonArray.h"

JsonArray::JsonArray(const std::string& name) : text(jsonQuoted(name) + ":[") {}

void JsonArray::add(const JsonObject& object) {
    if (!first) {
        text += ',';
    }
    first = false;
    text += object.getString();
    text += '}';
}

std::string JsonArray::getString() const {
    return text + "]";
}
