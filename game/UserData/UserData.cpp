// The player's persisted record.
#include "game/UserData/UserData.h"

void UserData::SetDefault() {
    Level = 1;
    SubLevel = 0;
    CurrentCoin = kStartCoins;
    LastCoinAdd = 0;
    EnableMusic = EnableSound = EnableHaptic = true;
    IsNoAds = false;
    mStorage = Storage{};
    moneyOfLevel = 0;
    isX3Money = false;
}
