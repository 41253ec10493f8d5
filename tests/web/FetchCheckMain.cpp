// Web requests in the browser build, through the scene's WebRequestSystem and the page's fetch,
// against the static server that serves the page: a file, a missing file, a POST, a port with
// nothing behind it. tests/web/fetch.html loads it; each answer is one line "NAME ok|FAIL ...",
// then "N passed, M failed".
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Net/WebRequestSystem.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {

struct Check {
    const char* name;
    bool wantSuccess;
    std::string wantText;  // a part of the body, or the whole failure text
    bool answered = false;
    bool success = false;
    std::string text;
};

struct Run {
    Engine::Scene scene;
    Engine::HeadlessPlatform platform{scene};
    std::vector<Check> checks;
};

void Step(void* data) {
    auto& run = *static_cast<Run*>(data);
    run.platform.RunFrames(1);
    for (const Check& c : run.checks) {
        if (!c.answered) return;
    }
    emscripten_cancel_main_loop();
    int failed = 0;
    for (const Check& c : run.checks) {
        const bool ok =
            c.success == c.wantSuccess &&
            (c.success ? c.text.find(c.wantText) != std::string::npos : c.text == c.wantText);
        failed += ok ? 0 : 1;
        std::printf(
            "%s %s%s\n", c.name, ok ? "ok" : "FAIL ",
            ok ? "" : (std::string(c.success ? "success: " : "failure: ") + c.text).c_str());
    }
    std::printf("%zu passed, %d failed\n", run.checks.size() - failed, failed);
    emscripten_force_exit(failed == 0 ? 0 : 1);
}

}  // namespace

int main() {
    auto* run = new Run();  // lives until the page's frames end it
    run->checks = {{"get", true, "<canvas"},
                   {"missing", false, "HTTP 404"},
                   {"post", true, "<canvas"},
                   {"unreachable", false, "Cannot reach the server"}};
    auto answer = [run](size_t i) {
        return [run, i](bool success, std::string text) {
            run->checks[i].answered = true;
            run->checks[i].success = success;
            run->checks[i].text = std::move(text);
        };
    };
    auto& requests = run->scene.GetSystem<Engine::WebRequestSystem>();
    requests.Get("../index.html", answer(0));
    requests.Get("../no-such-file", answer(1));
    requests.Post("../index.html", "{}", "application/json", answer(2));
    requests.Get("http://127.0.0.1:1/", answer(3), 5.0f);
    emscripten_set_main_loop_arg(Step, run, 0, EM_FALSE);
    return 0;
}
