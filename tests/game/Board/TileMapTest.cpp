// The map file reader and decoders: JSON keys to fields, cell values, cell positions, facings
// and arrows.
#include <gtest/gtest.h>

#include <tuple>

#include "game/Managers/PuzzleCarManager.h"
#include "game/Managers/TileMap.h"

using Corvane::eRotation;
using Engine::Vector3Int;

// The map is 3 x 1 and the layer says 7 x 9, with a different value for nearly every number, so a
// swapped pair of fields shows up. The layer's three cells match the map's size and not its own,
// and the parse accepts that. The extra key in the tileset does no harm either.
TEST(TileMapParseTest, KeysMapToFieldsByName) {
    std::string error;
    auto map = TileMap::Parse(R"({
        "height": 1, "width": 3, "tileheight": 64, "tilewidth": 32, "orientation": "orthogonal",
        "tilesets": [{"firstgid": 1, "source": "roads.tsx", "extra": [1, 2]}],
        "layers": [
            {"name": "Road", "data": [0, 3, 4294967299], "height": 9, "width": 7, "id": 4,
             "opacity": 0.5, "type": "tilelayer", "visible": true, "x": 1, "y": 2},
            {"name": "Car"}
        ]})",
                              error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 1);
    EXPECT_EQ(map->tilewidth, 32);
    EXPECT_EQ(map->tileheight, 64);
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets[0].firstgid, 1);
    EXPECT_EQ(map->tilesets[0].source, "roads.tsx");
    ASSERT_EQ(map->layers.size(), 2u);
    const Layer& road = map->layers[0];
    // 4294967299 is 2^32 + 3. Cells must stay 64 bits wide here, since narrowing to 32 bits would
    // turn it into 3; CellValue::Decode drops the upper bits later.
    EXPECT_EQ(road.data, (std::vector<std::int64_t>{0, 3, 4294967299}));
    EXPECT_EQ(road.id, 4);
    EXPECT_FLOAT_EQ(road.opacity, 0.5f);
    EXPECT_EQ(road.type, "tilelayer");
    EXPECT_TRUE(road.visible);
    EXPECT_EQ(std::tie(road.x, road.y, road.width, road.height), std::make_tuple(1, 2, 7, 9));
    // Absent keys keep their defaults.
    const Layer& car = map->layers[1];
    EXPECT_TRUE(car.data.empty());
    EXPECT_EQ(std::tie(car.width, car.height, car.id), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(car.visible);
}

TEST(TileMapParseTest, AbsentKeysKeepEveryDefault) {
    // Starts with old text to prove that a successful parse clears the error.
    std::string error = "stale";
    auto map = TileMap::Parse(R"({"width": 1, "height": 1})", error);
    ASSERT_TRUE(map);
    EXPECT_EQ(error, "");
    EXPECT_EQ(map->tilewidth, 0);
    EXPECT_TRUE(map->layers.empty());
    EXPECT_EQ(map->FindLayer("Road"), nullptr);
}

TEST(TileMapParseTest, BadTextOrWrongTypesGiveNoMapAndAReason) {
    // Each reason is a part of the expected message. Errors inside lists give the path with
    // indexes from 0, so layers[1].data[1] is the second cell of the second layer. Numbers are not
    // rounded or wrapped: 7.5 is refused, and so is 4294967296 (2^32), which does not fit a 32-bit
    // int. An empty object is valid JSON but fails on its default size of 0 x 0.
    const std::pair<const char*, const char*> cases[] = {
        {"this is not json", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"width": 7,)", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"width": "7"})", "width"},
        {R"({"width": 7.5})", "width"},
        {R"({"height": 4294967296})", "height"},
        {R"({"layers": {}})", "layers"},
        {R"({"layers": [5]})", "layers[0]"},
        {R"({"layers": [{"name": 3}]})", "layers[0].name"},
        {R"({"layers": [{}, {"data": [1, "2"]}]})", "layers[1].data[1]"},
        {R"({"layers": [{"data": [1.5]}]})", "layers[0].data[0]"},
        {R"({"layers": [{"visible": 1}]})", "layers[0].visible"},
        {R"({"tilesets": [{"source": false}]})", "tilesets[0].source"},
        {"{}", "the map is 0 x 0; width and height must be 1 to 256"},
    };
    for (const auto& [text, reason] : cases) {
        // A new string for each case, so the reason left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(TileMap::Parse(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " → " << error;
    }
}

TEST(TileMapParseTest, FirstLayerOfANameIsFound) {
    std::string error;
    auto map = TileMap::Parse(
        R"({"width": 1, "height": 1,
            "layers": [{"name": "Car", "id": 1}, {"name": "car", "id": 2}, {"name": "Car", "id": 3}]})",
        error);
    ASSERT_TRUE(map);
    ASSERT_NE(map->FindLayer("Car"), nullptr);
    // Ids 1 and 3 share the name; the earlier one in the file wins.
    EXPECT_EQ(map->FindLayer("Car")->id, 1);
    EXPECT_EQ(map->FindLayer("car")->id, 2);  // names are case-sensitive
}

// Bit 31 is H, bit 30 is V, bit 29 is D, and the 29 bits below them are the code.
TEST(CellValueTest, DecodesFlagsAndCodeFromTheLow32Bits) {
    struct Case {
        std::int64_t raw;
        bool h, v, d;
        std::uint32_t code;
    };
    // For example 0xA0000000 has bits 31 and 29 set, so with 5 it decodes to H, D and code 5. The
    // value 0x1FFFFFFF is the largest code and sets no flag, while -1 has all bits set and gives
    // the three flags with that same code.
    const Case cases[] = {
        {0, false, false, false, 0},
        {4, false, false, false, 4},
        {0x80000000LL | 4, true, false, false, 4},
        {0x40000000LL | 11, false, true, false, 11},
        {0x20000000LL | 11, false, false, true, 11},
        {0xE0000000LL | 11, true, true, true, 11},
        {0x1FFFFFFFLL, false, false, false, 0x1FFFFFFF},
        {(1LL << 32) | 4, false, false, false, 4},               // bits above 31 are ignored
        {(7LL << 40) | 0xA0000000LL | 5, true, false, true, 5},  // ... flags or not
        {-1, true, true, true, 0x1FFFFFFF},
    };
    for (const Case& c : cases) {
        CellValue v = CellValue::Decode(c.raw);
        EXPECT_EQ(std::make_tuple(v.H, v.V, v.D, v.code), std::make_tuple(c.h, c.v, c.d, c.code))
            << c.raw;
    }
}

// Cells run row by row from the top left. The expected values follow x = column - width / 2 and y
// = height - row - height / 2, with halves rounded down. On a 7 x 9 map index 7 is column 0 of row
// 1, so x = 0 - 3 = -3 and y = 9 - 1 - 4 = 4.
TEST(GridPosTest, FileIndexToCentredCell) {
    struct Case {
        int width, height, index;
        Vector3Int cell;
    };
    const Case cases[] = {
        {7, 9, 0, {-3, 5, 0}},   {7, 9, 6, {3, 5, 0}},   {7, 9, 7, {-3, 4, 0}},
        {7, 9, 62, {3, -3, 0}},  {8, 10, 0, {-4, 5, 0}}, {8, 10, 79, {3, -4, 0}},
        {7, 9, 63, {-3, -4, 0}},  // data longer than the map runs on below the last row
    };
    for (const Case& c : cases) {
        Engine::Vector2 size(static_cast<float>(c.width), static_cast<float>(c.height));
        // The division is done on integers before the cast: 7 / 2 gives 3, not 3.5. With a
        // fractional centre the cells would no longer be whole numbers.
        Engine::Vector2 centre(static_cast<float>(c.width / 2), static_cast<float>(c.height / 2));
        EXPECT_EQ(PuzzleCarManager::GetGridPos(c.index, size, centre), c.cell)
            << c.width << "x" << c.height << " #" << c.index;
    }
}

// Exactly two flags together make a rotation: V and D left, H and D right, H and V bottom. No
// flag, one flag or all three leave the facing as it was.
TEST(RotationParseTest, ActorFacingFromFlags) {
    struct Case {
        bool h, v, d;
        eRotation facing;
    };
    const Case cases[] = {
        {false, true, true, eRotation::Left},   {true, false, true, eRotation::Right},
        {true, true, false, eRotation::Bottom}, {false, false, false, eRotation::Top},
        {true, false, false, eRotation::Top},   {false, true, false, eRotation::Top},
        {false, false, true, eRotation::Top},   {true, true, true, eRotation::Top},
    };
    for (const Case& c : cases) {
        // Starts at Top, so the rows that expect Top pass when nothing is written; the check after
        // the loop tells "left alone" from "set to Top".
        eRotation r = eRotation::Top;
        PuzzleCarManager::GetERotationFromParse(c.h, c.v, c.d, r);
        EXPECT_EQ(r, c.facing) << c.h << c.v << c.d;
    }
    // Only the three rotations write the facing.
    eRotation untouched = eRotation::LeftTop;
    PuzzleCarManager::GetERotationFromParse(true, false, false, untouched);
    EXPECT_EQ(untouched, eRotation::LeftTop);
}

// Unlike the actor version, this overload gives an answer for all eight combinations. The arrow is
// mirrored when an odd number of flags is set: H alone is a mirrored Top, H with V is a plain
// Bottom, and all three are a mirrored Left.
TEST(RotationParseTest, ArrowDirectionAndMirrorFromFlags) {
    struct Case {
        bool h, v, d;
        eRotation rotation;
        bool flip;
    };
    const Case cases[] = {
        {false, false, false, eRotation::Top, false},  {true, false, false, eRotation::Top, true},
        {false, true, false, eRotation::Bottom, true}, {false, false, true, eRotation::Right, true},
        {true, true, false, eRotation::Bottom, false}, {true, false, true, eRotation::Right, false},
        {false, true, true, eRotation::Left, false},   {true, true, true, eRotation::Left, true},
    };
    for (const Case& c : cases) {
        // Both outputs start with a wrong value, the opposite mirror and a rotation that no row
        // expects, so a case that leaves one unwritten fails.
        bool flip = !c.flip;
        eRotation r = eRotation::TopRight;
        PuzzleCarManager::GetERotationFromParse(c.h, c.v, c.d, flip, r);
        EXPECT_EQ(std::make_pair(r, flip), std::make_pair(c.rotation, c.flip)) << c.h << c.v << c.d;
    }
}
