// Helicopters: the wait for a car, the carry sequence and flight with their timings, the pad's
// prepared replacement and offer, and the booster helicopter.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/AnimationPlayer.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Cars/Helicopter/HelicopterAnchorBehavior.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Helicopter/HelicopterRenderer.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Painters/TargetClickable.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/ItemInStorage.h"
#include "game/UserData/UserDataService.h"
#include "support/StubScreens.h"

using namespace ActorTesting;

namespace {

// Runs helicopters on a board with a road and one pad, and checks the lift, its timing and the
// offer of a replacement. Tapping a helicopter makes the board wait for a second tap, and the car
// tapped next is picked up, carried along its own route and counted as gone at once. The pick also
// makes the pad prepare a hidden spare, which grows into view when the offer is accepted. The
// later fixture adds a booster bar and coins, to follow that offer through the popup to its
// payment callbacks. Timed checks count from the pick, so they must run in rising order.
constexpr Vector3Int kPad{0, 3};

class HelicopterTest : public ActorBoard {
protected:
    // The base set-up comes first because the road, the pad tile and the bus subscription build on
    // it. The bus is initialised before the subscription, whose callback counts storage refreshes.
    void SetUp() override {
        ActorBoard::SetUp();
        Road({0, 0}, {9, 0});
        board->TileRoad->SetTile(kPad, &board->padTile);
        bus.Initialize();
        bus.Subscribe(Corvane::MessageBusType::RefreshItemStorage,
                      [this](const Corvane::Message&) { ++refreshes; });
    }

    // The booster flag goes in through Spawn's callback instead of being set on the helicopter
    // that Spawn returns.
    HelicopterBehaviour& Heli(bool bySkill = false) {
        return Spawn<HelicopterBehaviour>(
            "Helicopter", kPad, eRotation::Right, ePath::Forward,
            [bySkill](HelicopterBehaviour& heli) { heli.isSpawnBySkill = bySkill; });
    }
    // Looks the object up afresh on each call and gives null when the cell holds no object or the
    // object has no controller.
    HeliSpaceController* Pad() const {
        Engine::GameObject* object = board->TileRoad->GetInstantiatedObject(kPad);
        return object ? object->GetComponent<HeliSpaceController>() : nullptr;
    }
    static std::string AnimState(HelicopterBehaviour& heli) {
        return static_cast<HelicopterRenderer*>(heli.Renderer)->animModel->CurrentState();
    }
    // Frames until the time since the pick reaches seconds.
    void At(float seconds) {
        // Times are absolute and rounded to the nearest frame; only the difference from the last
        // call is run. At(2.45f) followed by At(2.55f) advances about 0.1 s, so rounding errors do
        // not add up. Frames run directly through Frames are not counted, and an earlier time than
        // the last would give a negative count.
        int target = static_cast<int>(seconds / kStep + 0.5f);
        Frames(target - framesSincePick);
        framesSincePick = target;
    }
    // Both taps land in the same frame and the count restarts there, so time zero for At is the
    // pick itself.
    void Pick(HelicopterBehaviour& heli, CarBehaviour& car) {
        heli.OnClicked();
        car.OnClicked();
        framesSincePick = 0;
    }

    Corvane::MessageBus& bus = Corvane::MessageBus::Create(scene);
    int refreshes = 0;
    int framesSincePick = 0;
};

}  // namespace

// A zero icon scale and a disabled collider together hide the offer and make it untappable. The
// null helicopterBehavior shows that a spare is prepared only at a pick, not when the helicopter
// is placed.
TEST_F(HelicopterTest, PadHoldsItsHelicopterWithTheOfferHidden) {
    HeliSpaceController* pad = Pad();
    ASSERT_NE(pad, nullptr);
    Heli();
    EXPECT_FALSE(pad->isCanReviveHeli);
    EXPECT_FALSE(pad->spaceCollider->Enabled());
    EXPECT_EQ(pad->iconAds->transform().LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(pad->helicopterBehavior, nullptr);
}

TEST_F(HelicopterTest, TappingTheActiveHelicopterAgainPutsItBackToRest) {
    auto& heli = Heli();
    heli.OnClicked();
    Frames(35);
    EXPECT_EQ(AnimState(heli), "Helicopter_Flying");
    EXPECT_NEAR(heli.transform().Position().z, HelicopterRenderer::kRaisedZ, 1e-3f);
    // The second tap has to undo the first completely: height, animation and the board's pending
    // wait. A wait left behind would hand the next tapped vehicle to a resting helicopter.
    heli.OnClicked();
    Frames(35);
    EXPECT_EQ(AnimState(heli), "Helicopter_Idle");
    EXPECT_NEAR(heli.transform().Position().z, 0.0f, 1e-4f);
    EXPECT_FALSE(board->OnWaitForClickBehaviourInput);
    EXPECT_TRUE(heli.clickable->_collider->Enabled()) << "still tappable at rest";
    EXPECT_FALSE(heli.isFinish);
}

// While the helicopter waits, the board passes the next tap to it. A bulldozer is refused without
// ending the wait, so its tap neither drives it nor uses up the helicopter's turn.
TEST_F(HelicopterTest, WaitingHelicopterIgnoresABulldozerAndTakesTheCar) {
    auto& heli = Heli();
    auto& dozer = Spawn<ObjectCarBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    auto& car = Spawn("Car", {4, 0}, eRotation::Right);
    heli.OnClicked();
    dozer.OnClicked();
    Frames(10);
    EXPECT_FALSE(dozer.Movement->isMove) << "the bulldozer must not drive";
    EXPECT_EQ(heli.Target, nullptr);
    EXPECT_TRUE(board->OnWaitForClickBehaviourInput) << "the helicopter still waits";
    car.OnClicked();
    Frames(10);
    EXPECT_EQ(heli.Target, &car);
    EXPECT_FALSE(car.Movement->isMove) << "the car is carried, not driven";
    // The fire truck's drive brings the moves down to 9; a carried car leaves them at 10, so a
    // lift costs no move.
    EXPECT_EQ(gameplay.CurrentMoves, 10);
    EXPECT_FALSE(board->OnWaitForClickBehaviourInput);
}

// From the pick, the flight begins at 1.5 s, the set-up sequence ends 1 s later at 2.5 s, and the
// 3 s flight ends at 4.5 s. Checks just before and just after these moments, such as 2.45 and
// 2.55, catch a change in either direction.
TEST_F(HelicopterTest, CarrySequenceAndFlightKeepTheirTimings) {
    auto& heli = Heli();
    auto& car = Spawn("Car", {4, 0}, eRotation::Right);
    AnchorBehaviour& carRear = *Anchors(car).front();
    // The goal is the last tile on the path of the car's first anchor. It is read before the pick,
    // while the car still stands as spawned.
    Vector3 destination = board->TileRoad->CellToWorld(carRear.ListTilePath.back().TileInGrid);
    auto& anchor = static_cast<HelicopterAnchorBehavior&>(Front(heli));
    Pick(heli, car);
    EXPECT_TRUE(heli.isFinish);
    EXPECT_TRUE(car.isFinish) << "the car counts as gone at once";
    EXPECT_EQ(Count("VehicleLeft"), 1);
    EXPECT_FALSE(heli.clickable->_collider->Enabled());
    // The pad cell is freed in the same frame as the pick, which leaves room for the spare to take
    // it.
    EXPECT_FALSE(Occupies(TileAt(kPad), heli));

    At(1.0f);  // over the car, slightly above it
    Vector3 pick = car.Renderer->Root->transform().Position();
    EXPECT_NEAR(anchor.transform().Position().x, pick.x, 1e-3f);
    // Height runs towards smaller z here, so 0.5 above the car is pick.z - 0.5.
    EXPECT_NEAR(anchor.transform().Position().z, pick.z - 0.5f, 1e-3f);
    EXPECT_EQ(Count("HelicopterLift"), 0) << "it hovers 1.5 s before taking the car";

    At(1.6f);  // the flight has begun with the car on board
    EXPECT_EQ(Count("HelicopterLift", car.gameObject().Name()), 1);
    EXPECT_EQ(Count("Sound", "sfx_helicopter"), 1);
    // Once lifted, the car is a child of the carry root and moves with the helicopter instead of
    // driving.
    EXPECT_EQ(car.transform().Parent(), &heli.RootCarryTarget->transform());
    EXPECT_TRUE(heli.animSetupMove.IsRunning());

    At(2.45f);
    EXPECT_TRUE(heli.animSetupMove.IsRunning()) << "the sequence ends 1 s into the flight";
    At(2.55f);
    EXPECT_TRUE(heli.animSetupMove.IsFinished());

    At(4.45f);
    EXPECT_EQ(refreshes, 0) << "the refresh waits for the 3 s flight to complete";
    At(4.6f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_NEAR((anchor.transform().Position() - destination).Magnitude(), 0.0f, 1e-3f);
    // Well past the landing, the refresh and the lift must each still have happened exactly once.
    At(6.0f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Count("HelicopterLift"), 1);
}

TEST_F(HelicopterTest, PadOffersAHiddenReplacementThatGrowsBackWhenAccepted) {
    auto& heli = Heli();
    auto& car = Spawn("Car", {4, 0}, eRotation::Right);
    HeliSpaceController* pad = Pad();
    ASSERT_NE(pad, nullptr);
    Pick(heli, car);
    ASSERT_NE(pad->helicopterBehavior, nullptr);
    // The spare must be a separate object with no target of its own, since the original is still
    // busy carrying. Its zero scale keeps it out of sight until the offer is accepted.
    HelicopterBehaviour& spare = *pad->helicopterBehavior;
    EXPECT_NE(&spare, &heli);
    EXPECT_EQ(spare.Target, nullptr);
    EXPECT_EQ(spare.transform().LocalScale(), Vector3(0, 0, 0));
    EXPECT_TRUE(pad->isCanReviveHeli);
    EXPECT_TRUE(pad->spaceCollider->Enabled());

    At(0.35f);
    float half = pad->iconAds->transform().LocalScale().x;
    EXPECT_GT(half, 0.0f);
    At(0.75f);
    EXPECT_NEAR(pad->iconAds->transform().LocalScale().x, 1.3f, 1e-3f) << "grows over 0.7 s";
    // Although invisible, the spare is already initialised and holds the pad's cell, so accepting
    // the offer only has to show it.
    EXPECT_TRUE(spare.IsInit);
    EXPECT_FALSE(spare.isFinish);
    EXPECT_TRUE(Occupies(TileAt(kPad), spare));

    // Accepted at 0.75 s, so the 0.8 s growth ends at 1.55 s. Its midpoint is 1.15 s, where a
    // symmetric ease passes 0.5, and the check at 1.6 s falls just after the end.
    pad->OnResetHelicopter();
    EXPECT_FALSE(pad->isCanReviveHeli);
    EXPECT_FALSE(pad->spaceCollider->Enabled());
    At(1.15f);  // half way through the 0.8 s in-out ease
    EXPECT_NEAR(spare.transform().LocalScale().x, 0.5f, 0.1f) << "the spare grows over 0.8 s";
    At(1.6f);
    EXPECT_NEAR(spare.transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pad->iconAds->transform().LocalScale().x, 0.0f, 1e-3f);
    EXPECT_TRUE(spare.clickable->_collider->Enabled());
    // The original's sequence lasts until 2.5 s, so at 1.6 s it must still be running; reviving
    // the spare must not stop it.
    EXPECT_TRUE(heli.animSetupMove.IsRunning()) << "the original's carry goes on undisturbed";
}

// The pad tile is replaced before the helicopter is spawned, so it never stands on a pad. It flies
// its animation at z = 0 and still takes the car.
TEST_F(HelicopterTest, BoosterHelicopterStaysLowAndLeavesNoOffer) {
    // Off any pad, as at the booster's spawn point.
    board->TileRoad->SetTile(kPad, &board->roadTile);
    auto& heli = Heli(/*bySkill=*/true);
    auto& car = Spawn("Car", {4, 0}, eRotation::Right);
    heli.OnClicked();
    Frames(35);
    EXPECT_EQ(AnimState(heli), "Helicopter_Flying");
    EXPECT_NEAR(heli.transform().Position().z, 0.0f, 1e-4f) << "a booster helicopter does not rise";
    car.OnClicked();
    Frames(1);
    EXPECT_TRUE(heli.isFinish);
    // Counted under the gameplay root, where a prepared spare would raise the number to 2.
    int helicopters = static_cast<int>(
        board->RootGameplay->GetComponentsInChildren<HelicopterBehaviour>(true).size());
    EXPECT_EQ(helicopters, 1) << "no replacement is prepared";
}

namespace {

// The pad's offer against a booster bar whose helicopter costs kPrice.
class HelicopterOfferTest : public HelicopterTest {
protected:
    static constexpr std::int32_t kPrice = 50;
    // Builds the smallest booster bar the offer needs: one item under the UI manager, carrying the
    // helicopter's id and price. The price the popup receives is checked against this item's
    // value.
    void SetUp() override {
        HelicopterTest::SetUp();
        Engine::Testing::InstallStubScreens();
        auto& ui = scene.CreateGameObject("GameplayUI").AddComponent<GameplayUIManager>();
        auto& item = scene.CreateGameObject("BtnHelicopter").AddComponent<ItemInStorage>();
        item.transform().SetParent(&ui.transform());
        item.id = static_cast<int>(ItemID::BoosterHelicopter);
        item.moneyUseForItem = kPrice;
    }
    // Offers from target and returns what the popup was shown with.
    PopupBoosterData Offer(TargetClickable& target) {
        // Closed first: an open popup keeps what it was shown with.
        Corvane::GUI::GUIManagerBase::Instance()->HideGUI(
            Corvane::GUI::GUIName::GUI_PopupBoosterHandler);
        Frames(1);
        target.OfferHelicopter();
        const Corvane::GUI::GUIParams& params =
            Corvane::GUI::GUIManagerBase::Instance()->LastParameters(
                Corvane::GUI::GUIName::GUI_PopupBoosterHandler);
        EXPECT_FALSE(params.empty());
        // The pointer form of any_cast gives null on a wrong type instead of throwing, so a
        // mismatch is reported by the check below and an empty record is returned.
        const auto* data = params.empty() ? nullptr : std::any_cast<PopupBoosterData>(&params[0]);
        EXPECT_NE(data, nullptr);
        return data ? *data : PopupBoosterData{};
    }
    // Writes the balance straight into the user record, so a test can set an exact amount without
    // earning or spending.
    static void SetCoins(std::int32_t coins) {
        UserDataService::Instance()->Record()->CurrentCoin = coins;
    }
};

}  // namespace

TEST_F(HelicopterOfferTest, OfferTellsThePopupThePriceAndWhetherThePlayerCanPay) {
    TargetClickable* target =
        board->TileRoad->GetInstantiatedObject(kPad)->GetComponent<TargetClickable>();
    ASSERT_NE(target, nullptr);
    // The cases sit on the boundary: 49 coins are too few for a price of 50, exactly 50 are
    // enough, and 150 are enough as well.
    const struct {
        std::int32_t coins;
        bool enough;
    } cases[] = {{kPrice - 1, false}, {kPrice, true}, {kPrice + 100, true}};
    for (const auto& c : cases) {
        SetCoins(c.coins);
        PopupBoosterData data = Offer(*target);
        EXPECT_TRUE(data.isHelicopter);
        EXPECT_FALSE(data.isHint);
        EXPECT_EQ(data.moneyCount, kPrice);
        EXPECT_EQ(data.isEnoughMoney, c.enough) << c.coins << " coins";
        // Both ways of accepting must be callable whatever the balance; lack of money shows only
        // in isEnoughMoney.
        EXPECT_TRUE(data.OnCompleteAds && data.OnCompleteMoney);
    }
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const GameEvent& e) {
        return e.event == "ScreenShown" && e.screen == "GUI_PopupBoosterHandler";
    }));
}

// The pick comes first because it prepares the spare that the payment brings back. Calling
// OnCompleteMoney stands in for the popup's pay action: 80 - 50 leaves 30 coins, and the pad's
// offer closes at once.
TEST_F(HelicopterOfferTest, PayingChargesThePriceAndBringsThePadsHelicopterBack) {
    auto& heli = Heli();
    auto& car = Spawn("Car", {4, 0}, eRotation::Right);
    Pick(heli, car);
    HeliSpaceController* pad = Pad();
    ASSERT_NE(pad->helicopterBehavior, nullptr);
    SetCoins(80);
    PopupBoosterData data = Offer(*pad->GetComponent<TargetClickable>());
    data.OnCompleteMoney();
    EXPECT_EQ(UserDataService::Instance()->Record()->CurrentCoin, 80 - kPrice);
    EXPECT_FALSE(pad->isCanReviveHeli);
    // Sixty frames outlast the spare's 0.8 s growth, so it must be at full size.
    Frames(60);
    EXPECT_NEAR(pad->helicopterBehavior->transform().LocalScale().x, 1.0f, 1e-3f);
}

// Without a pad controller on the object, both callbacks must still run to the end. The payment
// takes its price, 50 - 50 = 0, while the board's real pad, where no pick was made, stays without
// an offer.
TEST_F(HelicopterOfferTest, AnObjectThatIsNoPadStillOffersButRestoresNothing) {
    auto& target = scene.CreateGameObject("NotAPad").AddComponent<TargetClickable>();
    SetCoins(kPrice);
    PopupBoosterData data = Offer(target);
    EXPECT_TRUE(data.isHelicopter);
    data.OnCompleteAds();
    data.OnCompleteMoney();
    EXPECT_EQ(UserDataService::Instance()->Record()->CurrentCoin, 0);
    EXPECT_FALSE(Pad()->isCanReviveHeli);
}
