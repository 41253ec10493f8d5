// Controls worked by touch: slider drags and value rules, toggles and their groups, text
// fields and focus, and nested alpha groups.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/UiScene.h"
#include "support/LogCapture.h"

using namespace Engine;
using Engine::Testing::LogCapture;
using Engine::Testing::UiScene;

namespace {

// The base class is built first, so the screen is already 1080 x 1920 and the scene exists when
// canvas is made. At that size one canvas unit is one pixel, which lets these tests use the same
// numbers for element rectangles and touch points.
class ControlsTest : public UiScene {
protected:
    GameObject& canvas = MakeCanvas("Canvas", 0);
};

}  // namespace

TEST_F(ControlsTest, DraggingAlongASliderSetsItsValue) {
    GameObject& bar = Element(canvas, "Timer", {40, 100, 1000, 60});
    Slider& slider = bar.AddComponent<Slider>();
    GameObject& fill = Element(bar, "Fill", {});
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.SetMaxValue(10);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The bar starts at x = 40 and is 1000 wide, so a touch 250 along it is a quarter of the way:
    // 0.25 of the 0..10 range is 2.5.
    Down({40 + 250, 130});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    Move({40 + 750, 500});  // off the bar vertically still drags along it
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.75f);
    // Far past the right end at x = 1040 the value stops at the maximum. The release at the same
    // point changes nothing, so 10 is heard once.
    Move({5000, 130});
    Up({5000, 130});
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    slider.SetWholeNumbers(true);
    // 260 of 1000 would be 2.6, which whole numbers round to 3.
    Tap({40 + 260, 130});
    EXPECT_EQ(slider.Value(), 3.0f);

    slider.interactable = false;
    Tap({40 + 900, 130});
    EXPECT_EQ(slider.Value(), 3.0f);
}

TEST_F(ControlsTest, SliderValuesStayInTheirRange) {
    Slider& slider = Element(canvas, "S", {0, 0, 100, 10}).AddComponent<Slider>();
    // A new slider's range ends at 1, so 5 is cut down to it.
    slider.SetValue(5);
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.SetMaxValue(100);
    slider.SetMinValue(20);  // the value follows the range
    EXPECT_EQ(slider.Value(), 20.0f);
    // Halfway between 20 and 100: 20 + 0.5 * 80 = 60.
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(slider.Value(), 60.0f);
    LogCapture log;
    // NaN compares false with both ends of the range, so limiting alone can't be relied on to
    // catch it. The call is refused with an error and the old value stays.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Has(LogLevel::Error, "not a number"));
    EXPECT_EQ(slider.Value(), 60.0f);
}

TEST_F(ControlsTest, TogglesFlipOnTapAndAGroupKeepsOneOn) {
    GameObject& rowObject = Element(canvas, "Pages", {0, 0, 1080, 200}, false);
    ToggleGroup& group = rowObject.AddComponent<ToggleGroup>();
    Toggle& a = Element(rowObject, "A", {0, 0, 100, 100}).AddComponent<Toggle>();
    Toggle& b = Element(rowObject, "B", {200, 0, 100, 100}).AddComponent<Toggle>();
    GameObject& tick = Element(b.gameObject(), "Tick", {0, 0, 10, 10}, false);
    b.checkmark = &tick;
    std::vector<bool> heardA;
    a.onValueChanged.AddListener([&](bool on) { heardA.push_back(on); });

    // Tapped while it has no group yet, so the group later starts with A on and B off.
    Tap({50, 50});
    EXPECT_TRUE(a.IsOn());
    a.SetGroup(&group);
    b.SetGroup(&group);
    // B going on makes the group turn A off, and A's listeners hear that change just as they heard
    // the tap.
    Tap({250, 50});
    EXPECT_TRUE(b.IsOn());
    EXPECT_TRUE(tick.ActiveSelf());
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(heardA, (std::vector<bool>{true, false}));

    Tap({250, 50});  // the one that is on stays on
    EXPECT_TRUE(b.IsOn());
    group.allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(tick.ActiveSelf());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, TextFieldTakesFocusOnTapAndEndsItsEditWhenItLosesIt) {
    GameObject& field = Element(canvas, "Password", {100, 100, 400, 80});
    InputField& entry = field.AddComponent<InputField>();
    Text& shown = Element(field, "Text", {0, 0, 400, 80}, false).AddComponent<Text>();
    // The text covers the whole field, so it is taken out of touch handling and the field's own
    // image receives the tap.
    shown.raycastTarget = false;
    entry.textComponent = &shown;
    entry.characterLimit = 5;
    std::vector<std::string> ended;
    entry.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    EXPECT_FALSE(entry.TypeText("ignored"));  // no focus yet
    Tap({150, 150});
    ASSERT_TRUE(entry.IsFocused());
    // Eleven characters are typed against a limit of five. The call still returns true, because
    // part of the text was accepted.
    EXPECT_TRUE(entry.TypeText("h\xC3\xA9llo w\xC3\xB6rld"));  // "héllo wörld"
    EXPECT_EQ(entry.GetText(), "h\xC3\xA9llo");                // five characters, not five bytes
    // The fourth call has to remove both bytes of the accented letter; taking one byte would leave
    // broken UTF-8 after the "h".
    entry.Backspace();
    entry.Backspace();
    entry.Backspace();
    entry.Backspace();
    EXPECT_EQ(entry.GetText(), "h");
    EXPECT_EQ(shown.text, "h");

    Tap({900, 1500});  // anywhere else
    EXPECT_FALSE(entry.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"h"}));
    // With no focus left to lose, a second tap outside must not report the end of the edit again.
    Tap({900, 1500});
    EXPECT_EQ(ended.size(), 1u);

    Tap({150, 150});
    // Submitting gives up focus and reports the end of the edit even though the text has not
    // changed since the last one.
    entry.Submit();
    EXPECT_FALSE(entry.IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ControlsTest, NestedAlphaGroupsMultiplyAndCombineTheirFlags) {
    GameObject& outer = Element(canvas, "Outer", {0, 0, 100, 100}, false);
    GameObject& inner = Element(outer, "Inner", {0, 0, 100, 100}, false);
    Image& icon = *Element(inner, "Icon", {0, 0, 10, 10}).GetComponent<Image>();
    icon.color = Color(1, 0, 0, 0.8f);
    auto& a = outer.AddComponent<CanvasGroup>();
    auto& b = inner.AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(2.0f);  // clamped
    b.interactable = false;
    EXPECT_EQ(b.Alpha(), 1.0f);
    // 0.8 from the image's colour times 0.5 from the outer group times 1 from the inner one.
    // Without the clamp the result would be 0.8.
    EXPECT_FLOAT_EQ(icon.EffectiveColor().a, 0.4f);
    // One group that is not interactable is enough to make the combination so, while
    // blocksRaycasts stays true because neither group turned it off.
    CanvasGroupState state = CanvasGroup::Combined(icon.gameObject());
    EXPECT_FALSE(state.interactable);
    EXPECT_TRUE(state.blocksRaycasts);
    b.SetEnabled(false);  // a disabled group has no effect
    EXPECT_TRUE(CanvasGroup::Combined(icon.gameObject()).interactable);
}
