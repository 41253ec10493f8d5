// Image fill bounds.
#include "engine/UI/Image.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Math/Mathf.h"

namespace Engine {

// Keeps the fill amount within 0..1: other numbers are clamped, while NaN is logged and leaves the
// old amount in place.
void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Image on '" + gameObject().Name() + "': fill amount is not a number");
        return;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace Engine
