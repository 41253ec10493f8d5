// Templates of the map ("Prefabs/Maps/mapGenerate"), its tiles, decorations and effects.
#pragma once

#include <vector>

void RegisterMapPrefabs();
