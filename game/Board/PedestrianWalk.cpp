// The pedestrian's walk replayed with the scene's own arithmetic, so the model sees it on the
// same tiles in the same frames.
#include "game/Board/PedestrianWalk.h"

#include <algorithm>
#include <cmath>

#include "game/Board/BoardTiming.h"

namespace Board {

// Keeps references to layout and to the first route of info, so both must outlive the walk, and
// that route needs at least one entry. Both anchors start on its first cell, which is listed once.
PedestrianWalk::PedestrianWalk(const Layout& layout, const ActorInfo& info, int start)
    : layout_(layout),
      walk_(info.routes.front()),
      facing_(info.facing),
      frame_(start),
      resumeFrame_(start + Timing::FramesOf(Timing::kWalkStartWait)) {
    for (Anchor& anchor : anchors_) {
        anchor.at = walk_.front().cell;
        Stay(anchor, true, anchor.at);
    }
}

bool PedestrianWalk::IsOn(const Cell& cell) const {
    return std::find(listed_.begin(), listed_.end(), cell) != listed_.end();
}

// The erased tile returns to the list when the other anchor next calls this. When anchor 0 steps
// off a shared tile, anchor 1 lists it again in the same update.
void PedestrianWalk::Stay(Anchor& anchor, bool isStayIn, const Cell& at) {
    // Leaving a tile unlists the pedestrian there, even while its other anchor stands on it.
    if (anchor.tile) {
        auto it = std::find(listed_.begin(), listed_.end(), *anchor.tile);
        if (it != listed_.end()) listed_.erase(it);
    }
    anchor.tile.reset();
    if (!isStayIn || !layout_.HasTile(at)) return;
    anchor.tile = at;
    if (!IsOn(at)) listed_.push_back(at);
}

// Measured from the cell's middle along the fixed facing: with a one-cell facing vector, fraction
// 0.25 stays in entry and 0.75 falls in the next cell.
Cell PedestrianWalk::CellUnder(const Cell& entry, float fraction) const {
    Engine::Vector3 along = Corvane::Utils::GetVectorFromRotation(facing_) * fraction;
    Engine::Vector3 at = entry.ToVector3() + Engine::Vector3{0.5f, 0.5f, 0.0f} + along;
    return Cell::FloorToInt(at);
}

bool PedestrianWalk::CountingDown(Anchor& anchor) {
    if (anchor.countdown <= 0.0f) return false;
    anchor.countdown -= Timing::kFrame;
    Stay(anchor, true, anchor.at);  // still listed where it stands
    return true;
}

void PedestrianWalk::StepAlong(Anchor& anchor, float delta) {
    anchor.indexFloat += delta;
    // Floor, not a plain cast: -0.1 must give -1, which marks the end of the way back, where a
    // cast would give 0.
    anchor.index = static_cast<int>(std::floor(anchor.indexFloat));
    int count = static_cast<int>(walk_.size());
    // Past either end the anchor keeps its last cell and registration.
    if (anchor.index < 0 || anchor.index >= count) return;
    const RouteEntry& e = walk_[static_cast<size_t>(anchor.index)];
    anchor.at = CellUnder(e.cell, anchor.indexFloat - static_cast<float>(anchor.index));
    Stay(anchor, layout_.HasTile(e.cell), anchor.at);
}

void PedestrianWalk::StepAnchor(Anchor& anchor, bool isLast) {
    if (CountingDown(anchor)) return;
    int count = static_cast<int>(walk_.size());
    // Tests the index left by the previous step, so the turnaround wait starts one update after
    // the front anchor runs off the route.
    bool atEnd = isBackward_ ? anchor.index < 0 : anchor.index > count - 1;
    if (atEnd) {
        // Only the front anchor turns the walk round; the other stands where it stopped.
        if (isLast) {
            isMove_ = false;
            resumeFrame_ = frame_ + Timing::FramesOf(Timing::kTurnaroundWait);
            turnaround_ = true;
        }
        return;
    }
    float delta = Timing::kFrame * Timing::kPedestrianSpeed * 1.0f;
    StepAlong(anchor, isBackward_ ? -delta : delta);
}

void PedestrianWalk::Update() {
    ++frame_;
    if (stopped_ || !isMove_) return;
    StepAnchor(anchors_[0], false);
    if (isMove_) StepAnchor(anchors_[1], true);
}

void PedestrianWalk::EndOfFrame() {
    // The match is exact, so this must run after every Update; a skipped resume frame would leave
    // the walk standing.
    if (stopped_ || resumeFrame_ != frame_) return;
    resumeFrame_ = -1;
    if (turnaround_) {
        isBackward_ = !isBackward_;
        anchors_[1].countdown = Timing::kTurnaroundLastLag;
    }
    isMove_ = true;
}

void PedestrianWalk::UpdateTo(int frame) {
    // A frame already reached changes nothing; the walk cannot go back.
    while (frame_ < frame) {
        Update();
        EndOfFrame();
    }
}

void PedestrianWalk::Stop() {
    stopped_ = true;
    for (Anchor& anchor : anchors_)
        Stay(anchor, false, {});
}

}  // namespace Board
