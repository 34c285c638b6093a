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
    int _fontsize = 0;
    FontStyle _fontStyle = FontStyle::Normal;
    // The width beyond the text's, and the height.
    platform::Vec2 _addRect;
    // "sans" or "serif".
    std::string _fontPath;
    // The address of the button's template.
    std::string _btnResPath;
};

// The spacing of a flow, and how far it has come.
struct LabelFlowOrigin {
    float _paddingLeft = 0;
    float _paddingRight = 0;
    float _paddingUp = 0;
    float _spacingHorizontal = 0;
    float _spacingVertical = 0;
    float _totalLength = 0;
    int _rows = 0;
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
