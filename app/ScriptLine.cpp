// Script syntax: a command word and its arguments, separated by spaces.
#include "app/ScriptLine.h"

#include <cmath>
#include <sstream>

namespace {

// Turns script text into ScriptLine records, one per command. ParseScript splits the text and
// passes each line that is neither blank nor a comment to Parse, which reads the command word and
// picks a reader for its arguments. The readers share one stream, so each takes up where the last
// stopped and the order of the reads is the order of the arguments. A bad line yields a message
// instead of a record, and the lines after it are still parsed.
bool ReadFloat(std::istringstream& in, float& out, float min, float max) {
    in >> out;
    // The finite test and both bounds must hold, and the bounds themselves are accepted.
    return !in.fail() && std::isfinite(out) && out >= min && out <= max;
}

// The rest of the line after the command word, without surrounding spaces.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    size_t end = rest.find_last_not_of(" \t\r");
    // Spaces inside the text stay, so a name may hold several words: for " Red Car" start is 1 and
    // end is 7, giving the 7 characters "Red Car".
    return start == std::string::npos ? std::string{} : rest.substr(start, end - start + 1);
}

// Succeeds when no further word can be read. The extraction skips whitespace, a carriage return
// included, so Windows line endings do not count as an extra argument. In "wait 5x" the number
// reader stops after 5 and the "x" is found here, so the line is refused.
bool AtEnd(std::istringstream& in) {
    std::string extra;
    return !(in >> extra);
}

}  // namespace

std::optional<ScriptLine> ScriptLine::Parse(const std::string& line, std::string& error) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    ScriptLine out;
    using K = Kind;
    // This reader and the two below capture the stream, the word and the result by reference, so
    // they work only after the command word has been read.
    auto seconds = [&](K as) -> std::optional<ScriptLine> {
        out.kind = as;
        if (!ReadFloat(in, out.seconds, 0.0f, kMaxSeconds) || !AtEnd(in)) {
            error = "'" + word + "' needs one number of seconds, from 0 to " +
                    std::to_string(static_cast<int>(kMaxSeconds));
            return std::nullopt;
        }
        return out;
    };
    auto text = [&](K as, const char* what) -> std::optional<ScriptLine> {
        out.kind = as;
        out.target = Rest(in);
        if (out.target.empty()) {
            error = "'" + word + "' needs " + what;
            return std::nullopt;
        }
        return out;
    };
    auto bare = [&](K as) -> std::optional<ScriptLine> {
        out.kind = as;
        if (!AtEnd(in)) {
            error = "'" + word + "' takes no arguments";
            return std::nullopt;
        }
        return out;
    };

    if (word == "wait") return seconds(K::Wait);
    if (word == "until-idle") return seconds(K::UntilIdle);
    if (word == "tap") return text(K::Tap, "an actor name");
    if (word == "click") return text(K::Click, "a UI path");
    if (word == "screenshot") return text(K::Screenshot, "a file name");
    if (word == "pause") return bare(K::Pause);
    if (word == "resume") return bare(K::Resume);
    if (word == "touch") {
        out.kind = K::Touch;
        // The || operators run left to right and stop at the first failure, so x is read before y:
        // "touch 10 20" gives x 10 and y 20.
        if (!ReadFloat(in, out.x, -kMaxPixels, kMaxPixels) ||
            !ReadFloat(in, out.y, -kMaxPixels, kMaxPixels) || !AtEnd(in)) {
            error = "'touch' needs two pixel coordinates, each within " +
                    std::to_string(static_cast<int>(kMaxPixels)) + " of the origin";
            return std::nullopt;
        }
        return out;
    }
    if (word == "moves") {
        out.kind = K::Moves;
        in >> out.moves;
        // "moves 3.5" reads 3 and leaves ".5", which the end test refuses. A number too large for
        // an int fails the read itself.
        if (in.fail() || out.moves < -1 || !AtEnd(in)) {
            error = "'moves' needs a whole number, -1 for unlimited";
            return std::nullopt;
        }
        return out;
    }
    error = "unknown command '" + word + "'";
    return std::nullopt;
}

std::vector<ScriptLine> ScriptLine::ParseScript(const std::string& text,
                                                std::vector<std::string>& errors) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    // The count also advances past skipped lines, so reported numbers match the script as an
    // editor shows it.
    for (int number = 1; std::getline(in, raw); ++number) {
        size_t first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::string error;
        if (auto line = Parse(raw, error)) {
            line->lineNumber = number;
            lines.push_back(*line);
        } else {
            errors.push_back("line " + std::to_string(number) + ": " + error);
        }
    }
    return lines;
}
