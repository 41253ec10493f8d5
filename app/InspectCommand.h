// unjam inspect: build a map's board headless and print it as one JSON object.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

class BoardSession;

// The board of a loaded session as JSON (the format other tools read: add fields freely,
// never rename).
nlohmann::ordered_json DescribeBoard(BoardSession& session);

// Prints the board of mapPath to out and, given pngPath, draws it offscreen into that PNG;
// errors go to err. Returns the exit code.
int RunInspect(const std::string& mapPath, std::ostream& out, std::ostream& err,
               const std::string& pngPath = {});
