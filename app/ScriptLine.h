// One line of an unjam script, parsed: what the headless session should do next.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptLine {
    enum class Kind { Wait, Tap, Touch, Click, UntilIdle, Screenshot, Pause, Resume, Moves };
    // Beyond these a number is a typo, and converting it to frames or pixels would overflow.
    static constexpr float kMaxSeconds = 24.0f * 60 * 60;
    static constexpr float kMaxPixels = 100'000.0f;

    Kind kind = Kind::Wait;
    float seconds = 0.0f;  // wait, until-idle
    std::string target;    // tap: actor name; click: UI path; screenshot: file
    float x = 0.0f;        // touch
    float y = 0.0f;
    int moves = 0;  // moves
    int lineNumber = 0;

    // Parses a whole script. Blank lines and lines starting with '#' are skipped. A line that
    // cannot be read is reported in errors ("line N: ...") and skipped.
    static std::vector<ScriptLine> ParseScript(const std::string& text,
                                               std::vector<std::string>& errors);
    static std::optional<ScriptLine> Parse(const std::string& line, std::string& error);
};
