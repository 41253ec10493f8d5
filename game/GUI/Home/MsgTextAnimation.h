// Types a text in when it appears, keeping rich-text tags whole.
#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Tween/Tween.h"

namespace Engine {
class Text;
}

class MsgTextAnimation : public Engine::Component {
    UNJAM_COMPONENT(MsgTextAnimation)
public:
    static constexpr float kTypeSeconds = 2.0f;

    Engine::Text* text = nullptr;
    bool IsAutoAnim = true;
    Engine::Tween AnimTxt;

    void OnEnable() override;
    void OnDisable() override;

    // The first `visible` characters of content (UTF-8 code points outside tags), with every
    // tag met on the way copied whole.
    static std::string TypedPrefix(const std::string& content, int visible);
    static int VisibleLength(const std::string& content);
};
