// The settings file in a scratch data directory: defaults, the exact file text, the round trip
// with an encrypted "pass", a clear "pass" from an older file, and keys or values that are
// missing or damaged (the password then reads as empty and the rest of the settings survive).
#include "persistence/Settings.h"

#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both values are 64 hexadecimal digits long, so they cannot turn up by chance when the round trip
// searches the saved text for them.
const std::string digest = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";
const std::string token = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Every test gets its own scratch folder. FileIO's writable path and the Log sink are set for the
// whole program, not for one object, so SetUp points them at this fixture before a test touches
// any Settings.
class SettingsTest : public testing::Test {
protected:
    fs::path root;
    std::vector<std::string> logLines;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvalis-settings-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so pattern holds the real folder
        // name only after this call and must be copied to root afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        ASSERT_TRUE(FileIO::setWritablePath(root.string()));
    }
    void TearDown() override {
        // The sink captures this. It has to be dropped here, before the fixture and its logLines
        // are destroyed, or a later log line would write into a dead object.
        Log::setSink({});
        fs::remove_all(root);
    }

    // Reads the value straight from the file, past Settings, so a test sees the form in which the
    // pass is stored and not the decrypted one that load() gives.
    static std::string storedPass() {
        return Json(FileIO::readFromFile("settings.json")).get("player", "pass", 0);
    }

    // The settings differ from the defaults that the first-start test expects, so a field that is
    // not saved or not loaded shows up as a mismatch. 0.25 has an exact binary form, which allows
    // a comparison without tolerance after the trip through text.
    static Settings filled() {
        Settings settings;
        settings.musicVolume = 0.25f;
        settings.sfxVolume = 75;
        settings.language = 3;
        settings.languagesShown = true;
        settings.tutorialDone = true;
        settings.registered = true;
        // The values go in by position, in the order that expectSamePlayer compares them and not
        // in the order of the file. The quotes in the user name put the escaping to the test.
        settings.player = {
            "pilot@example.org", digest, "42", "Ada \"Ace\" Byrne", 123456, 2, token};
        return settings;
    }

    static void expectSamePlayer(const Player& a, const Player& b) {
        EXPECT_EQ(a.email, b.email);
        EXPECT_EQ(a.pass, b.pass);
        EXPECT_EQ(a.userid, b.userid);
        EXPECT_EQ(a.user, b.user);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.region, b.region);
        EXPECT_EQ(a.token, b.token);
    }
};

TEST_F(SettingsTest, FirstStartKeepsTheDefaults) {
    Settings settings;
    settings.load();
    EXPECT_EQ(settings.musicVolume, 10);
    EXPECT_EQ(settings.sfxVolume, 50);
    EXPECT_EQ(settings.language, 1);
    EXPECT_FALSE(settings.languagesShown || settings.tutorialDone || settings.registered);
    expectSamePlayer(settings.player, Player{});
    // Loading without a file must not create one.
    EXPECT_FALSE(FileIO::fileExist("settings.json"));
}

TEST_F(SettingsTest, FileTextHasBothMembersInOrder) {
    // The text is compared as a whole, so key order counts, and so does the quoting: numbers and
    // flags are stored as strings, a flag as "0" or "1". Each member is an array with one object,
    // which is why storedPass() reads index 0.
    ASSERT_TRUE(Settings().save());
    EXPECT_EQ(FileIO::readFromFile("settings.json"),
              "{\"settings\":[{\"music\":\"10\",\"sfx\":\"50\",\"tutorialDone\":\"0\","
              "\"language\":\"1\",\"languagesShown\":\"0\",\"registered\":\"0\"}],"
              "\"player\":[{\"userid\":\"\",\"email\":\"\",\"user\":\"\",\"pass\":\"\","
              "\"score\":\"0\",\"region\":\"0\",\"token\":\"\"}]}");
    EXPECT_FALSE(FileIO::fileExist("settings.key")); // no secret, no key
}

TEST_F(SettingsTest, RoundTripKeepsEveryFieldAndEncryptsThePass) {
    Settings saved = filled();
    // Set to something other than 0 so that the check after loading proves the value does not come
    // back.
    saved.shopPageGroupId = 29; // run-only memory
    ASSERT_TRUE(saved.save());

    std::string text = FileIO::readFromFile("settings.json");
    EXPECT_EQ(text.find(digest), std::string::npos);
    // The token must be missing here as clear text and still come back in expectSamePlayer below,
    // so leaving it out of the save would fail as well.
    EXPECT_EQ(text.find(token), std::string::npos);
    // rfind with position 0 can only match at the very start, which makes this a prefix test.
    EXPECT_EQ(storedPass().rfind("enc1:", 0), 0u);

    struct stat info {};
    // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
    // write the key and gives group and others nothing.
    ASSERT_EQ(stat((root / "settings.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    Settings loaded;
    loaded.load();
    EXPECT_EQ(loaded.musicVolume, 0.25f);
    EXPECT_EQ(loaded.sfxVolume, 75);
    EXPECT_EQ(loaded.language, 3);
    EXPECT_TRUE(loaded.languagesShown && loaded.tutorialDone && loaded.registered);
    EXPECT_EQ(loaded.shopPageGroupId, 0);
    expectSamePlayer(loaded.player, saved.player);

    // Each save draws a fresh nonce; the key stays.
    std::string firstValue = storedPass();
    std::string key = FileIO::readFromFile("settings.key");
    ASSERT_TRUE(loaded.save());
    EXPECT_NE(storedPass(), firstValue);
    EXPECT_EQ(FileIO::readFromFile("settings.key"), key);
}

TEST_F(SettingsTest, ClearPassOfAnOlderFileIsReadAndResavedEncrypted) {
    ASSERT_TRUE(FileIO::writeToFile("settings.json",
                                    "{\"settings\":[{\"music\":\"0.25\",\"registered\":\"1\"}],"
                                    "\"player\":[{\"userid\":\"7\",\"pass\":\"" +
                                        digest + "\"}]}"));
    Settings settings;
    settings.load();
    EXPECT_EQ(settings.player.pass, digest);
    EXPECT_EQ(settings.musicVolume, 0.25f);
    EXPECT_EQ(settings.sfxVolume, 0); // a missing key reads as 0, not as the default
    EXPECT_TRUE(settings.registered);

    // The test has not called save() up to here, so it is load() that must have rewritten the file
    // with the encrypted value.
    EXPECT_EQ(FileIO::readFromFile("settings.json").find(digest), std::string::npos);
    EXPECT_EQ(storedPass().rfind("enc1:", 0), 0u);
    Settings again;
    again.load();
    EXPECT_EQ(again.player.pass, digest);
    EXPECT_EQ(again.player.userid, "7");
}

// Each case damages the saved state, then loads: the password is empty, nothing else is lost,
// and the next save and load work again.
TEST_F(SettingsTest, DamagedKeyOrValueReadsAsAnEmptyPass) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture the fixture and get the
        // folder as an argument.
        void (*damage)(const fs::path& root);
    };
    // The cases fail at different stages. Sixty-four times 'z' has the length of a key but no hex
    // digits, while sixty-four times 'a' is well-formed hex and is wrong only because the value
    // was encrypted with another key.
    const std::vector<Case> cases = {
        {"key file missing", [](const fs::path& r) { fs::remove(r / "settings.key"); }},
        {"key too short", [](const fs::path& r) { std::ofstream(r / "settings.key") << "00ff"; }},
        {"key not hex",
         [](const fs::path& r) { std::ofstream(r / "settings.key") << std::string(64, 'z'); }},
        {"another installation's key",
         [](const fs::path& r) { std::ofstream(r / "settings.key") << std::string(64, 'a'); }},
        {"key file is a folder",
         [](const fs::path& r) {
             // The file has to go first, because a directory cannot be created where a regular
             // file stands.
             fs::remove(r / "settings.key");
             fs::create_directory(r / "settings.key");
         }},
        {"value tampered",
         [](const fs::path& r) {
             std::string text = FileIO::readFromFile("settings.json");
             // The prefix takes 5 characters, so an offset of 20 lands on the sixteenth character
             // after it, inside the encrypted part.
             size_t at = text.find("enc1:") + 20;
             // Swapping '0' for '1' and anything else for '0' guarantees a change that is still a
             // hex digit, so the value stays well formed and only its content is wrong.
             text[at] = text[at] == '0' ? '1' : '0';
             std::ofstream(r / "settings.json") << text;
         }},
        {"value truncated",
         [](const fs::path& r) {
             std::string text = FileIO::readFromFile("settings.json");
             size_t at = text.find("enc1:") + 5;
             // Replaces everything between the prefix and the closing quote. The surrounding JSON
             // stays valid, so only the pass is damaged.
             text.replace(at, text.find('"', at) - at, "0011");
             std::ofstream(r / "settings.json") << text;
         }},
        {"value not hex",
         [](const fs::path& r) {
             std::string text = FileIO::readFromFile("settings.json");
             size_t at = text.find("enc1:") + 5;
             text.replace(at, text.find('"', at) - at, std::string(64, 'x'));
             std::ofstream(r / "settings.json") << text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a key, so save() makes a new one and the damage of the previous
        // case does not carry over.
        fs::remove_all(root / "settings.key");
        Settings saved = filled();
        ASSERT_TRUE(saved.save());
        c.damage(root);

        Settings loaded;
        loaded.load();
        EXPECT_EQ(loaded.player.pass, "");
        EXPECT_EQ(loaded.player.userid, "42");
        EXPECT_EQ(loaded.player.user, saved.player.user);
        EXPECT_TRUE(loaded.registered);

        // The player logs in again; the new digest is saved and read back.
        loaded.player.pass = digest;
        fs::remove_all(root / "settings.key"); // a folder in the way is the player's to mend
        ASSERT_TRUE(loaded.save());
        // A fresh object, so the pass can only come from disk.
        Settings again;
        again.load();
        EXPECT_EQ(again.player.pass, digest);
    }
}

TEST_F(SettingsTest, UnreadableFileReadsAsZeros) {
    // A file that exists but cannot be parsed is not treated like a missing one: the numbers
    // become 0 instead of keeping the defaults 10 and 1.
    ASSERT_TRUE(FileIO::writeToFile("settings.json", "not json at all"));
    Settings settings;
    settings.load();
    EXPECT_EQ(settings.musicVolume, 0);
    EXPECT_EQ(settings.language, 0);
    EXPECT_EQ(settings.player.pass, "");
    ASSERT_TRUE(FileIO::writeToFile(
        "settings.json", "{\"settings\":[{\"language\":\"99999999999\",\"music\":\"1e300\"}]}"));
    Settings huge;
    huge.load();
    EXPECT_EQ(huge.language, 2147483647); // clamped, not overflowed
    // The largest finite float. 1e300 fits a double but not a float, so the value is limited to
    // this instead of becoming infinite.
    EXPECT_EQ(huge.musicVolume, 3.40282347e38f);
}

} // namespace
