// The splash cover's bar, percentage and version.
#include "game/GUI/Startup/SplashScreen.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/App/Application.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

// Starts the bar at zero and stores the caller's progress source, which Update then polls and
// passes to OnProgressChanged for both bar and percentage.
bool SplashScreen::Show(Corvane::GUI::GUIParams parameter) {
    OnProgressChanged(0.0f);
    if (versionText) versionText->text = "v" + Engine::Application::Version();
    const Data* given = parameter.empty() ? nullptr : std::any_cast<Data>(&parameter.front());
    data = given ? *given : Data{};
    return GUIBase::Show(std::move(parameter));
}

void SplashScreen::OnProgressChanged(float value) {
    if (progressSlider) progressSlider->SetFillAmount(value);
    // The cast drops the fraction, so 0.756 reads 75% and 100% appears only at a full 1.
    if (percentText) percentText->text = std::to_string(static_cast<int>(value * 100.0f)) + "%";
}

void SplashScreen::Update() {
    GUIBase::Update();
    // Clamped here because OnProgressChanged uses its value as given; without a GetProgress the
    // bar keeps its last value.
    if (data.GetProgress) OnProgressChanged(std::clamp(data.GetProgress(), 0.0f, 1.0f));
}

void SplashScreen::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    // Points a clone at its own bar and texts.
    progressSlider = map.Remap(progressSlider);
    percentText = map.Remap(percentText);
    versionText = map.Remap(versionText);
}
