// The pure board model: building a state from the busy 12 × 20 map beyond its parse, the
// parse itself with the reader's JSON library and with simdjson, and the memory a board takes
// per cell.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>

#include "bench/BenchMaps.h"
#include "game/Board/BoardRules.h"
#include "game/Board/TileMap.h"

namespace {

// Live heap bytes of this process, counted by the allocation operators below.
std::atomic<long long> liveBytes{0};

}  // namespace

// Replaces the global operator for the whole program, and the default array form goes through it
// too. The requested size is kept in a header in front of the block so that delete can subtract
// it. The header is sizeof(std::max_align_t) rather than sizeof(std::size_t), which keeps the
// returned pointer aligned for ordinary types. Where that is 32, a request for 100 bytes takes 132
// from malloc.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block) throw std::bad_alloc();
    *block = size;
    // Only the requested bytes are counted, not the header or malloc's own overhead, so the
    // figures do not depend on the allocator.
    liveBytes += static_cast<long long>(size);
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

// Steps back over the header to find the size and the address malloc returned. The pointer must
// come from the operator new above, since any other block has no such header.
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
    liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

// The passed size is ignored: the header already holds it, so both forms lower the count by the
// same amount.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// The busy map as the Tiled editor saves it: a key a line, each row of a layer's cells on a
// line of its own with ", " between the values (about 6.5 KB).
std::string TiledText() {
    nlohmann::json map = nlohmann::json::parse(BenchMaps::Busy());
    int width = map["width"];
    std::string out = "{ \"compressionlevel\":-1,\n \"height\":" + map["height"].dump() +
                      ",\n \"infinite\":false,\n \"layers\":[\n";
    for (size_t l = 0; l < map["layers"].size(); ++l) {
        const nlohmann::json& layer = map["layers"][l];
        out += "        {\n         \"data\":[";
        const nlohmann::json& data = layer["data"];
        for (size_t i = 0; i < data.size(); ++i) {
            // The comma ends the old line and the value opens the new one. With a width of 12,
            // values 0 to 11 share a line and value 12 starts the next.
            if (i > 0) out += i % static_cast<size_t>(width) == 0 ? ",\n            " : ", ";
            out += data[i].dump();
        }
        out += "],\n         \"height\":" + map["height"].dump() +
               ",\n         \"id\":" + std::to_string(l + 1) +
               ",\n         \"name\":" + layer["name"].dump() +
               ",\n         \"opacity\":1,\n         \"type\":\"tilelayer\",\n" +
               "         \"visible\":true,\n         \"width\":" + map["width"].dump() +
               ",\n         \"x\":0,\n         \"y\":0\n        }";
        // After the last layer the bracket closes the array, as JSON allows no trailing comma.
        out += l + 1 < map["layers"].size() ? ",\n" : "],\n";
    }
    out +=
        " \"nextlayerid\":6,\n \"orientation\":\"orthogonal\",\n" +
        std::string(" \"tileheight\":64,\n \"tilesets\":[\n        {\n") +
        "         \"firstgid\":1,\n         \"source\":\"..\\/tilesets\\/unjam.tsx\"\n" +
        "        }],\n \"tilewidth\":64,\n \"type\":\"map\",\n \"width\":" + map["width"].dump() +
        "\n}";
    return out;
}

Board::TileMap ParsedBusy() {
    std::string error;
    return *Board::TileMap::Parse(BenchMaps::Busy(), error);
}

void BM_ModelBuildBusyBoard(benchmark::State& state) {
    const Board::TileMap map = ParsedBusy();
    for (auto _ : state) {
        // The result dies at the end of each iteration, so freeing the state is part of the
        // measured time. The map is parsed only once, before the loop.
        Board::BuildResult built = Board::BuildState(map, 30);
        benchmark::DoNotOptimize(built);
    }
    // Built once more outside the timing, because the results of the loop are gone by now.
    Board::BuildResult built = Board::BuildState(map, 30);
    state.counters["vehicles"] = static_cast<double>(built.state->layout->vehicles.size());
}
BENCHMARK(BM_ModelBuildBusyBoard)->Unit(benchmark::kMicrosecond);

void BM_ModelTapEveryCar(benchmark::State& state) {
    const Board::TileMap map = ParsedBusy();
    const Board::State board = *Board::BuildState(map, 30).state;
    // The board is const and the result of each tap is dropped, so every tap starts from the same
    // untouched state and no tap affects the next.
    for (auto _ : state) {
        for (int id : board.layout->vehicles)
            benchmark::DoNotOptimize(Board::Tap(board, id, 0));
    }
    // The two flags turn the number of vehicles into the time for one tap: if an iteration over 30
    // vehicles takes 15 microseconds, the counter shows 0.5.
    state.counters["per_tap"] = benchmark::Counter(
        static_cast<double>(board.layout->vehicles.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModelTapEveryCar)->Unit(benchmark::kMicrosecond);

void BM_ParseMapNlohmann(benchmark::State& state) {
    const std::string text = TiledText();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(Board::TileMap::Parse(text, error));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseMapNlohmann)->Unit(benchmark::kMicrosecond);

// The same records read with simdjson's DOM parser: sizes, layer names and cell values.
void BM_ParseMapSimdjson(benchmark::State& state) {
    // simdjson may read a little past the end of its input, so the text needs this padded type.
    // Copying into it happens once, outside the timing, and the parser is also reused so that its
    // buffers carry over between iterations.
    const simdjson::padded_string text(TiledText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        Board::TileMap map;
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) {
            state.SkipWithError("simdjson could not parse the map");
            return;
        }
        map.width = static_cast<int>(int64_t(root["width"]));
        map.height = static_cast<int>(int64_t(root["height"]));
        for (simdjson::dom::element entry : root["layers"].get_array()) {
            Board::Layer layer;
            // The view points into memory owned by the parser, which the next parse overwrites, so
            // the name is copied into the layer.
            layer.name = std::string(std::string_view(entry["name"]));
            // Cells are read as 64-bit because a code with facing flags, such as 2684354564,
            // exceeds a signed 32-bit integer.
            for (simdjson::dom::element v : entry["data"].get_array())
                layer.data.push_back(int64_t(v));
            map.layers.push_back(std::move(layer));
        }
        benchmark::DoNotOptimize(map);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseMapSimdjson)->Unit(benchmark::kMicrosecond);

// Heap bytes per cell of the largest map the reader takes (256 × 256, road on every cell):
// the parsed records the reader keeps, and the board state built from them.
void BM_BoardMemoryPerCell(benchmark::State& state) {
    constexpr int kSide = Board::TileMap::kMaxSide;
    nlohmann::json file = {
        {"width", kSide}, {"height", kSide}, {"layers", nlohmann::json::array()}};
    for (const char* name : {"Background", "Decorate", "Road", "Car", "Route"}) {
        // The name becomes a std::string so that the text is compared and not the pointers.
        std::vector<int> data(kSide * kSide, std::string(name) == "Road" ? 3 : 0);
        file["layers"].push_back({{"name", name}, {"data", data}});
    }
    const std::string text = file.dump();
    const double cells = static_cast<double>(kSide) * kSide;
    double mapBytes = 0, stateBytes = 0;
    for (auto _ : state) {
        std::string error;
        // The text and the JSON it came from are already allocated here, so they cancel out of the
        // differences. What Parse frees before returning is not counted either, only what it
        // leaves alive.
        long long before = liveBytes;
        std::optional<Board::TileMap> map = Board::TileMap::Parse(text, error);
        long long parsed = liveBytes;
        Board::BuildResult built = Board::BuildState(*map, -1);
        // The map and the state are both still alive when the counts are taken, so the second
        // difference holds the state alone. Each iteration overwrites the figures, so the last one
        // is reported, not a sum.
        mapBytes = static_cast<double>(parsed - before);
        stateBytes = static_cast<double>(liveBytes - parsed);
        benchmark::DoNotOptimize(built);
    }
    // There are 256 × 256 = 65536 cells, so 2621440 bytes, for example, would show as 40 per cell.
    state.counters["mapBytesPerCell"] = mapBytes / cells;
    state.counters["stateBytesPerCell"] = stateBytes / cells;
}
BENCHMARK(BM_BoardMemoryPerCell)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
