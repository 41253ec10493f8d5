// Template names, canvas orders and template registrations of the pause, settings, message and
// version popups.
#pragma once

inline constexpr const char* kPausePopupTemplate = "GUI/PausePopup";
inline constexpr const char* kSettingPopupTemplate = "GUI/SettingPopup";
inline constexpr const char* kMessagePopupTemplate = "GUI/MessagePopup";
inline constexpr const char* kVersionDifferentPopupTemplate = "GUI/VersionDifferentPopup";

// Over the in-level interface, the home screen and the small popups; the dialogs over those;
// the loading cover stays above them all.
inline constexpr int kPausePopupOrder = 50;
inline constexpr int kSettingPopupOrder = 50;
inline constexpr int kDialogPopupOrder = 60;

void RegisterPausePopupPrefab();
void RegisterSettingPopupPrefab();
void RegisterMessagePopupPrefab();
void RegisterVersionDifferentPopupPrefab();
