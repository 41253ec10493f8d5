// Test helper of the failure popups: a packaged level played with the real screens, ads that
// answer at once as scripted, real taps on vehicles and clicks on buttons, and the events and
// analytics the game sent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/UIClick.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Screens/ScreenSession.h"
#include "support/ScriptedMediationSdk.h"

class FailureFixture : public ::testing::Test {
protected:
    FailureFixture() {
        eventsId_ = GameEvents::Subscribe([this](const GameEvent& e) { events.push_back(e); });
        // Ads answer at once as scripted: a rewarded video plays to its reward or is closed
        // before it, an interstitial is closed or fails to display.
        s.Ads().Init("key", "reward", "interstitial", "banner", "user");
        max->AlwaysPlay();
        max->onRequest = [this](const Corvane::Services::AdReport& r) {
            ads.push_back((r.kind == "rewarded" ? "reward " : "interstitial ") + r.placement);
        };
        max->beforeShow = [this](Corvane::Services::MediationSdk::AdFormat format) {
            using OnShow = Engine::Testing::ScriptedMediationSdk::OnShow;
            const bool works = format == Corvane::Services::MediationSdk::AdFormat::Rewarded
                                   ? rewardSucceeds
                                   : interstitialCloses;
            max->onShow = works ? OnShow::PlayThrough
                                : (format == Corvane::Services::MediationSdk::AdFormat::Rewarded
                                       ? OnShow::CloseBeforeReward
                                       : OnShow::FailDisplay);
        };
    }
    ~FailureFixture() override { GameEvents::Unsubscribe(eventsId_); }

    // The player at the map subLevel of level, loaded and playable. No tutorial pages: they
    // would cover the popups (and turn a pedestrian accident into its tutorial).
    void Play(int level, int subLevel = 0) {
        GameConfigManager::Instance()->TutorialConfig.ListTutorialConfig.clear();
        s.Session().SetLevel(level);
        s.User().Record()->SubLevel = subLevel;
        ASSERT_TRUE(s.Session().LoadCurrentLevel());
        s.RunSeconds(0.5f);  // the loading cover closes
    }
    bool Playing() {
        PuzzleCarManager* board = s.Session().Board();
        return Gameplay().Status == GameStatus::Play && board && board->isInit;
    }
    // A real touch on the vehicle where the player sees it.
    void Tap(ObjectCarBehaviour& actor) {
        Engine::Vector3 world = actor.transform().Position();
        if (actor.Renderer && actor.Renderer->Root)
            world = actor.Renderer->Root->transform().Position();
        Engine::Vector3 screen = Gameplay().GetCamera()->WorldToScreenPoint(world);
        UIClick::TapAt(s.Session(), {screen.x, screen.y});
    }
    ObjectCarBehaviour& Actor(const std::string& name) {
        Engine::GameObject* found = nullptr;
        s.Session().Board()->RootGameplay->Walk(false, [&](const Engine::GameObject& g) {
            if (g.Name() == name && g.GetComponent<ObjectCarBehaviour>())
                found = const_cast<Engine::GameObject*>(&g);
            return found == nullptr;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found->GetComponent<ObjectCarBehaviour>();
    }
    bool Shown(int gui) { return s.Screens().IsShowed(gui); }
    bool Click(const std::string& path) { return s.Click(path); }
    GameplayManager& Gameplay() { return s.Session().Gameplay(); }

    bool Sent(const std::string& name) {
        auto* analytics = Corvane::Services::AnalyticService::Instance();
        const auto& sent = analytics->SentEvents();
        return std::any_of(sent.begin(), sent.end(), [&](const auto& e) { return e.name == name; });
    }
    int Sounds(const std::string& name) {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(),
            [&](const GameEvent& e) { return e.event == "Sound" && e.name == name; }));
    }
    // The ad cooldown has passed (or not) for the next interstitial.
    void AdsDue(bool due) { s.Ads().CooldownIntervalAds = due ? 1000.0f : 0.0f; }

    std::shared_ptr<Engine::Testing::ScriptedMediationSdk> max =
        std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
    Engine::Testing::ScreenSession s;
    std::vector<std::string> ads;  // "reward PLACEMENT" / "interstitial PLACEMENT", in order
    std::vector<GameEvent> events;
    bool rewardSucceeds = true;
    bool interstitialCloses = true;

private:
    int eventsId_ = 0;
};
