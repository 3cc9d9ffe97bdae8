// Saving and loading a crowded airport. Budget: a save, which happens inside a frame (the
// autosave every 120 s of play, the saving events), should cost under one 60 fps frame, 16.7 ms;
// see bench/README.md.
//
// The airport (tests/persistence/CrowdedAirport.h on the real catalogue): 64 buildings of every
// class, 16 airplanes (at gates, queued wrecks, taxiing) and 4 approaching, 8 trucks, 105
// collectables, 3 engineers, the nine airlines, the mission and the achievements; its save is
// about 90 KB.
#include "core/EventDispatcher.h"
#include "persistence/CrowdedAirport.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "progression/ProgressionFixture.h"
#include "sim/FileManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// Files go to a data directory of the benchmark's own; the log is silenced.
struct Quiet {
    Quiet() {
        Log::setSink([](const std::string&) {});
        char pattern[] = "/tmp/orvalis-bench-save-XXXXXX";
        directory = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        FileIO::setWritablePath(directory);
    }
    std::string directory;
};

struct Crowd {
    Quiet quiet;
    GameSession session{START_CONTINUE, realCatalogue()};
    CrowdedAirport airport{session, realCatalogue(), 30, 100};

    void report(benchmark::State& state) {
        const std::string document = session.saveDocument();
        state.counters["objects"] = static_cast<double>(session.getAirport().objects.size());
        state.counters["KB"] = static_cast<double>(document.size()) / 1024;
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
};

// The document text: every section written with the dialect's builders.
void BM_SaveDocument(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crowd.session.saveDocument());
    }
    crowd.report(state);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

// The whole save as the game makes it: the document, the atomic write of "game.data" (temporary
// file, fsync, rename, directory fsync); a player without an account uploads nothing.
void BM_SaveGameFile(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crowd.session.writeSave(FileManager::GAME_FILE));
    }
    crowd.report(state);
}
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMillisecond);

// A fresh session, as a scene starts, without loading anything: subtract from the loads below.
void BM_NewSession(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        GameSession session(START_VIEW_AIRPORT, realCatalogue());
        benchmark::DoNotOptimize(&session);
    }
}
BENCHMARK(BM_NewSession)->Unit(benchmark::kMillisecond);

// Parsing and loading the document into a fresh session (the fourteen steps).
void BM_LoadDocument(benchmark::State& state) {
    std::string document;
    {
        Crowd crowd;
        document = crowd.session.saveDocument();
        crowd.report(state);
    }
    for (auto _ : state) {
        GameSession session(START_VIEW_AIRPORT, realCatalogue());
        benchmark::DoNotOptimize(session.loadDocument(document));
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

// The starting level from the packaged assets, as a new game loads it.
void BM_LoadStartingLevel(benchmark::State& state) {
    Quiet quiet;
    const std::string level = readSourceFile("assets/res_core/gamedata.json");
    for (auto _ : state) {
        GameSession session(START_VIEW_AIRPORT, realCatalogue());
        benchmark::DoNotOptimize(session.loadDocument(level));
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
}
BENCHMARK(BM_LoadStartingLevel)->Unit(benchmark::kMillisecond);

} // namespace
