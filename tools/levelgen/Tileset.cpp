// Tile pictures: a colour per kind and an arrow pointing up for everything that has a facing,
// so a tile rotated in Tiled shows which way it points.
#include "tools/levelgen/Tileset.h"

#include <filesystem>
#include <fstream>

#include "engine/App/PngWriter.h"

namespace {

// Paints one picture holding a tile for each code from 1 to 56 and writes the XML that lets Tiled
// read it. WriteTileset goes over the codes twice, first to draw them through DrawTile and then to
// list their types. Both passes ask LookOf, so the picture and the list agree. Tiles run left to
// right in code order, eight to a row. A code above 56 needs kCodes raised as well as a case in
// LookOf.
constexpr int kTile = 32;
constexpr int kColumns = 8;
constexpr int kCodes = 56;

struct Look {
    std::uint32_t colour;
    bool arrow;
    const char* name;
};

// Codes that share a case get the same picture and type name. The name "unused" doubles as a
// marker: WriteTileset leaves such codes out of the XML, though their plain tile is still drawn so
// that later codes keep their place.
Look LookOf(int code) {
    switch (code) {
        case 2:
            return {0xFFD93DFF, false, "helicopter pad"};
        case 3:
            return {0x5A5F6BFF, false, "road"};
        case 4:
            return {0xE84A5FFF, true, "car"};
        case 5:
            return {0xF39C12FF, true, "bulldozer"};
        case 6:
            return {0xFFFFFFFF, true, "straight arrow"};
        case 7:
            return {0x2ECC71FF, true, "traffic light"};
        case 8:
            return {0x9B59B6FF, true, "pedestrian"};
        case 10:
            return {0xDDDDDDFF, true, "U-turn arrow"};
        case 11:
            return {0xBBBBBBFF, true, "turn arrow"};
        case 13:
            return {0x8D6E63FF, false, "rock"};
        case 16:
        case 55:
            return {0x3498DBFF, true, "fire-fighting position"};
        case 20:
            return {0xE57373FF, false, "red house"};
        case 21:
            return {0x64B5F6FF, false, "blue house"};
        case 22:
            return {0x43A047FF, false, "tree"};
        case 23:
            return {0x26C6DAFF, false, "shop"};
        case 24:
            return {0xAED581FF, false, "park"};
        case 25:
            return {0xFF7043FF, false, "burning house"};
        case 53:
        case 56:
            return {0x1ABC9CFF, true, "container truck"};
        case 54:
            return {0xC0392BFF, true, "fire truck"};
        default:
            return {0xE8E8E0FF, false, "unused"};
    }
}

// Codes start at 1 and grid positions at 0, hence the minus one: code 25 gives column 0, row 3, so
// its corner is at pixel (0, 96).
void DrawTile(Engine::RgbaImage& image, int code) {
    int x0 = ((code - 1) % kColumns) * kTile, y0 = ((code - 1) / kColumns) * kTile;
    Look look = LookOf(code);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            bool border = x < 2 || y < 2 || x >= kTile - 2 || y >= kTile - 2;
            image.Set(x0 + x, y0 + y, border ? 0x303030FF : look.colour);
        }
    }
    if (!look.arrow) return;
    // A dark triangle pointing to the top of the tile.
    for (int y = kTile / 5; y < kTile * 7 / 10; ++y) {
        // Widens the triangle by one pixel a side every two rows, from 2 pixels at y 6 to 16
        // pixels at y 21, which stays inside the border.
        int half = (y - kTile / 5) / 2 + 1;
        for (int x = kTile / 2 - half; x < kTile / 2 + half; ++x)
            image.Set(x0 + x, y0 + y, 0x202020FF);
    }
}

}  // namespace

bool WriteTileset(const std::string& folder) {
    std::filesystem::create_directories(folder);
    // Rounds up, so a partly filled last row would still get space; 56 codes make exactly 7 rows.
    int rows = (kCodes + kColumns - 1) / kColumns;
    Engine::RgbaImage image(kColumns * kTile, rows * kTile);
    for (int code = 1; code <= kCodes; ++code)
        DrawTile(image, code);
    if (!Engine::WritePng(folder + "/unjam.png", image)) return false;
    std::ofstream tsx(folder + "/unjam.tsx");
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"unjam\" tilewidth=\"" << kTile
        << "\" tileheight=\"" << kTile << "\" tilecount=\"" << kCodes << "\" columns=\"" << kColumns
        << "\">\n"
        << " <image source=\"unjam.png\" width=\"" << image.width << "\" height=\"" << image.height
        << "\"/>\n";
    for (int code = 1; code <= kCodes; ++code) {
        Look look = LookOf(code);
        if (std::string(look.name) == "unused") continue;
        tsx << " <tile id=\"" << code - 1 << "\" type=\"" << look.name << "\"/>\n";
    }
    tsx << "</tileset>\n";
    return static_cast<bool>(tsx);
}
