// The interface laid over the board while a map is played: level label, move counter, coins,
// rescue timer with its alarm and water, hard-level banner, skip button, booster bar and its
// tutorial, the panels the board opens, pause and home, and the developer controls.
#pragma once

#include <functional>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "engine/Math/Vector3.h"
#include "game/GUI/InLevel/BoosterBarHost.h"
#include "game/Managers/LevelPlayView.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class InputField;
class Renderer;
class Slider;
class Text;
class Transform;
}  // namespace Engine

class SkillManager;
class TutorialBooster;
class UISubLevel;

class GameplayUIManager : public Engine::SingletonBehaviour<GameplayUIManager>,
                          public LevelPlayView,
                          public BoosterBarHost {
    UNJAM_COMPONENT(GameplayUIManager)
public:
    static constexpr float kAlarmFraction = 0.8f;  // of the rescue time
    static constexpr float kPunchScale = 1.3f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kWaterSeconds = 2.0f;
    static constexpr float kCameraBackSeconds = 2.0f;
    static constexpr float kHardBannerSeconds = 2.0f;
    static constexpr int kDevCoins = 1000;
    static constexpr const char* kSkipPlacement = "gameplay_skip";
    static constexpr const char* kSkipIdle = "SkipButtonIdle";
    static constexpr const char* kSkipIn = "SkipButtonIn";
    static constexpr const char* kSkipOut = "SkipButtonOut";

    // ---- Set in the layout; any may be absent ----
    Engine::CanvasGroup* RootUIController = nullptr;  // developer controls
    Engine::CanvasGroup* RootUI = nullptr;            // the whole interface
    Engine::GameObject* RootUITutorialRescueCar = nullptr;
    Engine::GameObject* RootUIMessageStuck = nullptr;
    Engine::GameObject* RootUITutorialCar = nullptr;
    Engine::GameObject* RootUITutorialBooster = nullptr;  // holds tutorialBooster
    Engine::GameObject* groupUIInfo = nullptr;
    Engine::GameObject* RootIsHard = nullptr;
    Engine::GameObject* RootUILockAll = nullptr;  // swallows every touch while shown
    Engine::GameObject* cheatGroup = nullptr;     // creative-build controls
    Engine::Text* TxtLevel = nullptr;
    Engine::Text* txtTurn = nullptr;  // shows TxtTurn
    Engine::InputField* txtDebugLevel = nullptr;
    Engine::Text* txtMoney = nullptr;
    ::UISubLevel* UISubLevel = nullptr;
    Engine::GameObject* btnSkip = nullptr;  // with an AnimationPlayer
    Engine::Slider* slider = nullptr;       // rescue timer
    Engine::GameObject* waterSlider = nullptr;
    Engine::Renderer* waterParticle = nullptr;
    Engine::Transform* mask = nullptr;  // x scale 0..100 follows the timer
    Engine::Transform* maskWater = nullptr;
    SkillManager* skillManager = nullptr;
    TutorialBooster* tutorialBooster = nullptr;

    // ---- State ----
    std::string TxtTurn;     // the move counter's text, also without a view
    int punchCount = 0;      // counter punches started
    bool isUseHint = false;  // a hint is shown (booster bar); the board clears it
    bool isOnWarningSound = false;
    Engine::Vector3 camPosCurrent;
    // The timer as last set, so the alarm works without a slider view too.
    float sliderValue = 0.0f;
    float sliderMax = 0.0f;

    // Every map load: SetInfo, the progress widget, the developer group, the booster bar.
    void Init();
    void SetInfo();
    void CheckDebug();
    void InitSkill();
    // Shows or hides the whole interface; every panel closes either way.
    void SetActive(bool isShowGamePlay);
    void SetSlider(bool isRescueCar);
    // The first time in a map the timer reaches 80 % the danger alarm starts.
    void UpdateSlider(float value) override;
    // The fire truck's win: the water drains the timer over 2 s.
    void UpdateSliderWater() override;
    // A negative count (unlimited moves) leaves the counter alone.
    void UpdateMoves(int currentMove, bool isPunchScale) override;
    Engine::Routine ShowIsHard() override;  // the banner for 2 s
    void ShowTutorialBooster(int index) override;
    void ShowLevel(bool isRescueCar) override;
    void SlideSkipIn() override;
    void RunSubLevelSlider(bool isFireTruck) override;
    void ShowPanel(Panel panel, bool isOn) override;
    // Level play and the booster bar read the same flag.
    bool IsHintShown() const override { return isUseHint; }
    void ClearHint() override { isUseHint = false; }
    void SetHintShown(bool shown) override { isUseHint = shown; }
    void ShowStuckMessage() override { ShowPanel(Panel::Stuck, true); }
    int PayoutMultiplier() const override;
    std::optional<std::int32_t> HelicopterPrice() const override;

    // ---- Button actions ----
    void OnClickPause();
    void OnClickHome();
    void OnClickNext();
    void OnClickSkip();
    void OnCompletedSkip(bool isSuccess, const std::string& error);
    void OnClickCloseTutorialRescueCar();
    void OnClickCloseMessageStuck();
    void SetLevelMap();  // developer jump: "level-sub" from txtDebugLevel
    void OnClickAddCoin();
    void PlayBtnPress();

    // The developer jump's text as level and map; a missing or bad level is defaultLevel, a
    // missing or bad map 0.
    struct LevelJump {
        int level = 0;
        int subLevel = 0;
    };
    static LevelJump ParseLevelJump(const std::string& text, int defaultLevel);

    void Update() override;
    // The registered interface answers for level play and the booster bar, and hides while
    // the start-up runs.
    void Awake() override;
    void OnDestroy() override;  // value tweens hold this interface and its counter
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    int startupListener_ = 0;
    void ShowLoadingThen(std::function<void()> onComplete);
    void PlaySkip(const char* state);
    void ApplyMask();
    void SetText(Engine::Text* label, const std::string& text);
};
