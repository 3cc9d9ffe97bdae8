// The reader: the recovery rule, every way a document can leave the dialect, and inputs built to
// break a parser (deep nesting, megabytes of garbage).
#include "persistence/Json.h"

#include "persistence/Log.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string valid = R"({"buildings":[{"name":"Delta","id":"3"},{"name":"Echo"}]})";

// Collects log lines for the lifetime of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::setSink({}); }
};

struct RecoveryCase {
    std::string text;
    std::string name; // expected get("buildings", "name", 0)
    int count;        // expected getCount("buildings")
    size_t logs;      // expected "there was a parse error json" lines
};

TEST(Json, RecoveryRule) {
    const std::vector<RecoveryCase> cases = {
        {valid, "Delta", 2, 0},
        {valid + "  \n", "Delta", 2, 0},
        {valid + "xyz", "Delta", 2, 1},
        {valid + "\n}}}", "", 0, 1}, // the cut keeps the extra braces: still broken
        {valid.substr(0, valid.size() - 1), "", 0, 1}, // truncated
        {"", "", 0, 1},
        {"}", "", 0, 1},
        {"garbage", "", 0, 1},
    };
    for (const RecoveryCase& c : cases) {
        LogCapture log;
        Json json(c.text);
        EXPECT_EQ(json.get("buildings", "name", 0), c.name) << c.text;
        EXPECT_EQ(json.getCount("buildings"), c.count) << c.text;
        EXPECT_EQ(json.getText(), c.text);
        ASSERT_EQ(log.lines.size(), c.logs) << c.text;
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line, "there was a parse error json");
        }
    }
}

struct LookupCase {
    std::string text;
    std::string group;
    std::string key;
    int index;
    std::string expected;
};

TEST(Json, LookupOutsideTheDialectReadsEmpty) {
    const std::vector<LookupCase> cases = {
        {valid, "buildings", "name", 1, "Echo"},
        {valid, "buildings", "id", 1, ""},     // member missing in that element
        {valid, "buildings", "colour", 0, ""}, // member missing everywhere
        {valid, "buildings", "Name", 0, ""},   // names are case-sensitive
        {valid, "airlines", "name", 0, ""},    // array missing
        {valid, "buildings", "name", 2, ""},   // index past the end
        {valid, "buildings", "name", -1, ""},  // negative index
        {valid, "buildings", "name", INT_MAX, ""},
        {R"({"a":[{"k":"first","k":"second"}]})", "a", "k", 0, "first"},
        {R"({"a":[{"k":"v"}],"a":[{"k":"w"}]})", "a", "k", 0, "v"},
        {R"([{"k":"v"}])", "a", "k", 0, ""},     // root is an array
        {R"("text")", "a", "k", 0, ""},          // root is a string
        {"null", "a", "k", 0, ""},               // root is null
        {R"({"a":{"k":"v"}})", "a", "k", 0, ""}, // member is an object
        {R"({"a":"v"})", "a", "k", 0, ""},       // member is a string
        {R"({"a":["v"]})", "a", "k", 0, ""},     // element is a string
        {R"({"a":[["v"]]})", "a", "k", 0, ""},   // element is an array
        {R"({"a":[null]})", "a", "k", 0, ""},    // element is null
        {R"({"a":[{"k":3}]})", "a", "k", 0, ""}, // value is a number
        {R"({"a":[{"k":2.5e300}]})", "a", "k", 0, ""},
        {R"({"a":[{"k":true}]})", "a", "k", 0, ""},      // value is a bool
        {R"({"a":[{"k":null}]})", "a", "k", 0, ""},      // value is null
        {R"({"a":[{"k":["v"]}]})", "a", "k", 0, ""},     // value is an array
        {R"({"a":[{"k":{"v":"w"}}]})", "a", "k", 0, ""}, // value is an object
        {R"({"a":[{"k":"a\u0000b"}]})", "a", "k", 0, std::string("a\0b", 3)},
        {R"({"a\u0000b":[{"k":"v"}]})", "a", "k", 0, ""},  // a name is compared in full
        {R"({"a":"v","a":[{"k":"w"}]})", "a", "k", 0, ""}, // the first "a" is no array
    };
    for (const LookupCase& c : cases) {
        LogCapture quiet;
        Json json(c.text);
        EXPECT_EQ(json.get(c.group, c.key, c.index), c.expected)
            << c.text << " get(" << c.group << ", " << c.key << ", " << c.index << ")";
    }
}

TEST(Json, ListsAmongThousandsOfJunkRootMembersReadAsAlone) {
    std::string text = "{";
    for (int i = 0; i < 20000; ++i) {
        text += "\"junk" + std::to_string(i) + "\":[{\"k\":\"x\"}],";
    }
    text += R"("a":[)";
    for (int i = 0; i < 3000; ++i) {
        text += (i ? "," : "") + std::string(R"({"k":")") + std::to_string(i) + R"(","j":"y"})";
    }
    text += R"(],"b":"not a list","a":[{"k":"second"}],"c":[{"k":"c0"}]})";
    Json json(text);
    EXPECT_EQ(json.getCount("missing"), 0); // a name looked up and not found stays not found
    EXPECT_EQ(json.getCount("a"), 3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(json.get("a", "k", i), std::to_string(i));
        ASSERT_EQ(json.get("c", "k", 0), "c0"); // lists read in turn
        ASSERT_EQ(json.get("a", "j", i), "y");
    }
    EXPECT_EQ(json.get("junk19999", "k", 0), "x");
    EXPECT_EQ(json.getCount("b"), 0);
    EXPECT_EQ(json.get("missing", "k", 0), "");
}

TEST(Json, CountIsTheArrayLengthOrZero) {
    const std::vector<std::pair<std::string, int>> cases = {
        {R"({"a":[]})", 0},      {R"({"a":[1,"x",{}]})", 3}, {R"({"a":{}})", 0},
        {R"({"a":"[1,2]"})", 0}, {R"({"b":[1]})", 0},        {R"([[1]])", 0},
    };
    for (const auto& [text, count] : cases) {
        Json json(text);
        EXPECT_EQ(json.getCount("a"), count) << text;
    }
}

TEST(Json, DeepNestingNeitherCrashesNorHidesTheRest) {
    LogCapture quiet;
    const size_t depth = 1'000'000;
    // An unclosed bomb fails to parse; a closed one parses, and the dialect's values around it
    // are still read.
    EXPECT_EQ(Json(std::string(depth, '[')).getCount("a"), 0);
    std::string objects;
    for (size_t i = 0; i < depth; ++i) {
        objects += R"({"a":)";
    }
    EXPECT_EQ(Json(objects).getCount("a"), 0);
    std::string closed =
        R"({"a":[{"k":"v","deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
    Json json(closed);
    EXPECT_EQ(json.get("a", "k", 0), "v");
    EXPECT_EQ(json.get("a", "deep", 0), "");
}

TEST(Json, MegabytesOfGarbageReadEmpty) {
    LogCapture quiet;
    std::mt19937 random(7);
    std::string noise(4 << 20, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    const std::vector<std::string> inputs = {
        noise,
        "{" + noise + "}",
        std::string(4 << 20, '}'),
        R"({"a":[{"k":")" + std::string(4 << 20, '\\'),
        valid + std::string(4 << 20, 'x'), // recovered: the garbage follows a valid document
    };
    for (const std::string& text : inputs) {
        Json json(text);
        EXPECT_EQ(json.get("a", "k", 0), "");
    }
    EXPECT_EQ(Json(inputs.back()).get("buildings", "name", 1), "Echo");
}

} // namespace
