// The booster popup through the booster bar and the helicopter pad to the board, the shop's
// packs, the tutorial pages and their hold on the clock, and the hint, ticket and daily
// reward popups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Screens/ScreenSession.h"
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform_gl/Pixels.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/InLevel/SkillManager.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/DailyRewardPopup.h"
#include "game/GUI/Popups/Small/HintPopup.h"
#include "game/GUI/Popups/Small/MoreMagicTicketPopup.h"
#include "game/GUI/Popups/Small/PopupBooster.h"
#include "game/GUI/Popups/Small/ShopPopup.h"
#include "game/GUI/Popups/Small/TutorialPopup.h"
#include "game/GUI/Popups/Small/UIShopItem.h"
#include "game/Painters/TargetClickable.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/ItemInStorage.h"
#include "support/LogCapture.h"
#include "support/ScriptedMediationSdk.h"

using Corvane::GUI::GUIName;
using Corvane::Services::AnalyticService;
using Engine::Testing::ScreenSession;

namespace {

// Also used as the wait after closing, so it has to cover the pop-out of these popups as well as
// their entrance.
constexpr float kPopIn = 0.4f;
constexpr const char* kBooster = "GUIRoot/PopupBooster/Panel/";

class SmallPopupsTest : public ::testing::Test {
protected:
    // The time scale and the reachability are global to the process and would leak into the next
    // test. Some tests end with a tutorial page still open, which leaves the scale at 0. The body
    // runs before the members are destroyed, so the session is torn down with both values already
    // restored.
    ~SmallPopupsTest() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Rewarded videos answer at once; error empty means success. "NotReachable" takes the
    // network away; any other error is an ad closed before its reward.
    void ScriptRewardedVideo(std::string error) {
        using OnShow = Engine::Testing::ScriptedMediationSdk::OnShow;
        using Format = Corvane::Services::MediationSdk::AdFormat;
        s.Ads().Init("key", "reward", "interstitial", "banner", "user");  // once only
        max->AlwaysPlay();
        // The three inputs used below work out as follows. An empty error plays the video through.
        // "TimeOut" has a video ready that closes before its reward. "NotReachable" also selects
        // the early close, but marks the rewarded format as not ready and takes the network away.
        max->onShow = error.empty() ? OnShow::PlayThrough : OnShow::CloseBeforeReward;
        const bool offline = error == "NotReachable";
        max->ready[Format::Rewarded] = !offline;
        Engine::Application::SetInternetReachability(
            offline ? Engine::NetworkReachability::NotReachable
                    : Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Records the placement when an ad is requested, not when it plays, so the list is filled
        // even in the offline case. Tests that script several videos clear it between rounds.
        max->onRequest = [this](const Corvane::Services::AdReport& r) {
            placements.push_back(r.placement);
        };
    }
    // Searches the whole log for an exact name. The log is not cleared between the rounds of a
    // loop, so a check that an event is absent must come before the round that sends it.
    bool Logged(const std::string& name) const {
        for (const auto& e : AnalyticService::Instance()->SentEvents())
            if (e.name == name) return true;
        return false;
    }
    bool Showed(int id) { return s.Screens().IsShowed(id); }
    // Dereferences the manager's result without a check, so ask only for a popup that has been
    // shown before. It may be hidden again by then, as at the end of the page test.
    template <class T>
    T& View(int id) {
        return *s.Screens().GetGUI<T>(id);
    }

    // The order of these members matters. The SDK is created first, then placed in its slot, and
    // only then is the session built; destruction runs the other way, so the session goes while
    // the scripted SDK is still in place.
    std::shared_ptr<Engine::Testing::ScriptedMediationSdk> max =
        std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
    ScreenSession s;
    std::vector<std::string> placements;
};

// Level 2 has no tutorial page over it; the hint booster is unlocked with none held.
class BoosterFlowTest : public SmallPopupsTest {
protected:
    // The level and the unlocks are set before the load, and the UI is fetched after it. The two
    // counts must be 0 because the tests expect a press on the booster to open the offer and not
    // to spend a held one.
    void SetUp() override {
        s.Session().SetLevel(2);
        s.User().SetUnlockBoosterHint(true);
        s.User().SetUnlockBoosterHelicopter(true);
        ASSERT_TRUE(s.Session().LoadCurrentLevel());
        s.RunSeconds(0.5f);
        ui = GameplayUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHint), 0);
        ASSERT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHelicopter), 0);
        // Read from the button, so the tests follow the configured price. It has to be above 0,
        // since one test pays with price - 1 coins and needs that to be a valid balance that is
        // too small.
        price = ui->skillManager->btnHint->moneyUseForItem;
        ASSERT_GT(price, 0);
    }
    // Presses the hint button with `coins` and waits for the popup.
    PopupBooster& OfferHint(int coins) {
        s.User().Record()->CurrentCoin = coins;
        ui->skillManager->OnClickUseHint();
        s.RunSeconds(kPopIn);
        EXPECT_TRUE(Showed(GUIName::GUI_PopupBoosterHandler));
        return View<PopupBooster>(GUIName::GUI_PopupBoosterHandler);
    }
    // Waits after the click so that a popup closed by the button has finished hiding before the
    // caller checks it. A failed ASSERT ends only this helper, and the message names the button.
    void Press(const char* button) {
        ASSERT_TRUE(s.Click(std::string(kBooster) + button)) << button;
        s.RunSeconds(kPopIn);
    }

    GameplayUIManager* ui = nullptr;
    int price = 0;
};

}  // namespace

TEST_F(BoosterFlowTest, TooFewCoinsGreysTheCoinButtonAndPayingChargesNothing) {
    // One coin short is the tightest case: an off-by-one in the comparison would show the button
    // as payable.
    PopupBooster& popup = OfferHint(price - 1);
    // The data is checked for presence before it is dereferenced in the next line.
    ASSERT_TRUE(popup.data);
    EXPECT_FALSE(popup.data->isEnoughMoney);
    EXPECT_EQ(popup.stateBooster->CurrentState(), PopupBooster::kStateHint);
    EXPECT_EQ(popup.stateMoney->CurrentState(), PopupBooster::kStateTooPoor);
    EXPECT_EQ(popup.txtMoney->text, std::to_string(price));

    // The greyed button still takes the click, since Press asserts that it was hit. What has to
    // hold is that nothing is charged, applied or logged and that the offer stays open.
    Press("BtnMoney");
    EXPECT_EQ(s.Coins(), price - 1);
    EXPECT_TRUE(Showed(GUIName::GUI_PopupBoosterHandler));
    EXPECT_FALSE(ui->isUseHint);
    EXPECT_FALSE(Logged("use_hint_level_2_0_by_money"));
}

TEST_F(BoosterFlowTest, EnoughCoinsChargeThePriceAndLightTheHint) {
    // Twenty coins over the price, so the remaining balance shows that exactly the price was
    // taken.
    PopupBooster& popup = OfferHint(price + 20);
    EXPECT_EQ(popup.stateMoney->CurrentState(), PopupBooster::kStateCanPay);
    Press("BtnMoney");
    EXPECT_EQ(s.Coins(), 20);
    EXPECT_FALSE(Showed(GUIName::GUI_PopupBoosterHandler));
    EXPECT_TRUE(ui->isUseHint);
    EXPECT_TRUE(Logged("use_hint_level_2_0_by_money"));
    EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHint), 0) << "bought and used at once";
}

TEST_F(BoosterFlowTest, AWatchedVideoAppliesTheHintFreeAndAFailedOneChangesNothing) {
    const struct {
        const char* error;
        bool applied;
    } cases[] = {{"TimeOut", false}, {"NotReachable", false}, {"", true}};  // success last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The flag and the list are reset by hand because the level and the fixture live on
        // through all three rounds.
        ui->isUseHint = false;
        placements.clear();
        ScriptRewardedVideo(c.error);
        // The player could afford the price here, so an unchanged balance shows that the video
        // path does not charge.
        OfferHint(price + 5);
        Press("BtnAds");
        EXPECT_EQ(placements, std::vector<std::string>{"booster_ads"});
        EXPECT_EQ(s.Coins(), price + 5);
        EXPECT_EQ(ui->isUseHint, c.applied);
        // A failed video leaves the offer open and a successful one closes it, hence the negation.
        EXPECT_EQ(Showed(GUIName::GUI_PopupBoosterHandler), !c.applied);
        EXPECT_EQ(Logged("use_hint_level_2_0_by_ads"), c.applied);
        // Closed by hand after a failure, so that the next round opens a new offer.
        if (!c.applied) Press("BtnClose");
    }
}

// The player can pay and a video would succeed, so neither path is held back by a lack of means.
// The button alone has to leave the coins, the hint and the ad requests untouched.
TEST_F(BoosterFlowTest, ClosingRunsNeitherPath) {
    ScriptRewardedVideo("");
    OfferHint(price * 2);
    Press("BtnClose");
    EXPECT_FALSE(Showed(GUIName::GUI_PopupBoosterHandler));
    EXPECT_EQ(s.Coins(), price * 2);
    EXPECT_FALSE(ui->isUseHint);
    EXPECT_TRUE(placements.empty());
}

TEST_F(BoosterFlowTest, ThePadsOfferShowsTheHelicopterAndChargesOnlyWhenAffordable) {
    // A bare object is enough, as only the component's offer is called. The price comes from a
    // static function and needs no pad either.
    auto& notAPad = s.Session().scene().CreateGameObject("Pad").AddComponent<TargetClickable>();
    const int heliPrice = TargetClickable::HelicopterPrice();
    ASSERT_GT(heliPrice, 0);
    // The two balances sit on either side of the limit. With one coin too few the balance stays
    // and the popup remains, so it is closed before the second round; with exactly the price the
    // balance drops to 0 and the popup goes by itself.
    for (int coins : {heliPrice - 1, heliPrice}) {
        SCOPED_TRACE(coins);
        s.User().Record()->CurrentCoin = coins;
        notAPad.OfferHelicopter();
        s.RunSeconds(kPopIn);
        auto& popup = View<PopupBooster>(GUIName::GUI_PopupBoosterHandler);
        EXPECT_EQ(popup.stateBooster->CurrentState(), PopupBooster::kStateHelicopter);
        Press("BtnMoney");
        const bool enough = coins >= heliPrice;
        EXPECT_EQ(s.Coins(), enough ? 0 : coins);
        EXPECT_EQ(Showed(GUIName::GUI_PopupBoosterHandler), !enough);
        if (!enough) Press("BtnClose");
    }
}

TEST_F(BoosterFlowTest, TheHelicopterButtonsVideoBringsAHelicopterOntoTheBoard) {
    ScriptRewardedVideo("");
    // With no coins the video is the only way to get the helicopter.
    s.User().Record()->CurrentCoin = 0;
    ui->skillManager->OnClickUseHelicopter();
    s.RunSeconds(kPopIn);
    Press("BtnAds");
    EXPECT_TRUE(Logged("use_helicopter_level_2_0_by_ads"));
    // The argument true includes inactive children, so items that are currently switched off in
    // the bar are checked as well.
    for (ItemInStorage* item : ui->gameObject().GetComponentsInChildren<ItemInStorage>(true))
        EXPECT_EQ(item->vsItemState->CurrentState(), 2) << "the bar is locked while it flies";
}

namespace {

// The tutorial's page per index and the stopped clock.
class TutorialPopupTest : public SmallPopupsTest {
protected:
    // Opening a page stops the game clock, yet the popup still finishes its entrance in this wait,
    // because RunSeconds keeps stepping the app at scale 0.
    TutorialPopup& ShowPage(int index) {
        EXPECT_TRUE(
            s.Screens().ShowGUI(GUIName::GUI_TutorialPopupHandler, {TutorialPopupData{index}}));
        s.RunSeconds(kPopIn);
        return View<TutorialPopup>(GUIName::GUI_TutorialPopupHandler);
    }
    // Looks the page up by its path below the popup. A missing object counts as not shown, so a
    // misspelt name fails where the page is expected. ActiveSelf reads the object's own flag and
    // says nothing about its parents.
    static bool PageShown(TutorialPopup& popup, const char* page) {
        Engine::GameObject* object = popup.gameObject().Find(std::string("Panel/Pages/") + page);
        return object && object->ActiveSelf();
    }
};

}  // namespace

TEST_F(TutorialPopupTest, EachIndexShowsItsPageAndOnlyThatOne) {
    // The order is the page index: "Container" is third and is opened with index 2, which the
    // clock test below also uses. A new page needs an entry here and a higher count in the loops
    // and the last check.
    const char* pages[] = {"TapCar",       "Bulldozer",  "Container", "Pedestrian",
                           "TrafficLight", "Helicopter", "Rescue"};
    for (int i = 0; i < 7; ++i) {
        TutorialPopup& popup = ShowPage(i);
        EXPECT_EQ(popup.state->CurrentState(), i);
        // Each page is compared with every name, 49 checks in all, so a page left active from the
        // previous round is caught. The message prints both indices, for example 23 for page 2
        // open and name 3 tested.
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(PageShown(popup, pages[j]), i == j) << i << j;
        popup.OnClickClose();
        s.RunSeconds(kPopIn);
    }
    EXPECT_EQ(View<TutorialPopup>(GUIName::GUI_TutorialPopupHandler).state->StateCount(), 7);
}

TEST_F(TutorialPopupTest, TheClockStandsStillUntilClosed) {
    auto& mover = s.Session().scene().CreateGameObject("Mover");
    // The tween lasts two seconds, longer than the short wait after closing. The object therefore
    // still has a way to go when the clock starts again, and the final comparison can see it move.
    Engine::Tweens::LocalMoveX(mover.transform(), 100.0f, 2.0f);
    TutorialPopup& popup = ShowPage(2);
    EXPECT_TRUE(PageShown(popup, "Container"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Read after the pop-in, when the clock has already stopped. The comparison after one more
    // second is exact because not even one step may be applied.
    const float x = mover.transform().LocalPosition().x;
    s.RunSeconds(1.0f);
    EXPECT_EQ(mover.transform().LocalPosition().x, x) << "animations stand still";
    ASSERT_TRUE(s.Click("GUIRoot/TutorialPopup/Panel/BtnClose"));
    // Checked before the pop-out runs, so the click has to restore the scale at once.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    s.RunSeconds(kPopIn);
    EXPECT_FALSE(Showed(GUIName::GUI_TutorialPopupHandler));
    EXPECT_GT(mover.transform().LocalPosition().x, x);
}

TEST_F(TutorialPopupTest, HiddenByTheManagerItStillGivesTheClockBack) {
    ShowPage(0);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Goes past the close button, so the clock has to be restored by the hide itself. No time is
    // run before the check.
    s.Screens().HideGUI(GUIName::GUI_TutorialPopupHandler);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialPopupTest, AnUnknownPageIsLoggedAndTheFirstIsShown) {
    // Created before the page is opened, because the message is expected while it is being shown.
    Engine::Testing::LogCapture log;
    TutorialPopup& popup = ShowPage(42);
    EXPECT_TRUE(log.Mentions("TutorialPopup: no page 42"));
    EXPECT_EQ(popup.state->CurrentState(), 0);
    popup.OnClickClose();
}

TEST_F(TutorialPopupTest, TheFirstMapOfTheGameOpensTheTapCarPage) {
    // This fixture loads no level in its set-up, so the first one is chosen and loaded here. The
    // page is opened by the level and not by ShowPage, and the one-second wait leaves room for
    // that. The test ends with the clock stopped, which the fixture's destructor undoes.
    s.Session().SetLevel(1);
    ASSERT_TRUE(s.Session().LoadCurrentLevel());
    s.RunSeconds(1.0f);
    ASSERT_TRUE(Showed(GUIName::GUI_TutorialPopupHandler));
    TutorialPopup& popup = View<TutorialPopup>(GUIName::GUI_TutorialPopupHandler);
    EXPECT_TRUE(PageShown(popup, "TapCar"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

namespace {

class ShopPopupTest : public SmallPopupsTest {
protected:
    // The balance is written before the shop is shown, so the packs open with their affordable or
    // too expensive look already matching it.
    ShopPopup& OpenShop(int coins) {
        s.User().Record()->CurrentCoin = coins;
        EXPECT_TRUE(s.Screens().ShowGUI(GUIName::GUI_ShopPopupHandler));
        s.RunSeconds(kPopIn);
        return View<ShopPopup>(GUIName::GUI_ShopPopupHandler);
    }
    // Finds a pack by its product id. An unknown id is reported as a failure, and the first pack
    // is returned only because a reference must be; the list must not be empty.
    static UIShopItem& Pack(ShopPopup& shop, const std::string& id) {
        for (UIShopItem* item : shop.listItemMoney)
            if (item->productId == id) return *item;
        ADD_FAILURE() << "no pack " << id;
        return *shop.listItemMoney.front();
    }
};

}  // namespace

TEST_F(ShopPopupTest, APackTooDearShowsSoAndSellsNothing) {
    // The balance lies between the two prices: 250 is less than the 300 of the fast pack but
    // enough for the hint pack. One opening of the shop thus shows both looks.
    ShopPopup& shop = OpenShop(250);
    UIShopItem& fast = Pack(shop, "fastpack");
    ASSERT_EQ(fast.priceMoney, 300);
    EXPECT_EQ(fast.state->CurrentState(), UIShopItem::kStateTooExpensive);
    EXPECT_EQ(Pack(shop, "hintpack").state->CurrentState(), UIShopItem::kStateAffordable);
    ASSERT_TRUE(s.Click("GUIRoot/ShopPopup/Panel/fastpack/BtnBuy"));
    EXPECT_EQ(s.Coins(), 250);
    EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHint), 0);
}

TEST_F(ShopPopupTest, BuyingTakesThePriceAddsTheBoostersAndRefreshesTheShop) {
    const struct {
        const char* id;
        const char* event;
    } cases[] = {{"fastpack", "buy_fast_pack_level_1_0"},
                 {"hintpack", "buy_hint_pack_level_1_0"},
                 {"helipack", "buy_helicopter_pack_level_1_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Opened with 0 coins, since the price is known only once the pack has been found. The
        // balance is then set to that price behind the shop's back, so Refresh is needed before
        // the button is used.
        ShopPopup& shop = OpenShop(0);
        UIShopItem& pack = Pack(shop, c.id);
        s.User().Record()->CurrentCoin = pack.priceMoney;
        shop.Refresh();
        // Read anew in each round, as the boosters bought in earlier rounds stay in storage. The
        // purchase is checked as a difference, with the amounts taken from the pack itself.
        const int hints = s.User().CountItemsInStorage(ItemID::BoosterHint);
        const int helis = s.User().CountItemsInStorage(ItemID::BoosterHelicopter);
        ASSERT_TRUE(s.Click(std::string("GUIRoot/ShopPopup/Panel/") + c.id + "/BtnBuy"));
        EXPECT_EQ(s.Coins(), 0);
        EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHint), hints + pack.hintAdd);
        EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHelicopter), helis + pack.heliAdd);
        EXPECT_TRUE(Logged(c.event));
        // The purchase is booked at once, but the look follows with a delay. Right after the click
        // the balance is 0 and the pack still appears affordable; within 0.15 seconds it must have
        // changed.
        EXPECT_EQ(pack.state->CurrentState(), UIShopItem::kStateAffordable) << "not yet";
        s.RunSeconds(0.15f);
        EXPECT_EQ(pack.state->CurrentState(), UIShopItem::kStateTooExpensive);
        shop.OnClickClose();
        s.RunSeconds(kPopIn);
    }
}

TEST_F(SmallPopupsTest, TheHintPopupCallsBackAsItClosesAndTheTicketOnceHidden) {
    int hintClosed = 0;
    int ticketClosed = 0;
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_HintPopupHandler,
                                    {HintPopup::Data{[&] { ++hintClosed; }}}));
    s.RunSeconds(kPopIn);
    ASSERT_TRUE(s.Click("GUIRoot/HintPopup/Panel/BtnOk"));
    // The hint popup runs its callback within the click, before any hide time has passed. The
    // ticket popup below is still at 0 at the same point and reaches 1 only after the wait.
    EXPECT_EQ(hintClosed, 1);
    s.RunSeconds(kPopIn);
    EXPECT_FALSE(Showed(GUIName::GUI_HintPopupHandler));

    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_MoreMagicTicketPopupHandler,
                                    {MoreMagicTicketPopup::Data{[&] { ++ticketClosed; }, 2}}));
    s.RunSeconds(kPopIn);
    ASSERT_TRUE(s.Click("GUIRoot/MoreMagicTicketPopup/Panel/BtnClose"));
    EXPECT_EQ(ticketClosed, 0) << "only once the hide has ended";
    s.RunSeconds(kPopIn);
    EXPECT_FALSE(Showed(GUIName::GUI_MoreMagicTicketPopupHandler));
    EXPECT_EQ(ticketClosed, 1);
}

TEST_F(SmallPopupsTest, TheDailyRewardPopsInTakesOneTapAndFliesHome) {
    auto& origin = s.Session().scene().CreateGameObject("Origin");
    origin.AddComponent<Engine::RectTransform>();
    // Half scale gives the flight a target that differs from the full size reached after the
    // entrance, so the check for 0.5 further down can only pass once the reward has shrunk.
    origin.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    DailyRewardPopup::Data reward;
    reward.OriginObj = &origin;
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_DailyRewardPopupHandler, {reward}));
    auto& popup = View<DailyRewardPopup>(GUIName::GUI_DailyRewardPopupHandler);
    // No time has run since the popup was shown, so this is the very start of the entrance: taps
    // are off and the prompt is hidden.
    EXPECT_FALSE(popup.canTap);
    EXPECT_FALSE(popup.TxtTap->ActiveSelf());
    EXPECT_TRUE(popup.GroupDecor->ActiveSelf());
    // Called directly, and the decoration must stay. After an accepted tap it is switched off,
    // which is how the test tells the two apart.
    popup.OnClickTapClaim();  // too early: nothing
    EXPECT_TRUE(popup.GroupDecor->ActiveSelf());
    s.RunSeconds(1.0f);
    EXPECT_TRUE(popup.canTap);
    EXPECT_TRUE(popup.TxtTap->ActiveSelf());
    EXPECT_TRUE(popup.Effect->ActiveSelf());
    EXPECT_NEAR(popup.BG->color.a, DailyRewardPopup::kBackdropAlpha, 1e-3f);
    EXPECT_NEAR(popup.Reward->transform().LocalScale().x, 1.0f, 1e-3f);

    const int coins = s.Coins();
    // The whole popup is the tap area, so the click goes to its root and not to a button under a
    // panel.
    ASSERT_TRUE(s.Click("GUIRoot/DailyRewardPopup"));
    // Turned off within the same click, so a second tap during the flight finds the popup closed
    // to input.
    EXPECT_FALSE(popup.canTap);
    EXPECT_FALSE(popup.GroupDecor->ActiveSelf());
    // The flight and the fade are finished 0.4 seconds after the tap; the popup itself is checked
    // as hidden after a full second.
    s.RunSeconds(0.4f);
    EXPECT_NEAR(popup.Reward->transform().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(popup.BG->color.a, 0.0f, 1e-3f);
    s.RunSeconds(0.6f);
    EXPECT_FALSE(Showed(GUIName::GUI_DailyRewardPopupHandler));
    EXPECT_EQ(s.Coins(), coins) << "the popup credits nothing";
}

TEST_F(SmallPopupsTest, TheBannerBackdropShowsAndHides) {
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_BGBannerAdsHandler));
    s.RunSeconds(0.1f);
    EXPECT_TRUE(Showed(GUIName::GUI_BGBannerAdsHandler));
    s.Screens().HideGUI(GUIName::GUI_BGBannerAdsHandler);
    s.RunSeconds(0.1f);
    EXPECT_FALSE(Showed(GUIName::GUI_BGBannerAdsHandler));
}

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the reference layout

// The popups as drawn offscreen, probed at points of the reference layout.
class SmallPopupsRenderTest : public SmallPopupsTest {
protected:
    // The screen size is global, so the set-up shrinks it and TearDown puts the default back.
    // gtest runs TearDown after a failed or skipped body too.
    void SetUp() override { Engine::Screen::SetSize(kWidth, kHeight); }
    void TearDown() override { Engine::Screen::SetSize(1080, 1920); }

    // False (and the test skipped) where no offscreen context can be made.
    bool Capture() {
        std::string error;
        std::optional<Engine::RgbaImage> image =
            Engine::Screenshot::Capture(s.Session().scene(), kWidth, kHeight, error);
        if (!image) {
            skip = error;
            return false;
        }
        frame = *image;
        return true;
    }
    // Takes a point measured from the centre of the reference layout and halves it for the smaller
    // image. For example (270, -180) becomes 270 + 135 = 405 across and 480 - 90 = 390 along the
    // height. The colour is compared with a tolerance.
    bool Looks(float x, float y, Engine::Color color) const {
        return Engine::Testing::Near(
            Engine::Testing::PixelAt(frame, kWidth * 0.5f + x * 0.5f, kHeight * 0.5f + y * 0.5f),
            Engine::Testing::ToRgba(color));
    }

    // A one-pixel placeholder until Capture succeeds; Looks gives a meaningful answer only after
    // that.
    Engine::RgbaImage frame{1, 1};
    std::string skip;
};

}  // namespace

TEST_F(SmallPopupsRenderTest, TheCoinButtonGreysOutWhenThePlayerCannotPay) {
    for (bool enough : {true, false}) {
        SCOPED_TRACE(enough);
        // The data is filled by hand and passed straight to the popup, so no level, balance or
        // booster bar is needed to draw both looks.
        PopupBoosterData data;
        data.isHelicopter = true;
        data.isEnoughMoney = enough;
        data.moneyCount = 150;
        ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_PopupBoosterHandler, {data}));
        s.RunSeconds(kPopIn);
        if (!Capture()) GTEST_SKIP() << skip;
        EXPECT_TRUE(Looks(270, -180, UIKit::Colors::Warning));  // the video button
        EXPECT_TRUE(Looks(270, -380, enough ? UIKit::Colors::Success : UIKit::Colors::Locked));
        EXPECT_TRUE(Looks(-120, 210, UIKit::Colors::Warning));  // the helicopter's badge
        // Hidden and given time to go before the next round shows it again with the other value.
        s.Screens().HideGUI(GUIName::GUI_PopupBoosterHandler);
        s.RunSeconds(kPopIn);
    }
}

TEST_F(SmallPopupsRenderTest, ATutorialPageDrawsItsSceneAndItsButton) {
    // Page 0 is the one with the car to tap. It is captured after the pop-in, when the panel has
    // reached its final size and the probe points fit the layout.
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_TutorialPopupHandler, {TutorialPopupData{0}}));
    s.RunSeconds(kPopIn);
    if (!Capture()) GTEST_SKIP() << skip;
    EXPECT_TRUE(Looks(-370, 300, Engine::Color::Hex(0xBFE6A8)));  // the ground
    EXPECT_TRUE(Looks(-340, 150, Engine::Color::Hex(0x5B6577)));  // the road
    EXPECT_TRUE(Looks(-230, -440, UIKit::Colors::Success));       // "Got it"
}
