// Languages from small fixture files: which catalogue entry loads, what the table holds, and
// files, entries and ids the loader must survive (an empty table or a skipped entry).
#include "progression/Language.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const catalogueText = R"({"languages":[
    {"name":"English","file":"en.xml","id":"1","supported":"1"},
    {"name":"Français","file":"fr.xml","id":"2","supported":"0"},
    {"name":"Broken","file":"broken.xml","id":"3","supported":"1"},
    {"name":"Missing","file":"missing.xml","id":"4","supported":"1"},
    {"name":"Outside","file":"../../catalogue/res_core/brevanta_config.json","id":"5"},
    {"name":"Empty","file":"noroot.xml","id":"6","supported":"1"},
    {"name":"Second English","file":"fr.xml","id":"1"}
]})";

class LanguageTest : public testing::Test {
protected:
    Json catalogue{catalogueText};
    std::vector<std::string> logLines;

    void SetUp() override {
        FileIO::setSearchPaths({std::string(ORVALIS_FIXTURES_DIR) + "/languages"});
        Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { Log::setSink({}); }
};

TEST_F(LanguageTest, CatalogueEntryChosenById) {
    struct Case {
        int id;
        std::string name;
        bool supported;
        size_t entries;
    };
    const std::vector<Case> cases = {
        {0, "English", true, 6},                           // id 0: the first listed language
        {1, "English", true, 6},                           // the first entry of an id wins
        {2, "Français", false, 2}, {3, "Broken", true, 0}, // does not parse
        {4, "Missing", true, 0},                           // no such file
        {5, "Outside", false, 0}, // a name that leaves the asset area is refused
        {6, "Empty", true, 0},    // empty file
        {99, "English", true, 6}, // not in the catalogue: the first listed stands in
        {-3, "English", true, 6},
    };
    Language language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        language.initLanguage(catalogue, 2); // start from a full table each time
        language.initLanguage(catalogue, c.id);
        EXPECT_EQ(language.getId(), c.id == 99 || c.id == -3 ? 1 : c.id);
        EXPECT_EQ(language.getName(), c.name);
        EXPECT_EQ(language.isSupported(), c.supported);
        EXPECT_EQ(language.getTable().size(), c.entries);
    }
}

TEST_F(LanguageTest, AStaleLanguageIdShowsTheFirstListedAndKeepsTheSetting) {
    std::string pattern = (fs::temp_directory_path() / "orvalis-language-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    ASSERT_TRUE(FileIO::setWritablePath(pattern));
    Settings settings;
    settings.language = 42; // a language taken out of the game since it was chosen
    ASSERT_TRUE(settings.save());

    Settings loaded;
    loaded.load();
    Language language;
    language.initLanguage(catalogue, loaded.language);
    EXPECT_EQ(language.getStringForKey("mission_complete"), "Mission complete!");
    EXPECT_EQ(language.getName(), "English");
    EXPECT_EQ(language.getId(), 1);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "language not in the catalogue: 42; English is shown instead"),
              logLines.end());
    EXPECT_EQ(loaded.language, 42);
    Settings reread;
    reread.load();
    EXPECT_EQ(reread.language, 42); // the player's choice stays until they choose again

    // Without any listed language the table stays empty.
    Json none(R"({"languages":[]})");
    language.initLanguage(none, 42);
    EXPECT_TRUE(language.getTable().empty());
    EXPECT_EQ(language.getName(), "");
    fs::remove_all(pattern);
}

TEST_F(LanguageTest, TableHoldsTheEntriesFromTheFirstString) {
    Language language;
    language.initLanguage(catalogue, 1);
    const std::map<std::string, std::string> expected = {
        {"mission_complete", "Mission complete!"},
        {"ntwkerrr", "Network error, try again"}, // the later entry of a key wins
        {"lesson1", "Tap & drag the plane to the \"runway\" \xE2\x9C\x88"},
        {"money", "% coins"},
        {"other", "any element counts"},
        {"empty", ""},
    }; // "before" comes ahead of the first "string"; the unnamed entry is skipped
    EXPECT_EQ(language.getTable().size(), expected.size());
    for (const auto& [key, text] : expected) {
        ASSERT_EQ(language.getTable().count(key), 1u) << key;
        EXPECT_EQ(language.getTable().at(key), text) << key;
    }
    EXPECT_EQ(language.getTable().count("before"), 0u);

    EXPECT_EQ(language.getStringForKey("nokey"), ""); // the text, not the key
    EXPECT_EQ(language.getTable().count("nokey"), 1u);
}

TEST_F(LanguageTest, HostileTextsGiveAnEmptyTable) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) {
        nested += "<a>";
    }
    const std::vector<std::string> texts = {
        "",
        "plain text",
        "<resources><string name=\"a\">unclosed",
        "<resources><string name=\"a\">x</string>",
        std::string("<r><string name=\"a\">x\0y</string></r>", 36),
        std::string(300000, '<'),
        nested, // the parser recurses once per level
        "<r>" + nested.substr(0, 3 * 70) + "<string name=\"a\">x</string>",
        "<r><string name=\"a>x</string></r>",
        "<r><string name=\"a\">&#xFFFFFFFF;</string></r>",
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(Language::readTable(text).empty()) << text.substr(0, 60);
    }
    // Nesting within the limit, with markup that holds angle brackets, still reads.
    const std::string fine = "<r><!-- </r> --><![CDATA[</r>]]><?pi </r> ?><a><b/><c x='</r>'/></a>"
                             "<string name=\"k\">v</string></r>";
    auto table = Language::readTable(fine);
    ASSERT_EQ(table.count("k"), 1u);
    EXPECT_EQ(table.at("k"), "v");
}

TEST_F(LanguageTest, ChoosingALanguageStoresItAndAnnouncesAChange) {
    std::string pattern = (fs::temp_directory_path() / "orvalis-language-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    ASSERT_TRUE(FileIO::setWritablePath(pattern));
    bb::EventDispatcher& events = *bb::EventDispatcher::getInstance();
    events.cleanUpEvents();

    Settings settings;
    Language language;
    language.initLanguage(catalogue, 1);
    language.chooseLanguage(settings, catalogue, 2);
    EXPECT_EQ(settings.language, 2);
    EXPECT_EQ(language.getStringForKey("mission_complete"), "Mission accomplie !");
    EXPECT_EQ(events.queuedCount(), 1u);
    Settings saved;
    saved.load();
    EXPECT_EQ(saved.language, 2);

    language.chooseLanguage(settings, catalogue, 2); // the same language: reloaded, no event
    EXPECT_EQ(events.queuedCount(), 1u);
    EXPECT_EQ(language.getTable().size(), 2u);

    events.cleanUpEvents();
    fs::remove_all(pattern);
}

} // namespace
