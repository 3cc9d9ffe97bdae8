// A (name, value) record: a member of a built JSON object, or a field of a web form in the order
// it goes on the wire.
#pragma once

#include <string>

struct NameValuePair {
    std::string name;  // member or field name
    std::string value; // its text
};
