// Test fixture: an empty key-value store in a temporary folder and a scene with the record
// service, started the way the game starts it.
#pragma once

#include <gtest/gtest.h>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/UserData/UserDataService.h"
#include "support/TestGlobals.h"

class UserDataFixture : public ::testing::Test {
protected:
    // A new service; with init, loaded and inited (one frame stepped).
    UserDataService& StartService(bool init = true) {
        UserDataService& service = UserDataService::Create(scene);
        if (init) {
            service.StartCoroutine(service.Init());
            scene.Step(1.0f / 60);
        }
        return service;
    }
    static std::string Stored() { return Engine::PlayerPrefs::GetString("USER_DATA_PREF", ""); }

    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Unset};
    const Engine::Testing::TempDir& dir = globals.Data();
    Engine::Scene scene;
};
