// One pedestrian's walk, frame by frame as the scene steps it: a wait before the first step,
// out along its crossing and back, a stand at each end, its front anchor lagging after every
// turnaround; registered on the road tiles its two anchors stand on.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/Board/BoardState.h"

namespace Board {

class PedestrianWalk {
public:
    // The walk of info on layout, whose initialisation ended at board frame start.
    PedestrianWalk(const Layout& layout, const ActorInfo& info, int start);

    // Steps the walk through board frame `frame`: the anchors' moves (the frame's update), then
    // the waits that end in it.
    void UpdateTo(int frame);
    // The update part of one frame, and the waits that end in it, for callers that interleave
    // other actors' updates (frames advance by one each call).
    void Update();
    void EndOfFrame();
    void Stop();  // run over: off every tile, for good

    int Frame() const { return frame_; }
    bool IsOn(const Cell& cell) const;
    const std::vector<Cell>& Cells() const { return listed_; }

private:
    struct Anchor {
        float indexFloat = 0.0f;
        int index = 0;
        float countdown = 0.0f;
        Cell at;                   // the cell under it
        std::optional<Cell> tile;  // where it is registered
    };

    void Stay(Anchor& anchor, bool isStayIn, const Cell& at);
    bool CountingDown(Anchor& anchor);
    void StepAlong(Anchor& anchor, float delta);
    void StepAnchor(Anchor& anchor, bool isLast);
    Cell CellUnder(const Cell& entry, float fraction) const;

    const Layout& layout_;
    const std::vector<RouteEntry>& walk_;
    eRotation facing_;
    std::array<Anchor, 2> anchors_;  // First, then Last
    std::vector<Cell> listed_;       // the tiles the pedestrian is listed on
    int frame_;
    bool isMove_ = false;
    bool isBackward_ = false;
    bool stopped_ = false;
    int resumeFrame_;          // the running wait ends in this frame's end, or -1
    bool turnaround_ = false;  // the running wait is a turnaround, not the start
};

}  // namespace Board
