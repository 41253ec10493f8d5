// What the message popup is opened with: one plain text for the player.
#pragma once

#include <string>

struct MessagePopupData {
    std::string Message;
};
