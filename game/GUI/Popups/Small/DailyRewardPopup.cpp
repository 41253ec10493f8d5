// The daily reward popup's entrance, tap to claim and flight back to its origin.
#include "game/GUI/Popups/Small/DailyRewardPopup.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/GUI/Popups/Small/PopupData.h"

using Engine::Tweens;
using Engine::Vector3;

namespace {

// The reward goes through three stages that share canTap and one tween id. Show resets the view
// and blocks taps, OnEndShowing pops the reward in and allows the tap once the entrance completes,
// and OnClickTapClaim blocks it again and sends the reward to its origin. Without an origin the
// claim happens at once. Both paths end in Claimed, which hides the popup before calling
// OnClaimed.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The getter and setter keep a plain pointer to the image, so the image must outlive the tween.
Engine::Tween FadeTo(Engine::Image& image, float alpha, float seconds) {
    Engine::Image* target = &image;
    return Tweens::Fade([target] { return target->color; },
                        [target](Engine::Color c) { target->color = c; }, alpha, seconds);
}

}  // namespace

bool DailyRewardPopup::Show(Corvane::GUI::GUIParams parameter) {
    data = FirstData<Data>(parameter);
    // A sequence left from an earlier show would keep moving the reward and backdrop while they
    // are being reset.
    Tweens::KillById(kTweenId);
    canTap = false;
    SetShown(Effect, false);
    SetShown(GroupDecor, true);
    SetShown(TxtTap, false);
    SetShown(Reward, false);
    if (BG) BG->color.a = 0.0f;
    // With no data or an Amount of 0 or less, the text stays as it was.
    if (TxtAmount && data && data->Amount > 0) TxtAmount->text = "x" + std::to_string(data->Amount);
    return GUIBase::Show(std::move(parameter));
}

void DailyRewardPopup::OnEndShowing() {
    if (!Reward) return;
    Reward->transform().SetLocalScale({});
    if (auto* rect = Reward->GetComponent<Engine::RectTransform>())
        rect->anchoredPosition = {};  // the middle of the screen
    else
        Reward->transform().SetPosition({});
    Reward->SetActive(true);
    Engine::Sequence entrance = Tweens::NewSequence();
    if (BG) entrance.Append(FadeTo(*BG, kBackdropAlpha, 0.3f));
    // Appended, so the reward grows only after the backdrop has faded in: 0.6 s in all with a BG,
    // 0.3 s without.
    entrance.Append(Tweens::Scale(Reward->transform(), 1.0f, 0.3f));
    entrance.SetEase(Engine::Ease::OutBack).SetId(kTweenId).OnComplete([this] {
        canTap = true;
        SetShown(TxtTap, true);
        SetShown(Effect, true);
    });
}

void DailyRewardPopup::OnEndHidding() {
    Tweens::KillById(kTweenId);
    canTap = false;
}

void DailyRewardPopup::OnClickTapClaim() {
    if (!canTap) return;
    canTap = false;  // one flight per reward
    SetShown(GroupDecor, false);
    SetShown(Effect, false);
    SetShown(Reward, true);
    if (data && data->OriginObj && Reward) return FlyBack(*data->OriginObj);
    Claimed();
}

void DailyRewardPopup::Claimed() {
    Hide();
    if (data && data->OnClaimed) data->OnClaimed();
}

void DailyRewardPopup::FlyBack(Engine::GameObject& origin) {
    Engine::Sequence flight = Tweens::NewSequence();
    auto* rect = Reward->GetComponent<Engine::RectTransform>();
    auto* aim = origin.GetComponent<Engine::RectTransform>();
    if (rect) {
        // On canvases the gap between the two centres is the move in canvas units.
        Engine::Vector2 end{origin.transform().Position().x, origin.transform().Position().y};
        // With the reward anchored at (0, 0), its centre at (500, 900) and the origin's at (200,
        // 1500), end is (-300, 600).
        if (aim)
            end = rect->anchoredPosition +
                  (aim->GetWorldRect().Center() - rect->GetWorldRect().Center());
        flight.Insert(0.0f,
                      Tweens::To(
                          [rect] {
                              return Vector3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
                          },
                          [rect](Vector3 v) {
                              rect->anchoredPosition = {v.x, v.y};
                          },
                          Vector3{end.x, end.y, 0}, 0.5f));
    } else {
        Vector3 end = origin.transform().Position();
        flight.Insert(0.0f, Tweens::Move(Reward->transform(), {end.x, end.y, 0}, 0.5f));
    }
    // All parts start at 0: the fade ends at 0.2 s, the scale at 0.3 s and the move at 0.5 s, and
    // only then does Claimed run.
    flight.Insert(0.0f, Tweens::Scale(Reward->transform(), origin.transform().LocalScale(), 0.3f));
    if (BG) flight.Insert(0.0f, FadeTo(*BG, 0.0f, 0.2f));
    flight.SetId(kTweenId).OnComplete([this] { Claimed(); });
}
