// Registers every object template of the game with the engine, once, at start-up.
#pragma once

void RegisterGamePrefabs();
