// A small headless scene that exercises the engine while the game window does not exist yet.
#pragma once

#include <ostream>

// Runs the demo for the given game seconds at the fixed step and prints what happened.
int RunDemoScene(float seconds, std::ostream& out);
