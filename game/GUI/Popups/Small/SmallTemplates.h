// Template names, canvas orders and template registrations of the booster, shop, tutorial,
// hint, ticket, daily reward and banner popups.
#pragma once

inline constexpr const char* kPopupBoosterTemplate = "GUI/PopupBooster";
inline constexpr const char* kShopPopupTemplate = "GUI/ShopPopup";
inline constexpr const char* kTutorialPopupTemplate = "GUI/TutorialPopup";
inline constexpr const char* kHintPopupTemplate = "GUI/HintPopup";
inline constexpr const char* kMoreMagicTicketPopupTemplate = "GUI/MoreMagicTicketPopup";
inline constexpr const char* kDailyRewardPopupTemplate = "GUI/DailyRewardPopup";
inline constexpr const char* kBGBannerAdsTemplate = "GUI/BGBannerAds";

// Popups cover the in-level interface and the home screen; the banner backdrop sits just over
// the in-level interface; the loading cover stays above them all.
inline constexpr int kSmallPopupOrder = 40;
inline constexpr int kTutorialPopupOrder = 45;
inline constexpr int kBGBannerAdsOrder = 8;

void RegisterPopupBoosterPrefab();
void RegisterShopPopupPrefab();
void RegisterTutorialPopupPrefab();
void RegisterHintPopupPrefab();
void RegisterMoreMagicTicketPopupPrefab();
void RegisterDailyRewardPopupPrefab();
void RegisterBGBannerAdsPrefab();
