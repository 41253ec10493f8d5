// The single-instance service that owns the player record: loads it at start-up and writes it
// back when it changed (checked every 5 seconds), when forced, and when the app is paused.
//
//   class UserDataService : public UserDataServiceBase<UserDataService, UserData> {
//       UNJAM_COMPONENT(UserDataService)
//   };
//   StartCoroutine(UserDataService::Instance()->Init());   // IsInited() one frame later
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "engine/Core/Time.h"
#include "framework/GameData/PlayerPrefsHelper.h"
#include "framework/GameData/UserDataBase.h"

namespace Corvane::GameData {

template <class TService, class TData>
requires std::derived_from<TData, UserDataBase> && std::default_initializable<TData>
class UserDataServiceBase : public Engine::SingletonBehaviour<TService> {
public:
    static constexpr std::string_view USER_DATA_PREF = "USER_DATA_PREF";
    static constexpr float kSaveInterval = 5.0f;

    // Null until Init has read or made the record.
    TData* UserData() { return userData ? &*userData : nullptr; }
    const TData* UserData() const { return userData ? &*userData : nullptr; }
    bool IsInited() const { return isInited; }
    bool IsNewUser() const { return isNewUser; }

    // The next periodic check or Save writes the record.
    void SetDirty() { isDirty = true; }

    // True holds back periodic writes (forced ones still happen).
    virtual bool GamePlayIsPlaying() const { return false; }

    // Going to the background writes the record unconditionally and flushes the store: the
    // system may end a backgrounded app without notice.
    void OnApplicationPause(bool paused) override {
        if (!paused) return;
        Save(true);
        PlayerPrefsHelper::Save();
    }

    void Update() override {
        timer += Engine::Time::DeltaTime();
        if (timer <= saveInterval) return;
        if (!GamePlayIsPlaying()) Save(false);
        timer = 0.0f;
    }

    // An orderly exit keeps a change not yet written.
    void OnApplicationQuit() override {
        Save(false);
        PlayerPrefsHelper::Save();
    }

    virtual void CreateNewUserData() {
        userData.emplace();
        isNewUser = true;
    }

    // Reads the stored record (a missing or unreadable one gives a new record, not yet stored);
    // IsInited turns true at the end of the frame.
    virtual Engine::Routine Init() {
        userData = Utils::StorageDataBase::LoadData<TData>(USER_DATA_PREF);
        if (!userData) CreateNewUserData();
        co_await Engine::WaitForEndOfFrame{};
        isInited = true;
    }

    // Writes the record when it changed since the last write, or always with force, and commits
    // the store: once this returns, a killed process keeps the record (a store that cannot be
    // written keeps it pending and tries again at the next save).
    virtual void Save(bool force) {
        if (!userData || (!isDirty && !force)) return;
        isDirty = false;
        std::string json = userData->ToJSonString();
        PlayerPrefsHelper::SetString(USER_DATA_PREF, json);  // what SaveData does, text reused
        PlayerPrefsHelper::Save();
        Engine::Log::Info("-----> save! " + json);
    }

protected:
    std::optional<TData> userData;
    bool isInited = false;
    bool isDirty = false;
    float timer = 0.0f;
    float saveInterval = kSaveInterval;
    bool isNewUser = false;
};

}  // namespace Corvane::GameData
