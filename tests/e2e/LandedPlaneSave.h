// The helpers of the scripted sessions that start from a save with a landed plane: the save
// prepared with the game model itself (the starting level played headless until a plane has
// landed, then written as "game.data") and the run on it; the dump reader is ScriptedGame.h's.
#pragma once

#include "ScriptedGame.h"
#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "sim/AirlineCommands.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <rapidjson/document.h>
#include <string>
#include <vector>

namespace landed {

namespace fs = std::filesystem;

using scripted::Box;
using scripted::Dump;
using scripted::readText;

inline Box boxOf(const rapidjson::Value& rect) {
    return {rect[0].GetFloat(), rect[1].GetFloat(), rect[2].GetFloat(), rect[3].GetFloat()};
}

// Where the landed plane and its drop target are, on the map layer.
struct Prepared {
    int planenum = 0;
    bb::CPoint2D planeAt;  // the plane
    bb::CPoint2D targetAt; // the middle of the building it goes to
};

// The starting level played until a plane has landed; `change` may then alter the airport
// (and chooses the target building); saved as game.data.
inline bool prepareSave(const fs::path& dataDir, Prepared& out,
                        const std::function<Building*(GameSession&, Airplane&)>& change) {
    fs::create_directories(dataDir);
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
    FileIO::setWritablePath(dataDir.string());
    srand48(7);
    bool saved = false;
    {
        GameSession session(START_NEW_GAME);
        session.saveGameOverride = [] {};
        session.initScenary();
        Airline* airline = session.getAirport().getAirlineWithId(1);
        airline->state = Airline::OFFERING;
        if (!AirlineCommands::acceptOffer(session.getAirport(), *airline, Config::getInstance())
                 .isDone()) {
            return false;
        }
        const float dt = 1.0f / 30;
        Airplane* landed = nullptr;
        for (double t = 0; t < 900 && landed == nullptr; t += dt) {
            session.frame(dt);
            for (Airplane* plane : session.getAirport().planes) {
                if (plane->active && plane->status == PLANE_STATUS_IDLE && !plane->crashed) {
                    landed = plane;
                }
            }
        }
        if (landed != nullptr) {
            Building* target = change(session, *landed);
            out.planenum = landed->planenum;
            out.planeAt = MapGeometry::groundToScreen(landed->pos);
            out.targetAt = MapGeometry::tileToScreen(target->col + target->colSpan / 2,
                                                     target->row + target->rowSpan / 2);
            saved = session.writeSave(FileManager::GAME_FILE);
        }
    }
    bb::EventDispatcher::getInstance()->cleanUpEvents();
    return saved;
}

template <typename T>
T* firstOf(GameSession& session) {
    for (GameObject* object : session.getAirport().objects) {
        if (auto* found = objectCast<T>(object)) {
            return found;
        }
    }
    return nullptr;
}

inline std::string pos(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

// Plays the script in the window on the save in `dir`/"data" and returns the program's exit
// code; its output goes to `log`. `fresh`: the data starts again from `dir`/"prepared" (the game
// saves as it ends, so without it a run goes on from where the last one stopped).
inline int playOnSave(const fs::path& dir, const std::string& lines, const std::string& window,
                      std::string& log, bool fresh = true) {
    if (fresh) {
        fs::remove_all(dir / "data");
        fs::copy(dir / "prepared", dir / "data", fs::copy_options::recursive);
    }
    // The game's clock starts where the save stopped, so however long the machine took between
    // two runs, the next one catches up no time and plays the same frames.
    Json saved(readText(dir / "data" / FileManager::GAME_FILE));
    const long long lastSave = std::atoll(saved.get("settings", "lastsavetime", 0).c_str());
    std::tm start2000{}; // the save counts seconds from 2000, the clock option from 1970
    start2000.tm_year = 100;
    start2000.tm_mday = 1;
    const long long epoch = lastSave + static_cast<long long>(std::mktime(&start2000));
    const std::string clock =
        lastSave == 0 || epoch <= 0 ? "" : " --clock " + std::to_string(epoch);
    const scripted::Player player{dir / "data", dir, "", "--start continue" + clock, window};
    std::string output;
    const int code = scripted::play(player, lines, output);
    log += output;
    return code;
}

} // namespace landed
