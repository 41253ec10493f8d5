// Road markings from the board's layout, made once per build.
#include "game/Prefabs/RoadDressing.h"

#include <cmath>
#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Grid/BoundsInt.h"
#include "engine/Grid/Tilemap.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Prefabs/Palette.h"
#include "game/Prefabs/PrefabParts.h"

using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;
using Engine::Vector3Int;
using PrefabParts::Mesh;
using PrefabParts::Node;

namespace {

// Marks lie just above the asphalt (which sits at z 0.01); nearer the camera is negative z.
constexpr float kMarkZ = 0.004f;

struct Sides {
    bool east = false, north = false, west = false, south = false;
    bool Horizontal() const { return east || west; }
    bool Vertical() const { return north || south; }
};

// A flat strip centred at (x, y) of the cell's look, w wide along x and h along y.
void Strip(GameObject& marks, const char* name, float x, float y, float w, float h,
           const Engine::Color& color) {
    Mesh(marks, name, PrimitiveType::Quad, {w, h, 1.0f}, color, {x, y, kMarkZ});
}

// Zebra bars lie along the walk, side by side across it.
void Zebra(GameObject& marks, bool walkAlongX) {
    for (int i = 0; i < 4; ++i) {
        float offset = -0.33f + 0.22f * static_cast<float>(i);
        if (walkAlongX) {
            Strip(marks, "Zebra", 0, offset, 0.84f, 0.12f, Palette::Zebra);
        } else {
            Strip(marks, "Zebra", offset, 0, 0.12f, 0.84f, Palette::Zebra);
        }
    }
}

// Kerbs on the sides that face pavement; a side along the street's own axis that faces the
// edge of the road grid is a way off the map and gets an apron with a dashed edge instead.
void Edges(GameObject& marks, const Sides& s, const Vector3Int& cell,
           const Engine::BoundsInt& bounds) {
    const Vector3Int lo = bounds.Min(), hi = bounds.Max();
    struct Side {
        bool road;
        bool exit;
        float nx, ny;  // outward unit normal
    };
    const Side sides[] = {
        {s.east, s.Horizontal() && cell.x == hi.x - 1, 1, 0},
        {s.west, s.Horizontal() && cell.x == lo.x, -1, 0},
        {s.north, s.Vertical() && cell.y == hi.y - 1, 0, 1},
        {s.south, s.Vertical() && cell.y == lo.y, 0, -1},
    };
    const float kerb = 0.07f;
    for (const Side& side : sides) {
        if (side.road) continue;
        bool alongY = side.nx != 0;  // the side itself runs along y
        auto extent = [alongY](float across, float along) {
            return alongY ? Vector3{across, along, 1.0f} : Vector3{along, across, 1.0f};
        };
        if (side.exit) {
            Vector3 size = extent(0.6f, 1.0f);
            Mesh(marks, "Apron", PrimitiveType::Quad, size, Palette::Asphalt,
                 {side.nx * 0.8f, side.ny * 0.8f, 0.01f});
            for (int i = 0; i < 3; ++i) {
                float t = -0.3f + 0.3f * static_cast<float>(i);
                Vector3 d = extent(0.05f, 0.16f);
                Strip(marks, "RoadEnd", side.nx * 0.47f + (alongY ? 0 : t),
                      side.ny * 0.47f + (alongY ? t : 0), d.x, d.y, Palette::RoadEnd);
            }
            continue;
        }
        Vector3 size = extent(kerb, 1.0f);
        float at = 0.5f - kerb * 0.5f;
        Strip(marks, "Kerb", side.nx * at, side.ny * at, size.x, size.y, Palette::Kerb);
    }
}

}  // namespace

void RoadDressing::Awake() {
    if (!board_) board_ = GetComponent<PuzzleCarManager>();
}

void RoadDressing::LateUpdate() {
    if (!board_ || board_->isInit == dressed_) return;
    dressed_ = board_->isInit;
    if (dressed_) Dress();
}

void RoadDressing::Dress() {
    if (!board_ || !board_->TileRoad) {
        Engine::Log::Error("RoadDressing: no board with a road grid on " + gameObject().Name());
        return;
    }
    const Engine::Tilemap& road = *board_->TileRoad;
    // Road cells a pedestrian walks over, with whether the walk runs along x.
    std::unordered_map<Vector3Int, bool, Engine::Vector3IntHash> crossings;
    for (PedestrianBehaviour* walker : board_->ListPedestrians) {
        if (!walker || !walker->Movement) continue;
        for (AnchorBehaviour* anchor : walker->Movement->ListAnchors) {
            if (!anchor) continue;
            for (const TilePath& step : anchor->ListTilePath) {
                Vector3 d = ObjectCarBehaviour::GetVectorFromRotation(step.Rotation);
                crossings.emplace(step.TileInGrid, std::abs(d.x) >= std::abs(d.y));
            }
        }
    }
    const Engine::BoundsInt bounds = road.CellBounds();
    // Pads are not street: a street beside a pad gets its kerb, and the pad keeps its look.
    const Engine::Tile* street = &board_->roadTile;
    for (const Vector3Int& cell : road.GetUsedCells()) {
        if (road.GetTile(cell) != street) continue;
        GameObject* tile = road.GetInstantiatedObject(cell);
        GameObject* look = tile ? tile->Find("Visual") : nullptr;
        if (!look) continue;
        if (GameObject* old = look->Find(kMarks)) {
            old->GetScene().Destroy(old);
            old->SetName("MarksOld");  // so a second dressing in one frame does not find it
        }
        GameObject& marks = Node(*look, kMarks);
        auto has = [&](int dx, int dy) {
            return road.GetTile({cell.x + dx, cell.y + dy, cell.z}) == street;
        };
        Sides s{has(1, 0), has(0, 1), has(-1, 0), has(0, -1)};
        Edges(marks, s, cell, bounds);
        auto crossing = crossings.find(cell);
        if (crossing != crossings.end()) {
            // Cross the street: along y on an east-west street, along x on a north-south one.
            bool walkAlongX = s.Horizontal() == s.Vertical() ? crossing->second : s.Vertical();
            Zebra(marks, walkAlongX);
        } else if (s.Horizontal() != s.Vertical()) {
            // A straight run: one dash along it (junctions and corners stay plain).
            if (s.Horizontal()) {
                Strip(marks, "LaneMark", 0, 0, 0.36f, 0.06f, Palette::LaneMark);
            } else {
                Strip(marks, "LaneMark", 0, 0, 0.06f, 0.36f, Palette::LaneMark);
            }
        }
    }
}

void RoadDressing::RemapReferences(const Engine::CloneMap& map) {
    board_ = map.Remap(board_);
}
