// Fuzzes the JSON reader and writer. Any bytes read as a document must give text or empty text
// for every lookup, without a crash, a hang, a leak or undefined behaviour; and any bytes
// written as a value or a name by JsonObject must read back unchanged.
#include "persistence/Json.h"

#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/Log.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Json json(text);
    for (const char* group : {"a", "buildings", ""}) {
        int count = json.getCount(group);
        for (int index : {-1, 0, 1, count - 1, count, INT_MAX}) {
            for (const char* key : {"k", "id", ""}) {
                json.get(group, key, index);
            }
        }
    }

    JsonObject value;
    value.addNameValue("k", text);
    JsonObject name;
    name.addNameValue(text, "v");
    JsonArray array("a");
    array.add(value);
    array.add(name);
    Json written("{" + array.getString() + "}");
    if (written.get("a", "k", 0) != text || written.get("a", text, 1) != "v") {
        __builtin_trap();
    }
    return 0;
}
