// The text builders: exact output, number formats, and escaped values that read back unchanged.
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(JsonBuilder, WritesTheDialectWithoutSpaces) {
    JsonObject building;
    // Numbers are written as quoted strings too, so 3 becomes "3".
    building.addNameValue("id", 3);
    building.addNameValue("posX", 12.5f);
    building.addNameValue("name", "Delta");
    JsonArray buildings("buildings");
    buildings.add(building);
    EXPECT_EQ(buildings.getString(), R"("buildings":[{"id":"3","posX":"12.5","name":"Delta"}])");

    JsonArray two("map");
    two.add(JsonObject());
    // The same object is added to a second array and gives the same text, so adding it does not
    // use it up.
    two.add(building);
    EXPECT_EQ(two.getString(), R"("map":[{},{"id":"3","posX":"12.5","name":"Delta"}])");
    EXPECT_EQ(JsonArray("trucks").getString(), R"("trucks":[])");
}

TEST(JsonBuilder, NumbersUseTheDefaultStreamFormat) {
    // The lambda is generic so that each value reaches addNameValue with its own type: true as a
    // bool, -42 as an int.
    auto one = [](auto value) {
        JsonObject object;
        object.addNameValue("v", value);
        return object.getString();
    };
    // Floats keep six significant digits, so 1234567 is written as 1.23457e+06 and loses its last
    // digit, while a long is written in full.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {one(2.5f), R"({"v":"2.5")"},
        {one(100.0f), R"({"v":"100")"},
        {one(1.0f / 3.0f), R"({"v":"0.333333")"},
        {one(1234567.0f), R"({"v":"1.23457e+06")"},
        {one(0.00001f), R"({"v":"1e-05")"},
        {one(-3.5f), R"({"v":"-3.5")"},
        {one(-42), R"({"v":"-42")"},
        {one(true), R"({"v":"1")"},
        {one(false), R"({"v":"0")"},
        {one(1700000000123L), R"({"v":"1700000000123")"},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
    }
}

TEST(JsonBuilder, EscapedValuesReadBackUnchanged) {
    // The string with a zero byte is given its length, 8; without it the text would end after
    // "nul".
    const std::vector<std::string> values = {
        R"(Say "hi")",
        R"(C:\path\)",
        "\\\"",
        "two\nlines\r\n",
        "tab\there\bback\fform",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "Zürich ✈ 東京",
        "\xff\xfe not UTF-8",
        "}",
        "",
    };
    JsonArray array("airport");
    for (const std::string& value : values) {
        JsonObject object;
        object.addNameValue("name", value);
        array.add(object);
    }
    // An array's text is just a named member, so it needs the braces to become a document that can
    // be parsed.
    std::string text = "{" + array.getString() + "}";
    // Taken as unsigned, the bytes of UTF-8 characters are above 0x20; as signed chars they could
    // be negative and fail the check.
    for (unsigned char c : text) {
        EXPECT_GE(c, 0x20) << "raw control character in the written text";
    }
    Json json(text);
    ASSERT_EQ(json.getCount("airport"), static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(json.get("airport", "name", static_cast<int>(i)), values[i]);
    }
}

} // namespace
