// The two file areas in a scratch directory: reading, the atomic write (a failed or interrupted
// write keeps the old file), names that try to leave their area, and where the data lives.
#include "persistence/FileIO.h"

#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Goes round FileIO, so a test can plant any bytes in any folder. Binary mode keeps "\r\n" as
// written, and the temporary stream closes at the end of the statement, so the text is on disk
// before the next line reads it.
void writeRaw(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One level deep: links and folders are listed by name, but not what they hold. A temporary file
// left beside a target therefore shows up as an extra name.
std::vector<std::string> listing(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Lowers the file size limit so that writing past `bytes` fails with SIGXFSZ ignored, or kills
// the process with it, as a full disk or a crash would stop a write.
void limitFileSize(rlim_t bytes) {
    // The current limits are read first so that the hard limit goes back unchanged. Only the soft
    // one is lowered, since a process without privileges could not raise a lowered hard limit
    // again.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Raising the soft limit up to the hard one needs no privileges.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

class FileIOTest : public testing::Test {
protected:
    fs::path root;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer of its own that can be
        // changed; afterwards pattern holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "orvalis-fileio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Log::setSink([](const std::string&) {});
        // "data" does not exist yet. This call creates it, and tests that put links straight into
        // it rely on that.
        ASSERT_TRUE(FileIO::setWritablePath((root / "data").string()));
        // Neither folder exists at this point; a test that needs one makes it with writeRaw.
        FileIO::setSearchPaths({(root / "assets").string(), (root / "generated").string()});
    }
    void TearDown() override {
        Log::setSink({});
        fs::remove_all(root);
    }
};

// Absence is reported through an empty string, not an exception, in both areas. A folder under the
// asked name counts as absent too.
TEST_F(FileIOTest, MissingFilesReadEmpty) {
    EXPECT_EQ(FileIO::readFromFile("game.data"), "");
    EXPECT_FALSE(FileIO::fileExist("game.data", true));
    EXPECT_EQ(FileIO::readStringFromInternalFile("res_core/gamedata.json"), "");
    fs::create_directories(root / "data" / "folder");
    EXPECT_EQ(FileIO::readFromFile("folder"), "");
    EXPECT_FALSE(FileIO::fileExist("folder"));
}

TEST_F(FileIOTest, ReadFromFileJoinsLines) {
    // Holds both kinds of line end: "\n" after the colon, "\r\n" after the brackets and "\n" at
    // the end. readFromFile drops them all, the "\r" included, which leaves {"a":[]}.
    writeRaw(root / "data" / "settings.json", "{\"a\":\n[]\r\n}\n");
    EXPECT_EQ(FileIO::readFromFile("settings.json"), "{\"a\":[]}");
    EXPECT_TRUE(FileIO::fileExist("settings.json"));
}

TEST_F(FileIOTest, AssetsComeFromTheFirstSearchPathThatHoldsThem) {
    writeRaw(root / "generated" / "res" / "atlases.json", "generated");
    writeRaw(root / "generated" / "res_core" / "brevanta_config.json", "generated");
    // Written after the copy in "generated", yet expected to win: the order of the search paths
    // decides, not the age of the files. The line ends must come back too, unlike with
    // readFromFile.
    writeRaw(root / "assets" / "res_core" / "brevanta_config.json", "line1\nline2\n");
    EXPECT_EQ(FileIO::readStringFromInternalFile("res/atlases.json"), "generated");
    EXPECT_EQ(FileIO::readStringFromInternalFile("res_core/brevanta_config.json"),
              "line1\nline2\n");
    // The file exists as an asset only; fileExist with one argument looks in the writable area.
    EXPECT_FALSE(FileIO::fileExist("res_core/brevanta_config.json"));
    EXPECT_EQ(FileIO::buildSearchPaths("/src", "/build"),
              (std::vector<std::string>{"/src/assets", "/build/generated"}));
}

TEST_F(FileIOTest, WriteReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(FileIO::writeToFile("game.data", "old"));
    ASSERT_TRUE(FileIO::writeToFile("game.data", "new"));
    EXPECT_EQ(FileIO::readFromFile("game.data"), "new");
    // The folder "saves" is not there before, so the write has to create it.
    ASSERT_TRUE(FileIO::writeToFile("saves/cloud.data", "nested"));
    EXPECT_EQ(FileIO::readFromFile("saves/cloud.data"), "nested");
    EXPECT_EQ(listing(root / "data"), (std::vector<std::string>{"game.data", "saves"}));
}

TEST_F(FileIOTest, AWriteThroughALinkReachesTheFileItNamesKeepingLinkAndMode) {
    // game.data is a link to a file on "another disk"; settings.json a relative link into a
    // folder of the data directory; cloud.data a link to a file not written yet.
    fs::path elsewhere = root / "synced";
    writeRaw(elsewhere / "game.data", "old");
    // 0640 differs from the 0600 that mkstemp gives a new file and from the 0644 that the usual
    // umask of 022 leaves. Finding it after the write means the mode was carried over from the
    // replaced file.
    fs::permissions(elsewhere / "game.data", fs::perms(0640));
    fs::create_symlink(elsewhere / "game.data", root / "data" / "game.data");
    writeRaw(root / "data" / "keep" / "settings.json", "{}");
    // The target is resolved from the folder that holds the link, not from the working directory
    // of the process.
    fs::create_symlink("keep/settings.json", root / "data" / "settings.json");
    fs::create_symlink(elsewhere / "cloud.data", root / "data" / "cloud.data");

    ASSERT_TRUE(FileIO::writeToFile("game.data", "new"));
    ASSERT_TRUE(FileIO::writeToFile("settings.json", "{\"a\":[]}"));
    ASSERT_TRUE(FileIO::writeToFile("cloud.data", "first"));

    // is_symlink looks at the link itself. A rename onto the link's own name would have put a
    // regular file in its place and failed here, although the reads below would still succeed.
    for (const char* name : {"game.data", "settings.json", "cloud.data"}) {
        EXPECT_TRUE(fs::is_symlink(root / "data" / name)) << name;
    }
    EXPECT_EQ(FileIO::readFromFile("game.data"), "new");
    EXPECT_EQ(FileIO::readFromFile("settings.json"), "{\"a\":[]}");
    EXPECT_EQ(FileIO::readFromFile("cloud.data"), "first");
    EXPECT_EQ(fs::status(elsewhere / "game.data").permissions(), fs::perms(0640));
    // The temporary files went beside the targets and are gone.
    std::vector<std::string> synced = listing(elsewhere);
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(synced.begin(), synced.end());
    EXPECT_EQ(synced, (std::vector<std::string>{"cloud.data", "game.data"}));
    EXPECT_EQ(listing(root / "data" / "keep"), std::vector<std::string>{"settings.json"});
    // The three links and the folder "keep".
    EXPECT_EQ(listing(root / "data").size(), 4u);

    // A loop of links is written as the link's own file rather than followed for ever.
    fs::create_symlink("b", root / "data" / "a");
    fs::create_symlink("a", root / "data" / "b");
    EXPECT_TRUE(FileIO::writeToFile("a", "loop"));
    // Opening a loop of links fails, so getting the text back shows that "a" has become a regular
    // file.
    EXPECT_EQ(FileIO::readFromFile("a"), "loop");
}

TEST_F(FileIOTest, EscapedDocumentSurvivesTheFile) {
    JsonObject object;
    // The line feed is the critical character: readFromFile removes raw line ends, so it survives
    // only if the document holds it as an escape. The quotes and the backslash would end or bend
    // the string if they were not escaped as well.
    object.addNameValue("name", "O'Hare \"North\"\n\\ 2");
    JsonArray settings("settings");
    settings.add(object);
    ASSERT_TRUE(FileIO::writeToFile("game.data", "{" + settings.getString() + "}"));
    EXPECT_EQ(Json(FileIO::readFromFile("game.data")).get("settings", "name", 0),
              "O'Hare \"North\"\n\\ 2");
}

TEST_F(FileIOTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(FileIO::writeToFile("game.data", "old save"));
    // With the signal ignored, a write past the limit returns an error instead of ending the
    // process, so the failure path of writeToFile runs.
    signal(SIGXFSZ, SIG_IGN);
    limitFileSize(1024);
    // 65536 bytes against a limit of 1024. The result is only stored here and checked after the
    // limit is lifted, because the limit holds for the whole process and would also hit a report
    // that the test runner writes to a file.
    bool written = FileIO::writeToFile("game.data", std::string(64 * 1024, 'x'));
    liftFileSizeLimit();
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(FileIO::readFromFile("game.data"), "old save");
    // The failed write has removed its own temporary file.
    EXPECT_EQ(listing(root / "data"), std::vector<std::string>{"game.data"});
    // A name that is a directory cannot be replaced.
    fs::create_directories(root / "data" / "folder");
    EXPECT_FALSE(FileIO::writeToFile("folder", "text"));
    // "game.data" and "folder", with no temporary file from the refused write.
    EXPECT_EQ(listing(root / "data").size(), 2u);
}

TEST_F(FileIOTest, CrashMidWriteKeepsTheOldFile) {
    ASSERT_TRUE(FileIO::writeToFile("game.data", "old save"));
    // The child gets its own copy of the limit and the signal setting, so the parent has nothing
    // to restore.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        limitFileSize(1024);
        // The default action of SIGXFSZ ends the child inside this call, with no chance to clean
        // up.
        FileIO::writeToFile("game.data", std::string(64 * 1024, 'x'));
        _exit(0); // not reached: the write past the limit kills the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WTERMSIG means something only for a child that a signal ended. A child that got as far as
    // _exit(0) would fail here.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(FileIO::readFromFile("game.data"), "old save");
}

TEST_F(FileIOTest, StartUpRemovesTheTemporaryFilesOfKilledWritesAndNothingElse) {
    ASSERT_TRUE(FileIO::writeToFile("game.data", "old save"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        limitFileSize(1024);
        FileIO::writeToFile("game.data", std::string(64 * 1024, 'x'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const fs::path data = root / "data";
    // A leftover is a file whose name ends in ".tmp-" and six letters or digits, as this one does.
    // The names below each miss by one point: "12345" has five characters, "ab_cde" has six but
    // one is an underscore, and "folder.tmp-ABCDEF" fits but is a directory.
    std::ofstream(data / "settings.json.tmp-Ab12Cd") << "half";
    for (const char* kept : {"notes.tmp-12345", "game.data.tmp-ab_cde", "other.txt"}) {
        std::ofstream(data / kept) << "kept";
    }
    fs::create_directories(data / "folder.tmp-ABCDEF");
    // Also proves that the child was killed in mid-write: a finished write would have left no
    // temporary file and a count of six.
    ASSERT_EQ(listing(data).size(), 7u); // game.data, the killed write's temporary, five more

    // The killed write's file and "settings.json.tmp-Ab12Cd".
    EXPECT_EQ(FileIO::removeLeftoverTemporaryFiles(), 2);
    std::vector<std::string> left = listing(data);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"folder.tmp-ABCDEF", "game.data", "game.data.tmp-ab_cde",
                                        "notes.tmp-12345", "other.txt"}));
    EXPECT_EQ(FileIO::readFromFile("game.data"), "old save");
    EXPECT_EQ(FileIO::removeLeftoverTemporaryFiles(), 0);
}

TEST_F(FileIOTest, NamesThatLeaveTheirAreaAreRefused) {
    // Two files of the same name with different texts: "secret" would betray a read outside the
    // area, and "inside" a name that was cut short and opened anyway.
    writeRaw(root / "secret", "secret");
    writeRaw(root / "data" / "secret", "inside");
    // A ".." component is refused even where the path ends up inside, as in "data/..". The last
    // name needs its explicit length of 20 (6 letters, the zero byte, 13 more): built from a plain
    // C string it would stop at the zero byte and become the valid name "secret".
    const std::vector<std::string> names = {
        "",
        (root / "secret").string(),
        "../secret",
        "..",
        "sub/../../secret",
        "./../secret",
        "data/..",
        std::string("secret\0/../../secret", 20),
    };
    for (const std::string& name : names) {
        EXPECT_FALSE(FileIO::isSafeName(name)) << name;
        EXPECT_FALSE(FileIO::writeToFile(name, "overwritten")) << name;
        EXPECT_EQ(FileIO::readFromFile(name), "") << name;
        EXPECT_FALSE(FileIO::fileExist(name)) << name;
        EXPECT_EQ(FileIO::readStringFromInternalFile(name), "") << name;
    }
    EXPECT_EQ(FileIO::readFromFile("secret"), "inside");
    std::ifstream outside(root / "secret");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "secret");
    // Dots are refused only as a whole ".." component. Inside a longer component, or as a single
    // ".", they are allowed.
    for (const char* name : {"game.data", "a..b", "..data", "sub/./file", "res/x.json"}) {
        EXPECT_TRUE(FileIO::isSafeName(name)) << name;
    }
}

TEST_F(FileIOTest, WritablePathIsCreatedWhenMissing) {
    fs::path nested = root / "home" / "share" / "orvalis";
    ASSERT_TRUE(FileIO::setWritablePath(nested.string()));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(FileIO::writeToFile("settings.json", "{}"));
    EXPECT_TRUE(fs::exists(nested / "settings.json"));
    // A regular file cannot hold a folder, so "plain/below" cannot be created.
    writeRaw(root / "plain", "a file");
    EXPECT_FALSE(FileIO::setWritablePath((root / "plain" / "below").string()));
    // After the failed call, writing is refused; the folder that worked a moment ago does not stay
    // in use.
    EXPECT_FALSE(FileIO::writeToFile("settings.json", "{}"));
}

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name(name) {
        // The old value is copied into a string because the pointer from getenv may not stay valid
        // once setenv changes the variable.
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        // std::nullopt removes the variable while "" sets it to an empty text; the cases below
        // need both.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept, so the text must outlive the object. The callers pass string
    // literals.
    const char* name;
    // Empty when the variable was not set before; the destructor then removes it again.
    std::optional<std::string> saved;
};

TEST(FileIOWritablePath, ChosenFromCommandLineThenEnvironment) {
    struct Case {
        std::string commandLine;
        std::optional<std::string> dataDir; // $ORVALIS_DATA_DIR
        std::optional<std::string> xdg;     // $XDG_DATA_HOME
        std::string expected;
    };
    // The first source with a value wins: command line, ORVALIS_DATA_DIR, XDG_DATA_HOME, then
    // HOME. An empty value counts as not set, and a relative XDG_DATA_HOME is passed over. The
    // first two are taken as they are, while the XDG folder gets "/orvalis" added.
    const std::vector<Case> cases = {
        {"/cmd", "/env", "/xdg", "/cmd"},
        {"", "/env", "/xdg", "/env"},
        {"", "", "/xdg", "/xdg/orvalis"},
        {"", std::nullopt, "/xdg", "/xdg/orvalis"},
        {"", std::nullopt, "relative", "/home/player/.local/share/orvalis"},
        {"", std::nullopt, "", "/home/player/.local/share/orvalis"},
        {"", std::nullopt, std::nullopt, "/home/player/.local/share/orvalis"},
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Made anew in each round, so the variables are back to their old state before the next
        // case sets its own.
        ScopedEnvironment dataDir("ORVALIS_DATA_DIR", c.dataDir);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(FileIO::chooseWritablePath(c.commandLine), c.expected);
    }
}

} // namespace
