// Element animations: plays along a curve in per-frame or step mode, their ends and resets.
#include "framework/GUI/GUIAnimation.h"

#include <any>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/Core/FloatChars.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"

namespace Corvane::GUI {

namespace {

// Plays an element animation by posing the element from a saved start state plus a curve value,
// not from its previous pose. PlayGUIAnimation saves that state, fixes the offset, length and play
// count, and then either LateUpdate or the IPlayStep coroutine drives Tick. Tick poses the element
// while time is left; after that it ends the play and either begins the next one or calls Finish.
// Starts and ends bump generation_, so code that has just run listeners compares its own copy and
// backs out when a listener started or ended a play.
constexpr float kStepSeconds = 0.02f;  // step mode's update period

bool IsMove(GUIAnimType t) {
    return t == GUIAnimType::MoveHorizontal || t == GUIAnimType::MoveVertical ||
           t == GUIAnimType::MoveToWorldPos || t == GUIAnimType::MoveToLocalPos;
}
bool IsTurn(GUIAnimType t) {
    return t == GUIAnimType::RotateX || t == GUIAnimType::RotateY || t == GUIAnimType::RotateZ;
}
bool IsScroll(GUIAnimType t) {
    return t == GUIAnimType::ScrollInt || t == GUIAnimType::ScrollFloat;
}

// Shortest text that reads back as the same float ("1.5", "2", "0.1").
std::string FloatText(float value) {
    char buffer[32];
    auto result = Engine::FloatChars::Format(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

GUIAnimation::GUIAnimation(const GUIAnimation& other)
    : Component(other),
      autoPlay(other.autoPlay),
      animType(other.animType),
      moveDistance(other.moveDistance),
      moveTo(other.moveTo),
      rotAngle(other.rotAngle),
      zoomScale(other.zoomScale),
      showingPercent(other.showingPercent),
      fromInt(other.fromInt),
      toInt(other.toInt),
      fromFloat(other.fromFloat),
      toFloat(other.toFloat),
      textBox(other.textBox),
      animCurve(other.animCurve),
      playType(other.playType),
      loopCount(other.loopCount),
      isReverseAnim(other.isReverseAnim),
      isResetPos(other.isResetPos),
      isPlayCoroutine(other.isPlayCoroutine) {}

// The copy constructor copies textBox as it is, so a clone still points at the original's text
// until this maps the pointer through the clone map.
void GUIAnimation::RemapReferences(const Engine::CloneMap& map) {
    textBox = map.Remap(textBox);
}

void GUIAnimation::InitPos() {
    const Engine::Transform& t = transform();
    oPosition_ = t.LocalPosition();
    oRotation_ = t.LocalRotation();
    oEulerAngles_ = t.LocalEulerAngles();
    oScale_ = t.LocalScale();
}

void GUIAnimation::PlayGUIAnimation(GUIAnimType type, const Engine::Vector3& dest,
                                    const GUIParams& parameter) {
    animType = type;
    switch (type) {
        case GUIAnimType::MoveToWorldPos:
        case GUIAnimType::MoveToLocalPos:
            moveTo = dest;
            break;
        case GUIAnimType::MoveHorizontal:
            moveDistance = dest.x;
            break;
        case GUIAnimType::MoveVertical:
            moveDistance = dest.y;
            break;
        case GUIAnimType::RotateX:
            rotAngle = dest.x;
            break;
        case GUIAnimType::RotateY:
            rotAngle = dest.y;
            break;
        case GUIAnimType::RotateZ:
            rotAngle = dest.z;
            break;
        case GUIAnimType::Zoom:
            zoomScale = dest.x;
            break;
        // The remaining kinds take nothing from dest and play with the settings already in their
        // fields.
        default:
            break;
    }
    PlayGUIAnimation(parameter);
}

void GUIAnimation::PlayGUIAnimation(const GUIParams& parameter) {
    if (IsPlaying()) ForceEndAnim();
    // The order of this array is the order of the booleans in parameter. The values are written
    // into the settings themselves, so they also hold for later plays: {true} reverses this play
    // and the following ones until something sets isReverseAnim again.
    bool* flags[] = {&isReverseAnim, &isResetPos, &isPlayCoroutine};
    for (size_t i = 0; i < parameter.size() && i < 3; ++i) {
        // The pointer form of any_cast gives null for another type instead of throwing, which is
        // how a non-boolean entry is passed over.
        if (const bool* b = std::any_cast<bool>(&parameter[i])) *flags[i] = *b;
    }
    // Must come after the forced end above and before Offset(), which subtracts oPosition_ for the
    // move-to kinds.
    InitPos();
    if (!CanPlay()) return;
    if (IsScroll(animType) && !textBox) {
        Engine::Log::Error("GUIAnimation on " + gameObject().Name() +
                           ": a counting animation without a textBox counts into nothing");
    }
    if (playType == GUIAnimPlayType::Several && loopCount < 1) {
        Engine::Log::Error("GUIAnimation on " + gameObject().Name() + ": loopCount " +
                           std::to_string(loopCount) + " plays once");
    }
    offset_ = Offset();
    // Set before PlayLength(), which measures the curve differently in step mode.
    stepMode_ = isPlayCoroutine;
    auCurveTime_ = PlayLength();
    auStartTime_ = Now();
    playCount_ = playType == GUIAnimPlayType::Several && loopCount > 1 ? loopCount : 1;
    // The local copy is what the check after the begin event compares. running_ is already true by
    // then, so a listener can end this play with ForceEndAnim.
    const long long generation = ++generation_;
    running_ = true;
    AnimationBeginEvent.Invoke();
    if (generation != generation_) return;  // a listener ended or restarted it
    if (stepMode_) {
        animCoroutine_ = StartCoroutine(IPlayStep(generation));
    } else {
        // Poses the element at once, so it does not wait for the next LateUpdate to take its first
        // pose.
        Tick(generation);
    }
}

bool GUIAnimation::CanPlay() const {
    return animType != GUIAnimType::None && animCurve.Count() >= 2;
}

float GUIAnimation::PlayLength() const {
    if (animCurve.Count() < 2) return 0.0f;
    // Step mode measures from the first key, per-frame mode from time 0.
    return stepMode_ ? animCurve.Length() : animCurve.Keys().back().time;
}

double GUIAnimation::Now() const {
    return scene().Clock().gameTime;
}

Engine::Vector3 GUIAnimation::Offset() const {
    switch (animType) {
        case GUIAnimType::MoveHorizontal:
            return {moveDistance, 0, 0};
        case GUIAnimType::MoveVertical:
            return {0, moveDistance, 0};
        case GUIAnimType::MoveToWorldPos: {
            // The world point in the parent's space, so the move ends on it whatever the
            // element's own scale or turn.
            const Engine::Transform* parent = transform().Parent();
            Engine::Vector3 target = parent ? parent->InverseTransformPoint(moveTo) : moveTo;
            return target - oPosition_;
        }
        case GUIAnimType::MoveToLocalPos:
            return moveTo - oPosition_;
        case GUIAnimType::RotateX:
            return {rotAngle, 0, 0};
        case GUIAnimType::RotateY:
            return {0, rotAngle, 0};
        case GUIAnimType::RotateZ:
            return {0, 0, rotAngle};
        default:
            return {};
    }
}

void GUIAnimation::PoseAt(float value) {
    Engine::Transform& t = transform();
    if (IsMove(animType)) {
        t.SetLocalPosition(oPosition_ + offset_ * value);
    } else if (IsTurn(animType)) {
        t.SetLocalEulerAngles(oEulerAngles_ + offset_ * value);
    } else if (animType == GUIAnimType::Zoom) {
        t.SetLocalScale(oScale_ * (zoomScale * (1.0f + value)));
    } else if (animType == GUIAnimType::ScrollInt) {
        // Worked in double, because toInt - fromInt could overflow an int. From 10 to 20 at value
        // 0.25 this is 12.5, which SetCount shows as 12.
        SetCount(fromInt + static_cast<double>(value) * (static_cast<double>(toInt) - fromInt));
    } else if (animType == GUIAnimType::ScrollFloat) {
        SetText(FloatText(fromFloat + value * (toFloat - fromFloat)));
    }
}

void GUIAnimation::Apply(float t, float T) {
    if (animType == GUIAnimType::Blink) {
        // Blink reads only the length of the curve, not its values. With T 0.8 and showingPercent
        // 0.6 the element is visible for the first 0.48 s and has zero scale for the rest.
        blinkScale_ = t < T * showingPercent ? 1.0f : 0.0f;
        float shown = isReverseAnim ? 1.0f - blinkScale_ : blinkScale_;
        transform().SetLocalScale(oScale_ * shown);
        return;
    }
    // A reversed play samples the curve backwards: 0.1 s into a 0.35 s play it reads the value at
    // 0.25 s.
    PoseAt(animCurve.Evaluate(isReverseAnim ? T - t : t));
}

// The counting kinds write their exact end number instead of a curve value, so a curve that does
// not finish at exactly 1 still lands on toInt or toFloat.
void GUIAnimation::ApplyEnd(float T) {
    switch (animType) {
        case GUIAnimType::Blink:
            transform().SetLocalScale(isReverseAnim ? Engine::Vector3() : oScale_);
            return;
        case GUIAnimType::ScrollInt:
            SetText(std::to_string(isReverseAnim ? fromInt : toInt));
            return;
        case GUIAnimType::ScrollFloat:
            SetText(FloatText(isReverseAnim ? fromFloat : toFloat));
            return;
        default:
            PoseAt(animCurve.Evaluate(isReverseAnim ? 0.0f : T));
    }
}

bool GUIAnimation::Tick(long long generation) {
    const double now = Now();
    const float t = static_cast<float>(now - auStartTime_);
    if (t < auCurveTime_) {
        Apply(t, auCurveTime_);
        return true;
    }
    ApplyEnd(auCurveTime_);
    // Loop leaves the count at 1, so the test below keeps passing. Several with loopCount 3 goes
    // 2, 1, 0 and finishes after the third play.
    if (playType != GUIAnimPlayType::Loop) --playCount_;
    // The next play starts from now, not from the planned end: if a 0.35 s play is first seen over
    // at 0.36 s, the next one counts from 0.36 s.
    auStartTime_ = now;
    AnimationEndEvent.Invoke();
    if (generation != generation_) return false;  // a listener started or ended a play
    if (playCount_ > 0) {
        AnimationBeginEvent.Invoke();
        return generation == generation_;
    }
    Finish();
    return false;
}

void GUIAnimation::Finish() {
    // Makes the generation held by IPlayStep stale, so its loop cannot tick a finished play.
    ++generation_;
    running_ = false;
    Engine::Transform& t = transform();
    if (animType == GUIAnimType::Blink) {
        // Blink gets its start scale back whatever isResetPos says, so an element is not left at
        // zero scale.
        t.SetLocalScale(oScale_);
    } else if (IsScroll(animType)) {
        bool ints = animType == GUIAnimType::ScrollInt;
        if (isReverseAnim) {
            SetText(ints ? std::to_string(fromInt) : FloatText(fromFloat));
        } else {
            SetText(ints ? std::to_string(toInt) : FloatText(toFloat));
        }
    } else if (!isResetPos) {
        InitPos();  // the end state is where the next play starts from
    } else if (IsMove(animType)) {
        t.SetLocalPosition(oPosition_);
    } else if (IsTurn(animType)) {
        t.SetLocalRotation(oRotation_);
    } else if (animType == GUIAnimType::Zoom) {
        t.SetLocalScale(oScale_);
    }
}

// Fires one end event however many plays were left, then poses the end and finishes. running_ is
// cleared before the event, so a listener that calls this again returns at once.
void GUIAnimation::ForceEndAnim() {
    if (!IsPlaying() || !CanPlay()) return;
    const long long generation = ++generation_;
    running_ = false;
    StopCoroutine(animCoroutine_);
    AnimationEndEvent.Invoke();
    if (generation != generation_) return;  // a listener started a new play
    playCount_ = 0;
    // Needed even though Finish follows: without isResetPos, Finish saves the current pose as the
    // new start state, and that has to be the end pose.
    ApplyEnd(auCurveTime_);
    Finish();
}

void GUIAnimation::SetCount(double value) {
    // Halfway values go to the even neighbour (nearbyint under the default rounding mode).
    double rounded = std::isnan(value) ? fromInt : std::nearbyint(value);
    // Clamped before the cast, because converting a double outside the int range is undefined.
    if (rounded < INT_MIN) rounded = INT_MIN;
    if (rounded > INT_MAX) rounded = INT_MAX;
    SetText(std::to_string(static_cast<int>(rounded)));
}

void GUIAnimation::SetText(const std::string& text) {
    if (textBox) textBox->text = text;
}

void GUIAnimation::LateUpdate() {
    if (running_ && !stepMode_) Tick(generation_);
}

Engine::Routine GUIAnimation::IPlayStep(long long generation) {
    // The generation is tested before Tick, since another play may have started or this one ended
    // during the wait.
    while (generation == generation_ && Tick(generation)) {
        co_await Engine::WaitForSeconds(kStepSeconds);
    }
}

}  // namespace Corvane::GUI
