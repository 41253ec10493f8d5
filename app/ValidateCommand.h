// unjam validate: checks map files, or the whole packaged catalogue, and prints what is wrong
// with them, their par and how hard they are.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// With no files, the catalogue of the assets folder. Exit code 1 on any error.
int RunValidate(const std::vector<std::string>& files, bool json, std::ostream& out,
                std::ostream& err);
