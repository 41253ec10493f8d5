// Template name, canvas order and template registration of the developer screen.
#pragma once

inline constexpr const char* kDevToolScreenTemplate = "GUI/DevToolScreen";

// Over the pause and settings popups it is opened from and their dialogs; the loading cover
// stays above it.
inline constexpr int kDevToolScreenOrder = 70;

void RegisterDevToolScreenPrefab();
