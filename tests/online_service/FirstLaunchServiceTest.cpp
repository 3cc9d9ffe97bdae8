// The window game's first launch, played headless against a real orvalis-service on a loopback
// port: past the language screen the registration screen offers the guest account, whose name
// is sent to the service, and its answer opens the new airport. Every tap is found in the dump
// of the run before.
#include "LiveGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#ifdef ORVALIS_PROGRAM

namespace {

namespace fs = std::filesystem;
using livegame::readAll;
using livegame::tapOn;

class FirstLaunchServiceTest : public livegame::ServiceGameTest {
protected:
    // Runs the game from the splash with the script's lines, then dumps; the dump's text.
    std::string play(const std::string& lines) {
        const fs::path data = root / "data";
        const fs::path script = root / "session.txt";
        const fs::path dump = root / "dump.json";
        std::ofstream(script) << lines << "wait 240\ndump " << dump.string() << "\nquit\n";
        const std::string command =
            "ORVALIS_SERVICE_URL='http://127.0.0.1:" + std::to_string(service.port()) + "/' '" +
            ORVALIS_PROGRAM + "' --headless --seed 1 --fixed-dt 0.0166667 --data-dir '" +
            data.string() + "' --script '" + script.string() + "' >> '" +
            (root / "window.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readAll(dump);
    }
};

} // namespace

TEST_F(FirstLaunchServiceTest, AGuestNamedAtTheRegistrationScreenReachesTheNewAirport) {
    // The language screen comes first; its close leaves the choice as it is.
    const std::string closeLanguages = tapOn(play(""), "closeButton");
    ASSERT_FALSE(closeLanguages.empty());
    const std::string guest = tapOn(play(closeLanguages), "guestButton");
    ASSERT_FALSE(guest.empty()) << "no registration screen";
    const std::string asGuest = closeLanguages + guest;
    const std::string named = play(asGuest);
    const std::string field = tapOn(named, "username");
    const std::string save = tapOn(named, "saveButton");
    ASSERT_FALSE(field.empty());
    ASSERT_FALSE(save.empty());

    const std::string dump = play(asGuest + field + "text \"Ada\"\n" + save + "wait 120\n");
    EXPECT_NE(dump.find("\"scene\":\"AirportView\""), std::string::npos) << dump.substr(0, 400);
    const std::string settings = readAll(root / "data" / "settings.json");
    EXPECT_NE(settings.find("\"registered\":\"1\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"user\":\"Ada\""), std::string::npos) << settings;
}

#endif
