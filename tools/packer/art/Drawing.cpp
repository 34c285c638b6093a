/*
 * Builds an SVG text and a frame for one sprite of a sheet. A Composer first follows the sprite's
 * variants back to a real drawing and gathers the palette values along that chain; Compose then
 * measures the frame, copies the drawing with the palette applied, and adds the parts it links to.
 * Copied attributes and texts pass through NoteLinks, which queues the linked parts, so the body
 * has to be copied before the definitions. Faults are thrown as SourceError with the place of the
 * sprite or of the element.
 */
#include "tools/packer/art/Drawing.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "tools/packer/art/Palette.h"

namespace packer {

using namespace platform;

namespace {

// Shared by ViewBox and CopyIcon, so that the frame and the drawn icon agree when no size is
// given.
constexpr float kDefaultIconSize = 96;
// A chain that links back to itself is known only by its length: 16 steps are followed, and a
// variant still found at the front then is an error.
constexpr std::size_t kMaxVariantDepth = 16;

// These describe a sprite's frame. A variant may change them; its other attributes are palette values.
const std::set<std::string_view> kFrameAttributes{"width", "height", "viewBox", "pivot", "border", "scale"};
// Neither taken as palette values nor handed down by CopyPaint.
const std::set<std::string_view> kNamingAttributes{"id", "of", "palette", "xmlns"};
// CopyIcon works these into the group itself; an icon's other attributes are copied onto it.
const std::set<std::string_view> kIconAttributes{"name", "x", "y", "size", "stroke-width", "transform"};

// A misspelt element would silently draw nothing.
const std::set<std::string_view> kSvgElements{"circle",         "clipPath", "defs",    "desc",           "ellipse",
                                              "filter",         "g",        "line",    "linearGradient", "marker",
                                              "mask",           "path",     "pattern", "polygon",        "polyline",
                                              "radialGradient", "rect",     "stop",    "style",          "svg",
                                              "symbol",         "text",     "title",   "tspan",          "use"};

// Spaces and commas both separate, and empty pieces are dropped, so "0, 0 40,20" gives four
// numbers and an empty text none.
std::vector<float> ParseNumbers(std::string_view name, std::string_view text, const Place& where) {
    std::vector<float> numbers;
    for (const std::string& word : SplitAny(text, " ,", EmptyPieces::Drop)) {
        const auto number = ParseFloat(word);
        if (!number) throw SourceError(where, fmt::format("{}: \"{}\" is not a number", name, word));
        numbers.push_back(*number);
    }
    return numbers;
}

float NumberOr(std::string_view name, std::string_view text, float fallback, const Place& where) {
    const std::vector<float> numbers = ParseNumbers(name, text, where);
    if (numbers.size() > 1) throw SourceError(where, fmt::format("{} takes one number", name));
    return numbers.empty() ? fallback : numbers.front();
}

// Removes first, so setting a name twice replaces the value instead of writing the attribute
// twice.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    node.remove_attribute(name);
    node.append_attribute(name) = value.c_str();
}

// Composes one sprite and is then spent, as Compose adds a root to the same mDocument each time.
// It borrows the sheet and the icon set, and mCopiedIds views strings of the sheet's parsed tree,
// so both must outlive it.
class Composer {
public:
    Composer(const Sheet& sheet, const Sheet::Sprite& sprite, const IconSet& icons)
        : mSheet(sheet), mIcons(icons), mName(sprite.Name), mWhere(sprite.Declaration.Where()) {
        FollowVariants(sprite.Declaration);
        GatherPalette();
    }

    Drawing Compose() {
        const Rect box = ViewBox();
        const PackedSprite sprite = Frame(box);

        pugi::xml_node svg = mDocument.append_child("svg");
        SetAttribute(svg, "xmlns", "http://www.w3.org/2000/svg");
        SetAttribute(svg, "xmlns:xlink", "http://www.w3.org/1999/xlink");
        SetAttribute(svg, "viewBox", fmt::format("{} {} {} {}", box.Min.x, box.Min.y, box.Width(), box.Height()));
        SetAttribute(svg, "preserveAspectRatio", "none");
        CopyBody(svg);
        CopyNeededParts(svg.prepend_child("defs"));

        std::ostringstream text;
        mDocument.save(text, "", pugi::format_raw);
        return {sprite, text.str(), mWhere};
    }

private:
    const Element& Base() const { return mChain.front(); }

    // Puts each base in front of what refers to it, so the loop ends with a drawing at the front
    // and the sprite at the back. For a variant C of B, itself a variant of A, the chain becomes
    // A, B, C.
    void FollowVariants(Element element) {
        mChain = {element};
        while (Base().Is("variant")) {
            const std::string_view of = Base().Node.attribute("of").value();
            const auto base = mSheet.FindPart(of);
            if (!base) throw SourceError(Base().Where(), fmt::format("no drawing has the id \"{}\"", of));
            if (mChain.size() > kMaxVariantDepth) throw SourceError(mWhere, "a variant of itself");
            mChain.insert(mChain.begin(), *base);
        }
    }

    // Sets values from the general to the particular: the sheet's default palettes, the palettes
    // its root names, then along the chain from the drawing to the sprite. For each element the
    // palettes it names come before a variant's own attributes. An "svg" drawing has its palettes
    // set when the chain reaches it, so the root is not asked first.
    void GatherPalette() {
        for (const Element& element : mSheet.Defaults()) {
            if (element.Is("palette")) SetValues(element);
        }
        if (!Base().Is("svg")) SetNamedPalettes(mSheet.Root());
        for (const Element& element : mChain) {
            SetNamedPalettes(element);
            if (element.Is("variant")) SetValues(element);
        }
    }

    void SetNamedPalettes(const Element& element) {
        for (const std::string& id : Split(element.Node.attribute("palette").value(), " ", EmptyPieces::Drop)) {
            const auto palette = mSheet.FindPalette(id);
            if (!palette) throw SourceError(element.Where(), fmt::format("no palette has the id \"{}\"", id));
            SetValues(*palette);
        }
    }

    void SetValues(const Element& element) {
        const Place where = element.Where();
        for (const pugi::xml_attribute attribute : element.Node.attributes()) {
            if (!kNamingAttributes.contains(attribute.name())) mPalette.Set(attribute.name(), attribute.value(), where);
        }
    }

    std::string Value(const Element& element, const char* text) const {
        return Contains(text, "$") ? mPalette.Apply(text, element.Where()) : text;
    }

    std::string Attribute(const Element& element, const char* name) const {
        return Value(element, element.Node.attribute(name).value());
    }

    // From the sprite, or else from what it is a variant of.
    std::string FrameText(const char* name) const {
        // An attribute that is present but empty ends the search too, so border="" on a variant
        // drops the border of its base.
        for (auto element = mChain.rbegin(); element != mChain.rend(); ++element) {
            if (element->Node.attribute(name)) return Attribute(*element, name);
        }
        return "";
    }

    float FrameNumber(const char* name, float fallback) const {
        return NumberOr(name, FrameText(name), fallback, mWhere);
    }

    // The viewBox may come from anywhere in the chain, but without one only the drawing's own size
    // counts. A variant that sets only width 80 on a 40 by 20 drawing thus keeps the box 40 by 20
    // and is stretched to 80 by 20.
    Rect ViewBox() const {
        const std::vector<float> box = ParseNumbers("viewBox", FrameText("viewBox"), mWhere);
        if (box.size() == 4 && box[2] > 0 && box[3] > 0) return {{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}};
        if (!box.empty()) throw SourceError(mWhere, "viewBox takes left, top, width and height");

        const auto own = [&](const char* name, float fallback) {
            return NumberOr(name, Attribute(Base(), name), fallback, mWhere);
        };
        const Vec2 size =
            Base().Is("icon") ? Vec2(own("size", kDefaultIconSize)) : Vec2(own("width", 0), own("height", 0));
        if (!(size.x > 0 && size.y > 0)) throw SourceError(mWhere, "a sprite needs a viewBox, or a width and a height");
        return {{0, 0}, size};
    }

    // Takes the size in units from the frame attributes or else the box, and multiplies it by the
    // scale: 40 by 20 units at scale 2 make 80 by 40 pixels. The scale falls back to the root's,
    // then to 1. Page, Left and Top are left for MakeAtlas to set.
    PackedSprite Frame(const Rect& box) const {
        const float scale = FrameNumber("scale", NumberOr("scale", Attribute(mSheet.Root(), "scale"), 1, mWhere));
        const Vec2 size{FrameNumber("width", box.Width()), FrameNumber("height", box.Height())};
        const int width = RoundToInt(size.x * scale);
        const int height = RoundToInt(size.y * scale);
        if (std::min(width, height) < 1 || std::max(width, height) > kMaxPageSide) {
            throw SourceError(mWhere,
                              fmt::format("{} x {} pixels: a side must be 1 to {}", width, height, kMaxPageSide));
        }
        const Edges border = Border();
        // Compares units with units; borders that just meet, as 20 and 20 in a width of 40, are
        // allowed.
        if (border.Left + border.Right > size.x || border.Top + border.Bottom > size.y) {
            throw SourceError(mWhere, "the border is larger than the sprite");
        }
        return {.Name = mName,
                .Width = width,
                .Height = height,
                .Pivot = Pivot(box),
                .Border = border,
                .PixelsPerUnit = scale};
    }

    Vec2 Pivot(const Rect& box) const {
        const std::string text = FrameText("pivot");
        if (text.empty()) return {0.5f, 0.5f};
        // The fraction of the box at which its point 0,0 lies, counted from the left and from the
        // bottom: a box of -10 -20 40 80 gives 10/40 and 60/80, so 0.25 and 0.75.
        if (text == "origin") return {-box.Min.x / box.Width(), box.Max.y / box.Height()};
        const std::vector<float> pivot = ParseNumbers("pivot", text, mWhere);
        if (pivot.size() != 2) throw SourceError(mWhere, "pivot takes two fractions, or \"origin\"");
        return {pivot[0], pivot[1]};
    }

    Edges Border() const {
        const std::vector<float> sides = ParseNumbers("border", FrameText("border"), mWhere);
        if (sides.empty()) return {};
        if (sides.size() == 3 || sides.size() > 4) throw SourceError(mWhere, "border takes one, two or four numbers");
        // The order is top, right, bottom, left, and short lists repeat: "4 8" gives 4 for top and
        // bottom, 8 for left and right.
        const auto side = [&](std::size_t index) { return sides[index % sides.size()]; };
        return {.Left = side(3), .Top = side(0), .Right = side(1), .Bottom = side(2)};
    }

    // The root and a symbol become plain groups that keep their inheritable attributes, since only
    // their children are copied. Any other drawing is copied as an element of its own, inside the
    // root's group.
    void CopyBody(pugi::xml_node svg) {
        pugi::xml_node body = svg.append_child("g");
        CopyPaint(mSheet.Root(), body);
        if (Base().Is("symbol")) {
            body = body.append_child("g");
            CopyPaint(Base(), body);
        }
        if (Base().Is("symbol") || Base().Is("svg")) {
            CopyChildren(Base(), body);
        } else {
            Copy(Base(), body);
        }
    }

    // A copied part may need further parts, which Copy adds to mNeeded, so this runs until the
    // list is empty. Parts that link to each other still come to an end, because ids already
    // copied are skipped.
    void CopyNeededParts(pugi::xml_node defs) {
        for (const Element& element : mSheet.Defaults()) Copy(element, defs);
        while (!mNeeded.empty()) {
            const Element part = mNeeded.back();
            mNeeded.pop_back();
            if (!mCopiedIds.contains(part.Node.attribute("id").value())) Copy(part, defs);
        }
    }

    void Copy(const Element& element, pugi::xml_node parent) {
        if (element.Node.type() != pugi::node_element) {
            // The text of a style element can hold "$" values and url(#id) links too.
            const std::string text = Value(element, element.Node.value());
            NoteLinks(element, "", text);
            parent.append_child(pugi::node_pcdata).set_value(text.c_str());
            return;
        }
        if (element.Is("palette")) return;
        mCopiedIds.insert(element.Node.attribute("id").value());
        if (element.Is("icon")) return CopyIcon(element, parent);

        const std::string_view name = element.Node.name();
        if (!kSvgElements.contains(name) && !name.starts_with("fe")) {
            throw SourceError(element.Where(), fmt::format("<{}> cannot be drawn", name));
        }
        const pugi::xml_node copy = parent.append_child(element.Node.name());
        for (const pugi::xml_attribute attribute : element.Node.attributes()) CopyAttribute(element, attribute, copy);
        CopyChildren(element, copy);
    }

    void CopyChildren(const Element& element, pugi::xml_node copy) {
        for (const pugi::xml_node child : element.Node.children()) Copy({element.File, child}, copy);
    }

    // The attributes that children inherit, such as a stroke.
    void CopyPaint(const Element& element, pugi::xml_node group) {
        for (const pugi::xml_attribute attribute : element.Node.attributes()) {
            if (kFrameAttributes.contains(attribute.name()) || kNamingAttributes.contains(attribute.name())) continue;
            CopyAttribute(element, attribute, group);
        }
    }

    void CopyAttribute(const Element& element, pugi::xml_attribute attribute, pugi::xml_node copy) {
        const std::string value = Value(element, attribute.value());
        NoteLinks(element, attribute.name(), value);
        SetAttribute(copy, attribute.name(), value);
    }

    void CopyIcon(const Element& icon, pugi::xml_node parent) {
        const std::string name = Attribute(icon, "name");
        const Place where = icon.Where();
        const auto shapes = mIcons.Find(name);
        if (!shapes) throw SourceError(where, fmt::format("the icon set has no \"{}\"", name));

        const auto number = [&](const char* key, float fallback) {
            return NumberOr(key, Attribute(icon, key), fallback, where);
        };
        // The outline lies outside the shape and inside the icon's square.
        const float outline = icon.Node.attribute("stroke") ? number("stroke-width", 4) : 0;
        // The outline comes off both sides: at size 96 with an outline of 4, the shape gets 88.
        const float scale = (number("size", kDefaultIconSize) - 2 * outline) / IconSet::kSide;

        pugi::xml_node group = parent.append_child("g");
        SetAttribute(group, "fill", "#fff");
        SetAttribute(group, "stroke", "none");
        // The group's scale applies to strokes too, so it is divided out here. A stroke is centred
        // on the edge and painted before the fill, which covers its inner half: a width of 8 shows
        // 4.
        SetAttribute(group, "stroke-width", fmt::format("{}", 2 * outline / scale));
        SetAttribute(group, "stroke-linejoin", "round");
        SetAttribute(group, "paint-order", "stroke");
        SetAttribute(group, "transform",
                     fmt::format("{} translate({} {}) scale({})", Attribute(icon, "transform"),
                                 number("x", 0) + outline, number("y", 0) + outline, scale));
        // Comes after the defaults above, so the icon's own fill or stroke replaces them.
        for (const pugi::xml_attribute attribute : icon.Node.attributes()) {
            if (!kIconAttributes.contains(attribute.name())) CopyAttribute(icon, attribute, group);
        }
        group.append_buffer(shapes->data(), shapes->size());
    }

    void NoteLinks(const Element& element, std::string_view attribute, std::string_view value) {
        if (attribute.ends_with("href")) {
            if (!value.starts_with('#')) throw SourceError(element.Where(), "href must name an id, as \"#id\"");
            return Need(element, value.substr(1));
        }
        constexpr std::string_view kLink = "url(#";
        // `value` is cut to what follows each match, so "url(#a) url(#b)" notes a and then b.
        for (auto at = value.find(kLink); at != std::string_view::npos; at = value.find(kLink)) {
            value.remove_prefix(at + kLink.size());
            Need(element, value.substr(0, value.find(')')));
        }
    }

    void Need(const Element& user, std::string_view id) {
        const auto part = mSheet.FindPart(id);
        if (!part) throw SourceError(user.Where(), fmt::format("nothing has the id \"{}\"", id));
        mNeeded.push_back(*part);
    }

    const Sheet& mSheet;
    const IconSet& mIcons;
    std::string mName;
    Place mWhere;
    std::vector<Element> mChain;  // the drawing, then each variant up to the sprite
    Palette mPalette;
    pugi::xml_document mDocument;
    std::vector<Element> mNeeded;
    std::set<std::string_view> mCopiedIds;
};

}  // namespace

Drawing ComposeDrawing(const Sheet& sheet, const Sheet::Sprite& sprite, const IconSet& icons) {
    return Composer(sheet, sprite, icons).Compose();
}

}  // namespace packer
