// The developer screen through its real buttons: the access page and its code, the switches
// stored on the device, the two online reloads against a local sheet server, clear-cache with
// the app starting again as a new player; the creative panel of the level's interface; and the
// constant-time comparison behind the access code.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/LevelSession.h"
#include "app/UIClick.h"
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Toggle.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/Catalogue/SheetServer.h"
#include "game/GUI/DevTool/DevToolScreen.h"
#include "game/GUI/DevTool/SecretCompare.h"
#include "game/GUI/DevTool/UICheatCreative.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/StepUntil.h"
#include "support/TestGlobals.h"

using Corvane::GUI::GUIName;
using Engine::PlayerPrefs;
using Engine::Testing::LogCapture;
using Engine::Testing::SheetServer;

namespace {

// Prefix for the paths given to Click. It ends in a slash because the rest of the path is simply
// appended.
constexpr const char* kScreen = "GUIRoot/DevToolScreen/Control/";
// Must equal the access code in the settings as they are loaded, since Unlocked types it to reach
// the main page.
constexpr const char* kShippedCode = "420631";
using Engine::Testing::kBook;
using Engine::Testing::kLevelSheet;
using Engine::Testing::kTutorialSheet;

// The whole game headless with the real screens, on a data folder that outlives the session
// so the app can be started again on it.
class DevToolTest : public ::testing::Test, protected Engine::Testing::TestGlobals {
protected:
    DevToolTest() { Launch(); }
    // The session ends first, while what the test set up is still in place. The quit request and
    // the service settings are global to the process and are changed by some tests, so both are
    // put back for the next one.
    ~DevToolTest() override {
        session.reset();
        Engine::Application::ClearQuitRequest();
        Corvane::Services::ServiceSettings::Reload();
    }

    // The app ends (its store closed) and starts again on the same data folder.
    void Relaunch() {
        // The order matters. Without this reset, make_unique in Launch would build the new session
        // before the old one was destroyed. Resetting PlayerPrefs in between makes the new session
        // read what was saved, not what was still in memory.
        session.reset();
        PlayerPrefs::Reset();
        Launch();
    }

    // Runs a few frames after showing the screen so that it has settled before a test clicks on
    // it.
    DevToolScreen& Open() {
        EXPECT_TRUE(session->Screens().ShowGUI(GUIName::GUI_DevToolScreenHandler));
        Run(5);
        DevToolScreen* view =
            session->Screens().GetGUI<DevToolScreen>(GUIName::GUI_DevToolScreenHandler);
        EXPECT_TRUE(view);
        return *view;
    }
    void Close() {
        session->Screens().HideGUI(GUIName::GUI_DevToolScreenHandler);
        Run(5);
    }
    // Goes through the click path of the interface and returns whether it worked, which is why
    // callers assert on it.
    bool Click(const std::string& path) { return UIClick::Click(*session, kScreen + path); }
    // Types on the access page's keypad, key by key.
    void TypeCode(const std::string& code) {
        // The digit 4 becomes a click on PassScreen/Keypad/Key4, and an empty code clicks nothing.
        // A failed assertion leaves this helper only, not the test that called it.
        for (char c : code)
            ASSERT_TRUE(Click("PassScreen/Keypad/Key" + std::string(1, c))) << c;
    }
    // Works only while the settings hold the shipped code; a test that replaces it has to type its
    // own.
    DevToolScreen& Unlocked() {
        DevToolScreen& view = Open();
        TypeCode(kShippedCode);
        EXPECT_TRUE(Click("PassScreen/BtnOK"));
        EXPECT_EQ(view.CurrentPage(), DevToolScreen::kMainPage);
        return view;
    }
    // Gives null both for a missing object and for an object without a toggle, so callers check
    // the result before reading it.
    Engine::Toggle* ToggleAt(DevToolScreen& view, const char* path) {
        Engine::GameObject* object = view.gameObject().Find(path);
        return object ? object->GetComponent<Engine::Toggle>() : nullptr;
    }

    void Run(int frames) { session->platform().RunFrames(frames); }
    // Frames until done holds, for answers from the local server's thread; the real-time
    // limit only guards against a hang.
    bool StepUntil(const std::function<bool()>& done) {
        return Engine::Testing::StepUntil(done, [this] { Run(1); });
    }

    // Held by pointer so that a test can end the app and start it again. The destructor resets it
    // explicitly, while the log capture declared after it is still alive.
    std::unique_ptr<LevelSession> session;
    LogCapture log;

private:
    void Launch() {
        session = std::make_unique<LevelSession>();
        // The bus is a singleton that outlives a session, so it is set up anew at each launch.
        Corvane::MessageBus::Instance()->Initialize();
    }
};

}  // namespace

TEST_F(DevToolTest, OnlyTheAccessCodeOpensTheMainPage) {
    struct Case {
        const char* typed;
        bool opens;
    };
    // Wrong codes are nothing at all, one digit short, one digit too many, a wrong last digit and
    // a wrong first digit. The right code comes last.
    const Case cases[] = {{"", false},       {"42063", false},  {"4206310", false},
                          {"420632", false}, {"520631", false}, {kShippedCode, true}};
    for (const Case& c : cases) {
        // The screen is opened afresh for each case, so the page and the empty field are also
        // checked after a refused code.
        DevToolScreen& view = Open();
        EXPECT_EQ(view.CurrentPage(), DevToolScreen::kPassPage) << c.typed;
        EXPECT_EQ(view.InputField_Password->GetText(), "") << "the last code is not kept";
        TypeCode(c.typed);
        ASSERT_TRUE(Click("PassScreen/BtnOK"));
        EXPECT_EQ(view.CurrentPage(), c.opens ? DevToolScreen::kMainPage : DevToolScreen::kPassPage)
            << c.typed;
        // Entry 0 is the access page and entry 1 the main page; one of them is active, never both.
        EXPECT_EQ(view.ListGoScreen[0]->ActiveSelf(), !c.opens) << c.typed;
        EXPECT_EQ(view.ListGoScreen[1]->ActiveSelf(), c.opens) << c.typed;
        // Each page has a close button of its own, so the one to press depends on where the code
        // led.
        ASSERT_TRUE(Click(c.opens ? "MainScreen/BtnClose" : "PassScreen/BtnClose"));
        Run(5);
        EXPECT_FALSE(session->Screens().IsShowed(GUIName::GUI_DevToolScreenHandler));
    }
}

TEST_F(DevToolTest, TheCodeComesFromTheSettings) {
    // Works on a copy, which takes effect only through Set. The copy is kept and used again for
    // the empty code further down.
    Corvane::Services::ServiceSettings settings = Corvane::Services::ServiceSettings::Get();
    settings.developer.accessCode = "9081";
    Corvane::Services::ServiceSettings::Set(settings);
    DevToolScreen& view = Open();
    TypeCode(kShippedCode);
    ASSERT_TRUE(Click("PassScreen/BtnOK"));
    EXPECT_EQ(view.CurrentPage(), DevToolScreen::kPassPage);
    // Delete takes the shipped code off again, key by key.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Click("PassScreen/Keypad/KeyDel"));
    // A refused code stays in the field, so the six deletes are needed: the new code would
    // otherwise be added behind the old digits.
    EXPECT_EQ(view.InputField_Password->GetText(), "");
    TypeCode("9081");
    ASSERT_TRUE(Click("PassScreen/BtnOK"));
    EXPECT_EQ(view.CurrentPage(), DevToolScreen::kMainPage);

    // An empty setting locks the screen rather than opening it for an empty field.
    settings.developer.accessCode = "";
    Corvane::Services::ServiceSettings::Set(settings);
    // The screen stands on the main page here, so it has to be closed and shown again to get back
    // to an empty access page.
    Close();
    DevToolScreen& again = Open();
    ASSERT_TRUE(Click("PassScreen/BtnOK"));
    EXPECT_EQ(again.CurrentPage(), DevToolScreen::kPassPage);
    // SecretCompare::Equals is true for two empty texts, so the comparison alone would open the
    // screen. The log line shows that the empty setting itself was refused.
    EXPECT_TRUE(log.Mentions("access code setting is empty"));
}

TEST_F(DevToolTest, TogglesShowTheStoredSwitchesAtEveryShow) {
    const auto& switches = DevToolScreen::Switches();
    // Every switch away from its default, then every one back.
    for (bool flipped : {true, false}) {
        // Ads and the interface are on by default and the other three are off, hence the opposite
        // signs.
        GameConfig::SetEnableAds(!flipped);
        GameConfig::SetEnableUI(!flipped);
        GameConfig::SetEnableDebugUI(flipped);
        GameConfig::SetEnableCreativeUI(flipped);
        GameConfig::SetEnableCreativeGreenScreen(flipped);
        DevToolScreen& view = Open();
        for (const auto& entry : switches) {
            Engine::Toggle* toggle = ToggleAt(view, entry.path);
            ASSERT_TRUE(toggle) << entry.path;
            EXPECT_EQ(toggle->IsOn(), entry.read()) << entry.path;
            // The second round shows the screen again. A listener added at each show without
            // removing the last would make this 2.
            EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 1) << "bound once per show";
        }
        Close();
    }
}

TEST_F(DevToolTest, EachToggleStoresItsSwitchAtOnce) {
    Unlocked();
    for (const auto& entry : DevToolScreen::Switches()) {
        const bool before = entry.read();
        const std::string path = entry.path;
        // The stored path starts at the screen object, while Click already adds everything down to
        // Control, so the first part is cut off.
        ASSERT_TRUE(Click(path.substr(path.find('/') + 1))) << path;
        EXPECT_EQ(entry.read(), !before) << path;
        // Read back from the file: the write was saved, not only held in memory.
        PlayerPrefs::Reset();
        EXPECT_EQ(entry.read(), !before) << path;
    }
    EXPECT_FALSE(GameConfig::EnableAds());
    // By now every switch has been flipped once from its default, so ads are off and the debug
    // interface is on. Both must come back from the saved data.
    Relaunch();
    EXPECT_FALSE(GameConfig::EnableAds()) << "survives a restart";
    EXPECT_TRUE(GameConfig::EnableDebugUI());
}

namespace {

// Points the config manager at a local sheet server, so a reload runs its real course without the
// network. The server answers with sheets only after ServeSheets, which lets a test choose a
// failing reload by leaving that out.
class DevToolReloadTest : public DevToolTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Ready());
        GameConfigManager& catalogue = *GameConfigManager::Instance();
        catalogue.SheetHost = server.Url();
        catalogue.SpreadsheetId = kBook;
        catalogue.LevelOrderSheetId = Engine::Testing::kLevelOrderSheetId;
        catalogue.TutorialSheetId = Engine::Testing::kTutorialSheetId;
    }
    void ServeSheets() {
        // Three rows make two levels: level 1 with one map and level 2 with two.
        server.Answer(kLevelSheet,
                      "Level,MapId,TotalMoveSteps\n1,Level1_0,4\n2,Level2_0,5\n2,Level2_1,6\n");
        server.Answer(kTutorialSheet, "Level,SubLevel,TutorialType\n1,0,Tap\n");
    }
    const std::vector<LevelConfig>& Levels() const {
        return GameConfigManager::Instance()->GetLevelConfig().LevelConfigs;
    }
    // Clicks the button and follows its switcher: loading at once, then the end state.
    int Reload(const std::string& button, Engine::VisualStateSwitcher& looks) {
        // The loading state is checked with no frame in between, so the button has to change look
        // within the click itself. The result is whatever state follows loading: done, or idle
        // when nothing was brought.
        EXPECT_EQ(looks.CurrentState(), DevToolScreen::kIdle);
        EXPECT_TRUE(Click("MainScreen/" + button));
        EXPECT_EQ(looks.CurrentState(), DevToolScreen::kLoading);
        EXPECT_TRUE(
            StepUntil([&looks] { return looks.CurrentState() != DevToolScreen::kLoading; }));
        return looks.CurrentState();
    }

    SheetServer server;
};

}  // namespace

TEST_F(DevToolReloadTest, LevelReloadGoesFromLoadingToDone) {
    ServeSheets();
    DevToolScreen& view = Unlocked();
    EXPECT_EQ(Reload("BtnUpdateConfig", *view.vsUpdateConfig), DevToolScreen::kDone);
    ASSERT_EQ(Levels().size(), 2u);
    EXPECT_EQ(Levels()[1].LevelMapConfigs.size(), 2u);
    // The button's done state does not show that the tutorial sheet has arrived too, so its own
    // log line is awaited before the entries are counted.
    EXPECT_TRUE(StepUntil([this] { return log.Mentions("Finish Load Tutorial Config"); }));
    EXPECT_EQ(GameConfigManager::Instance()->GetTutorialConfig().ListTutorialConfig.size(), 1u);

    // Showing the screen again sets the buttons idle.
    Close();
    // The reference taken before closing is still used afterwards: hiding the screen keeps the
    // object, and showing it again resets its buttons.
    Open();
    EXPECT_EQ(view.vsUpdateConfig->CurrentState(), DevToolScreen::kIdle);
}

TEST_F(DevToolReloadTest, MapReloadUsesTheMapTypedOnItsKeysAndStartsThePlayerOver) {
    ServeSheets();
    UserDataService& user = session->User();
    // Starts well away from the first level, so that the return to level 1, map 0 can be seen.
    user.Level = 7;
    user.SubLevel = 2;
    DevToolScreen& view = Unlocked();
    EXPECT_EQ(view.mapInput->GetText(), "Level");
    // The field begins with "Level"; the keys make it "Level2_00" and Del takes the last zero off.
    for (const char* key : {"2", "_", "0", "0", "Del"})
        ASSERT_TRUE(Click(std::string("MainScreen/MapKeypad/Key") + key));
    EXPECT_EQ(view.mapInput->GetText(), "Level2_0");
    EXPECT_EQ(Reload("BtnUpdateConfig1Map", *view.vsUpdateConfig1Map), DevToolScreen::kDone);
    // The whole table shrinks to the one map asked for, though the sheet served holds three.
    ASSERT_EQ(Levels().size(), 1u);
    ASSERT_EQ(Levels()[0].LevelMapConfigs.size(), 1u);
    EXPECT_EQ(Levels()[0].LevelMapConfigs[0].MapId, "Level2_0");
    EXPECT_EQ(user.GetLevelByUserData(), 1);
    EXPECT_EQ(user.GetSubLevelByUserData(), 0);
    EXPECT_EQ(view.vsUpdateConfig->CurrentState(), DevToolScreen::kIdle) << "the other button";
}

TEST_F(DevToolReloadTest, AReloadThatBringsNothingDoesNotClaimDone) {
    struct Case {
        const char* button;
        bool served;
        const char* map;
    };
    // Two cases have no sheets and the third has sheets without the map asked for. Sheets once
    // served stay served, so that case must come last.
    const Case cases[] = {{"BtnUpdateConfig", false, ""},
                          {"BtnUpdateConfig1Map", false, "Level1_0"},
                          {"BtnUpdateConfig1Map", true, "Level9_9"}};
    for (const Case& c : cases) {
        if (c.served) ServeSheets();
        DevToolScreen& view = Unlocked();
        view.mapInput->SetText(c.map);
        Engine::VisualStateSwitcher& looks = std::string(c.button) == "BtnUpdateConfig"
                                                 ? *view.vsUpdateConfig
                                                 : *view.vsUpdateConfig1Map;
        // Cleared for each case, as the message of the case before would otherwise satisfy the
        // check below.
        log.Clear();
        EXPECT_EQ(Reload(c.button, looks), DevToolScreen::kIdle) << c.button << " " << c.map;
        EXPECT_TRUE(log.Mentions("DevToolScreen: the ")) << c.button << " " << c.map;
        Close();
    }
}

TEST_F(DevToolReloadTest, AMapFieldThatIsNoMapIdStartsNothing) {
    ServeSheets();
    DevToolScreen& view = Unlocked();
    // Covers an empty field, blanks only, a path leading upwards and a name with a slash. The
    // sheets are served, so it is the text that stops the reload and not a missing answer.
    for (const char* text : {"", "  ", "../Level1_0", "Maps/x"}) {
        view.mapInput->SetText(text);
        ASSERT_TRUE(Click("MainScreen/BtnUpdateConfig1Map"));
        EXPECT_EQ(view.vsUpdateConfig1Map->CurrentState(), DevToolScreen::kIdle) << text;
    }
    // Gives a request started by mistake time to reach the server before the list is expected to
    // be empty.
    Run(30);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.Mentions("is not a map id"));
}

TEST_F(DevToolTest, ClearCacheStartsTheAppAgainAsANewPlayer) {
    UserDataService& user = session->User();
    user.Level = 5;
    user.PlusCoin(777);
    user.SetUnlockBoosterHint(true);
    user.DayUserPlayed();  // stores the first-play date
    user.Save(true);
    // A change not yet written: the quit must not bring the record back.
    user.Record()->CurrentCoin += 5;
    user.SetDirty();
    GameConfig::SetEnableAds(false);
    GameConfig::SetEnableUI(false);
    GameConfig::SetEnableDebugUI(true);
    GameConfig::SetEnableCreativeUI(true);
    GameConfig::SetEnableCreativeGreenScreen(true);
    // One more stored key, belonging neither to the player's record nor to the switches, to show
    // that clearing reaches it as well.
    PlayerPrefs::SetString("CONFIG_FIREBASE_LOCAL", "{}");
    PlayerPrefs::Save();

    Unlocked();
    // Makes sure the request seen after the click comes from the click.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    ASSERT_TRUE(Click("MainScreen/BtnClearCache"));
    EXPECT_TRUE(Engine::Application::QuitRequested());
    // What the desktop loop does next: the scene hears of the quit at the frame's end.
    Run(1);
    session->platform().Quit();

    // The keys are looked up after the session has ended and with PlayerPrefs reset, so a record
    // written back during shutdown would show. It has to happen before Relaunch, since a new
    // session may store keys of its own.
    session.reset();
    PlayerPrefs::Reset();
    for (const char* key :
         {"USER_DATA_PREF", "DAY_USER_PLAYED", "IS_UNLOCK_HINT", "CONFIG_FIREBASE_LOCAL",
          "GameConfig_EnableAds", "GameConfig_EnableUI", "GameConfig_EnableDebugUI",
          "GameConfig_EnableCreativeUI", "GameConfig_EnableCreativeGreenScreen"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    Relaunch();
    EXPECT_TRUE(session->User().IsNewUser());
    EXPECT_EQ(session->User().GetLevelByUserData(), 1);
    EXPECT_FALSE(session->User().IsUnlockBoosterHint());
    EXPECT_TRUE(GameConfig::EnableAds());
    EXPECT_TRUE(GameConfig::EnableUI());
    EXPECT_FALSE(GameConfig::EnableDebugUI());
    EXPECT_FALSE(GameConfig::EnableCreativeUI());
    EXPECT_FALSE(GameConfig::EnableCreativeGreenScreen());
}

TEST_F(DevToolTest, CreativePanelHidesAndBringsBackItselfAndTheDeveloperControls) {
    // Set before the level is loaded, so that the interface comes up with the creative panel in
    // it.
    GameConfig::SetEnableCreativeUI(true);
    session->SetLevel(2);
    ASSERT_TRUE(session->LoadCurrentLevel());
    GameplayUIManager& ui = *GameplayUIManager::Instance();
    ASSERT_TRUE(ui.cheatGroup && ui.cheatGroup->ActiveSelf());
    Engine::GameObject* panel = ui.cheatGroup->Find("CreativePanel");
    ASSERT_TRUE(panel);
    UICheatCreative& cheat = *panel->GetComponent<UICheatCreative>();
    // Despite the toggle's name, on means that the interface is shown, as the loop below checks.
    ASSERT_TRUE(cheat.toggleHideUI && cheat.toggleHideUI->IsOn());
    EXPECT_FALSE(cheat.isHideCheat);

    // The toggle hides and shows the interface group.
    for (bool on : {false, true}) {
        ASSERT_TRUE(UIClick::Click(*session, "GameplayUI/CheatGroup/CreativePanel/ToggleHideUI"));
        EXPECT_EQ(cheat.toggleHideUI->IsOn(), on);
        EXPECT_EQ(cheat.groupUI->ActiveSelf(), on);
    }
    // The hide button, still there at alpha 0, brings back what it took away.
    for (bool shown : {false, true}) {
        // The button fades to alpha 0 but stays active, so the second click still reaches it.
        // Switching it off like the panel would leave no way back.
        ASSERT_TRUE(UIClick::Click(*session, "GameplayUI/CheatGroup/BtnHideCheat"));
        EXPECT_EQ(panel->ActiveSelf(), shown);
        EXPECT_EQ(ui.RootUIController->gameObject().ActiveSelf(), shown);
        EXPECT_EQ(cheat.btnHide->Alpha(), shown ? 1.0f : 0.0f);
        EXPECT_EQ(cheat.isHideCheat, !shown);
    }
}

TEST(SecretCompareTest, EqualOnlyForTheSameText) {
    struct Case {
        const char* given;
        const char* secret;
        bool equal;
    };
    // Differences at the last and the first character, a shorter and a longer text, and an empty
    // one on either side. The doubled code would pass a comparison that starts over at the end of
    // the secret. Only results are checked here, not timing.
    const Case cases[] = {
        {"420631", "420631", true}, {"420632", "420631", false},  {"020631", "420631", false},
        {"42063", "420631", false}, {"4206314", "420631", false}, {"420631420631", "420631", false},
        {"", "420631", false},      {"420631", "", false},        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecretCompare::Equals(c.given, c.secret), c.equal)
            << '"' << c.given << "\" vs \"" << c.secret << '"';
}
