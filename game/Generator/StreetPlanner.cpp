// The street families, drawn on file rows and columns.
#include "game/Generator/StreetPlanner.h"

#include <algorithm>

namespace Generator {

void StreetPlanner::Draw(StreetFamily family) {
    switch (family) {
        case StreetFamily::Grid:
            return Grid();
        case StreetFamily::RingRoad:
            return RingRoad();
        case StreetFamily::Avenue:
            return Avenue();
        case StreetFamily::DeadEnds:
            return DeadEnds();
        case StreetFamily::UTurnLoops:
            return UTurnLoops();
    }
}

std::vector<int> StreetPlanner::Spaced(int from, int to) {
    std::vector<int> at;
    for (int p = from; p < to; p += 2 + Below(2))
        at.push_back(p);
    return at;
}

void StreetPlanner::Row(int r, int c0, int c1) {
    for (int c = std::max(0, c0); c <= std::min(canvas_.Width() - 1, c1); ++c)
        canvas_.SetRoad(c, r, true);
}

void StreetPlanner::Column(int c, int r0, int r1) {
    for (int r = std::max(0, r0); r <= std::min(canvas_.Height() - 1, r1); ++r)
        canvas_.SetRoad(c, r, true);
}

void StreetPlanner::Grid() {
    const int w = canvas_.Width(), h = canvas_.Height();
    for (int r : Spaced(1, h - 1))
        Row(r, 0, w - 1);
    for (int c : Spaced(1, w - 1))
        Column(c, 0, h - 1);
}

void StreetPlanner::RingRoad() {
    // A ring two cells in from the edge, crossed by a few through streets that carry the
    // traffic out; the ring's corners are where straight runs end short of the edge.
    const int w = canvas_.Width(), h = canvas_.Height();
    const int in = 1 + Below(2);
    Row(in, in, w - 1 - in);
    Row(h - 1 - in, in, w - 1 - in);
    Column(in, in, h - 1 - in);
    Column(w - 1 - in, in, h - 1 - in);
    for (int r = in + 2 + Below(2); r < h - 2 - in; r += 3 + Below(3))
        Row(r, 0, w - 1);
    for (int c = in + 2 + Below(2); c < w - 2 - in; c += 3 + Below(2))
        Column(c, 0, h - 1);
}

void StreetPlanner::Avenue() {
    // One long avenue down the map (two on wide maps), side streets off it to one edge or
    // across, and a cross street or two running the whole width.
    const int w = canvas_.Width(), h = canvas_.Height();
    std::vector<int> avenues{w / 2 - 1 + Below(3)};
    if (w >= 11) avenues = {2 + Below(2), w - 3 - Below(2)};
    for (int c : avenues)
        Column(c, 0, h - 1);
    for (int r = 1 + Below(2); r < h - 1; r += 2 + Below(2)) {
        switch (Below(3)) {
            case 0:
                Row(r, 0, avenues.back());  // to the left edge
                break;
            case 1:
                Row(r, avenues.front(), w - 1);  // to the right edge
                break;
            default:
                Row(r, 0, w - 1);
                break;
        }
    }
}

void StreetPlanner::DeadEnds() {
    // The grid, with some streets cut off before one edge: stubs that end in a block.
    Grid();
    const int w = canvas_.Width(), h = canvas_.Height();
    for (int r = 0; r < h; ++r) {
        if (!canvas_.IsRoad(0, r) || !canvas_.IsRoad(w - 1, r) || Below(3) != 0) continue;
        bool left = Below(2) == 0;
        int keep = 2 + Below(std::max(1, w / 2));
        for (int c = 0; c < w; ++c) {
            bool cut = left ? c < w - keep : c >= keep;
            // A crossing column stays: only the stretch between columns goes.
            if (cut && !(canvas_.IsRoad(c, r - 1) && canvas_.IsRoad(c, r + 1)))
                canvas_.SetRoad(c, r, false);
        }
    }
    for (int c = 0; c < w; ++c) {
        if (!canvas_.IsRoad(c, 0) || !canvas_.IsRoad(c, h - 1) || Below(3) != 0) continue;
        bool top = Below(2) == 0;
        int keep = 3 + Below(std::max(1, h / 2));
        for (int r = 0; r < h; ++r) {
            bool cut = top ? r < h - keep : r >= keep;
            if (cut && !(canvas_.IsRoad(c - 1, r) && canvas_.IsRoad(c + 1, r)))
                canvas_.SetRoad(c, r, false);
        }
    }
}

void StreetPlanner::UTurnLoops() {
    // Pairs of parallel streets two cells apart, joined by short links, so a U-turn arrow has
    // a road beside it to come back along; a few through streets cross them.
    const int w = canvas_.Width(), h = canvas_.Height();
    for (int r = 1; r + 2 < h - 1; r += 5 + Below(2)) {
        Row(r, 0, w - 1);
        Row(r + 2, 0, w - 1);
        for (int c = 1 + Below(2); c < w - 1; c += 3 + Below(3))
            canvas_.SetRoad(c, r + 1, true);
    }
    for (int c = 2 + Below(2); c < w - 1; c += 3 + Below(3)) {
        if (Below(3) != 0) Column(c, 0, h - 1);
    }
}

}  // namespace Generator
