// A coloured rectangle, optionally with rounded corners, a sprite or a simple procedural icon,
// and optionally only partly filled (bars, timers).
#pragma once

#include <string>

#include "engine/UI/Graphic.h"

namespace Engine {

enum class ImageIcon {
    None,
    Coin,
    Hint,
    Helicopter,
    Play,
    Pause,
    Settings,
    Close,
    Star,
    Lock,
    Check,
    Sound,
    Music,
    Vibrate,
    Ad,
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };  // from left, bottom, top clockwise

class Image final : public Graphic {
    UNJAM_COMPONENT(Image)
public:
    std::string sprite;                // key the renderer resolves; empty for a plain colour
    float cornerRadius = 0.0f;         // reference units
    ImageIcon icon = ImageIcon::None;  // drawn over the fill, in the rectangle's centre
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; only drawn for ImageType::Filled

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
