// The street families by name, as level plans write them.
#include "game/Generator/MapRecipe.h"

namespace Generator {

namespace {

const char* const kFamilyNames[kStreetFamilies] = {"Grid", "RingRoad", "Avenue", "DeadEnds",
                                                   "UTurnLoops"};

}  // namespace

const char* FamilyName(StreetFamily family) {
    int v = static_cast<int>(family);
    return v >= 0 && v < kStreetFamilies ? kFamilyNames[v] : "Grid";
}

std::optional<StreetFamily> FamilyFromName(const std::string& name) {
    for (int v = 0; v < kStreetFamilies; ++v)
        if (name == kFamilyNames[v]) return static_cast<StreetFamily>(v);
    return std::nullopt;
}

}  // namespace Generator
