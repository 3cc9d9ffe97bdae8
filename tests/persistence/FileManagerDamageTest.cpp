// Damaged documents: elements of unknown kinds, references to objects that are not there,
// gates a building does not have, an airplane claimed twice, values of the wrong types. Each
// loads into a consistent airport that plays on and saves again.
#include "content/Factory.h"
#include "model/Airline.h"
#include "model/Airport.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/PlaneBuilding.h"
#include "persistence/FileManagerFixture.h"
#include "persistence/SaveConsistency.h"
#include "sim/ATController.h"

#include <functional>

namespace {

using FileManagerDamageTest = SaveTest;

// A document of the given members, each an array of the given element texts.
std::string document(const std::vector<std::pair<std::string, std::vector<std::string>>>& members) {
    // The settings member is there in each text, because a document without it can be turned down
    // as no save at all, and these cases are about damage inside a readable one. For example,
    // {{"trucks", {"{}", "{}"}}} gives {"settings":[{"name":"Damaged"}],"trucks":[{},{}]}.
    std::string text = "{\"settings\":[{\"name\":\"Damaged\"}]";
    for (const auto& [name, elements] : members) {
        text += ",\"" + name + "\":[";
        for (size_t i = 0; i < elements.size(); ++i) {
            text += (i > 0 ? "," : "") + elements[i];
        }
        text += "]";
    }
    return text + "}";
}

// A terminal of type 2 (4 x 3, three gates) at (12, 2) with the given further members.
std::string terminal(const std::string& more = {}) {
    // The position is the tile times 64: 12 * 64 = 768 and 2 * 64 = 128. The text in more goes in
    // just before the closing brace, so it has to start with a comma. The building number is fixed
    // at 1, which is what the checks look up and other elements refer to.
    return R"({"typeId":"29","type":"2","col":"12","row":"2","active":"1","posX":"768","posZ":"128","health":"100","buildingnum":"1")" +
           more + "}";
}

// The number becomes "planenum", the key by which gates and crash queues name their airplane.
std::string plane(int number) {
    return R"({"typeId":"22","type":"1","active":"1","status":"0","planenum":")" +
           std::to_string(number) + "\"}";
}

// The pool belongs to Factory and not to a session, so one count says little; the test compares
// the counts before and after a load.
int activePooledAirplanes() {
    int n = 0;
    for (const auto& plane : Factory::getPlanePool()) {
        n += plane->active ? 1 : 0;
    }
    return n;
}

struct Case {
    const char* name;
    std::string text;
    int skipped;                                       // as reported
    // Left null where the general checks of the loop are enough. An ASSERT_ inside a check leaves
    // only that check, so the loop still goes on to the other steps and cases.
    std::function<void(GameSession&)> check = nullptr; // what the airport holds
};

TEST_F(FileManagerDamageTest, DamagedEntriesAreSkippedAndTheAirportStaysConsistent) {
    // The skipped numbers count what the loader drops. In the first case typeId 22 and 38 do
    // exist, but as the airplanes and trucks of the other cases, so as buildings they are refused
    // like 99. In the second case the first terminal stays; its twin on the same tiles, the one at
    // column 30 and the inactive one make 3. Of the airlines, the ids 12 and -1 are refused while
    // 3 loads.
    const std::vector<Case> cases = {
        {"buildings of no kind the game has",
         document({{"buildings",
                    {R"({"typeId":"99","type":"1"})", R"({"typeId":"22","type":"1"})",
                     R"({"typeId":"38","type":"2"})", R"({"typeId":"34","type":"10"})",
                     R"({"typeId":"29","type":"999"})"}}}),
         5,
         [](GameSession& game) {
             EXPECT_EQ(game.getAirport().objects.size(), 9u); // the airlines only
         }},
        {"overlapping, off the map, inactive",
         document(
             {{"buildings",
               {terminal(), terminal(),
                R"({"typeId":"29","type":"2","active":"1","col":"30","row":"2","posX":"1920","posZ":"128"})",
                R"({"typeId":"35","type":"1","active":"0","col":"20","row":"20","posX":"1280","posZ":"1280"})"}}}),
         3}, // the inactive tower would leave at the next step
        {"airlines the airport does not have",
         document({{"airlines",
                    {R"({"airlineID":"12","state":"4"})", R"({"airlineID":"3","state":"4"})",
                     R"({"airlineID":"-1"})"}}}),
         2, [](GameSession& game) { EXPECT_EQ(game.getAirport().getAirlineWithId(3)->state, 4); }},
        {"gates: a missing airplane, one claimed twice, gates beyond the building's",
         document(
             {{"airplanes", {plane(445), plane(447)}},
              {"buildings", {terminal(R"(,"gatesNum":"5","planesdata":"445,999,445,447,445")")}}}),
         4,
         [](GameSession& game) {
             auto* t = dynamic_cast<PlaneBuilding*>(game.getAirport().getBuildingWithByNum(1));
             ASSERT_NE(t, nullptr);
             // The list "445,999,445,447,445" meets a terminal with three gates. Gate 0 takes 445;
             // gate 1 names an airplane that is not there; gate 2 wants 445 again; the last two
             // entries have no gate. That makes the 4 skipped, and 447 stays without a gate
             // although it exists.
             EXPECT_EQ(t->gates[0].occupant, game.getAirport().getAirplaneByPlaneNum(445));
             EXPECT_EQ(t->gates[1].occupant, nullptr);
             EXPECT_EQ(t->gates[2].occupant, nullptr);
         }},
        {"a crash queue: a vast count, a missing airplane, one queued twice",
         document(
             {{"airplanes", {plane(445), plane(447)}},
              {"buildings",
               {R"({"typeId":"34","type":"41","active":"1","col":"3","row":"3","posX":"192","posZ":"192","buildingnum":"1","numPlanes":"2000000000","planenum0":"445","timeLeft0":"30","planenum1":"999","planenum2":"445"})",
                R"({"typeId":"34","type":"42","active":"1","col":"6","row":"3","posX":"384","posZ":"192","buildingnum":"2","numPlanes":"1","planenum0":"445"})"}}}),
         2,
         [](GameSession& game) {
             auto* e = dynamic_cast<EmergencyBuilding*>(game.getAirport().getBuildingWithByNum(1));
             ASSERT_NE(e, nullptr);
             // The saved count of 2000000000 must not set the size of the queue. What is left is
             // the first entry, 445, with its 30 of time left; 999 does not exist and the second
             // 445 is already queued.
             ASSERT_EQ(e->queue.size(), 1u);
             EXPECT_EQ(e->queue[0].timeLeft, 30);
         }},
        {"references to buildings and collectables that are not there or of another kind",
         document({{"buildings", {terminal()}},
                   {"engineer", {R"({"active":"1","buildinNum":"99"})"}},
                   {"collectable", {R"({"type":"5","quantity":"10","uniqueID":"1","active":"1"})"}},
                   {"trucks",
                    {R"({"typeId":"38","type":"2","active":"1","collectableID":"99"})",
                     R"({"typeId":"38","type":"2","active":"1","collectableID":"1"})",
                     R"({"typeId":"38","type":"4","active":"1","collectableID":"1"})",
                     R"({"typeId":"38","type":"1","active":"1","buildinNum":"1"})",
                     R"({"typeId":"25","type":"1"})"}},
                   {"atcairplanes",
                    {R"({"type":"1","status":"1","planenum":"300","landingRunwayBuildinNum":"1"})",
                     R"({"type":"77"})"}}}),
         7,
         [](GameSession& game) {
             // The 7 skipped are the engineer's building 99, collectable 99, the second claim on
             // collectable 1, the truck that names the terminal as its building, typeId 25, the
             // landing runway that is a terminal, and the approach of type 77. A bad reference
             // costs only the reference: the engineer and the approach themselves stay.
             int carried = 0;
             for (GameObject* o : game.getAirport().objects) {
                 if (auto* t = dynamic_cast<DeliveryTruck*>(o)) {
                     carried += t->cargo != nullptr ? 1 : 0;
                 }
                 if (auto* f = dynamic_cast<FireTruck*>(o)) {
                     // Building 1 exists but is a terminal, so finding the number is not enough;
                     // the kind has to match as well.
                     EXPECT_EQ(f->emergencyBuilding, nullptr);
                 }
             }
             // Two trucks name collectable 1, and one cargo must not end up on both.
             EXPECT_EQ(carried, 1);
             EXPECT_EQ(game.getAirport().engineers.at(0)->building, nullptr);
             // The approach of airplane 300 stays; the one of type 77 is gone.
             ASSERT_EQ(game.getAirTraffic().approaches.size(), 1u);
             EXPECT_EQ(game.getAirTraffic().approaches.front().runway, nullptr);
         }},
        {"airplanes saved inactive stay two airplanes",
         document({{"airplanes",
                    {R"({"type":"1","active":"0","planenum":"501"})",
                     R"({"type":"1","active":"0","planenum":"502"})"}}}),
         0,
         [](GameSession& game) {
             ASSERT_EQ(game.getAirport().planes.size(), 2u);
             // Both entries are inactive, so a lookup that went by the active flag alone could
             // hand out the same object twice.
             EXPECT_NE(game.getAirport().planes[0], game.getAirport().planes[1]);
         }},
        {"a map that disagrees with the buildings",
         document(
             {{"buildings", {terminal()}},
              {"map",
               {R"({"col":"12","row":"2","type":"400"})", R"({"col":"5","row":"5","type":"29"})",
                R"({"col":"6","row":"5","type":"9012"})",
                R"({"col":"99","row":"-4","type":"29"})"}}}),
         0,
         [](GameSession& game) {
             // The saved map claims a terminal tile here, but no building stands on it. The tile
             // falls back to bare ground, and the other way round the terminal's own tile at (12,
             // 2) does not become road. None of the four map entries counts as skipped, not even
             // the one outside the map.
             EXPECT_EQ(game.getAirport().map.getTile(5, 5)->getTileType(), TILE_BARE_GROUND);
             EXPECT_NE(game.getAirport().map.getTile(12, 2)->getTileType(), TILE_ROAD);
         }},
        {"values of the wrong types",
         R"({"settings":[{"level":5,"name":["x"],"rep":{"a":"1"}}],"buildings":{"typeId":"29"},)"
         R"("map":"345","airlines":[1,"2",[3],null],"airplanes":[{"type":{"x":"1"}}],)"
         R"("missions":[{"id":4,"quantity":"x"}],"inventory":[{"type":"5","quantity":true}]})",
         5, // four airlines without an id, the airplane of type 0
         [](GameSession& game) {
             // Numbers in a save are written as quoted text, so the bare 5 is not taken as a
             // level. A value of the wrong type reads as 0 or an empty string and does not stop
             // the load.
             EXPECT_EQ(game.getAirport().level, 0);
             EXPECT_EQ(game.getAirport().name, "");
             EXPECT_EQ(game.getAirport().getMoney(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before start(), as the pool may still hold active airplanes from earlier sessions.
        const int pooledBefore = activePooledAirplanes();
        GameSession& game = start(START_VIEW_AIRPORT, c.text);
        // Damage inside the document is a matter of skipped entries; the document as a whole still
        // counts as readable.
        EXPECT_TRUE(report.load.readable);
        EXPECT_EQ(report.load.skipped, c.skipped);
        EXPECT_EQ(findInconsistency(game.getAirport(), game.getAirTraffic()), "");
        if (c.check) {
            c.check(game);
        }
        // Each airplane the load has activated must belong to the airport or to an approach. More
        // than that would mean that a skipped entry left an active airplane in the pool with no
        // owner. Fewer is fine, since airplanes can be loaded inactive.
        EXPECT_LE(activePooledAirplanes() - pooledBefore,
                  static_cast<int>(game.getAirport().planes.size() +
                                   game.getAirTraffic().approaches.size()));

        // It plays on (as the player's own game) and saves a document that reads back the same.
        const std::string saved = game.saveDocument();
        // start() destroys the session that game refers to, so game must not be used from here on.
        GameSession& played = start(START_VIEW_AIRPORT, saved);
        // The damage does not come back: what was dropped at the first load is missing from the
        // new document too.
        EXPECT_EQ(report.load.skipped, 0);
        EXPECT_EQ(withoutIdsAndTimes(played.saveDocument()), withoutIdsAndTimes(saved));
        session.reset(); // one session listens at a time, as one scene runs at a time
        // Time stands still in a viewed airport, so playing on needs a session in another mode. It
        // is filled through loadDocument and not initScenary, which would look for files.
        GameSession own(START_CONTINUE, realCatalogue());
        // An empty function takes the place of the save, so the run leaves no "game.data" for the
        // next case.
        own.saveGameOverride = [] {};
        own.loadDocument(saved);
        // 300 steps of 0.1 s are 30 s of play. Events are delivered after each step, so their
        // handlers act between steps as they do in the game.
        for (int i = 0; i < 300; ++i) {
            own.update(0.1f);
            deliver();
        }
        EXPECT_EQ(findInconsistency(own.getAirport(), own.getAirTraffic()), "");
    }
}

} // namespace
