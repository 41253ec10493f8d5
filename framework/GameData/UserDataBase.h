// Marks a stored record as the player's own record.
#pragma once

#include "framework/GameData/StorageDataBase.h"

namespace Corvane::GameData {

class UserDataBase : public Utils::StorageDataBase {};

}  // namespace Corvane::GameData
