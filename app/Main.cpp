// The unjam executable: play, and the headless tools (inspect, script, autoplay, validate).
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AutoplayCommand.h"
#include "app/DemoScene.h"
#include "app/DesktopGame.h"
#include "app/InspectCommand.h"
#include "app/ScriptCommand.h"
#include "app/ValidateCommand.h"
#include "engine/App/Application.h"
#include "engine/Net/WebRequest.h"

// Parses the command line into shared options and subcommand arguments, then hands control to one
// runner, whose result becomes the exit code. A named subcommand runs headless and returns before
// any window is tried. With none, the desktop game is started, and the demo scene takes over when
// no window can be opened. Parsing has to come first, since it fills the variables that the
// options are bound to.
int main(int argc, char** argv) {
    CLI::App app{"Unjam City: tap the cars, clear the streets."};
    app.fallthrough();  // shared options may follow the subcommand
    app.set_version_flag("--version", UNJAM_VERSION);
    AppOptions options;
    options.AddTo(app);

    std::string mapPath;
    auto* inspect =
        app.add_subcommand("inspect", "Build a map's board headless and print it as JSON");
    inspect->add_option("map", mapPath, "Map file (Tiled JSON)")->required();
    std::string inspectPng;
    inspect->add_option("--png", inspectPng, "Also draw the board into this PNG (540 x 960)");

    std::string scriptPath, scriptMap;
    int scriptLevel = 0;
    auto* script = app.add_subcommand("script", "Run a scripted headless session, printing events");
    script->add_option("file", scriptPath, "Script file")->required();
    // The option is kept so that --map can exclude it: giving both is a parse error, so a script
    // starts from a map or a level, not from both.
    auto* levelOpt = script->add_option("--level", scriptLevel, "Start at this level");
    script->add_option("--map", scriptMap, "Play this map file")->excludes(levelOpt);

    std::string levels;
    auto* autoplay = app.add_subcommand("autoplay", "Play levels headless as the hint would");
    autoplay->add_option("--levels", levels, "Range of levels, A-B");

    std::vector<std::string> validateMaps;
    bool validateJson = false;
    auto* validate = app.add_subcommand(
        "validate", "Check map files (or the packaged catalogue): faults, par and difficulty");
    validate->add_option("maps", validateMaps, "Map files (Tiled JSON); none: the catalogue");
    validate->add_flag("--json", validateJson, "Print one JSON object for tools");

    float demoSeconds = 3.0f;
    app.add_option("--demo-seconds", demoSeconds, "Length of the headless demo")
        ->check(CLI::Range(0.0f, 600.0f));

    // On a parse error, and for --help or --version, this macro returns from main with the
    // library's exit code, so nothing below it runs.
    CLI11_PARSE(app, argc, argv);
    Engine::Application::SetVersion(UNJAM_VERSION);
    options.Apply();

    // A subcommand tests true once it was parsed. The tests run in this order, so if several were
    // given, the first match here decides and the rest are ignored.
    if (*validate) return RunValidate(validateMaps, validateJson, std::cout, std::cerr);
    if (*inspect) return RunInspect(mapPath, std::cout, std::cerr, inspectPng);
    // Headless runs step far faster than real time: a frame waits for the web answers in
    // flight, so a run against a local backend goes the same way every time.
    if (*script || *autoplay) Engine::WebRequest::SetLockstep(true);
    // The fields are filled by position: script path, map path, level. Without --map or --level
    // they stay empty and 0, which makes RunScript begin with the start-up sequence.
    if (*script) return RunScript({scriptPath, scriptMap, scriptLevel}, std::cout, std::cerr);
    if (*autoplay) return RunAutoplay(levels, std::cout, std::cerr);

    std::string windowError;
    const int played = RunDesktopGame(options.Desktop(), windowError);
    // Only kNoWindow leads on to the demo; any other value is the finished game's exit code.
    if (played != kNoWindow) return played;
    std::cerr << "unjam: " << windowError << "\n";
    std::cout << "No game window here; running the headless demo scene for " << demoSeconds
              << " s instead.\n";
    return RunDemoScene(demoSeconds, std::cout);
}
