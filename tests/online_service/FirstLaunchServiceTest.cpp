// The window game's first launch, played headless against a real orvalis-service on a loopback
// port: past the language screen the registration screen offers the guest account, whose name
// is sent to the service, and its answer opens the new airport. Every tap is found in the dump
// of the run before.
#include "ProgramSession.h"

#ifdef ORVALIS_PROGRAM

namespace {

using programtest::readText;
using programtest::tapOn;

class FirstLaunchServiceTest : public programtest::ProgramServiceTest {};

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
    const std::string settings = readText(root / "data" / "settings.json");
    EXPECT_NE(settings.find("\"registered\":\"1\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"user\":\"Ada\""), std::string::npos) << settings;
}

#endif
