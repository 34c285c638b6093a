/*
 * Makes the links in a rich text clickable, tinted and, if wanted, underlined. Each build of the
 * mesh finds the links in the markup, turns their places into glyph numbers, and gathers the
 * bounds of those glyphs into boxes. A click is tested against these boxes and reported with the
 * link's value and inner text. The glyph numbers index the mesh's quads, so counting must agree
 * with what the text draws.
 */
#include "ui/text/QZHyperLinkText.h"

#include <optional>

#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"

namespace QZ::Game {
namespace {

// <tag=value>inner</close>, as places in the text.
struct Element {
    // An offset into the searched text. The two views point into that text too and must not
    // outlive it.
    std::size_t InnerBegin;
    std::string_view Value;
    std::string_view Inner;
};

// In "<a href=7>go</a>" the value begins at 8 and ends at 9, so InnerBegin is 10 and the inner
// text "go".
std::optional<Element> FindElement(std::string_view text, std::string_view open, std::string_view close,
                                   std::size_t from = 0) {
    for (std::size_t at = from; (at = text.find(open, at)) != std::string_view::npos;) {
        at += open.size();
        const std::size_t valueEnd = text.find_first_of("> \t\r\n", at);
        const std::size_t end = text.find(close, valueEnd);
        if (end == std::string_view::npos) break;
        // A value that is empty or broken off by a blank is no element; the search goes on behind
        // its opening tag.
        if (valueEnd > at && text[valueEnd] == '>') {
            return Element{valueEnd + 1, text.substr(at, valueEnd - at), text.substr(valueEnd + 1, end - valueEnd - 1)};
        }
    }
    return std::nullopt;
}

// Both tests are needed: a low glyph such as a comma lies below its neighbour, but not to the left
// of it.
bool IsOnNextLine(const Rect& glyph, const Rect& before) {
    return glyph.Min.x < before.Min.x && glyph.Min.y < before.Min.y;
}

// Blanks get no number, while inline pictures do.
int CountGlyphs(std::string_view richText) {
    const auto isDrawn = [](const StyledCharacter& character) { return character.Inline || !IsBlank(character.Code); };
    return static_cast<int>(std::ranges::count_if(ReadRichText(richText, "kit"), isDrawn));
}

}  // namespace

REGISTER_COMPONENT(QZHyperLinkText);

void QZHyperLinkText::RegisterClickCallback(Handler<const std::string&, const std::string&> callback,
                                            std::string_view innerColor) {
    clickCallback = std::move(callback);
    // The colour may come with or without "#"; one that cannot be parsed becomes white.
    innerTextColor = ParseColor((innerColor.starts_with('#') ? "" : "#") + std::string(innerColor)).value_or(kWhite);
    MarkDirty();
}

const std::vector<QZHyperLinkText::HyperlinkInfo>& QZHyperLinkText::Links() {
    // Brings the mesh up to date first, since building it fills the list.
    GetMesh();
    return hyperlinkInfoList;
}

void QZHyperLinkText::OnPointerClick(const PointerEvent& event) {
    const Vec2 point = ScreenToLocal(Object(), event.Position);
    // Works on a copy, because the callback may change the text and so rebuild the list while the
    // link's strings are in use.
    for (const HyperlinkInfo& link : std::vector(Links())) {
        if (std::ranges::any_of(link.BoxList, [point](const Rect& box) { return box.Contains(point); })) {
            return clickCallback(link.RefValue, link.InnerValue);
        }
    }
}

void QZHyperLinkText::Declare(Fields& fields) {
    Text::Declare(fields);
    FIELDS(innerTextColor, underline);
}

void QZHyperLinkText::BuildMesh(Mesh& mesh) {
    // The order matters: the boxes need the text's quads and the links' glyph numbers, and the
    // underlines need the boxes.
    Text::BuildMesh(mesh);
    InitHyperlinkInfo();
    InitHyperlinkBox(mesh);
    if (underline) DrawUnderLine(mesh);
}

void QZHyperLinkText::InitHyperlinkInfo() {
    hyperlinkInfoList.clear();
    const std::string_view text = GetText();
    for (std::size_t from = 0; const auto link = FindElement(text, "<a href=", "</a>", from);) {
        from = link->InnerBegin + link->Inner.size();
        // When the inner text holds a coloured element, the callback gets only the words inside
        // it, without the colour tags.
        const auto coloured = FindElement(link->Inner, "<color=", "</color>");
        // Both are counts of the glyphs before a place, so EndIndex is one past the link's last
        // glyph.
        hyperlinkInfoList.push_back({.StartIndex = CountGlyphs(text.substr(0, link->InnerBegin)),
                                     .EndIndex = CountGlyphs(text.substr(0, from)),
                                     .RefValue = std::string(link->Value),
                                     .InnerValue = std::string(coloured ? coloured->Inner : link->Inner)});
    }
}

void QZHyperLinkText::InitHyperlinkBox(Mesh& mesh) {
    for (HyperlinkInfo& link : hyperlinkInfoList) {
        // The mesh may hold fewer quads than the markup has glyphs.
        for (int glyph = link.StartIndex; glyph < std::min<int>(link.EndIndex, mesh.Quads.size()); ++glyph) {
            Quad& quad = mesh.Quads[glyph];
            quad.SetTint(innerTextColor);
            quad.OwnColor = true;

            const Rect bounds = quad.Bounds();
            // Once the link has a box, a glyph of it came before, so glyph - 1 is never negative
            // here.
            const bool startsLine = link.BoxList.empty() || IsOnNextLine(bounds, mesh.Quads[glyph - 1].Bounds());
            if (startsLine) link.BoxList.push_back(bounds);
            Rect& box = link.BoxList.back();
            box = {glm::min(box.Min, bounds.Min), glm::max(box.Max, bounds.Max)};
        }
    }
}

void QZHyperLinkText::DrawUnderLine(Mesh& mesh) const {
    const Vec2 kReach(8, 4);
    for (const HyperlinkInfo& link : hyperlinkInfoList) {
        // A box from (10, 20) to (50, 40) gets a strip from (2, 16) to (58, 20), just beneath it.
        for (const Rect& box : link.BoxList)
            mesh.Add(nullptr, Rect{box.Min - kReach, {box.Max.x + kReach.x, box.Min.y}});
    }
}

}  // namespace QZ::Game
