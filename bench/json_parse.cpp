// Reading and writing a 200 KB document in the save dialect: an object of named arrays of flat
// objects with string values, shaped like a running save (map tiles, buildings, airplanes).
// Loading reads a save once; saving writes one every 120 seconds of play, inside a frame.
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Group {
    std::string name;              // member name
    std::vector<std::string> keys; // keys of every element
    int elements;                  // number of elements
};

std::vector<std::string> numberedKeys(const std::string& stem, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(stem + std::to_string(i));
    }
    return keys;
}

// Map tiles, buildings with 16 keys and airplanes with 60, sized to about 200 KB of text.
const std::vector<Group> saveShape = {
    {"map", {"col", "row", "type"}, 1024},
    {"buildings", numberedKeys("building", 16), 120},
    {"airplanes", numberedKeys("airplane", 60), 95},
    {"settings", numberedKeys("setting", 24), 1},
};

std::string writeDocument() {
    std::string text = "{";
    bool firstGroup = true;
    for (const Group& group : saveShape) {
        JsonArray array(group.name);
        for (int element = 0; element < group.elements; ++element) {
            JsonObject object;
            for (size_t key = 0; key < group.keys.size(); ++key) {
                if (key % 3 == 0) {
                    object.addNameValue(group.keys[key], element * 7 + static_cast<int>(key));
                } else {
                    object.addNameValue(group.keys[key], element * 1.37f + key * 0.5f);
                }
            }
            array.add(object);
        }
        text += firstGroup ? "" : ",";
        text += array.getString();
        firstGroup = false;
    }
    return text + "}";
}

const std::string& document() {
    static const std::string text = writeDocument();
    return text;
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        Json json(text);
        benchmark::DoNotOptimize(json.getCount("map"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMicrosecond);

// Parsing and then reading every value one key at a time, as the loaders do.
void BM_JsonParseAndReadEveryValue(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        Json json(text);
        for (const Group& group : saveShape) {
            int count = json.getCount(group.name);
            for (int element = 0; element < count; ++element) {
                for (const std::string& key : group.keys) {
                    benchmark::DoNotOptimize(json.get(group.name, key, element));
                }
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndReadEveryValue)->Unit(benchmark::kMicrosecond);

// Building the same document text, as a save does.
void BM_JsonWrite(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeDocument());
    }
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMicrosecond);

} // namespace
