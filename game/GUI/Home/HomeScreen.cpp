// The home screen's show and buttons.
#include "game/GUI/Home/HomeScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Slider.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/Home/GUILevelItem.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/GUI/Popups/Small/DailyRewardPopup.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/DailyPuzzleManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;
using Corvane::GUI::GUIParams;

// Prepares the home screen on each show and sends its buttons on to play, the daily puzzle or
// popups. Show lays out the level markers around the player's level, switches the sound to the
// menu and, once the screen is up, offers a waiting daily reward. Both play buttons hide the
// screen from inside the loading callback, so it stays in place until then.
int HomeScreen::MarkerLevel(int playerLevel, int index) {
    return playerLevel > 1 ? playerLevel + index - 1 : playerLevel + index;
}

bool HomeScreen::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // foreign parameter just leaves data empty.
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    const int level = ScreenFlow::PlayerLevel();
    GameService* service = GameService::Instance();
    if (service && level > service->FirebaseRemoteConfig.MinLevelBannerAds) {
        if (auto* ads = Corvane::Services::AdsManager::Instance()) ads->ShowBannerAds();
    }
    GUILevelItem* before = nullptr;
    for (size_t i = 0; i < ListItems.size(); ++i) {
        // An empty slot still uses up its index, so later markers keep their levels, and the next
        // one links back to the last marker that exists.
        if (!ListItems[i]) continue;
        // At level 5 the first three markers show 4, 5 and 6; at level 1 there is nothing behind
        // the player, so they show 1, 2 and 3.
        ListItems[i]->Init({MarkerLevel(level, static_cast<int>(i))}, before);
        before = ListItems[i];
    }
    RefreshDaily();
    if (GameplayUIManager::HasInstance()) {
        if (Engine::Slider* timer = GameplayUIManager::Instance()->slider)
            timer->gameObject().SetActive(false);
    }
    if (AudioController* audio = AudioController::Instance()) {
        // Must come first, or it would cut off the engine sound and music started next.
        audio->StopAll();
        audio->PlaySFX(SoundName::CarStartEngine, 1.0f);
        audio->ForcePlayBgMusic(SoundName::MenuBg, 0.6f);
    }
    // The parameter is moved away here, so anything needed from it has to be read earlier.
    const bool shown = GUIBase::Show(std::move(parameter));
    DailyPuzzleManager* daily = DailyPuzzleManager::Instance();
    if (daily && daily->TakeWaitingReward()) ShowDailyReward();
    return shown;
}

void HomeScreen::ShowDailyReward() {
    auto* screens = GUIManager::Instance();
    if (!screens) return;
    DailyRewardPopup::Data reward;
    reward.OriginObj = coinTarget;
    reward.Amount = DailyPuzzle::kCoinReward;
    // The counter counts up as the coins land on it.
    reward.OnClaimed = [] {
        Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
    };
    screens->ShowGUI(GUIName::GUI_DailyRewardPopupHandler, {reward});
}

void HomeScreen::OnClickSetting() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
    if (auto* screens = GUIManager::Instance())
        screens->ShowGUI(GUIName::GUI_SettingPopupHandler, {SettingPopupData{}});
}

void HomeScreen::OnBtnClickPlayGame() {
    ScreenFlow::PressFeedback();
    ScreenFlow::ThroughLoading([this] { HideAndPlay(); });
}

void HomeScreen::HideAndPlay() {
    Hide();
    // Without a handler the screen's name is passed as an empty string.
    if (GameService* service = GameService::Instance())
        service->PlayGame(Handler() ? Handler()->guiName : "", false);
}

void HomeScreen::OnClickDaily() {
    ScreenFlow::PressFeedback();
    ScreenFlow::ThroughLoading([this] {
        Hide();
        if (DailyPuzzleManager* daily = DailyPuzzleManager::Instance()) daily->Play();
    });
}

void HomeScreen::RefreshDaily() {
    if (!dailySolved) return;
    DailyPuzzleManager* daily = DailyPuzzleManager::Instance();
    // With no daily puzzle manager the solved mark is switched off, not left as it was.
    dailySolved->SetActive(daily && daily->IsSolvedToday());
}

void HomeScreen::OnClickShop() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
    if (auto* screens = GUIManager::Instance()) screens->ShowGUI(GUIName::GUI_ShopPopupHandler);
}
