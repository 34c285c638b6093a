/*
 * Makes buttons sized to their texts and sets them side by side, breaking to a new row when the
 * parent's width is used up. LabelFlowShow has GetInitButton build and measure each button, then
 * places it and moves the running position in the flow on. That position restarts at the left
 * padding on each call, while the row number carries on from the caller's value.
 */
#include "foundation/behaviours/InitLabelFlow.h"

#include "platform/scene/Template.h"
#include "platform/text/Font.h"
#include "platform/ui/Text.h"

namespace QZ::Game::InitLabelFlow {

using namespace platform;

float GetTextWidth(int fontsize, std::string_view text, FontStyle fontStyle, std::string_view fontPath) {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const Font& font = Font::Get(ReadValueAs<FontFamily>(fontPath), bold);
    float width = 0;
    // Adds up advances per character, not per byte; italic is measured like the upright face.
    for (const char32_t character : ToUtf32(text)) width += font.Advance(character, static_cast<float>(fontsize));
    return width;
}

Ref<SceneObject> GetInitButton(const std::string& text, SceneObject& parent, const OriginInfo& info) {
    const auto source = FindAsset<Template>(info._btnResPath);
    if (!source) throw std::invalid_argument("There is no template " + info._btnResPath);
    const Ref<SceneObject> button = source->Instantiate(parent);
    button->SetSizeDelta(info._addRect + Vec2(GetTextWidth(info._fontsize, text, info._fontStyle, info._fontPath), 0));
    button->SetLocalScale(1);
    if (const auto label = button->GetInChildren<Text>()) label->SetText(text);
    return button;
}

void LabelFlowShow(LabelFlowOrigin& flow, const std::vector<std::string>& texts, SceneObject& parent,
                   const OriginInfo& info) {
    flow._totalLength = flow._paddingLeft;
    for (const std::string& text : texts) {
        const Ref<SceneObject> button = GetInitButton(text, parent, info);
        const Vec2 size = button->SizeDelta();
        // In a parent 200 wide, with paddings of 10, a gap of 5 and buttons of 80, the first two
        // start at 10 and 95; the third would need 270 and wraps.
        if (flow._paddingRight + flow._totalLength + size.x > parent.Size().x) {
            flow._totalLength = flow._paddingLeft;
            ++flow._rows;
        }
        // With a gap of 10 and a height of 40, row 1 lies at -10 and row 2 at -60.
        button->SetLocalPosition(
            {flow._totalLength, -flow._spacingVertical * flow._rows - size.y * (flow._rows - 1), 0});
        flow._totalLength += size.x + flow._spacingHorizontal;
    }
}

}  // namespace QZ::Game::InitLabelFlow
