// The game's own language files against every key the game asks for: both files parse with
// Language, hold the same keys, and hold the committed key list, the catalogue's names and
// descriptions, the keys the progression builds (achievements, lessons), and every key written
// as a literal in the source where a text is looked up or a message posted.
#include "content/CatalogueGroups.h"
#include "progression/Language.h"
#include "progression/ProgressionFixture.h"
#include "progression/Tutorial.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::string>;

std::set<std::string> keysOf(const Table& table) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table) {
        keys.insert(key);
    }
    return keys;
}

// The keys the catalogue names: buildings (name, name + "_descript", descript), the items of
// every shop page, the shop pages, resources, tips and missions.
std::set<std::string> catalogueKeys(const Json& catalogue) {
    std::set<std::string> keys;
    auto take = [&](const std::string& group, const std::string& attribute,
                    const std::string& suffix = "") {
        for (int i = 0; i < catalogue.getCount(group); ++i) {
            const std::string value = catalogue.get(group, attribute, i);
            if (!value.empty()) {
                keys.insert(value + suffix);
            }
        }
    };
    for (int groupId = 0; groupId < 64; ++groupId) { // the building groups; ids are below 64
        if (!isBuildingGroup(groupId)) {
            continue;
        }
        const char* group = catalogueGroupKey(groupId);
        take(group, "name");
        take(group, "name", "_descript");
        take(group, "descript");
    }
    for (int i = 0; i < catalogue.getCount("shopHeaders"); ++i) {
        const std::string page = catalogue.get("shopHeaders", "id", i);
        take(page, "name");
        take(page, "descript");
    }
    take("shopHeaders", "name");
    take("resources", "name");
    take("resources", "descript");
    take("tips", "tip");
    take("missions", "name");
    take("missions", "descript");
    return keys;
}

// The string literal at `at` (after spaces), or empty text when none starts there.
std::string literalAt(const std::string& text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) {
        ++at;
    }
    if (at >= text.size() || text[at] != '"') {
        return {};
    }
    const size_t close = text.find('"', at + 1);
    return close == std::string::npos ? std::string() : text.substr(at + 1, close - at - 1);
}

// Keys written as literals where the source looks a text up or posts a message: the first
// argument of these calls, and what is assigned to a messageKey.
std::set<std::string> sourceKeys() {
    const char* const openers[] = {"localizedText(", "postMessage(", "refuseWithMessage(",
                                   "refused(", "messageKey = "};
    std::set<std::string> keys;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ORVALIS_SOURCE_DIR) / "src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        const std::string text =
            readSourceFile(fs::relative(entry.path(), ORVALIS_SOURCE_DIR).string());
        for (const std::string opener : openers) {
            for (size_t at = text.find(opener); at != std::string::npos;
                 at = text.find(opener, at + 1)) {
                const std::string key = literalAt(text, at + opener.size());
                if (!key.empty()) {
                    keys.insert(key);
                }
            }
        }
    }
    return keys;
}

// The committed list of the keys the code asks for, one per line, "#" lines aside.
std::set<std::string> committedKeys() {
    std::set<std::string> keys;
    std::istringstream lines(readSourceFile("assets/res_core/languages/keys.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            keys.insert(line);
        }
    }
    return keys;
}

std::set<std::string> progressionKeys() {
    std::set<std::string> keys;
    for (int n = 1; n <= 11; ++n) {
        keys.insert("achieve" + std::to_string(n));
        keys.insert("achieve" + std::to_string(n) + "_descript");
    }
    for (const Lesson& lesson : Tutorial::lessonTable()) {
        keys.insert(lesson.text);
    }
    return keys;
}

TEST(LanguageKeysTest, BothLanguagesHoldEveryKeyTheGameAsksFor) {
    TextLanguageScope paths; // the packaged assets as search path
    const Json& catalogue = realCatalogue();
    ASSERT_EQ(catalogue.getCount("languages"), 2);

    std::vector<std::set<std::string>> languages;
    for (int i = 0; i < catalogue.getCount("languages"); ++i) {
        Language language;
        const int id = std::atoi(catalogue.get("languages", "id", i).c_str());
        language.initLanguage(catalogue, id);
        EXPECT_EQ(language.getName(), catalogue.get("languages", "name", i));
        ASSERT_GT(language.getTable().size(), 400u) << language.getName() << " did not parse";
        for (const auto& [key, text] : language.getTable()) {
            EXPECT_FALSE(text.empty()) << language.getName() << ": " << key;
        }
        languages.push_back(keysOf(language.getTable()));
    }
    EXPECT_EQ(languages[0], languages[1]);

    const std::set<std::string> committed = committedKeys();
    const std::set<std::string> fromSource = sourceKeys();
    ASSERT_GT(committed.size(), 200u);
    ASSERT_GT(fromSource.size(), 30u); // the scan finds the code's keys
    EXPECT_TRUE(fromSource.count("DeliverynorouteTo"));
    for (const std::set<std::string>& wanted :
         {committed, catalogueKeys(catalogue), progressionKeys(), fromSource}) {
        for (const std::string& key : wanted) {
            for (size_t i = 0; i < languages.size(); ++i) {
                EXPECT_TRUE(languages[i].count(key)) << "language " << i << " lacks " << key;
            }
        }
    }
}

} // namespace
