// Test helper: an object's save keys as a parsed document, the way the save writes them: one
// element of the array "saved". Read keys back with get(key) or hand the document to setData.
#pragma once

#include "model/GameObject.h"
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"

#include <string>

class SavedObject {
public:
    static constexpr const char* GROUP = "saved";

    explicit SavedObject(GameObject& object) : document(textOf(object)) {}

    std::string get(const std::string& key) const { return document.get(GROUP, key, 0); }
    // Reads the saved keys into another object of the same class.
    void restoreInto(GameObject& object) { object.setData(document, GROUP, 0); }

    Json document;

private:
    static std::string textOf(GameObject& object) {
        JsonObject data;
        object.getData(data);
        JsonArray array(GROUP);
        array.add(data);
        return "{" + array.getString() + "}";
    }
};

// A document with one element of "saved" holding the given members, e.g. R"("a":"1","b":"2")".
inline std::string savedElement(const std::string& members) {
    return std::string("{\"") + SavedObject::GROUP + "\":[{" + members + "}]}";
}
