// The map generator: the same recipe and seed give the same file; every street family gives maps
// the model wins within their budget, with every vehicle's way out of the city; each kind a
// recipe asks for is on the map and met by the solution.
#include <gtest/gtest.h>

#include "game/Board/BoardRules.h"
#include "game/Board/TileMap.h"
#include "game/Generator/MapGenerator.h"
#include "game/Generator/MapProver.h"

namespace {

using Generator::MapRecipe;
using Generator::StreetFamily;

// Sets the streets, the size and the car count and leaves the other fields at their defaults, so a
// test adds only the features it is about.
MapRecipe Recipe(StreetFamily family, int width, int height, int cars) {
    MapRecipe recipe;
    recipe.streets = family;
    recipe.width = width;
    recipe.height = height;
    recipe.cars = cars;
    return recipe;
}

}  // namespace

TEST(MapGenerator, TheSameRecipeAndSeedGiveTheSameMap) {
    MapRecipe recipe = Recipe(StreetFamily::Grid, 9, 13, 8);
    auto a = Generator::Generate(recipe, 7);
    auto b = Generator::Generate(recipe, 7);
    // Only the seed differs from the first two calls, so a different file here shows that the seed
    // reaches the layout.
    auto c = Generator::Generate(recipe, 8);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->json, b->json);
    EXPECT_NE(a->json, c->json);
    // Changing either the second or the third argument alone must give another seed.
    EXPECT_NE(Generator::MapSeed(1, 2, 0), Generator::MapSeed(1, 3, 0));
    EXPECT_NE(Generator::MapSeed(1, 2, 0), Generator::MapSeed(1, 2, 1));
}

TEST(MapGenerator, EveryStreetFamilyGivesWinnableMapsWhoseVehiclesLeaveTheCity) {
    // The cast relies on the StreetFamily values running from 0 to kStreetFamilies - 1 without
    // gaps.
    for (int f = 0; f < Generator::kStreetFamilies; ++f) {
        auto family = static_cast<StreetFamily>(f);
        SCOPED_TRACE(Generator::FamilyName(family));
        for (auto [w, h, cars] : {std::tuple{7, 11, 4}, {11, 17, 14}, {15, 23, 30}}) {
            MapRecipe recipe = Recipe(family, w, h, cars);
            recipe.turnPercent = 30;
            recipe.uTurnPercent = 10;
            // One fixed seed per family, 100 for the first and 101 for the next, keeps a failure
            // repeatable.
            auto map = Generator::Generate(recipe, 100u + static_cast<unsigned>(f));
            ASSERT_TRUE(map) << w << "x" << h;
            Board::BuildResult built = Board::BuildState(map->json, map->moveBudget);
            ASSERT_TRUE(built.state);
            const Board::Layout& layout = *built.state->layout;
            EXPECT_EQ(static_cast<int>(layout.vehicles.size()), cars);
            EXPECT_EQ(map->moveBudget, map->par + recipe.slack);
            for (int id : layout.vehicles) {
                const Board::RouteEntry& last = layout.Actor(id).FrontRoute().back();
                // One step past the end of the route must be off the map. For 7 x 11 the cells
                // inside are x -3 to 3 and y -4 to 6, so x = 4 or y = -5 counts as out; the two
                // axes include opposite ends of their ranges.
                Board::Cell out = Board::StepCell(last.cell, last.rotation, 1);
                bool outside =
                    out.x < -w / 2 || out.x >= w - w / 2 || out.y > h - h / 2 || out.y <= -h / 2;
                EXPECT_TRUE(outside) << layout.Actor(id).name;
            }
            // Prove is given only the JSON, so its win and its move count check par against the
            // file itself and not against other fields of the result.
            Generator::Proof proof = Generator::Prove(map->json);
            EXPECT_TRUE(proof.won) << proof.error;
            EXPECT_EQ(proof.moves, map->par);
        }
    }
}

TEST(MapGenerator, EachKindARecipeAsksForIsPlacedAndMet) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*ask)(MapRecipe&);
        Board::ObjectType kind;
    };
    const Case cases[] = {
        {"bulldozer", [](MapRecipe& s) { s.bulldozers = 1, s.rocksPerBulldozer = 2; },
         Board::ObjectType::Obstacle},
        {"container", [](MapRecipe& s) { s.containers = 2; }, Board::ObjectType::Container},
        {"pedestrian", [](MapRecipe& s) { s.pedestrians = 2; }, Board::ObjectType::Pedestrian},
        {"light", [](MapRecipe& s) { s.lights = 2; }, Board::ObjectType::TrafficLight},
        {"helicopter", [](MapRecipe& s) { s.helicopterPads = 1; }, Board::ObjectType::Helicopter},
        {"rescue", [](MapRecipe& s) { s.rescue = true; }, Board::ObjectType::PosFireFighting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapRecipe recipe = Recipe(StreetFamily::Grid, 9, 13, 7);
        c.ask(recipe);
        auto map = Generator::Generate(recipe, 5);
        ASSERT_TRUE(map);
        Board::BuildResult built = Board::BuildState(map->json);
        ASSERT_TRUE(built.state);
        int found = 0;
        for (const auto& actor : built.state->layout->actors)
            found += actor.type == c.kind;
        EXPECT_GT(found, 0);
        // Rescue time must be positive for the rescue recipe and must not be for the others.
        EXPECT_EQ(map->rescueSeconds > 0, recipe.rescue);
        Generator::Proof proof = Generator::Prove(map->json);
        EXPECT_TRUE(proof.won);
        // Being on the map does not show that a pad or bulldozer is needed, so for these two the
        // proof must also report a lift or a cleared rock. The other kinds are checked by presence
        // and a won proof.
        if (recipe.helicopterPads) {
            EXPECT_GT(proof.lifts, 0);
        }
        if (recipe.bulldozers) {
            EXPECT_GT(proof.rocksCleared, 0);
        }
    }
}

TEST(MapGenerator, ARecipeTooBigForItsMapGivesNothing) {
    // 60 cars on 7 x 11 = 77 cells leave too little room for streets; the result must then be
    // empty, not a map with fewer cars.
    MapRecipe recipe = Recipe(StreetFamily::Grid, 7, 11, 60);
    EXPECT_FALSE(Generator::Generate(recipe, 1, 20));
    // The same 60 cars, now on a map two cells wide.
    recipe.width = 2;
    EXPECT_FALSE(Generator::Generate(recipe, 1, 20));
}
