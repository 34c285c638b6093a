// A text in its object's rectangle. Outside a canvas, scaled down, it is a label in the world.
#pragma once

#include <optional>
#include <string>

#include "platform/render/Graphic.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

// In its mesh, the k-th character that is not blank owns the k-th quad.
class Text : public Graphic, public LayoutElement {
public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text);
    // Without its tags.
    std::string PlainText();
    // Whether tags are read (see RichText.h) or shown as they are.
    void SetRichText(bool richText);

    const TextStyle& Style() const { return mStyle; }
    void SetStyle(const TextStyle& style);
    const Font& GetFont() const { return Font::Get(mStyle.Family, mStyle.Bold); }
    int FontSize() const { return mStyle.FontSize; }
    void SetFontSize(int size);
    TextAlign Alignment() const { return mStyle.Align; }
    void SetAlignment(TextAlign align);

    // Shrinks the text from its font size, at most to the minimum, until all of it is inside the rectangle.
    bool IsBestFit() const { return mBestFit; }
    int MinFontSize() const { return mMinFontSize; }
    void SetBestFit(bool bestFit);

    void SetOutlineWidth(float width);
    Color OutlineColor() const { return mOutlineColor; }
    void SetOutlineColor(Color color);
    void SetShadow(Vec2 offset, Color color);

    // Where the characters stand, in the object's space.
    const TextLayout& Layout();
    // Both at the full font size; the width is that of the longest line when nothing wraps.
    float PreferredWidth() override;
    float PreferredHeight() override;

    void SetPixelScale(float scale) override;
    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    void BuildMesh(Mesh& mesh) override;
    void OnResized() override;

private:
    void Reflow();
    const std::vector<StyledCharacter>& Characters();
    TextLayout FitLayout();
    Quad& AddGlyph(Mesh& mesh, int index, float outline, Vec2 offset);
    void AddUnderlay(Mesh& mesh, Color color, Vec2 offset);

    std::string mText;
    TextStyle mStyle;
    std::string mSpriteFolder = "kit";
    int mMinFontSize = 14;
    bool mBestFit = false;
    bool mRichText = true;
    float mOutlineWidth = 0;
    Color mOutlineColor = kBlack;
    Vec2 mShadowOffset{0};
    Color mShadowColor = kBlack.WithAlpha(0.5f);

    std::optional<std::vector<StyledCharacter>> mCharacters;
    std::optional<TextLayout> mLayout;
    std::optional<float> mPreferredWidth;
    std::optional<float> mPreferredHeight;
    // Pixels for each unit: in the glyphs' pictures, and when it was last drawn.
    float mGlyphScale = 1;
    float mDrawnScale = 0;
    int mDrawnFrame = 0;
};

}  // namespace platform
