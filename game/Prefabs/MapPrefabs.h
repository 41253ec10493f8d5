// Templates of the map ("Prefabs/Maps/mapGenerate"), its tiles, decorations and effects; the
// map and the decorations once per city theme (MapThemes).
#pragma once

#include <vector>

void RegisterMapPrefabs();
