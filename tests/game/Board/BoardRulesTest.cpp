// Board rules on built fixture maps: the helicopter's pick protocol, moves and input blocking,
// completion, the pass and stuck tests, the hint booster, hands, speech box and effects.
#include <gtest/gtest.h>

#include <functional>

#include "BoardTesting.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Car/CarRenderer.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/UISubLevel.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"
#include "game/UserData/UserDataService.h"

using BoardTesting::BoardTest;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// The helpers here read state and leave it alone, except StepUntil, which advances the scene.
// Several of them treat a missing part as "off", so a false result covers both a disabled part and
// an absent one.
class RulesTest : public BoardTest {
protected:
    // Steps until done() holds; false when it never does within the frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default of 600 frames is 10 seconds of scene time at 1/60 s a frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        // One more test after the loop, because the last Step may be the one that makes the
        // condition true.
        return done();
    }
    bool Moving(const CarBehaviour* car) const { return car->Movement && car->Movement->isMove; }
    bool Collider(const CarBehaviour* car) const {
        return car->clickable && car->clickable->_collider && car->clickable->_collider->Enabled();
    }
    bool Glimmers(const CarBehaviour* car) const {
        // A renderer of another type, or none, makes the cast give null, and the vehicle then
        // counts as not glimmering instead of crashing the test.
        auto* renderer = dynamic_cast<CarRenderer*>(car->Renderer);
        return renderer && renderer->glimmerEffect && renderer->glimmerEffect->ActiveSelf();
    }
    bool Outlined(const CarBehaviour* car) const {
        // The outline is looked for on the Model object itself. Unlike Glimmers, this needs a
        // vehicle whose Renderer and Model are set.
        auto* outline = car->Renderer->Model->GetComponent<Engine::Outline>();
        return outline && outline->Enabled();
    }
    static Vector3 Root(const ObjectCarBehaviour* actor) {
        // This is the position of the drawn root, not of the actor's own transform. Hands and the
        // speech box are expected at offsets from this point.
        return actor->Renderer->Root->transform().Position();
    }
    // Needs the ClickableGameObject instance, which the fixture's constructor creates only when
    // level play is on, as it is by default.
    bool Blocked() const { return ClickableGameObject::Instance()->IsBlockInput; }
};

// hint_board.json: A (row 0) and C (row 2) can leave; B stands behind C.
constexpr const char* kA = "Car(1, 3, 0)";
// Like its neighbours, this string is compared whole, with object names in Actor() and with event
// actors from Heard(). One changed space or digit makes Actor() return null.
constexpr const char* kB = "Car(-4, 1, 0)";
constexpr const char* kC = "Car(0, 1, 0)";

}  // namespace

TEST_F(RulesTest, HelicopterWaitsForACarIgnoringTrucks) {
    Build("helicopter_pick.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    ASSERT_EQ(board->Listhelicopters.size(), 1u);
    HelicopterBehaviour* helicopter = board->Listhelicopters[0];
    auto* car = Actor<CarBehaviour>("Car(-2, 3, 0)");
    auto* bulldozer = Actor<CarBehaviour>("Bulldozer(-2, 1, 0)");
    ASSERT_TRUE(car && bulldozer);

    // The first tap only opens the wait. The helicopter gets its Target from the next accepted
    // vehicle tap.
    helicopter->OnClicked();
    EXPECT_TRUE(board->OnWaitForClickBehaviourInput);
    bulldozer->OnClicked();  // ignored: the helicopter keeps waiting
    Step();
    EXPECT_FALSE(Moving(bulldozer));
    EXPECT_TRUE(board->OnWaitForClickBehaviourInput);
    car->OnClicked();  // given to the helicopter: it does not drive and spends nothing
    Step();
    EXPECT_FALSE(board->OnWaitForClickBehaviourInput);
    EXPECT_EQ(helicopter->Target, car);
    EXPECT_FALSE(Moving(car));
    // 10 is the budget the fixture sets before the board is built, so an equal value shows that
    // neither the refused tap nor the pick was charged as a move.
    EXPECT_EQ(play->CurrentMoves, 10);
    // The fixture records events from its construction on, so this covers both taps. A run sound
    // would mean that a vehicle had started to drive.
    for (const GameEvent& e : heard) {
        EXPECT_NE(e.name, "sfx_car_run");
        EXPECT_NE(e.name, "sfx_bulldozer_run");
    }
}

TEST_F(RulesTest, ASecondHelicopterTapCancelsTheWait) {
    Build("helicopter_pick.json");
    HelicopterBehaviour* helicopter = board->Listhelicopters.at(0);
    helicopter->OnClicked();
    helicopter->OnClicked();
    EXPECT_FALSE(board->OnWaitForClickBehaviourInput);
    auto* car = Actor<CarBehaviour>("Car(-2, 3, 0)");
    car->OnClicked();  // no helicopter waits: the car drives
    // Both conditions must hold after the same frame, within 10 frames: the car is under way and
    // one move has been spent, 10 - 1 = 9.
    EXPECT_TRUE(StepUntil([&] { return Moving(car) && play->CurrentMoves == 9; }, 10));
    EXPECT_EQ(helicopter->Target, nullptr);
}

TEST_F(RulesTest, EveryVehicleLeavingWinsTheMapAndLeavesItStuck) {
    Build("hint_board.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    CarBehaviour* a = Actor<CarBehaviour>(kA);
    CarBehaviour* b = Actor<CarBehaviour>(kB);
    CarBehaviour* c = Actor<CarBehaviour>(kC);
    // These checks only ask the board and move nothing. B's way out is closed by C, yet the board
    // is not stuck, because one passable vehicle is enough.
    EXPECT_TRUE(board->IsCarCanPass(a));
    EXPECT_FALSE(board->IsCarCanPass(b));
    EXPECT_TRUE(board->IsCarCanPass(c));
    EXPECT_FALSE(board->IsCarStuck());
    // The order matters: B can leave only after C has gone. Each vehicle must be finished before
    // the next tap, or B would set off while C still stands in its way.
    for (CarBehaviour* car : {a, c, b}) {
        car->OnClicked();
        ASSERT_TRUE(StepUntil([&] { return board->IsFinished(car); })) << car->gameObject().Name();
    }
    EXPECT_EQ(Heard("VehicleLeft"), (std::vector<std::string>{kA, kC, kB}));
    // Three vehicles left at one move each: 10 - 3 = 7.
    EXPECT_EQ(play->CurrentMoves, 7);
    EXPECT_TRUE(board->IsCompletedMap());
    // A board with no vehicles left also counts as stuck, so IsCarStuck() alone does not mean a
    // lost map. Code that reacts to it has to look at completion as well.
    EXPECT_TRUE(board->IsCarStuck());
    EXPECT_EQ(Heard("MapWon").size(), 1u);
    EXPECT_EQ(play->Status, GameStatus::End);
}

TEST_F(RulesTest, ABlockedVehicleHoldsTouchesUntilItsMoveEnds) {
    Build("hint_board.json");
    CarBehaviour* b = Actor<CarBehaviour>(kB);
    b->OnClicked();
    // The block is not expected in the same call as the tap, so the test allows up to 10 frames
    // for it to appear.
    EXPECT_TRUE(StepUntil([&] { return Blocked(); }, 10));
    EXPECT_EQ(play->CurrentMoves, 9);
    ASSERT_TRUE(StepUntil([&] { return !Blocked(); }));
    EXPECT_FALSE(board->IsFinished(b));
    // The bump event names the vehicle that was hit, C, and not B, which drove into it. A list of
    // one also shows that the bump was reported once.
    EXPECT_EQ(Heard("Bump"), std::vector<std::string>{kC});
    // Unlimited moves: nothing is spent and touches stay on.
    ASSERT_TRUE(StepUntil([&] { return !Moving(b); }));
    play->CurrentMoves = -1;
    b->OnClicked();
    // Input is checked after each of the 30 frames, half a second in all. A single check at the
    // end would miss a block that was set and released in between.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(play->CurrentMoves, -1);
}

TEST_F(RulesTest, RescueMapsDoNotEndThroughTheLastLeaver) {
    Build("hint_board.json");
    // Each round sets just one of the two flags, so each must hold back the win by itself.
    // OnEndMove is called directly, without driving, and the second round reports the same
    // vehicles again: six calls, but still three entries in ListCarsFinish.
    for (bool winByRescue : {true, false}) {
        board->IsWinByRescueCar = winByRescue;
        board->IsLoseByFire = !winByRescue;
        for (CarBehaviour* car : board->ListCars)
            board->OnEndMove(car, true);
        // The map counts as completed although no win is announced. Completion only says that the
        // vehicles are gone, while the flags decide whether that ends the map.
        EXPECT_TRUE(board->IsCompletedMap());
        EXPECT_TRUE(Heard("MapWon").empty());
    }
    EXPECT_EQ(board->ListCarsFinish.size(), 3u);  // each vehicle once
}

TEST_F(RulesTest, HintHighlightsTheFirstPassableCarAndDimsTheBlockedOnes) {
    Build("hint_board.json");
    CarBehaviour* a = Actor<CarBehaviour>(kA);
    CarBehaviour* b = Actor<CarBehaviour>(kB);
    CarBehaviour* c = Actor<CarBehaviour>(kC);
    board->OnCheckPathTileCar();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, std::string(kA) + " can pass"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, std::string(kC) + " can pass"));
    EXPECT_TRUE(Glimmers(a) && Outlined(a));
    // C can pass too and is logged as such, but only the first passable car is highlighted, so
    // that the hint points at a single car.
    EXPECT_FALSE(Glimmers(c) || Outlined(c));
    // Passable cars stay tappable, highlighted or not. Only the blocked one loses its collider.
    EXPECT_TRUE(Collider(a) && Collider(c));
    EXPECT_FALSE(Collider(b));
    // The list of passable cars is empty again after the check, so its results cannot be read from
    // there afterwards.
    EXPECT_TRUE(board->ListCarsCanRun.empty());
    // Tapping the highlighted car puts every collider back.
    GameplayUIManager::Create(scene).isUseHint = true;
    // The tap has to come while isUseHint is set. It marks the car as clicked by hint, turns B's
    // collider back on and clears the flag, so one hint serves one tap.
    a->OnClicked();
    Step(2);
    EXPECT_TRUE(a->isClickByHint);
    EXPECT_TRUE(Collider(b));
    EXPECT_FALSE(GameplayUIManager::Create(scene).isUseHint);
}

TEST_F(RulesTest, OutlinesAndGlimmersReachCarsOnly) {
    Build("helicopter_pick.json");
    auto* car = Actor<CarBehaviour>("Car(-2, 3, 0)");
    auto* bulldozer = Actor<CarBehaviour>("Bulldozer(-2, 1, 0)");
    board->OnOffOutlineAllCar(true);
    EXPECT_TRUE(Outlined(car) && Glimmers(car));
    EXPECT_FALSE(Outlined(bulldozer) || Glimmers(bulldozer));
    // Switching the outlines on brought the glimmer with it, but the glimmer can be switched off
    // alone, and the outline must survive that.
    board->OnOffGlimmerAllCar(false);
    EXPECT_FALSE(Glimmers(car));
    EXPECT_TRUE(Outlined(car));
}

TEST_F(RulesTest, SpeechBoxAndHandsStandInFrontOfTheirActors) {
    Build("hint_board.json");
    CarBehaviour* a = Actor<CarBehaviour>(kA);
    board->HintHelper();
    ASSERT_TRUE(board->textBoxHint->ActiveSelf());
    // The main camera stands at z = -10 and the board near z = 0, so a smaller z is nearer to the
    // viewer. The box sits 1.2 in front of the car, slightly nearer than the tutorial hand at 1.
    EXPECT_EQ(board->textBoxHint->transform().Position(), Root(a) + Vector3(0, 0, -1.2f));
    board->OnCompleteHintHelper();
    EXPECT_FALSE(board->textBoxHint->ActiveSelf());

    auto& ui = GameplayUIManager::Create(scene);
    GameObject& tutorialPanel = scene.CreateGameObject("TutorialCar");
    // The panel starts hidden, so finding it active later proves that ShowTutorialCar opened it.
    tutorialPanel.SetActive(false);
    ui.RootUITutorialCar = &tutorialPanel;
    board->ShowTutorialCar();
    ASSERT_NE(board->curHandTutorial, nullptr);
    EXPECT_TRUE(board->curHandTutorial->ActiveSelf());
    EXPECT_EQ(board->curHandTutorial->transform().Position(), Root(a) + Vector3(0, 0, -1));
    EXPECT_TRUE(tutorialPanel.ActiveSelf());
    board->OnCompleteShowTutorialCar();
    EXPECT_FALSE(board->curHandTutorial->ActiveSelf());
    EXPECT_FALSE(tutorialPanel.ActiveSelf());
    EXPECT_FALSE(board->isFirstCarTutorial);
    // The panel belongs to this test's scene. Clearing the pointer keeps the UI manager from
    // holding on to it during teardown.
    ui.RootUITutorialCar = nullptr;
}

TEST_F(RulesTest, APadsHelicopterTakenBackJoinsTheBoardsHelicoptersForTheStuckHint) {
    Build("helicopter_pick.json");
    HelicopterBehaviour* first = board->Listhelicopters.at(0);
    CarBehaviour* car = nullptr;
    // The loop has no break, so with several cars the last one in the list is taken. If there were
    // none, the assertion below would stop the test before the null pointer is used.
    for (CarBehaviour* vehicle : board->ListCars) {
        if (vehicle->Type() == ObjectCarBehaviour::ObjectType::Car) car = vehicle;
    }
    ASSERT_NE(car, nullptr);
    first->OnClicked();
    car->OnClicked();
    ASSERT_TRUE(StepUntil([&] { return board->IsFinished(car); }));
    auto pads = board->TileRoad->gameObject().GetComponentsInChildren<HeliSpaceController>(true);
    ASSERT_EQ(pads.size(), 1u);
    HelicopterBehaviour* spare = pads[0]->helicopterBehavior;
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(board->Listhelicopters.size(), 1u) << "hidden while the pad offers it";

    pads[0]->OnResetHelicopter();
    pads[0]->OnResetHelicopter();  // accepted twice: still listed once
    ASSERT_EQ(board->Listhelicopters.size(), 2u);
    // The spare is added behind the existing helicopter, so index 0 still means the first one.
    EXPECT_EQ(board->Listhelicopters[1], spare);
    for (CarBehaviour* vehicle : board->ListCars)
        board->OnEndMove(vehicle, true);  // stuck
    board->CheckRecommentHelicopter();
    // One hand for two listed helicopters: the first has already taken a car, so only the spare is
    // pointed at.
    ASSERT_EQ(board->ListHandTutorial.size(), 1u);
    EXPECT_EQ(board->ListHandTutorial[0]->transform().Position(), Root(spare) + Vector3(0, 0, -1));
}

TEST_F(RulesTest, StuckBoardsPointAtFreeHelicoptersOrSayTheyAreStuck) {
    Build("helicopter_pick.json");
    // Ending each move by hand empties the board without driving, which is the quickest way to
    // reach the stuck state.
    for (CarBehaviour* car : board->ListCars)
        board->OnEndMove(car, true);  // every vehicle gone: stuck
    board->CheckRecommentHelicopter();
    ASSERT_EQ(board->ListHandTutorial.size(), 1u);
    GameObject* hand = board->ListHandTutorial[0];
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->transform().Position(), Root(board->Listhelicopters[0]) + Vector3(0, 0, -1));
    board->OnCompleteRecommentHelicopter();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(board->ListHandTutorial.size(), 1u);  // hidden, kept

    // A helicopter busy with a car gets no hand; a pad that offers a fresh one does.
    board->Listhelicopters[0]->Target = board->ListCars[0];
    auto pads = board->TileRoad->gameObject().GetComponentsInChildren<HeliSpaceController>(true);
    ASSERT_EQ(pads.size(), 1u);
    // The hidden hand from before is still in the list, so a size of 1 here means that no hand was
    // added.
    board->CheckRecommentHelicopter();
    EXPECT_EQ(board->ListHandTutorial.size(), 1u);  // not offering yet: nothing new
    // Enabling the pad's collider is what makes it count as offering a helicopter. The same check
    // that added nothing a moment ago now adds a hand.
    pads[0]->AllowCollider(true);
    EXPECT_TRUE(pads[0]->spaceCollider->Enabled());
    board->CheckRecommentHelicopter();
    ASSERT_EQ(board->ListHandTutorial.size(), 2u);
    // For a pad the offset starts from the pad's own transform, shifted by half a unit in x and y,
    // and not from a drawn root as with a helicopter.
    EXPECT_EQ(board->ListHandTutorial[1]->transform().Position(),
              pads[0]->transform().Position() + Vector3(0.5f, 0.5f, -1));

    // A second Build points `board` at a new map object, so the hands listed by the first board do
    // not count in the checks below. The first map is not removed from the scene.
    Build("wrong_layer_code.json");  // no vehicles and no helicopters
    GameObject& stuck = scene.CreateGameObject("MessageStuck");
    stuck.SetActive(false);
    GameplayUIManager::Create(scene).RootUIMessageStuck = &stuck;
    board->CheckRecommentHelicopter();
    EXPECT_TRUE(stuck.ActiveSelf());
    EXPECT_TRUE(board->ListHandTutorial.empty());
    GameplayUIManager::Create(scene).RootUIMessageStuck = nullptr;
}

TEST_F(RulesTest, EffectsAppearInFrontOfWhereTheyHappen) {
    Build("hint_board.json");
    const Vector3 at(1, 2, 0);
    // The effect is added as the board's last child, which is why the checks look it up at
    // ChildCount() - 1. From (1, 2, 0) it lands at (1, 2, -2).
    board->PlayAnimMinusTurn(at);
    ASSERT_EQ(board->gameObject().GetChild(board->gameObject().ChildCount() - 1)->Name(),
              "Prefabs/Effects/AnimMinusTurn");
    EXPECT_EQ(
        board->gameObject().GetChild(board->gameObject().ChildCount() - 1)->transform().Position(),
        at + Vector3(0, 0, -2));

    board->SetHitEffect(0.5f, at);
    GameObject& flash = board->hitParticle->gameObject();
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_EQ(flash.transform().Position(), at + Vector3(0, 0, -0.7f));
    // The flash was asked to last 0.5 s, which is 30 frames. After 25 frames (about 0.42 s) it
    // must still show, and after 35 (about 0.58 s) it must be gone.
    Step(25);
    EXPECT_TRUE(flash.ActiveSelf());
    Step(10);
    EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(RulesTest, CoinEffectPaysTripleOnTheLastStepAndMovesTheSliderForCarsOnly) {
    Build("helicopter_pick.json");
    auto* car = Actor<CarBehaviour>("Car(-2, 3, 0)");
    auto* bulldozer = Actor<CarBehaviour>("Bulldozer(-2, 1, 0)");
    GameObject& bar = scene.CreateGameObject("SubLevel");
    auto& slider = bar.AddComponent<UISubLevel>();
    GameplayUIManager::Create(scene).UISubLevel = &slider;
    slider.maxValue = 4;  // two vehicles, first map: this map fills the bar to 2
    slider.value = 0;

    board->PlayEffect({0, 0, 0}, bulldozer);
    EXPECT_EQ(slider.value, 0);  // bulldozers move no slider
    board->PlayEffect({0, 0, 0}, car);
    EXPECT_EQ(slider.value, 1);
    EXPECT_FALSE(UserDataService::Instance()->IsX3Reward());
    // The bar goes from 1 to 2, which is this map's share of the maximum of 4. Reaching that share
    // switches the triple reward on, so the flag was still false one step earlier.
    board->PlayEffect({1, 1, 0}, car);  // the step that fills this map's part
    EXPECT_TRUE(UserDataService::Instance()->IsX3Reward());
    // New coins go to the end of the list, so the last child is the one just paid. Its z of -1.5
    // puts it in front of the board.
    GameObject* coin = board->moneyCloneList->GetChild(board->moneyCloneList->ChildCount() - 1);
    EXPECT_EQ(coin->transform().Position(), Vector3(1, 1, -1.5f));
    EXPECT_EQ(coin->GetComponentInChildren<Engine::AnimationPlayer>()->CurrentState(),
              "Moneyx3_anim");
    GameplayUIManager::Create(scene).UISubLevel = nullptr;

    // Without the widget only the coin appears.
    int coins = board->moneyCloneList->ChildCount();
    board->PlayEffect({0, 0, 0}, car);
    // With no slider set, PlayEffect must skip the bar and still add exactly one coin.
    EXPECT_EQ(board->moneyCloneList->ChildCount(), coins + 1);
}

TEST_F(RulesTest, TheRescueTutorialToursTruckAndHouseThenOpensItsPanel) {
    Build("rescue_board.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    CarBehaviour* truck = board->FireTruckBehaviour();
    DecorateBehaviour* house = board->BurningHouseBehavior();
    ASSERT_TRUE(truck && house);
    auto& ui = GameplayUIManager::Create(scene);
    GameObject& lock = scene.CreateGameObject("LockAll");
    GameObject& panel = scene.CreateGameObject("TutorialRescueCar");
    lock.SetActive(false);
    panel.SetActive(false);
    ui.RootUILockAll = &lock;
    ui.RootUITutorialRescueCar = &panel;
    // The clock is set running first, so that finding it stopped at the end shows the tutorial did
    // it.
    play->isCountTime = true;

    board->StartCoroutine(board->ITutorialRescueCar());
    // The lock is checked before any Step, so the coroutine must set it in its first stretch, as
    // soon as it is started. Otherwise a tap could slip in before the tour begins.
    EXPECT_TRUE(lock.ActiveSelf());
    Step(130);  // the 2 s move is over; the 2.5 s wait is not
    Vector3 t = truck->transform().Position();
    EXPECT_EQ(camera->transform().Position(), Vector3(t.x, t.y - 2, -8));
    // 130 + 150 = 280 frames, about 4.67 s: the camera has reached the house, but the tour's 5 s
    // are not over, so the lock must still be on.
    Step(150);
    Vector3 h = house->transform().Position();
    EXPECT_EQ(camera->transform().Position(), Vector3(h.x, h.y - 4, -8));
    EXPECT_TRUE(lock.ActiveSelf());
    // 305 frames in all, about 5.08 s.
    Step(25);  // past 5 s
    EXPECT_FALSE(lock.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(play->isCountTime);
    ui.RootUILockAll = ui.RootUITutorialRescueCar = nullptr;
}

TEST_F(RulesTest, TheHouseBurningDownLosesTheMap) {
    Build("rescue_board.json");
    CarBehaviour* truck = board->FireTruckBehaviour();
    board->StartCoroutine(board->AnimLoseFire());
    // The flag and the truck's disabled collider are checked before any Step. The loss is settled
    // when the coroutine starts, so the truck cannot be tapped during the animation.
    EXPECT_TRUE(board->IsLoseByFire);
    EXPECT_FALSE(truck->clickable->_collider->Enabled());
    // A fresh player is on day 0: the first-day name comes first.
    EXPECT_EQ(Heard("Analytics"),
              (std::vector<std::string>{"lose_by_fire_level_1_0_d0", "lose_by_fire_level_1_0"}));
    auto* burning = board->BurningHouseBehavior()
                        ->gameObject()
                        .Find("Burning")
                        ->GetComponent<Engine::VisualStateSwitcher>();
    EXPECT_EQ(burning->CurrentState(), 0);
    Step(160);  // past the 2.5 s look at the house
    EXPECT_EQ(burning->CurrentState(), 2);
    EXPECT_EQ(Heard("Sound").back(), "sfx_explode");
    // The explosion comes first and the loss is announced later: nothing yet at 160 frames (about
    // 2.67 s), exactly one MapLost by 285 (4.75 s).
    EXPECT_TRUE(Heard("MapLost").empty());
    Step(125);
    EXPECT_EQ(Heard("MapLost").size(), 1u);
    // The last vehicle leaving afterwards does not win it.
    board->OnEndMove(truck, true);
    EXPECT_TRUE(Heard("MapWon").empty());
}

TEST_F(RulesTest, TheBoosterHelicopterArrivesReadyToPickACar) {
    Build("hint_board.json");
    // Counted beforehand, so the check rests on the difference and holds even if the map brings
    // helicopters of its own.
    size_t before = board->RootGameplay->GetComponentsInChildren<HelicopterBehaviour>().size();
    board->StartCoroutine(board->OnSpawnHelicopter());
    // Waits up to 60 frames, one second, and stops as soon as the board starts waiting for a pick.
    for (int i = 0; i < 60 && !board->OnWaitForClickBehaviourInput; ++i)
        Step();
    auto helicopters = board->RootGameplay->GetComponentsInChildren<HelicopterBehaviour>();
    ASSERT_EQ(helicopters.size(), before + 1);
    HelicopterBehaviour* spawned = helicopters.back();
    EXPECT_TRUE(spawned->isSpawnBySkill);
    EXPECT_EQ(spawned->transform().Position(), board->posSpawnHelicopter->transform().Position());
    EXPECT_TRUE(board->OnWaitForClickBehaviourInput);
    // A could leave by itself, but while the helicopter waits the tap hands the car over to it. No
    // tap on the helicopter is needed first.
    Actor<CarBehaviour>(kA)->OnClicked();
    Step();
    EXPECT_EQ(spawned->Target, Actor<CarBehaviour>(kA));
}

// A vehicle that has left stays where it stopped, but past the map's area it is not drawn: a
// camera move would otherwise show it parked at the edge.
TEST_F(RulesTest, AVehicleThatHasLeftIsNotDrawnOutsideTheMap) {
    Build("hint_board.json");
    ASSERT_TRUE(board->isInit) << board->buildError;
    CarBehaviour* gone = Actor<CarBehaviour>(kA);
    CarBehaviour* staying = Actor<CarBehaviour>(kB);
    ASSERT_TRUE(gone->Renderer && gone->Renderer->Root);
    camera->transform().SetPosition({0, 0, -30});  // the whole map in view, and room around it
    gone->OnClicked();
    ASSERT_TRUE(StepUntil([&] { return board->IsFinished(gone); }));
    Step(2);
    // Only the drawn root is hidden. The vehicle's own object stays active, so it can still be
    // found in the scene.
    Engine::GameObject& model = *gone->Renderer->Root;
    EXPECT_FALSE(board->IsInsideMapArea(model.transform().Position()));
    EXPECT_FALSE(model.ActiveSelf()) << "drawn past the map";
    EXPECT_TRUE(gone->gameObject().ActiveInHierarchy()) << "the vehicle itself stays";
    const Engine::Vector3 parked = gone->transform().Position();
    // Another second of frames shows that the vehicle has really stopped and does not keep driving
    // unseen.
    Step(60);
    EXPECT_EQ(gone->transform().Position(), parked);
    // B has not left and lies inside the area, so it must still be drawn. This guards against
    // hiding vehicles too eagerly.
    EXPECT_TRUE(staying->Renderer->Root->ActiveSelf());
    EXPECT_TRUE(board->IsInsideMapArea(staying->Renderer->Root->transform().Position()));
}
