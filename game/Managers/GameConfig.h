// The developer switches stored on the device: on when the stored value is above 0; writing
// one stores 1 or 0 and saves at once.
#pragma once

#include <string_view>

class GameConfig {
public:
    static constexpr std::string_view kEnableAds = "GameConfig_EnableAds";
    static constexpr std::string_view kEnableUI = "GameConfig_EnableUI";
    static constexpr std::string_view kEnableDebugUI = "GameConfig_EnableDebugUI";
    static constexpr std::string_view kEnableCreativeUI = "GameConfig_EnableCreativeUI";
    static constexpr std::string_view kEnableCreativeGreenScreen =
        "GameConfig_EnableCreativeGreenScreen";

    static bool EnableAds() { return Read(kEnableAds, 1); }
    static void SetEnableAds(bool on) { Write(kEnableAds, on); }
    static bool EnableUI() { return Read(kEnableUI, 1); }
    static void SetEnableUI(bool on) { Write(kEnableUI, on); }
    // The developer tools: the debug interface and the board's debug aids (maps downloaded to
    // the writable folder are read before the packaged ones).
    static bool EnableDebugUI() { return Read(kEnableDebugUI, 0); }
    static void SetEnableDebugUI(bool on) { Write(kEnableDebugUI, on); }
    static bool EnableCreativeUI() { return Read(kEnableCreativeUI, 0); }
    static void SetEnableCreativeUI(bool on) { Write(kEnableCreativeUI, on); }
    static bool EnableCreativeGreenScreen() { return Read(kEnableCreativeGreenScreen, 0); }
    static void SetEnableCreativeGreenScreen(bool on) { Write(kEnableCreativeGreenScreen, on); }

private:
    static bool Read(std::string_view key, int defaultValue);
    static void Write(std::string_view key, bool on);
};
