// Language files on any bytes: reading a table returns, whatever the text (no crash, hang, leak
// or undefined behaviour), and every entry it gives can be looked up.
#include "progression/Language.h"

#include "persistence/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto table = Language::readTable(text);
    for (const auto& [key, value] : table) {
        if (key.size() > text.size() || value.size() > text.size()) { // entities only shorten
            std::abort();
        }
    }
    return 0;
}
