// JsonArray: builds one named member of a document, an array of flat objects. Its text is one
// complete member (quoted name, colon, array), ready to be joined with others by "," and wrapped
// in "{" and "}" by the caller.
#pragma once

#include "persistence/JsonObject.h"

#include <string>

class JsonArray {
public:
    explicit JsonArray(const std::string& name);

    // Appends the object followed by its closing brace.
    void add(const JsonObject& object);
    // The member text: quoted name, ":[", the objects joined by ",", "]".
    std::string getString() const;

private:
    std::string text;  // quoted name, ":[" and the objects so far
    bool first = true; // no object added yet
};
