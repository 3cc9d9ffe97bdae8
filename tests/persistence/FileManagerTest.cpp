// The save document: its members and keys, the starting level, the round trip of an airport with
// every kind of object, the whole-unit and reference rules, and the offline catch-up.
#include "core/Time.h"
#include "model/Airline.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "model/Terminal.h"
#include "persistence/CrowdedAirport.h"
#include "persistence/FileManagerFixture.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/SaveConsistency.h"
#include "sim/ATController.h"

#include <rapidjson/document.h>

namespace {

using FileManagerTest = SaveTest;

// The names of the document's members, in order.
std::vector<std::string> memberNames(const std::string& document) {
    // The parsed object keeps its members in document order, repeats included, so comparing this
    // list with an expected one checks order and number as well as presence.
    rapidjson::Document parsed;
    parsed.Parse(document.c_str());
    std::vector<std::string> names;
    // Const iterators: clang finds the mutable ones' != ambiguous under C++20's reversed
    // operators.
    const rapidjson::Value& root = parsed;
    // A text that does not parse leaves the document null, and it then yields an empty list like a
    // root that is no object.
    if (root.IsObject()) {
        for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) {
            names.emplace_back(it->name.GetString());
        }
    }
    return names;
}

// Compared as a whole vector, so a member that is missing, extra or out of place fails the test.
// Even an airport with nothing in it writes them all.
const std::vector<std::string> THIRTEEN_MEMBERS = {
    "map",       "buildings",    "airlines",    "airplanes",    "missions",
    "inventory", "settings",     "atcsettings", "atcairplanes", "collectable",
    "trucks",    "achievements", "engineer"};

// Counts by dynamic_cast, so an object of a class derived from T counts as a T too.
template <typename T>
int countOf(const Airport& airport) {
    return static_cast<int>(std::count_if(airport.objects.begin(), airport.objects.end(),
                                          [](GameObject* o) { return dynamic_cast<T*>(o); }));
}

TEST_F(FileManagerTest, TheStartingLevelLoadsIntoTheAirportItDescribes) {
    GameSession& game = start(START_NEW_GAME);
    Airport& airport = game.getAirport();
    EXPECT_EQ(report.origin, GameOrigin::NEW_GAME);
    EXPECT_TRUE(report.load.readable);
    EXPECT_EQ(report.load.skipped, 0);
    // The number of buildings is taken from the asset, so adding one there needs no change here.
    // The literals below, such as 9 airlines and 3000 in money, must follow the asset by hand.
    const Json level(
        readWholeFile(std::string(ORVALIS_SOURCE_DIR) + "/assets/res_core/gamedata.json"));
    EXPECT_EQ(countOf<Building>(airport), level.getCount("buildings"));
    EXPECT_EQ(airport.airlines.size(), 9u);
    EXPECT_EQ(airport.engineers.size(), 1u);
    EXPECT_EQ(airport.name, "Orvalis Field");
    EXPECT_EQ(airport.getMoney(), 3000);
    EXPECT_EQ(game.getAirTraffic().waveDelay, 90);
    EXPECT_EQ(findInconsistency(airport, game.getAirTraffic()), "");
    // Starting a new game must not count as saving: the level file is there, but no game file has
    // been written yet.
    EXPECT_TRUE(exists(FileManager::LEVEL_FILE));
    EXPECT_FALSE(exists(FileManager::GAME_FILE));
}

// The starting level is itself a save: written back, it is the asset, value for value.
TEST_F(FileManagerTest, TheStartingLevelSavesBackAsTheAsset) {
    const std::string saved = start(START_NEW_GAME).saveDocument();
    const std::string asset =
        readWholeFile(std::string(ORVALIS_SOURCE_DIR) + "/assets/res_core/gamedata.json");
    rapidjson::Document a, b;
    a.Parse(asset.c_str());
    // Ids and times are stripped from the saved text alone. The asset keeps its own, and the loop
    // below skips those keys.
    b.Parse(withoutIdsAndTimes(saved).c_str());
    ASSERT_TRUE(a.IsObject() && b.IsObject());
    EXPECT_EQ(memberNames(saved), THIRTEEN_MEMBERS);
    // A const view, for the same iterator reason as in memberNames.
    const rapidjson::Value& asRead = a;
    // The walk goes from the asset to the save: each key of the asset must come back with the same
    // text. A key that only the save has inside an element is not reported, while extra members
    // and extra elements are, by the name list and the sizes.
    for (auto member = asRead.MemberBegin(); member != asRead.MemberEnd(); ++member) {
        const rapidjson::Value& elements = member->value;
        const rapidjson::Value& written = b[member->name];
        ASSERT_EQ(elements.Size(), written.Size()) << member->name.GetString();
        for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
            for (auto key = elements[i].MemberBegin(); key != elements[i].MemberEnd(); ++key) {
                const std::string name = key->name.GetString();
                // Asks the filter itself whether it removes this key: a made-up pair is passed
                // through it, and if the text comes back changed, the key is an id or a time. This
                // way the list of such keys stays in one place.
                if (withoutIdsAndTimes("\"" + name + "\":\"x\"") != "\"" + name + "\":\"x\"") {
                    continue; // an id or a time
                }
                // Must stop the test rather than just report, because the next line indexes by
                // this key and RapidJSON requires it to exist.
                ASSERT_TRUE(written[i].HasMember(key->name)) << name;
                EXPECT_STREQ(written[i][key->name].GetString(), key->value.GetString())
                    << member->name.GetString() << "[" << i << "]." << name;
            }
        }
    }
}

// Saves a full airport, reads it and saves it again. Equal texts show that nothing written was
// lost on reading. The checks on the objects afterwards are still needed, because a link missing
// from both texts would not show as a difference.
TEST_F(FileManagerTest, ACrowdedAirportSavedAndReadIsTheSameAirport) {
    GameSession original(START_CONTINUE, realCatalogue());
    CrowdedAirport crowd(original, realCatalogue());
    // The airport must be complete and consistent before it is saved, so that a later failure
    // points at saving or loading and not at the setup.
    ASSERT_TRUE(crowd.complete);
    ASSERT_EQ(findInconsistency(original.getAirport(), original.getAirTraffic()), "");
    const std::string first = original.saveDocument();
    EXPECT_EQ(memberNames(first), THIRTEEN_MEMBERS);

    GameSession& copy = start(START_VIEW_AIRPORT, first);
    EXPECT_EQ(report.load.skipped, 0);
    EXPECT_EQ(findInconsistency(copy.getAirport(), copy.getAirTraffic()), "");
    EXPECT_EQ(withoutIdsAndTimes(copy.saveDocument()), withoutIdsAndTimes(first));

    // What the references came back as, seen from the objects.
    Airport& airport = copy.getAirport();
    EXPECT_EQ(airport.planes.size(), crowd.planes.size());
    EXPECT_EQ(copy.getAirTraffic().approaches.size(), crowd.arriving.size());
    // Pointers differ between the two sessions, so a building is found again by its number. The
    // save assigns that number, so the original's buildingnum may be read here because
    // saveDocument has already run.
    const auto* wrecks = dynamic_cast<EmergencyBuilding*>(
        airport.getBuildingWithByNum(crowd.fireStations[0]->buildingnum));
    ASSERT_NE(wrecks, nullptr);
    ASSERT_EQ(wrecks->queue.size(), 2u);
    EXPECT_EQ(wrecks->queue[0].plane->planenum, crowd.fireStations[0]->queue[0].plane->planenum);
    EXPECT_EQ(wrecks->queue[1].timeLeft, 40);
    std::vector<int> runways;
    for (const ApproachDetails& entry : copy.getAirTraffic().approaches) {
        // An approach without a runway is noted as 0, so one vector can check the order of the
        // approaches and their runways together. The first and third share a runway and the fourth
        // has none.
        runways.push_back(entry.runway != nullptr ? entry.runway->buildingnum : 0);
    }
    EXPECT_EQ(runways,
              (std::vector<int>{crowd.runways[0]->buildingnum, crowd.runways[1]->buildingnum,
                                crowd.runways[0]->buildingnum, 0}));
    int carried = 0;
    for (GameObject* object : airport.objects) {
        if (auto* truck = dynamic_cast<DeliveryTruck*>(object)) {
            carried += truck->cargo != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(carried, 3);
    int working = 0;
    for (Engineer* engineer : airport.engineers) {
        working += engineer->building != nullptr ? 1 : 0;
    }
    EXPECT_EQ(working, 2);
    ASSERT_NE(copy.getMissions().getCurrentMission(), nullptr);
    EXPECT_EQ(copy.getMissions().getCurrentMission()->id, MISSION_ON_TIME_RUN);
    EXPECT_EQ(copy.getMissions().getCurrentMission()->quantity, 7);
    EXPECT_TRUE(copy.getAchievements().getList().at(0)->unlocked);
    // The name holds quotes and a backslash, so it comes back intact only if writing escapes them
    // and reading undoes that.
    EXPECT_EQ(airport.name, "Gate \"7\" \\ Field");
}

// The edge cases of the format, each on a bare airport.
TEST_F(FileManagerTest, WholeUnitsAndReferencesAreWrittenAsTheFormatSays) {
    // Starts with nothing in the airport and null for the two optional arguments: the document
    // must still have its full set of members, with an empty list where there are no objects.
    Airport airport;
    ATController controller(&airport, realCatalogue());
    std::string empty = FileManager::saveToString(airport, nullptr, controller, nullptr);
    EXPECT_EQ(memberNames(empty), THIRTEEN_MEMBERS);
    EXPECT_NE(empty.find("\"buildings\":[]"), std::string::npos);

    auto* terminal =
        dynamic_cast<Terminal*>(Factory::createGameObjectOfGroupIDandType(29, 2, realCatalogue()));
    ASSERT_NE(terminal, nullptr);
    // Three gates are needed so that an empty one can lie between two occupied ones.
    ASSERT_EQ(terminal->gates.size(), 3u);
    terminal->active = true;
    terminal->repairTime = 0;
    ASSERT_TRUE(airport.addBuildingAt(12, 2, terminal));
    Airplane* planes[2];
    // Airplane 445 goes to gate 0 and airplane 447 to gate 2, which leaves gate 1 free.
    for (int i = 0; i < 2; ++i) {
        planes[i] = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(22, 1, realCatalogue()));
        planes[i]->active = true;
        planes[i]->planenum = 445 + 2 * i;
        airport.addAirplane(planes[i]);
        terminal->setPlaneAtGate(2 * i, planes[i]);
    }
    planes[0]->setPos(12.75f, 0, 100.5f); // between tiles, as a moving airplane is
    const std::string text = FileManager::saveToString(airport, nullptr, controller, nullptr);
    const Json saved(text);
    // One number per gate in gate order, with 0 for a free gate. Without the 0, airplane 447 would
    // come back at gate 1.
    EXPECT_EQ(saved.get("buildings", "planesdata", 0), "445,0,447");
    // A repair time of 0 is written as 1, and the next check shows that saving also changes the
    // live building, not just the text.
    EXPECT_EQ(saved.get("buildings", "repairTime", 0), "1");
    EXPECT_EQ(terminal->repairTime, 1);
    // The fraction is kept in the text and dropped on reading, as the last checks show.
    EXPECT_EQ(saved.get("airplanes", "posX", 0), "12.75");

    Airport loaded;
    ATController loadedController(&loaded, realCatalogue());
    Json document(text);
    FileManager::loadGame(document, loaded, nullptr, loadedController, nullptr, realCatalogue());
    // Building numbers start at 1, so the one building saved is number 1.
    auto* copy = dynamic_cast<Terminal*>(loaded.getBuildingWithByNum(1));
    ASSERT_NE(copy, nullptr);
    // Comparing with the airplane looked up in the loaded airport proves that the number was
    // resolved to that airport's own object. The check on currentBuilding below covers the link in
    // the other direction.
    EXPECT_EQ(copy->gates[0].occupant, loaded.getAirplaneByPlaneNum(445));
    EXPECT_EQ(copy->gates[1].occupant, nullptr);
    EXPECT_EQ(copy->gates[2].occupant, loaded.getAirplaneByPlaneNum(447));
    EXPECT_EQ(loaded.getAirplaneByPlaneNum(447)->currentBuilding, copy);
    // A position between tiles reads as whole units.
    EXPECT_EQ(loaded.getAirplaneByPlaneNum(445)->pos.x, 12);
    EXPECT_EQ(loaded.getAirplaneByPlaneNum(445)->pos.z, 100);
}

TEST_F(FileManagerTest, TheCrashQueueIsWrittenFrontFirstAndReadBackInItsOrder) {
    GameSession original(START_CONTINUE, realCatalogue());
    CrowdedAirport crowd(original, realCatalogue());
    const Json saved(original.saveDocument());
    // Numbers start at 1 and list elements at 0, so building 5 would be element 4. The number must
    // be read after the save above, which assigns it.
    const int index = crowd.fireStations[0]->buildingnum - 1;
    EXPECT_EQ(saved.get("buildings", "numPlanes", index), "2");
    const std::deque<CrashedPlaneDetails>& queue = crowd.fireStations[0]->queue;
    // Each queue entry has its own pair of numbered keys, planenum0 and timeLeft0 for the front,
    // planenum1 and timeLeft1 for the next. Times are expected in whole units.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(saved.get("buildings", "planenum" + n, index),
                  std::to_string(queue[static_cast<size_t>(i)].plane->planenum));
        EXPECT_EQ(saved.get("buildings", "timeLeft" + n, index),
                  std::to_string(static_cast<int>(queue[static_cast<size_t>(i)].timeLeft)));
    }
}

// Earnings in whole units (also when large enough to be written in exponent form), reputation
// with its fraction and never below 0; no level below 0.
TEST_F(FileManagerTest, TheAirportRecordReadsAsTheFormatSays) {
    // The same text is read as both values. "-3.5" gives a reputation of 0, being below the floor,
    // and earnings of -3, since the fraction is cut towards zero. "2.5e+06" must give 2500000; a
    // reader stopping at the first non-digit would give 2.
    struct Case {
        const char* written; // "rep" and "total_earnings"
        float rep;
        float earnings;
    } cases[] = {{"-3.5", 0, -3}, {"12.9", 12.9f, 12}, {"", 0, 0}, {"2.5e+06", 2500000, 2500000}};
    for (const Case& c : cases) {
        Airport airport;
        Json document(std::string(R"({"settings":[{"rep":")") + c.written +
                      R"(","total_earnings":")" + c.written +
                      R"(","level":"-4","name":"A \"b\""}]})");
        FileManager::loadAirportSettings(document, airport);
        EXPECT_EQ(airport.rep, c.rep) << c.written;
        EXPECT_EQ(airport.stats.totalEarnings, c.earnings) << c.written;
        EXPECT_EQ(airport.level, 0) << "no level below 0";
        EXPECT_EQ(airport.name, "A \"b\"");
    }
}

// Reputation, the wave's reputation and building health keep their fractions from save to
// save; an older save's whole numbers read the same.
TEST_F(FileManagerTest, FractionsOfProgressSurviveAReload) {
    GameSession& first = start(START_NEW_GAME);
    Building* building = nullptr;
    for (GameObject* object : first.getAirport().objects) {
        // Keeps the first building found; later objects leave it unchanged.
        building = building != nullptr ? building : dynamic_cast<Building*>(object);
    }
    ASSERT_NE(building, nullptr);
    first.getAirport().rep = 14.1f;
    first.getAirTraffic().maxRep = 0.35f;
    building->setHealth(55.5f);
    const std::string saved = first.saveDocument();
    const int number = building->buildingnum; // numbered by the save

    GameSession& second = start(START_VIEW_AIRPORT, saved);
    EXPECT_FLOAT_EQ(second.getAirport().rep, 14.1f);
    EXPECT_FLOAT_EQ(second.getAirTraffic().maxRep, 0.35f);
    ASSERT_NE(second.getAirport().getBuildingWithByNum(number), nullptr);
    EXPECT_FLOAT_EQ(second.getAirport().getBuildingWithByNum(number)->health, 55.5f);
    const std::string again = second.saveDocument();
    // The text is checked too, because 14.1f is really about 14.1000004: the save must write the
    // short form, or the digits would grow.
    EXPECT_NE(again.find(R"("rep":"14.1")"), std::string::npos);
    EXPECT_NE(again.find(R"("maxRep":"0.35")"), std::string::npos);
    EXPECT_NE(again.find(R"("health":"55.5")"), std::string::npos);

    Airport old;
    Json document(R"({"settings":[{"rep":"14"}]})");
    FileManager::loadAirportSettings(document, old);
    EXPECT_EQ(old.rep, 14);
}

// Offline catch-up by the time since "lastsavetime", on a loaded airport.
TEST_F(FileManagerTest, OfflineTimeIsCaughtUpOnLoading) {
    const int now = 800000000;
    // The fixed clock makes the save's stamp equal to now, since stamps count seconds from the
    // 946684800 added here. The lambda captures nothing, so now must remain a compile-time
    // constant.
    bb::Time::setClockForTests([] { return static_cast<std::time_t>(946684800) + now; });
    struct Case {
        std::string lastsavetime;
        // The shop starts at 300 and the elapsed time is taken off in full, even below zero: 300 -
        // 1000 = -700.
        float shopTimer;     // s to the shop's earnings after loading
        // An empty stamp and a stamp of 0 both count as no time passed.
        float elapsed;       // reported
        // Time is used up from the back of the queue, one wreck after another. From {900, 200},
        // 500 s first clear the 200 at the back, and the other 300 leave 600 at the front.
        float wreckTimes[2]; // the queue's times left, front first
    } cases[] = {
        {std::to_string(now - 1000), -700, 1000, {100, 0}},
        {"", 300, 0, {900, 200}},
        {"0", 300, 0, {900, 200}},
        {std::to_string(now - 500), -200, 500, {600, 0}},
        {std::to_string(now + 50), 300, 0, {900, 200}}, // a clock set back catches up nothing
    };
    GameSession original(START_CONTINUE, realCatalogue());
    CrowdedAirport crowd(original, realCatalogue());
    CommercialBuilding* shop = nullptr;
    for (Building* b : crowd.others) {
        shop = shop != nullptr ? shop : dynamic_cast<CommercialBuilding*>(b);
    }
    ASSERT_NE(shop, nullptr);
    shop->periodLeft = 300;
    crowd.fireStations[0]->queue[0].timeLeft = 900;
    crowd.fireStations[0]->queue[1].timeLeft = 200;
    // Longer than the largest elapsed time in the table, so the upgrade is still running in each
    // case: 4000 - 1000 leaves 3000.
    crowd.terminals[2]->upgradeTime = 4000;
    const std::string saved = original.saveDocument();
    for (const Case& c : cases) {
        std::string text = saved;
        const std::string stamp = "\"lastsavetime\":\"" + std::to_string(now) + "\"";
        // Must hold before the replacement, as replacing at npos throws. It also confirms that the
        // save took its stamp from the test clock.
        ASSERT_NE(text.find(stamp), std::string::npos);
        text.replace(text.find(stamp), stamp.size(), "\"lastsavetime\":\"" + c.lastsavetime + "\"");
        GameSession& copy = start(START_VIEW_AIRPORT, text);
        EXPECT_EQ(report.load.elapsed, c.elapsed) << c.lastsavetime;
        Airport& airport = copy.getAirport();
        auto* copyShop =
            dynamic_cast<CommercialBuilding*>(airport.getBuildingWithByNum(shop->buildingnum));
        auto* copyWrecks = dynamic_cast<EmergencyBuilding*>(
            airport.getBuildingWithByNum(crowd.fireStations[0]->buildingnum));
        auto* copyUpgrade = airport.getBuildingWithByNum(crowd.terminals[2]->buildingnum);
        ASSERT_TRUE(copyShop && copyWrecks && copyUpgrade);
        EXPECT_EQ(copyShop->periodLeft, c.shopTimer) << c.lastsavetime;
        EXPECT_EQ(copyWrecks->queue[0].timeLeft, c.wreckTimes[0]) << c.lastsavetime;
        EXPECT_EQ(copyWrecks->queue[1].timeLeft, c.wreckTimes[1]) << c.lastsavetime;
        EXPECT_EQ(copyUpgrade->upgradeTime, 4000 - c.elapsed) << "the engineer worked";
    }
    // A stamp far in the past is caught up as far as it goes, without overflowing.
    std::string text = saved;
    const std::string stamp = "\"lastsavetime\":\"" + std::to_string(now) + "\"";
    text.replace(text.find(stamp), stamp.size(), "\"lastsavetime\":\"-2147483648\"");
    start(START_VIEW_AIRPORT, text);
    // The difference is 800000000 + 2147483648 = 2947483648, more than a 32-bit int can hold, so
    // the expected value is added up as a double.
    EXPECT_EQ(report.load.elapsed, static_cast<float>(now + 2147483648.0));
}

} // namespace
