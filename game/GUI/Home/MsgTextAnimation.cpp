// The typing animation of a message text.
#include "game/GUI/Home/MsgTextAnimation.h"

#include <memory>

#include "engine/Tween/Tweens.h"
#include "engine/UI/Text.h"

namespace {

// Types a message in by showing a longer and longer prefix of it. OnEnable copies the whole text,
// empties the label and tweens a count from 0 to VisibleLength, and each step shows TypedPrefix
// for that count. PrefixEnd does the scanning for both, so they agree on what a character is.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Walks content, copying tags whole; stops before the visible character number `limit`.
size_t PrefixEnd(const std::string& content, int limit, int* counted) {
    int seen = 0;
    size_t i = 0;
    while (i < content.size()) {
        // Tags are passed over before the limit is tested, so a closing tag right after the last
        // counted character is kept. A '<' with no '>' after it counts as a visible character.
        if (content[i] == '<') {
            size_t close = content.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        if (seen == limit) break;
        ++seen;
        ++i;
        while (i < content.size() && IsContinuation(content[i]))
            ++i;
    }
    if (counted) *counted = seen;
    return i;
}

}  // namespace

std::string MsgTextAnimation::TypedPrefix(const std::string& content, int visible) {
    return content.substr(0, PrefixEnd(content, visible < 0 ? 0 : visible, nullptr));
}

int MsgTextAnimation::VisibleLength(const std::string& content) {
    int counted = 0;
    // The limit -1 never equals the count, so the walk reaches the end. TypedPrefix therefore
    // raises negative values to 0.
    PrefixEnd(content, -1, &counted);
    return counted;
}

void MsgTextAnimation::OnEnable() {
    if (!IsAutoAnim || !text) return;
    auto content = std::make_shared<std::string>(text->text);
    auto shown = std::make_shared<int>(0);
    Engine::Text* target = text;
    target->text.clear();
    AnimTxt = Engine::Tweens::To([shown] { return *shown; },
                                 [shown, content, target](int v) {
                                     *shown = v;
                                     target->text = TypedPrefix(*content, v);
                                 },
                                 VisibleLength(*content), kTypeSeconds)
                  .SetEase(Engine::Ease::Linear)
                  .SetTarget(target)
                  .OnComplete([content, target] { target->text = *content; });
}

void MsgTextAnimation::OnDisable() {
    AnimTxt.Kill(true);  // leave the whole message behind
}
