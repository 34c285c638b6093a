/*
 * Turns a string into glyph quads in steps that are each kept until something makes them stale:
 * the string is read into styled characters, these are laid out in the rectangle, and BuildMesh
 * places a glyph for each. Changes to text or style go through Reflow, which drops all the kept
 * results; outline, shadow and pixel scale just ask for a new mesh. Layout and the preferred sizes
 * are computed when first asked for.
 */
#include "platform/ui/Text.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace platform {

REGISTER_COMPONENT(Text);

void Text::SetText(std::string text) {
    // Setting the same text in every frame costs no new layout.
    if (text == mText) return;
    mText = std::move(text);
    Reflow();
}

std::string Text::PlainText() {
    std::u32string plain;
    for (const StyledCharacter& character : Characters()) {
        if (!character.Inline) plain += character.Code;
    }
    return ToUtf8(plain);
}

void Text::SetRichText(bool richText) {
    if (std::exchange(mRichText, richText) != richText) Reflow();
}

void Text::SetStyle(const TextStyle& style) {
    if (std::exchange(mStyle, style) != style) Reflow();
}

void Text::SetFontSize(int size) {
    if (std::exchange(mStyle.FontSize, size) != size) Reflow();
}

void Text::SetAlignment(TextAlign align) {
    if (std::exchange(mStyle.Align, align) != align) Reflow();
}

void Text::SetBestFit(bool bestFit) {
    if (std::exchange(mBestFit, bestFit) != bestFit) Reflow();
}

void Text::SetOutlineWidth(float width) {
    mOutlineWidth = width;
    MarkDirty();
}

void Text::SetOutlineColor(Color color) {
    mOutlineColor = color;
    MarkDirty();
}

void Text::SetShadow(Vec2 offset, Color color) {
    mShadowOffset = offset;
    mShadowColor = color;
    MarkDirty();
}

const TextLayout& Text::Layout() {
    // The reference holds until the next Reflow or resize drops the layout.
    if (!mLayout) mLayout = FitLayout();
    return *mLayout;
}

float Text::PreferredWidth() {
    if (!mPreferredWidth) mPreferredWidth = LayOutText(Characters(), mStyle, {}).Size.x;
    return *mPreferredWidth;
}

float Text::PreferredHeight() {
    // The height depends on where lines wrap, hence on the rectangle. That is why OnResized drops
    // it but keeps the preferred width, which is measured without a box.
    if (!mPreferredHeight) mPreferredHeight = LayOutText(Characters(), mStyle, Object().LocalRect()).Size.y;
    return *mPreferredHeight;
}

// At rest, glyphs are made pixel for pixel. While the scale is changing they are stretched, and made anew only in
// coarse steps that all texts share.
void Text::SetPixelScale(float scale) {
    constexpr float kLargestGlyph = 256;
    const auto differ = [](float a, float b, float ratio) { return std::max(a, b) > std::min(a, b) * ratio; };
    // The exchange returns the frame of the previous call. A text that was hidden for a while has
    // no scale to compare with and counts as at rest.
    const bool drawnJustBefore = Time::FrameCount() - std::exchange(mDrawnFrame, Time::FrameCount()) == 1;
    const float before = std::exchange(mDrawnScale, scale);
    const bool changing = drawnJustBefore && before > 0 && differ(before, scale, 1.0001f);

    // Keeps a glyph's font size within 256 pixels: at size 32 the scale stops at 8, and beyond
    // that the pictures are stretched.
    const float sharpest = kLargestGlyph / std::max(mStyle.FontSize, 1);
    if (!differ(mGlyphScale, std::min(scale, sharpest), changing ? 1.5f : 1.001f)) return;
    // The steps are powers of the square root of 2. A text that grows from 1 to 1.6 exceeds the
    // ratio of 1.5 and gets glyphs for 1.41; once the scale holds still, the finer ratio of 1.001
    // has them made for 1.6.
    mGlyphScale = std::min(changing ? std::exp2(std::round(std::log2(scale) * 2) / 2) : scale, sharpest);
    MarkDirty();
}

void Text::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Add("text", mText);
    fields.Add("font", mStyle.Family);
    fields.Add("fontSize", mStyle.FontSize);
    fields.Add("bold", mStyle.Bold);
    fields.Add("italic", mStyle.Italic);
    fields.Add("align", mStyle.Align);
    fields.Add("lineSpacing", mStyle.LineSpacing);
    fields.Add("wrap", mStyle.Wrap);
    fields.Add("truncate", mStyle.Truncate);
    fields.Add("bestFit", mBestFit);
    fields.Add("minFontSize", mMinFontSize);
    fields.Add("richText", mRichText);
    fields.Add("spriteFolder", mSpriteFolder);
    fields.Add("outline", mOutlineWidth);
    fields.Add("outlineColor", mOutlineColor);
    fields.Add("shadow", mShadowOffset);
    fields.Add("shadowColor", mShadowColor);
}

void Text::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    // Loaded fields bypass the setters, so what was kept from the old ones must go.
    Reflow();
}

void Text::OnResized() {
    Graphic::OnResized();
    mLayout.reset();
    mPreferredHeight.reset();
}

void Text::Reflow() {
    mCharacters.reset();
    mLayout.reset();
    mPreferredWidth.reset();
    mPreferredHeight.reset();
    MarkDirty();
    // The signal comes last, so that a listener that asks for a preferred size gets a fresh one.
    OnChanged()(Object());
}

const std::vector<StyledCharacter>& Text::Characters() {
    if (!mCharacters) mCharacters = mRichText ? ReadRichText(mText, mSpriteFolder) : ReadPlainText(mText);
    return *mCharacters;
}

TextLayout Text::FitLayout() {
    const Rect box = Object().LocalRect();
    // Works on a copy, so FontSize still gives the size that was set, while the layout carries the
    // one that fitted. SameFontSize relies on this difference.
    for (TextStyle style = mStyle;; --style.FontSize) {
        TextLayout layout = LayOutText(Characters(), style, box);
        // Ends the search even when the text does not fit: from 20 with a minimum of 14 it tries
        // 20 down to 14 and keeps 14. An empty rectangle, in which nothing could fit, keeps the
        // full size.
        const bool smallest = !mBestFit || box.IsEmpty() || style.FontSize <= std::max(mMinFontSize, 1);
        if (smallest || (layout.Fits && !layout.SplitsWord)) return layout;
    }
}

void Text::BuildMesh(Mesh& mesh) {
    mesh.PixelAligned = true;
    // An offset of zero means no shadow. The shadow is added before the outline and is as wide as
    // the outlined text.
    if (mShadowOffset != Vec2(0)) AddUnderlay(mesh, mShadowColor, mShadowOffset);
    if (mOutlineWidth > 0) AddUnderlay(mesh, mOutlineColor, Vec2(0));
    // AddGlyph adds to Quads, so the shadow and outline quads are moved out here. Quads then holds
    // the text itself, which keeps the rule that the k-th quad belongs to the k-th character that
    // is not blank.
    mesh.Underlay.swap(mesh.Quads);

    const auto& placed = Layout().Characters;
    for (int i = 0; i < std::ssize(placed); ++i) {
        const StyledCharacter& character = Characters()[i];
        if (character.Inline) {
            // As high as a Chinese character, which reaches this far below the baseline.
            constexpr float kDrop = 0.12f;
            const Vec2 corner = placed[i].Pen - Vec2(0, placed[i].Size * kDrop);
            mesh.Add(character.Inline.get(), Rect{corner, corner + Vec2(placed[i].Advance, placed[i].Size)}).OwnColor =
                true;
        } else if (!IsBlank(character.Code)) {
            Quad& quad = AddGlyph(mesh, i, 0, Vec2(0));
            quad.SetTint(character.Tint.value_or(kWhite));
            quad.OwnColor = character.Tint.has_value();
        }
    }
}

void Text::AddUnderlay(Mesh& mesh, Color color, Vec2 offset) {
    for (int i = 0; i < std::ssize(Layout().Characters); ++i) {
        const StyledCharacter& character = Characters()[i];
        // Inline pictures get neither shadow nor outline.
        if (character.Inline || IsBlank(character.Code)) continue;
        Quad& quad = AddGlyph(mesh, i, mOutlineWidth, offset);
        // A tag that makes a character half transparent fades its outline with it: 0.5 of 0.5
        // leaves 0.25.
        quad.SetTint(color.WithAlpha(color.A * character.Tint.value_or(kWhite).A));
        quad.OwnColor = true;
    }
}

// Computes in pixels, which are units times mGlyphScale, so that it can round to the pixel grid,
// and divides by the scale again for the quad.
Quad& Text::AddGlyph(Mesh& mesh, int index, float outline, Vec2 offset) {
    const StyledCharacter& character = Characters()[index];
    const TextLayout::Character& placed = Layout().Characters[index];
    const Vec2 pen = placed.Pen * mGlyphScale;
    // Narrow letters need finer steps than whole pixels to look evenly spaced.
    const float steps = IsWide(character.Code) ? 1 : 3;
    // A narrow letter at 10.4 pixels goes to 10.33: the quad starts at 10, and the glyph is
    // rendered with a shift of 0.33. A wide one goes to 10 without a shift.
    const float x = std::round(pen.x * steps) / steps;
    // The offset is rounded on its own to whole pixels, so the shadow has the same shift as the
    // letter above it.
    const Vec2 origin = Vec2(std::floor(x), std::round(pen.y)) + glm::round(offset * mGlyphScale);

    const Font& font = Font::Get(mStyle.Family, mStyle.Bold || character.Bold);
    const Glyph& glyph = font.Render({.Code = character.Code,
                                      .Size = placed.Size * mGlyphScale,
                                      .Outline = outline * mGlyphScale,
                                      .Shift = x - std::floor(x),
                                      .Italic = mStyle.Italic || character.Italic});
    return mesh.Add(&glyph.Picture,
                    Rect{(origin + glyph.Place.Min) / mGlyphScale, (origin + glyph.Place.Max) / mGlyphScale});
}

}  // namespace platform
