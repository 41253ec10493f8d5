// One row of the level-order sheet, in the sheet's own columns.
#pragma once

#include <string>

#include "framework/Utils/CsvUtil.h"

// Holds one sheet row as raw values and binds each column to its member by name. CsvColumns is the
// whole link between the two: a new column needs a member and an Add line, and a member left out
// of that list is not bound to the sheet. Values stay as the sheet writes them, so any conversion
// to LevelMapConfig's units is left to the code that uses the row.
struct LevelConfigParse {
    int Level = 0;
    std::string MapId;
    std::string MapURL;  // download address of a generated map file; may be empty
    // A factor, so its default of 1 leaves a size unchanged.
    float DefaultScaleMap = 1.0f;
    int TotalMoveSteps = 0;
    float MoneyPerCar = 0.0f;
    bool IsHard = false;
    float Timer = 60.0f;
    // Starts at 0, while LevelMapConfig starts at 60. CarSize and ArrowSize differ in the same
    // way, 0 here and 1 there, so a default row does not equal a default map.
    float CameraFoV = 0.0f;
    // Kept in the sheet's tenths: a value of 15 here means 1.5 units.
    float CameraPosX = 0.0f;  // the sheet writes camera positions in tenths of a unit
    float CameraPosY = 0.0f;
    float CameraPosZ = 0.0f;
    float CameraAngleX = 0.0f;
    float CameraAngleY = 0.0f;
    float CameraAngleZ = 0.0f;
    float CarSize = 0.0f;
    float ArrowSize = 0.0f;
    bool IsRescueCar = false;
    float TimeRescue = 0.0f;
    bool isTutorialCar = false;
    bool isTutorialRescueCar = false;
    bool isSupportUser = false;
    int AddHintUnlock = 0;
    int AddHeliUnlock = 0;
    int AddHintAtLevel = 0;
    int AddHeliAtLevel = 0;

    // The strings repeat the member names letter for letter, including those that begin in lower
    // case.
    static const Corvane::CsvFields<LevelConfigParse>& CsvColumns() {
        using P = LevelConfigParse;
        // Built on the first call and then shared, so the returned reference stays valid for the
        // rest of the run.
        static const auto columns = Corvane::CsvFields<P>()
                                        .Add("Level", &P::Level)
                                        .Add("MapId", &P::MapId)
                                        .Add("MapURL", &P::MapURL)
                                        .Add("DefaultScaleMap", &P::DefaultScaleMap)
                                        .Add("TotalMoveSteps", &P::TotalMoveSteps)
                                        .Add("MoneyPerCar", &P::MoneyPerCar)
                                        .Add("IsHard", &P::IsHard)
                                        .Add("Timer", &P::Timer)
                                        .Add("CameraFoV", &P::CameraFoV)
                                        .Add("CameraPosX", &P::CameraPosX)
                                        .Add("CameraPosY", &P::CameraPosY)
                                        .Add("CameraPosZ", &P::CameraPosZ)
                                        .Add("CameraAngleX", &P::CameraAngleX)
                                        .Add("CameraAngleY", &P::CameraAngleY)
                                        .Add("CameraAngleZ", &P::CameraAngleZ)
                                        .Add("CarSize", &P::CarSize)
                                        .Add("ArrowSize", &P::ArrowSize)
                                        .Add("IsRescueCar", &P::IsRescueCar)
                                        .Add("TimeRescue", &P::TimeRescue)
                                        .Add("isTutorialCar", &P::isTutorialCar)
                                        .Add("isTutorialRescueCar", &P::isTutorialRescueCar)
                                        .Add("isSupportUser", &P::isSupportUser)
                                        .Add("AddHintUnlock", &P::AddHintUnlock)
                                        .Add("AddHeliUnlock", &P::AddHeliUnlock)
                                        .Add("AddHintAtLevel", &P::AddHintAtLevel)
                                        .Add("AddHeliAtLevel", &P::AddHeliAtLevel);
        return columns;
    }
};
