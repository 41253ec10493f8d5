// Running script lines against a board session, and printing what the game reports.
#include "app/ScriptCommand.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/BoardSession.h"
#include "app/LevelSession.h"
#include "app/ScriptLine.h"
#include "app/UIClick.h"
#include "engine/App/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/platform/gl/Screenshot.h"
#include "framework/GameData/FileUtilities.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"

using nlohmann::ordered_json;

namespace {

class ScriptRun {
public:
    ScriptRun(HeadlessSession& session, std::ostream& out) : session_(session), out_(out) {
        listener_ = GameEvents::Subscribe([this](const GameEvent& e) { Print(e); });
    }
    ~ScriptRun() { GameEvents::Unsubscribe(listener_); }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Print a "Touch" line with the pixels of every touch the script makes.
    void PrintTouches(bool on) { printTouches_ = on; }

    // The fields every event line starts with.
    ordered_json Header(const std::string& event) const {
        const Engine::FrameClock& clock = session_.scene().Clock();
        ordered_json j;
        j["frame"] = clock.frameCount;
        j["time"] = std::round(clock.gameTime * 1e4) / 1e4;  // float noise off the clock
        j["event"] = event;
        return j;
    }

    void Print(const GameEvent& e) {
        ordered_json j = Header(e.event);
        if (!e.actor.empty()) j["actor"] = e.actor;
        if (e.moves) j["moves"] = *e.moves;
        if (!e.name.empty()) j["name"] = e.name;
        if (!e.screen.empty()) j["screen"] = e.screen;
        for (const auto& [key, value] : e.fields)
            j[key] = value;
        out_ << Engine::JsonText(j) << "\n";
    }

    void Error(const std::string& text) {
        failed_ = true;
        GameEvent e;
        e.event = "Error";
        e.name = text;
        Print(e);
    }

    // The lines in order, until the game asks to quit (the developer screen's clear-cache):
    // on a phone the app would be gone, so nothing after that line runs.
    void RunAll(const std::vector<ScriptLine>& lines) {
        Engine::Application::ClearQuitRequest();
        for (const ScriptLine& line : lines) {
            Run(line);
            if (Engine::Application::QuitRequested()) break;
        }
        Engine::Application::ClearQuitRequest();
    }

    void Run(const ScriptLine& line) {
        using K = ScriptLine::Kind;
        switch (line.kind) {
            case K::Wait:
                Seconds(line.seconds);
                break;
            case K::Tap:
                TapActor(line.target);
                break;
            case K::Touch:
                TapAt({line.x, line.y});
                break;
            case K::Click:
                Click(line.target);
                break;
            case K::UntilIdle:
                UntilIdle(line.seconds);
                break;
            case K::Screenshot:
                TakeScreenshot(line.target);
                break;
            case K::Pause:
                session_.platform().Pause();
                break;
            case K::Resume:
                session_.platform().Resume();
                break;
            case K::Moves:
                session_.Gameplay().CurrentMoves = line.moves;
                break;
        }
    }

    bool Failed() const { return failed_; }

private:
    void Seconds(float seconds) {
        float step = session_.platform().FixedStep();
        session_.platform().RunFrames(static_cast<int>(seconds / step + 0.5f));
    }

    // A press and release at a screen point, and the two frames that deliver them.
    void TapAt(Engine::Vector2 pixels) {
        if (printTouches_) {
            ordered_json j = Header("Touch");
            // Seconds the game has run, whatever the time scale (a popup may stop game time).
            j["realTime"] = std::round(session_.scene().Clock().realTime * 1e4) / 1e4;
            j["x"] = std::round(static_cast<double>(pixels.x) * 10.0) / 10.0;
            j["y"] = std::round(static_cast<double>(pixels.y) * 10.0) / 10.0;
            out_ << j.dump() << "\n";
        }
        UIClick::TapAt(session_, pixels);
    }

    // The frame as it stands, drawn offscreen at the phone's default window size.
    void TakeScreenshot(const std::string& file) {
        std::string error;
        if (!Engine::Screenshot::Save(session_.scene(), Engine::Screenshot::kDefaultWidth,
                                      Engine::Screenshot::kDefaultHeight, file, error)) {
            return Error("screenshot " + file + ": " + error);
        }
        ordered_json j = Header("Screenshot");
        j["file"] = file;
        out_ << Engine::JsonText(j) << "\n";
    }

    void TapActor(const std::string& name) {
        PuzzleCarManager* board = session_.Board();
        if (!board) return Error("tap: no map is being played");
        Engine::GameObject* actor = nullptr;
        board->RootGameplay->Walk(false, [&](const Engine::GameObject& g) {
            if (g.Name() == name && g.GetComponent<ObjectCarBehaviour>()) {
                actor = const_cast<Engine::GameObject*>(&g);
            }
            return actor == nullptr;
        });
        if (!actor) return Error("tap: no actor named '" + name + "'");
        // Where the player sees it: the model root when there is one.
        auto* behaviour = actor->GetComponent<ObjectCarBehaviour>();
        Engine::Vector3 world = actor->transform().Position();
        if (behaviour->Renderer && behaviour->Renderer->Root) {
            world = behaviour->Renderer->Root->transform().Position();
        }
        Engine::Camera* camera = session_.Gameplay().GetCamera();
        Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        if (screen.z <= 0.0f) return Error("tap: '" + name + "' is behind the camera");
        TapAt({screen.x, screen.y});
    }

    // Waits for the element to appear (a screen coming in, an ad's close button once it may
    // be closed), then taps it.
    void Click(const std::string& path) {
        const bool there = session_.platform().RunUntil(
            [&] { return UIClick::Centre(session_.scene(), path).has_value(); }, kClickWaitSeconds);
        std::optional<Engine::Vector2> centre =
            there ? UIClick::Centre(session_.scene(), path) : std::nullopt;
        if (!centre)
            return Error("click: no interface element at '" + path + "' in " +
                         std::to_string(static_cast<int>(kClickWaitSeconds)) + " s");
        TapAt(*centre);
    }
    static constexpr float kClickWaitSeconds = 10.0f;

    // No vehicle is driving, bumping, backing or resetting.
    bool Idle() const {
        if (!session_.Board()) return true;
        for (CarBehaviour* car : session_.Board()->ListCars) {
            if (car && car->Movement && car->Movement->isMove) return false;
        }
        return true;
    }

    void UntilIdle(float seconds) {
        if (!session_.platform().RunUntil([this] { return Idle(); }, seconds)) {
            Error("until-idle: the board was still moving after " + std::to_string(seconds) + " s");
        }
    }

    HeadlessSession& session_;
    std::ostream& out_;
    int listener_ = 0;
    bool failed_ = false;
    bool printTouches_ = false;
};

// The game as it starts on a phone, the script's lines from its first frame: the start-up
// runs behind the splash (its screens reported as they come) while the script waits, and an
// app-open ad at start-up is the script's to close, as it is the player's.
int RunFromStartup(const std::vector<ScriptLine>& lines, const std::vector<std::string>& errors,
                   const ScriptOptions& options, std::ostream& out) {
    LevelSession session(LevelSession::Start::Startup);
    ScriptRun run(session, out);
    run.PrintTouches(options.printTouches);
    for (const std::string& e : errors)
        run.Error(options.scriptPath + " " + e);
    session.BeginStartup();
    run.RunAll(lines);
    return run.Failed() ? 1 : 0;
}

}  // namespace

int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::string> text = Corvane::Utils::FileUtilities::ReadText(options.scriptPath);
    if (!text) {
        err << "unjam script: cannot read " << options.scriptPath << "\n";
        return 1;
    }
    std::vector<std::string> errors;
    std::vector<ScriptLine> lines = ScriptLine::ParseScript(*text, errors);

    if (options.mapPath.empty() && options.level <= 0)
        return RunFromStartup(lines, errors, options, out);

    std::unique_ptr<HeadlessSession> session;
    GameEvent loaded;
    loaded.event = "LevelLoaded";
    std::string error;
    if (!options.mapPath.empty()) {
        auto board = std::make_unique<BoardSession>();
        if (!board->Load(options.mapPath, error)) {
            ScriptRun(*board, out).Error(error);
            return 1;
        }
        loaded.name = std::filesystem::path(options.mapPath).stem().string();
        session = std::move(board);
    } else {
        auto level = std::make_unique<LevelSession>();
        // The ads the start-up would have started, so they work as in the game.
        level->Service().StartServicesWithoutStartup();
        level->SetLevel(options.level);
        if (!level->LoadCurrentLevel()) {
            ScriptRun(*level, out)
                .Error("level " + std::to_string(options.level) + " could not be loaded");
            return 1;
        }
        loaded.name = "Level " + std::to_string(options.level);
        session = std::move(level);
    }
    ScriptRun run(*session, out);
    run.PrintTouches(options.printTouches);
    for (const std::string& e : errors)
        run.Error(options.scriptPath + " " + e);
    loaded.moves = session->Gameplay().CurrentMoves;
    run.Print(loaded);
    run.RunAll(lines);
    return run.Failed() ? 1 : 0;
}
