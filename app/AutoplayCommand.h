// unjam autoplay: plays levels headless through the real input path, tapping what the hint
// would choose, and prints each level's outcome and moves.
#pragma once

#include <ostream>
#include <string>

// levels is "A-B", "A" or empty (every level of the catalogue). Returns the exit code.
int RunAutoplay(const std::string& levels, std::ostream& out, std::ostream& err);
