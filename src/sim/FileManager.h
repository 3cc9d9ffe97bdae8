// FileManager: the game save. It turns the whole running game (tile map, buildings, airlines,
// airplanes, the current mission, inventory, airport record, air traffic control, collectables,
// trucks, achievements and engineers) into one JSON document of the game's dialect and back.
// The same document is the running save "game.data", the level snapshot "gamelevel.data", the
// starting level "res_core/gamedata.json" and another player's airport received from the
// service. Every save is also uploaded to the service.
//
// Objects refer to each other in a document by numbers, never by the run's object ids: building
// numbers ("buildingnum", given by the save), plane numbers ("planenum", the airplanes' own) and
// collectable numbers ("uniqueID", given by the save). The loader trusts none of it: elements of
// unknown kinds, references to objects that are not there, gates beyond a building's gates, an
// airplane claimed twice are skipped and counted, so any document loads into a consistent
// airport.
#pragma once

#include "content/Config.h"

#include <string>

class Achievements;
class Airport;
class ATController;
class Json;
class Missions;

// What loading a document found.
struct LoadReport {
    bool readable = false; // the document parsed and holds an airport record ("settings")
    int skipped = 0;       // elements and references left out (unknown kinds, missing objects)
    float elapsed = 0;     // s of offline time caught up: now - "lastsavetime", 0 without it
};

class FileManager {
public:
    static constexpr const char* GAME_FILE = "game.data";                   // the running save
    static constexpr const char* LEVEL_FILE = "gamelevel.data";             // the level snapshot
    static constexpr const char* NEW_GAME_ASSET = "res_core/gamedata.json"; // the starting level
    // Suffix of a save that could not be read, kept aside so that nothing overwrites it.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    // --- Whole documents ---------------------------------------------------------------------

    // The document of the game: the thirteen members in order, no white space. Numbers the
    // buildings and collectables (their save numbers) on the way. `missions` and `achievements`
    // may be null: the mission is then written as the starting level's, the list empty.
    static std::string saveToString(Airport& airport, Missions* missions, ATController& controller,
                                    Achievements* achievements);
    // Writes the document to the data-directory file of that name (atomically) and uploads it.
    // False when the file could not be written (the upload is sent all the same).
    static bool saveGame(const std::string& fileName, Airport& airport, Missions* missions,
                         ATController& controller, Achievements* achievements);
    // Fills a freshly made airport (its map and the airlines 1 to 9 already there), the mission
    // set, the controller and the achievement list from the document, in the loader's fourteen
    // steps, ending with the offline catch-up. Objects are made from `catalogue`.
    static LoadReport loadGame(Json& document, Airport& airport, Missions* missions,
                               ATController& controller, Achievements* achievements,
                               const Json& catalogue = Config::getInstance());
    // Whether a parsed document is a save at all: it parsed and has the airport record. A
    // document that fails this loads as an empty airport.
    static bool isReadable(const Json& document);
    // Renames the data-directory file to its name followed by UNREADABLE_SUFFIX (replacing an
    // older one) and logs it; false when it could not be renamed.
    static bool setAside(const std::string& fileName);
    // Sends the document to the service as the player's save (CloudSave::upload:
    // "games/brevanta/files/save.php" with user_id, data and airportname); the reply only logs.
    static void upload(const std::string& document, const std::string& airportName);

    // --- Offline catch-up --------------------------------------------------------------------

    // Spends `elapsed` seconds on what runs while the game is closed: engineers' work, the
    // emergency buildings' clean-up queues, the producing buildings' timers. Nothing when
    // elapsed <= 0.
    static void expidateTime(Airport& airport, float elapsed);

    // --- Sections (each appends one member's text) -------------------------------------------

    static void saveMap(std::string& out, Airport& airport);
    static void saveBuildings(std::string& out, Airport& airport);
    static void saveAirlines(std::string& out, Airport& airport);
    static void saveAirplanes(std::string& out, Airport& airport);
    static void saveMission(std::string& out, Missions* missions);
    static void saveInventory(std::string& out, Airport& airport);
    static void saveAirportSettings(std::string& out, Airport& airport);
    // "atcsettings" and "atcairplanes".
    static void saveATC(std::string& out, ATController& controller);
    static void saveCollectables(std::string& out, Airport& airport);
    static void saveTrucks(std::string& out, Airport& airport);
    static void saveAchievements(std::string& out, Achievements* achievements);
    static void saveEngineers(std::string& out, Airport& airport);

    // Returns the elapsed offline time (now - "lastsavetime"; 0 without it).
    static float loadAirportSettings(Json& document, Airport& airport);
    static void loadAchievements(Json& document, Achievements* achievements);
    static void loadInventory(Json& document, Airport& airport);
    static void loadMission(Json& document, Missions* missions);
    static void loadMap(Json& document, Airport& airport);
    // Each load below returns the number of elements or references it skipped.
    static int loadATC(Json& document, Airport& airport, ATController& controller,
                       const Json& catalogue);
    static int loadCollectables(Json& document, Airport& airport);
    static int loadTrucks(Json& document, Airport& airport, const Json& catalogue);
};
