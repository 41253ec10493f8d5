// What the tutorial page is opened with.
#pragma once

struct TutorialPopupData {
    int Index = 0;  // position of the entry in the tutorial table
};
