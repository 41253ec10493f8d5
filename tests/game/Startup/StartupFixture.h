// Test helper of the start-up tests: a fresh writable folder and the packaged assets, the
// device online, and the whole game in a headless session that starts from its start-up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/LevelSession.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/Fixtures.h"
#include "support/TestGlobals.h"

class StartupFixture : public ::testing::Test, private Engine::Testing::TestGlobals {
protected:
    StartupFixture() {
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~StartupFixture() override {
        session.reset();
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    LevelSession& Make(LevelSession::Start start = LevelSession::Start::Startup) {
        session = std::make_unique<LevelSession>(start);
        return *session;
    }
    void Frames(int n) { session->platform().RunFrames(n); }

    std::unique_ptr<LevelSession> session;

private:
};
