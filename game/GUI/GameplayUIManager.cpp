// In-level interface: what each map load, move, timer tick and button does to it.
#include "game/GUI/GameplayUIManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/Renderer.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/InLevel/PausePopupData.h"
#include "game/GUI/InLevel/SkillManager.h"
#include "game/GUI/InLevel/TutorialBooster.h"
#include "game/GUI/UISubLevel.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/ItemInStorage.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIName;

namespace {

// Fills the in-level interface at each map load, then keeps it in step with play and turns button
// presses into game actions. ShowLevel refreshes the labels, resets the timer and only then
// reveals everything; after that the move count and timer values are pushed in from outside. The
// timer, its mask and the water share sliderValue and sliderMax, which are kept even when no
// slider exists. The camera position stored at load is where closing the rescue card sends the
// camera back. Next and skip start play through ShowLoadingThen. Layout references may be null, so
// the small helpers skip a missing view.
void Show(Engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Hides by alpha and leaves the object active, so its components keep updating. Both input flags
// must go off with it, or an invisible group would still catch touches meant for the board.
void SetGroup(Engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->interactable = on;
    group->blocksRaycasts = on;
}

// Null when there is no level play, so every caller has to test the result before using it.
GameplayManager* Play() {
    return GameplayManager::HasInstance() ? GameplayManager::Instance() : nullptr;
}

UserDataService* User() {
    return UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
}

// Writes back the whole scale with only x changed, so the height and depth set in the layout
// survive.
void SetScaleX(Engine::Transform* transform, float x) {
    if (!transform) return;
    Engine::Vector3 scale = transform->LocalScale();
    scale.x = x;
    transform->SetLocalScale(scale);
}

// A whole decimal number and nothing else; none otherwise.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The pointer must reach the end, which turns down "12a"; a number too large for int comes
    // back as an error code. Spaces and a leading plus are not accepted either, so callers trim
    // first.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // non-ASCII text. The result is still a view into the caller's text and must not outlive it.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// ---- Map load ------------------------------------------------------------------------------

void GameplayUIManager::Init() {
    SetInfo();
    if (UISubLevel) UISubLevel->Init();
    CheckDebug();
    InitSkill();
}

// Without a player record the level and coin labels keep their old text, while the counter, alarm
// flag, camera position and skip button are reset regardless.
void GameplayUIManager::SetInfo() {
    UserDataService* user = User();
    GameplayManager* play = Play();
    if (user) {
        // Written in the form ParseLevelJump reads, so level 12, map 3 shows as "12-3". Setting it
        // without notification keeps the field's change handlers from running.
        if (txtDebugLevel) {
            txtDebugLevel->SetTextWithoutNotify(std::to_string(user->GetLevelByUserData()) + "-" +
                                                std::to_string(user->GetSubLevelByUserData()));
        }
        SetText(TxtLevel, "Level " + std::to_string(user->GetLevelByUserData()));
        // An extra map's title replaces the level number just written, so this has to come second.
        if (const ExtraMap* extra = play ? play->PlayingExtraMap() : nullptr)
            SetText(TxtLevel, extra->title);
        SetText(txtMoney, std::to_string(user->Record()->CurrentCoin));
    }
    TxtTurn = "Turn: " + std::to_string(play ? play->TotalMoves : 0);
    SetText(txtTurn, TxtTurn);
    // Re-arms the alarm for the new map; UpdateSlider sets the flag once it has sounded.
    isOnWarningSound = false;
    // OnClickCloseTutorialRescueCar moves the camera back here, so this must be read before
    // anything pans it away.
    Engine::Camera* camera = play ? play->GetCamera() : Engine::Camera::Main();
    if (camera) camPosCurrent = camera->transform().Position();
    PlaySkip(kSkipIdle);
}

void GameplayUIManager::CheckDebug() {
    const bool creative = GameConfig::EnableCreativeUI();
    // Creative mode turns on the developer group by itself, because the cheat controls need it
    // visible; debug mode shows the group without them.
    SetGroup(RootUIController, creative || GameConfig::EnableDebugUI());
    Show(cheatGroup, creative);
}

void GameplayUIManager::InitSkill() {
    if (skillManager) skillManager->Init();
}

void GameplayUIManager::SetActive(bool isShowGamePlay) {
    SetGroup(RootUI, isShowGamePlay);
    // Closing these on show as well as on hide keeps a panel from the previous map off the next
    // one. The hard-level banner is not in the list, since ShowIsHard takes it down itself.
    for (Engine::GameObject* panel : {RootUITutorialRescueCar, RootUITutorialCar,
                                      RootUIMessageStuck, RootUILockAll, RootUITutorialBooster})
        Show(panel, false);
}

// ---- Rescue timer --------------------------------------------------------------------------

void GameplayUIManager::SetSlider(bool isRescueCar) {
    if (isRescueCar) {
        GameplayManager* play = Play();
        // The stored values are reset outside the slider check because the alarm and the mask work
        // from them, not from the view.
        sliderValue = 0.0f;
        sliderMax = play ? play->totalTime : 0.0f;
        if (slider) {
            slider->SetMaxValue(sliderMax);
            slider->SetValue(0.0f);
        }
        Show(waterSlider, false);
    }
    if (slider) slider->gameObject().SetActive(isRescueCar);
    if (waterParticle) waterParticle->sortingLayerName = "Default";
    ApplyMask();
}

void GameplayUIManager::UpdateSlider(float value) {
    sliderValue = value;
    if (slider) slider->SetValue(value);
    // The zero check is needed because the threshold would then be 0 and the alarm would sound at
    // once. With a maximum of 60 the alarm starts at about 48, and the flag silences later ticks.
    if (isOnWarningSound || sliderMax <= 0.0f || value < kAlarmFraction * sliderMax) return;
    isOnWarningSound = true;
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySFXWarningBurnSound(SoundName::FireWarning, 1.0f);
}

void GameplayUIManager::UpdateSliderWater() {
    Show(waterSlider, true);
    if (waterParticle) waterParticle->sortingLayerName = "UI";
    // Starts from wherever the timer stands and runs to 0. The mask is updated inside the setter
    // because the water's width is worked out from it on the next line: a mask at 30 gives water
    // at 70. The callbacks hold this object, so the tween is tagged with it for OnDestroy to stop.
    Engine::Tweens::To([this] { return sliderValue; },
                       [this](float v) {
                           sliderValue = v;
                           if (slider) slider->SetValue(v);
                           ApplyMask();
                           SetScaleX(maskWater, 100.0f - (mask ? mask->LocalScale().x : 0.0f));
                       },
                       0.0f, kWaterSeconds)
        .SetTarget(this);
}

void GameplayUIManager::ApplyMask() {
    // Turns the timer into a percentage: 15 of 60 gives an x scale of 25. With no maximum set it
    // gives 0 and avoids the division.
    SetScaleX(mask, sliderMax > 0.0f ? sliderValue / sliderMax * 100.0f : 0.0f);
}

// Applying the mask every frame lets UpdateSlider store a value without touching the mask itself.
void GameplayUIManager::Update() {
    ApplyMask();
}

void GameplayUIManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate that did not become the registered instance must not take over as the current
    // view or subscribe to the start-up.
    if (!IsRegisteredInstance()) return;
    LevelPlayView::SetCurrent(this);
    BoosterBarHost::SetCurrent(this);
    startupListener_ = GameService::StartupBegan().Subscribe([this] { SetActive(false); });
}

void GameplayUIManager::OnDestroy() {
    // The water tween holds this object and the counter tween holds the label by raw pointer, so
    // both have to stop before either is gone.
    Engine::Tweens::Kill(this);
    if (txtTurn) Engine::Tweens::Kill(txtTurn);
    // Cleared only if still ours, so that destroying an old interface does not disconnect one that
    // has since taken its place.
    if (LevelPlayView::Current() == this) LevelPlayView::SetCurrent(nullptr);
    if (BoosterBarHost::Current() == this) BoosterBarHost::SetCurrent(nullptr);
    // Mirrors Awake, where only the registered instance subscribed; it is asked before the base
    // class does its own teardown.
    if (IsRegisteredInstance()) GameService::StartupBegan().Unsubscribe(startupListener_);
    SingletonBehaviour::OnDestroy();
}

// ---- What level play drives ------------------------------------------------------------------

void GameplayUIManager::ShowLevel(bool isRescueCar) {
    // The order matters: texts and timer are set while the interface may still be hidden, so old
    // values do not flash up. SetActive closes the panels, so any panel for this map has to be
    // opened after this call.
    Init();
    SetSlider(isRescueCar);
    gameObject().SetActive(true);
    SetActive(true);  // shown again after the start-up hid it
}

void GameplayUIManager::SlideSkipIn() {
    if (!btnSkip) return;
    if (auto* player = btnSkip->GetComponent<Engine::AnimationPlayer>())
        player->Play("SkipButtonIn");
}

void GameplayUIManager::RunSubLevelSlider(bool isFireTruck) {
    if (UISubLevel) UISubLevel->RunSlider(isFireTruck);
}

void GameplayUIManager::ShowPanel(Panel panel, bool isOn) {
    // Stays null if the layout lacks the panel, and the request is then dropped.
    Engine::GameObject* shown = nullptr;
    switch (panel) {
        case Panel::LockAll:
            shown = RootUILockAll;
            break;
        case Panel::RescueTour:
            shown = RootUITutorialRescueCar;
            break;
        case Panel::CarTutorial:
            shown = RootUITutorialCar;
            break;
        case Panel::Stuck:
            shown = RootUIMessageStuck;
            break;
    }
    if (shown) shown->SetActive(isOn);
}

int GameplayUIManager::PayoutMultiplier() const {
    // Without the progress widget the factor is 0, not 1; otherwise the last map in progress
    // counts three times.
    if (!UISubLevel) return 0;
    return UISubLevel->IsLastInProgress() ? 3 : 1;
}

std::optional<std::int32_t> GameplayUIManager::HelicopterPrice() const {
    // The booster bar's helicopter entry carries the price.
    for (ItemInStorage* item : gameObject().GetComponentsInChildren<ItemInStorage>(true)) {
        if (item->id == static_cast<int>(ItemID::BoosterHelicopter)) return item->moneyUseForItem;
    }
    // An empty result lets the caller tell a missing entry from a price of 0.
    return std::nullopt;
}

// ---- Counters and banners ------------------------------------------------------------------

void GameplayUIManager::UpdateMoves(int currentMove, bool isPunchScale) {
    if (currentMove < 0) return;
    TxtTurn = "Turn: " + std::to_string(currentMove);
    SetText(txtTurn, TxtTurn);
    // The count goes up before the label is checked, so punches are counted without a view too.
    if (!isPunchScale) return;
    ++punchCount;
    if (!txtTurn) return;
    Engine::Text* label = txtTurn;
    Engine::Transform& t = label->transform();
    auto color = [label] { return label->color; };
    auto setColor = [label](Engine::Color c) { label->color = c; };
    // A quick second move would otherwise leave two punches fighting over the label. The scale
    // tweens belong to the transform and the colour tweens to the label, so both targets need
    // stopping.
    Engine::Tweens::Kill(&t);
    Engine::Tweens::Kill(label);
    // Each Join runs alongside the Append before it: half a second growing to 1.3 and turning red,
    // then half a second back to normal size and white, one second in all.
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(t, kPunchScale, kPunchSeconds).SetEase(Engine::Ease::OutQuad))
        .Join(Engine::Tweens::To(color, setColor, Engine::Color(1, 0, 0, 1), kPunchSeconds)
                  .SetTarget(label))
        .Append(Engine::Tweens::Scale(t, 1.0f, kPunchSeconds).SetEase(Engine::Ease::OutQuad))
        .Join(Engine::Tweens::To(color, setColor, Engine::Color::White(), kPunchSeconds)
                  .SetTarget(label))
        .OnComplete([label] { label->color = Engine::Color::White(); })
        .SetTarget(label);
}

Engine::Routine GameplayUIManager::ShowIsHard() {
    Show(RootIsHard, true);
    co_await Engine::WaitForSeconds(kHardBannerSeconds);
    Show(RootIsHard, false);
}

void GameplayUIManager::ShowTutorialBooster(int index) {
    // The state is set before the panel appears, so it never opens on an earlier booster's
    // tutorial.
    if (tutorialBooster) tutorialBooster->SetUpState(index);
    Show(RootUITutorialBooster, true);
}

// ---- Buttons -------------------------------------------------------------------------------

void GameplayUIManager::PlayBtnPress() {
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySFX(SoundName::BtnPress, 1.0f);
}

void GameplayUIManager::OnClickPause() {
    PlayBtnPress();
    GameplayManager* play = Play();
    if (play) {
        // Status and input are changed together here and restored together by the popup's close
        // callback; changing one alone would leave play half paused.
        play->Status = GameStatus::Pause;
        play->ToggleClickable(false);
    }
    PausePopupData data{[] {
        // Level play is looked up again at closing time because it may have gone while the popup
        // was open.
        if (GameplayManager* resumed = Play()) {
            resumed->Status = GameStatus::Play;
            resumed->ToggleClickable(true);
        }
    }};
    auto* gui = Corvane::GUI::GUIManagerBase::Instance();
    if (!gui || !gui->ShowGUI(GUIName::GUI_PausePopupHandler, {data})) {
        // Nothing would ever close it: do not leave the game frozen.
        Engine::Log::Error("GameplayUI: the pause popup could not be shown; resuming");
        data.OnClose();
    }
}

void GameplayUIManager::OnClickHome() {
    if (GameplayManager* play = Play()) play->ToggleClickable(false);
    // The level starts over at its first map, every map built again from its file: the maps
    // already won must not come back solved.
    if (UserDataService* user = User()) GameplayManager::RestartLevel(*user);
    if (GameService* service = GameService::Instance()) service->Home();
    PlayBtnPress();
}

void GameplayUIManager::OnClickNext() {
    ShowLoadingThen([] { GameService::Instance()->PlayGame(); });
    PlayBtnPress();
}

void GameplayUIManager::OnClickSkip() {
    PlayBtnPress();
    // The skip is granted in the callback, not here, so a press alone changes no progress.
    Corvane::Services::AdsManager::Instance()->ShowRewardVideoAds(
        [this](bool isSuccess, const std::string& error) { OnCompletedSkip(isSuccess, error); },
        kSkipPlacement);
}

void GameplayUIManager::OnCompletedSkip(bool isSuccess, const std::string& /*error*/) {
    if (!isSuccess) return;
    GameplayManager* play = Play();
    UserDataService* user = User();
    if (!play || !user) {
        Engine::Log::Error("GameplayUI: skip without level play or a player record");
        return;
    }
    if (auto* analytics = Corvane::Services::AnalyticService::Instance()) analytics->SkipMapByAds();
    PlaySkip(kSkipOut);
    // The map number and its end flag are read before CheckSubLevel, so they describe the map
    // being skipped whatever that call does to the player's progress. The level's money is cleared
    // only if that map was marked as the end.
    const int subLevel = user->GetSubLevelByUserData();
    const LevelMapConfig* map = play->GetMapDataContain(subLevel);
    const bool isEnd = map && map->IsEnd;
    play->CheckSubLevel(0, subLevel);
    if (isEnd) user->ClearMoneyLevel();
    ShowLoadingThen([] { GameService::Instance()->PlayGame(); });
}

void GameplayUIManager::OnClickCloseTutorialRescueCar() {
    PlayBtnPress();
    GameplayManager* play = Play();
    // Only a rescue map in play has a timer to restart: a card left over from a map that has
    // ended must not start the fire on the next one.
    const LevelMapConfig* map = play ? play->CurrentMap() : nullptr;
    // Whether or not the timer restarts, the card below still closes and the camera still glides
    // back over two seconds.
    if (play && map && map->IsRescueCar && play->Status == GameStatus::Play)
        play->isCountTime = true;
    Show(RootUITutorialRescueCar, false);
    Engine::Camera* camera = play ? play->GetCamera() : Engine::Camera::Main();
    if (camera) {
        Engine::Tweens::Move(camera->transform(), camPosCurrent, kCameraBackSeconds)
            .SetEase(Engine::Ease::InSine);
    }
}

void GameplayUIManager::OnClickCloseMessageStuck() {
    PlayBtnPress();
    Show(RootUIMessageStuck, false);
}

GameplayUIManager::LevelJump GameplayUIManager::ParseLevelJump(const std::string& text,
                                                               int defaultLevel) {
    std::string_view trimmed = Trim(text);
    const size_t dash = trimmed.find('-');
    // With no dash, substr takes the whole text, so "7" gives level 7, map 0. "12-3" gives 12 and
    // 3, and "-2" gives the default level with map 2. Only the first dash splits, so "3--1" gives
    // map -1, which SetLevelMap clamps.
    std::string_view first = Trim(trimmed.substr(0, dash));
    std::string_view second =
        dash == std::string_view::npos ? std::string_view{} : Trim(trimmed.substr(dash + 1));
    LevelJump jump;
    jump.level = ParseInt(first).value_or(defaultLevel);
    jump.subLevel = ParseInt(second).value_or(0);
    return jump;
}

void GameplayUIManager::SetLevelMap() {
    Engine::Log::Error("DevTool only");
    if (GameService::HasInstance() && GameService::Instance()->IsCreativeMode) {
        GameConfig::SetEnableDebugUI(false);
        GameConfig::SetEnableCreativeUI(true);
    }
    UserDataService* user = User();
    GameplayManager* play = Play();
    if (!user || !play) {
        Engine::Log::Error("GameplayUI: level jump without level play or a player record");
        return;
    }
    const LevelJump jump =
        ParseLevelJump(txtDebugLevel ? txtDebugLevel->GetText() : "", user->GetLevelByUserData());
    const ::LevelConfig* level = GameConfigManager::Instance()->GetLevelConfigByLevel(jump.level);
    // The empty check also protects the clamp below, which is undefined when its upper bound is
    // under its lower one.
    if (!level || level->LevelMapConfigs.empty()) {
        Engine::Log::Error("GameplayUI: no level " + std::to_string(jump.level) + " to jump to");
        return;
    }
    const int lastMap = static_cast<int>(level->LevelMapConfigs.size()) - 1;
    play->EndExtraMap();  // a jump from the daily puzzle goes to the level asked for
    user->Level = level->Level;
    // Map numbers count from 0: in a level of four maps a request for 9 lands on 3.
    user->SubLevel = std::clamp(jump.subLevel, 0, lastMap);
    user->Save(true);
    play->SetInitAllMap();
    GameService::Instance()->PlayGame();
}

void GameplayUIManager::OnClickAddCoin() {
    UserDataService* user = User();
    if (!user) return;
    user->PlusCoin(kDevCoins);
    user->Save(true);
    // Sent after the credit, because the coin counter reads the balance from the player record and
    // ignores the message's content.
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
}

// ---- Helpers -------------------------------------------------------------------------------

void GameplayUIManager::ShowLoadingThen(std::function<void()> onComplete) {
    auto* gui = Corvane::GUI::GUIManagerBase::Instance();
    // The screen receives a copy of the callback, so the original can still be called if showing
    // fails. The callback must therefore work both later and immediately.
    if (gui && gui->ShowGUI(GUIName::GUI_LoadingScreenVer2Handler, {LoadingScreenData{onComplete}}))
        return;
    // Without a loading screen nothing would call back: go on at once.
    onComplete();
}

void GameplayUIManager::PlaySkip(const char* state) {
    if (!btnSkip) return;
    // A button without a player, or a player without this state, is left as it is.
    if (auto* player = btnSkip->GetComponent<Engine::AnimationPlayer>();
        player && player->HasState(state))
        player->Play(state);
}

void GameplayUIManager::SetText(Engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void GameplayUIManager::RemapReferences(const Engine::CloneMap& map) {
    // Points a cloned interface at its own copies of these views. A new layout reference has to be
    // added here too, or the clone would keep driving the original's view.
    RootUIController = map.Remap(RootUIController);
    RootUI = map.Remap(RootUI);
    RootUITutorialRescueCar = map.Remap(RootUITutorialRescueCar);
    RootUIMessageStuck = map.Remap(RootUIMessageStuck);
    RootUITutorialCar = map.Remap(RootUITutorialCar);
    RootUITutorialBooster = map.Remap(RootUITutorialBooster);
    groupUIInfo = map.Remap(groupUIInfo);
    RootIsHard = map.Remap(RootIsHard);
    RootUILockAll = map.Remap(RootUILockAll);
    cheatGroup = map.Remap(cheatGroup);
    TxtLevel = map.Remap(TxtLevel);
    txtTurn = map.Remap(txtTurn);
    txtDebugLevel = map.Remap(txtDebugLevel);
    txtMoney = map.Remap(txtMoney);
    UISubLevel = map.Remap(UISubLevel);
    btnSkip = map.Remap(btnSkip);
    slider = map.Remap(slider);
    waterSlider = map.Remap(waterSlider);
    waterParticle = map.Remap(waterParticle);
    mask = map.Remap(mask);
    maskWater = map.Remap(maskWater);
    skillManager = map.Remap(skillManager);
    tutorialBooster = map.Remap(tutorialBooster);
}
