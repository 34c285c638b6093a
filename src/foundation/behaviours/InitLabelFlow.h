// Lays out text buttons from left to right in rows, like the words of a paragraph.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace QZ::Game {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// How a button is made.
struct OriginInfo {
    int FontSize = 0;
    FontStyle Style = FontStyle::Normal;
    // The width beyond the text's, and the height.
    platform::Vec2 AddRect;
    // "sans" or "serif".
    std::string FontPath;
    // The address of the button's template.
    std::string BtnResPath;
};

// The spacing of a flow, and how far it has come.
struct LabelFlowOrigin {
    float PaddingLeft = 0;
    float PaddingRight = 0;
    float PaddingUp = 0;
    float SpacingHorizontal = 0;
    float SpacingVertical = 0;
    float TotalLength = 0;
    int Rows = 0;
};

// These throw for a font or template that does not exist.
namespace InitLabelFlow {

float GetTextWidth(int fontsize, std::string_view text, FontStyle fontStyle, std::string_view fontPath);
platform::Ref<platform::SceneObject> GetInitButton(const std::string& text, platform::SceneObject& parent,
                                                   const OriginInfo& info);
void LabelFlowShow(LabelFlowOrigin& flow, const std::vector<std::string>& texts, platform::SceneObject& parent,
                   const OriginInfo& info);

}  // namespace InitLabelFlow
}  // namespace QZ::Game
