// The demo ad views' templates and their drawing orders.
#pragma once

inline constexpr const char* kDemoAdScreenTemplate = "GUI/DemoAdScreen";
inline constexpr const char* kDemoBannerTemplate = "GUI/DemoBanner";

// A full-screen ad covers everything, the splash of the start-up's app-open ad included; the
// banner sits over the screens but under the covers and popups' dimmers.
inline constexpr int kDemoAdScreenOrder = 110;
inline constexpr int kDemoBannerOrder = 80;
// A standard banner's height, in reference units of the whole screen.
inline constexpr float kDemoBannerHeight = 170.0f;

void RegisterDemoAdScreenPrefab();
