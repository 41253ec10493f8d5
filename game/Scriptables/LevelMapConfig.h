// One map of a level: its template, move budget, coins, camera and flags.
#pragma once

#include <array>
#include <string>

struct LevelMapConfig {
    std::string MapId;
    std::string MapFileURL;   // "Maps/" + MapId + "Generate.json"
    std::string AssetPrefab;  // name of the map's object template
    int TotalMoveSteps = 0;
    float MoneyPerCar = 0.0f;
    bool IsHard = false;
    float Timer = 60.0f;
    bool IsEnd = false;
    float CarSize = 1.0f;
    float ArrowSize = 1.0f;
    float CameraFoV = 60.0f;
    std::array<float, 3> CameraPos{0.0f, 0.0f, -10.0f};
    std::array<float, 3> CameraAngle{0.0f, 0.0f, 0.0f};
    bool IsRescueCar = false;
    float TimeRescue = 0.0f;
    bool isTutorialCar = false;
    bool isTutorialRescueCar = false;
    bool isSupportUser = false;
    int AddHintUnlock = 0;
    int AddHeliUnlock = 0;
    int AddHintAtLevel = 0;
    int AddHeliAtLevel = 0;
};
