// Fuzzes the save loader. Any bytes given to a game session as a save document must load
// without a crash, a hang, a leak or undefined behaviour into a consistent airport (every link
// between objects points into the airport, the map's building tiles are the buildings'
// footprints) whose save loads back into the same save (after at most one more round, for the
// values the model itself reads in whole units), and which then plays a few steps.
//
// The real catalogue is read once from the repository (the file's own directory, "../assets").
// The clock is fixed, so the offline catch-up of a document does not differ between rounds.
#include "../tests/persistence/SaveConsistency.h"
#include "core/EventDispatcher.h"
#include "core/Time.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "sim/GameSession.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const Json& catalogue() {
    static const Json json([] {
        std::string source = __FILE__;
        source = source.substr(0, source.rfind('/')) + "/../assets/res_core/brevanta_config.json";
        std::ifstream in(source, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.empty()) {
            std::fprintf(stderr, "cannot read the catalogue %s\n", source.c_str());
            __builtin_trap();
        }
        return text;
    }());
    return json;
}

// Object ids belong to the run; everything else of two saves of one airport must agree. (The
// mission's "id" is its kind, not an object id.)
std::string withoutIds(const std::string& document) {
    static const std::string key = "\"id\":\"";
    static const std::string mission = "\"missions\":[{";
    std::string out;
    out.reserve(document.size());
    size_t from = 0;
    for (size_t at = document.find(key); at != std::string::npos; at = document.find(key, from)) {
        const size_t end = document.find('"', at + key.size());
        const bool kind = at >= mission.size() &&
                          document.compare(at - mission.size(), mission.size(), mission) == 0;
        out.append(document, from, (kind ? end : at + key.size()) - from);
        from = end == std::string::npos ? document.size() : end;
    }
    out.append(document, from, std::string::npos);
    return out;
}

// Loads the document into a fresh viewing session and returns its save.
std::string reload(const std::string& document) {
    GameSession session(START_VIEW_AIRPORT, catalogue());
    session.loadDocument(document);
    return session.saveDocument();
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool setUp = [] {
        Log::setSink([](const std::string&) {});
        bb::Time::setClockForTests([] { return static_cast<std::time_t>(1767225600); });
        FileIO::setWritablePath("/tmp/orvalis-fuzz-save"); // the session writes nothing here
        catalogue();
        return true;
    }();
    (void)setUp;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string first;
    {
        GameSession session(START_CONTINUE, catalogue());
        session.saveGameOverride = [] {}; // played, but nothing written
        session.saveLevelSnapshot = [] {};
        session.loadDocument(text);
        const std::string fault = findInconsistency(session.getAirport(), session.getAirTraffic());
        check(fault.empty(), fault.c_str());
        first = session.saveDocument();
        for (int i = 0; i < 3; ++i) {
            session.update(0.1f);
            bb::EventDispatcher::getInstance()->update(0);
        }
    }
    const std::string second = reload(first);
    if (withoutIds(second) != withoutIds(first)) {
        check(withoutIds(reload(second)) == withoutIds(second),
              "the save of a loaded save is not stable");
    }
    return 0;
}
