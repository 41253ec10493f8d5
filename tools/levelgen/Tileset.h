// The shipped Tiled tileset: one 32-pixel tile per cell code of the map format (tile id n − 1
// is code n with firstgid 1), so maps open and save in Tiled with the codes the game reads.
#pragma once

#include <string>

// Writes <folder>/unjam.tsx and <folder>/unjam.png; false when a file cannot be written.
bool WriteTileset(const std::string& folder);
