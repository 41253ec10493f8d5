// The game's colours in one place: bright, evenly saturated hues that stay apart from each other
// and from the asphalt when seen from straight above on a small screen.
#pragma once

#include <array>

#include "engine/Math/Color.h"

namespace Palette {

using Engine::Color;

// A darker tone of a colour, for ribs, ridges and trims that must stay in the same hue.
constexpr Color Darker(const Color& c, float f = 0.82f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// ---- Vehicles ----
// Car bodies: six hues far apart on the wheel, none close to the road, the lawn or the fire red.
constexpr std::array<Color, 6> CarBodies = {Color::Hex(0xF25C6E), Color::Hex(0x3D9BE9),
                                            Color::Hex(0xFFC23D), Color::Hex(0x3CCB8A),
                                            Color::Hex(0xFF8A4C), Color::Hex(0x9C6BF0)};
constexpr Color Glass = Color::Hex(0x7CC4EC);
constexpr Color Tyre = Color::Hex(0x2B2D3A);
constexpr Color Bumper = Color::Hex(0x4A4E5E);
constexpr Color Headlight = Color::Hex(0xFFF6C8);
constexpr Color Taillight = Color::Hex(0xFF3D57);
constexpr Color Steel = Color::Hex(0x8C97AB);
constexpr Color Silver = Color::Hex(0xDCE2EA);
constexpr Color DozerYellow = Color::Hex(0xFFC23D);
constexpr Color Warning = Color::Hex(0x2B2D3A);  // the dark stripes of hazard bands
constexpr Color FireRed = Color::Hex(0xE8333F);
constexpr Color FireStripe = Color::Hex(0xFFFFFF);
constexpr Color SirenBlue = Color::Hex(0x3D7BFF);
constexpr Color CabBlue = Color::Hex(0x3D7BFF);
constexpr Color CabRoof = Color::Hex(0xF4F6FA);
constexpr Color HeliBody = Color::Hex(0xFF8A4C);
constexpr Color HeliStripe = Color::Hex(0xFFFFFF);
constexpr Color Rotor = Color::Hex(0x3B3F4F);

// ---- Marks drawn over the board ----
constexpr Color Arrow = Color::Hex(0xFFFFFF);  // route arrows: pure white over any body colour
constexpr Color Glimmer = Color::Hex(0xFFF3A6, 0.55f);
constexpr Color Smoke = Color::Hex(0xC9CBD6, 0.7f);
constexpr Color Water = Color::Hex(0x49C6F2);
constexpr Color HitFlash = Color::Hex(0xFFF3A6);
constexpr Color Coin = Color::Hex(0xFFD23F);
constexpr Color CoinRim = Color::Hex(0xF0A500);
constexpr Color MinusMark = Color::Hex(0xFF4D5E);
constexpr Color Bubble = Color::Hex(0xFFFFFF);
constexpr Color BubbleDots = Color::Hex(0x3D9BE9);

// ---- People and things on the road ----
constexpr Color Rock = Color::Hex(0x8E8A99);
constexpr Color RockLight = Color::Hex(0xB2AFBD);
constexpr Color Moss = Color::Hex(0x7BC86C);
constexpr Color Skin = Color::Hex(0xF5C594);
constexpr Color Hair = Color::Hex(0x5A3A2E);
constexpr Color Shirt = Color::Hex(0x2EC4B6);
constexpr Color Trousers = Color::Hex(0x3D5A80);
constexpr Color Shoe = Color::Hex(0x2B2D3A);
constexpr Color Shadow = Color::Hex(0x000000, 0.22f);
constexpr Color Pole = Color::Hex(0x5C677D);
constexpr Color Housing = Color::Hex(0x2B2D3A);
constexpr Color LampRed = Color::Hex(0xFF3B4E);
constexpr Color LampGreen = Color::Hex(0x2FE07A);
constexpr Color LampOff = Color::Hex(0x4A4E5E);
constexpr Color CountTrack = Color::Hex(0x2B2D3A);
constexpr Color Hydrant = Color::Hex(0xE8333F);
constexpr Color FirePost = Color::Hex(0x49C6F2);  // the ring where the fire truck should stop

// ---- The city ----
constexpr Color Asphalt = Color::Hex(0x4A4E5A);
constexpr Color LaneMark = Color::Hex(0xF2F2EE);
constexpr Color Zebra = Color::Hex(0xF7F7F2);
constexpr Color Kerb = Color::Hex(0xC9CCD4);
constexpr Color RoadEnd = Color::Hex(0xFFC23D);  // the dashes where a street leaves the map
constexpr Color PadBase = Color::Hex(0x6A6F7D);
constexpr Color PadRing = Color::Hex(0xFFD23F);
constexpr Color PadMark = Color::Hex(0xFFFFFF);
constexpr Color Door = Color::Hex(0x8D6E63);
constexpr Color Window = Color::Hex(0xA9E2FF);
constexpr Color AwningLight = Color::Hex(0xFFFFFF);
constexpr Color Sign = Color::Hex(0x3D9BE9);
constexpr Color Bench = Color::Hex(0xB07D56);

// ---- City themes ----
// The ground and the buildings change their look every few dozen levels (MapThemes); roads,
// vehicles and marks keep theirs, so a map reads the same in every theme.
struct CityTheme {
    const char* name;
    Color ground;  // laid under the whole map; clear keeps the renderer's backdrop
    Color lawn, lawnDark, path;
    Color leaf, leafLight, trunk;
    Color wall, wallBlue, roofRed, roofBlue, chimney;
    Color shopWall, shopRoof, awning, flower;
};

constexpr std::array<CityTheme, 4> CityThemes = {{
    {"Summer", Color(0, 0, 0, 0), Color::Hex(0x9ADB8F), Color::Hex(0x7CC873), Color::Hex(0xF0E3C4),
     Color::Hex(0x4DBA63), Color::Hex(0x7AD672), Color::Hex(0x8D6E63), Color::Hex(0xFFF1DC),
     Color::Hex(0xE4F0FF), Color::Hex(0xF0605D), Color::Hex(0x4D8CF0), Color::Hex(0xB5655A),
     Color::Hex(0xFFD9A8), Color::Hex(0xE9ECF2), Color::Hex(0xFF6F91), Color::Hex(0xFF8FB1)},
    // Dry grass, orange crowns, brick and slate roofs.
    {"Autumn", Color::Hex(0xF4EAD8), Color::Hex(0xDCC57E), Color::Hex(0xC9AE5E),
     Color::Hex(0xEAD8B5), Color::Hex(0xF08A3C), Color::Hex(0xF7B24A), Color::Hex(0x7A5648),
     Color::Hex(0xFBE7CF), Color::Hex(0xE8E0F5), Color::Hex(0xB5523B), Color::Hex(0x5B6FA8),
     Color::Hex(0x8E4A3C), Color::Hex(0xF4C98E), Color::Hex(0xE6E1D8), Color::Hex(0xE86A3A),
     Color::Hex(0xF2B33D)},
    // Snow on the ground and the yards, dark pines with white tops.
    {"Winter", Color::Hex(0xF3F7FB), Color::Hex(0xE3EDF6), Color::Hex(0xD3E1EE),
     Color::Hex(0xC9D3DE), Color::Hex(0x2F8C6A), Color::Hex(0xEAF4FB), Color::Hex(0x6D4C41),
     Color::Hex(0xF2E3D3), Color::Hex(0xDCE8F5), Color::Hex(0xC84B4B), Color::Hex(0x3E6FB0),
     Color::Hex(0x9A5B50), Color::Hex(0xFFE3C2), Color::Hex(0xF7FAFD), Color::Hex(0xD9455F),
     Color::Hex(0xBFE3FF)},
    // Sand, whitewashed walls, terracotta and teal roofs.
    {"Desert", Color::Hex(0xF6E6C4), Color::Hex(0xE8CB92), Color::Hex(0xB9CC7A),
     Color::Hex(0xEBD3A5), Color::Hex(0x6BAA4A), Color::Hex(0x9CCB63), Color::Hex(0x9C7650),
     Color::Hex(0xFFF6E8), Color::Hex(0xE6F4F1), Color::Hex(0xE07A4F), Color::Hex(0x3FA7B5),
     Color::Hex(0xC0704F), Color::Hex(0xF7D2A0), Color::Hex(0xF3EEE4), Color::Hex(0x2FB0A0),
     Color::Hex(0xF46D8C)},
}};

// ---- Fire ----
constexpr Color Flame = Color::Hex(0xFF7A1A);
constexpr Color FlameCore = Color::Hex(0xFFD23F);
constexpr Color FireSmoke = Color::Hex(0x7A7585, 0.55f);
constexpr Color Steam = Color::Hex(0xE9EEF5, 0.7f);
constexpr Color Soot = Color::Hex(0x5A4F57);
constexpr Color Ember = Color::Hex(0xFF5A1F);

}  // namespace Palette
