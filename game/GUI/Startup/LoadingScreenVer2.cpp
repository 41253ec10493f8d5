// The loading cover's action, dots and delayed close.
#include "game/GUI/Startup/LoadingScreenVer2.h"

#include <any>

#include "engine/Core/Time.h"
#include "engine/UI/Text.h"

// Each show starts afresh: new data, dot timer at zero and any pending close cancelled, before the
// caller's action runs. Update then drives the dots until CloseLoading starts the delayed hide.
bool LoadingScreenVer2::Show(Corvane::GUI::GUIParams parameter) {
    const Data* given = parameter.empty() ? nullptr : std::any_cast<Data>(&parameter.front());
    data = given ? *given : Data{};
    countTime = 0.0f;
    if (txtLoading) txtLoading->text = "Loading";
    if (closing_.IsRunning()) StopCoroutine(closing_);  // shown again: stays up until told
    // Comes after the cancel above, so a CloseLoading made from inside the action is kept.
    if (data.OnComplete) data.OnComplete();
    return GUIBase::Show(std::move(parameter));
}

void LoadingScreenVer2::CloseLoading() {
    if (closing_.IsRunning()) return;
    closing_ = StartCoroutine(ICloseLoading());
}

Engine::Routine LoadingScreenVer2::ICloseLoading() {
    co_await Engine::WaitForSeconds(kCloseDelaySeconds);
    Hide();
}

void LoadingScreenVer2::Update() {
    GUIBase::Update();
    countTime += Engine::Time::DeltaTime();
    if (!txtLoading) return;
    if (countTime >= kDotSeconds) txtLoading->text = "Loading.";
    if (countTime >= 2 * kDotSeconds) txtLoading->text = "Loading..";
    // Later checks overwrite earlier ones: at 0.7 s the first two hold and two dots remain.
    if (countTime >= 3 * kDotSeconds) txtLoading->text = "Loading...";
    // Only the timer restarts; the three dots stay until it reaches 0.3 s again, so plain
    // "Loading" appears just once per show.
    if (countTime >= kCycleSeconds) countTime = 0.0f;
}

void LoadingScreenVer2::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    txtLoading = map.Remap(txtLoading);
}
