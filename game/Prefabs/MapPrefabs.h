// Templates of the map ("Prefabs/Maps/mapGenerate"), its tiles, decorations and effects.
#pragma once

void RegisterMapPrefabs();
