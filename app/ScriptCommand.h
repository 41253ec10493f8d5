// unjam script: a deterministic headless session driven by a script, one JSON event per line.
#pragma once

#include <ostream>
#include <string>

struct ScriptOptions {
    std::string scriptPath;
    std::string mapPath;        // play this map file
    int level = 0;              // start at this level (0: not given)
    bool printTouches = false;  // a "Touch" line (pixels) for every touch the script makes
};

int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err);
