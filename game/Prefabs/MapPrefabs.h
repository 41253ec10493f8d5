// Templates of the map ("Prefabs/Maps/mapGenerate"), its tiles, decorations and effects; the
// map and the decorations once per city theme (MapThemes).
#pragma once

#include <vector>

void RegisterMapPrefabs();

// The Decorate-layer codes the board's decoration list places; isFire marks the burning house.
struct DecorationCode {
    int tileID;
    bool isFire;
};
std::vector<DecorationCode> DecorationCodes();
