/*
 * Measures and places the children of a group. Both the line and the grid layout work from
 * Arranged, compute a block size without padding, and hand each child's offset to Place, which
 * turns it into anchors, size and position. The preferred sizes that a SizeFitter reads come from
 * the same block size plus padding, so measuring and placing must agree on gaps and line lengths.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace platform {
namespace {

float GrowthOf(const SceneObject& child) {
    const auto* item = child.Peek<LayoutItem>();
    return item ? item->Grow : 0;
}

}  // namespace

void LayoutItem::Declare(Fields& fields) {
    fields.Add("ignore", Ignore);
    fields.Add("grow", Grow);
}

void LayoutItem::OnFieldsChanged() {
    // The parent does the arranging, so it is the parent's layouts that have to run again.
    if (const auto parent = Object().Parent()) Layout::InvalidateAt(*parent);
}

void LayoutGroup::Declare(Fields& fields) {
    Layout::Declare(fields);
    fields.Add("padding", Padding);
    fields.Add("align", Align);
}

std::vector<SceneObject*> LayoutGroup::Arranged() const {
    std::vector<SceneObject*> children;
    for (const auto& child : Object().OwnedChildren()) {
        const auto* item = child->Peek<LayoutItem>();
        if (child->IsActive() && !(item && item->Ignore)) children.push_back(child.get());
    }
    return children;
}

Vec2 LayoutGroup::AlignedOffset(Vec2 size) const {
    const int side = static_cast<int>(Align);
    // The enum order is a grid of three by three. Right is 5, so 5 % 3 = 2 and 5 / 3 = 1: all of
    // the free width and half of the free height come before the block. A block larger than the
    // group gives a negative offset and hangs over the edge.
    return (InnerSize() - size) * Vec2(side % 3, side / 3) * 0.5f;
}

void LayoutGroup::Place(SceneObject& child, Vec2 offset, Vec2 size) const {
    constexpr Vec2 kTopLeft(0, 1);
    if (child.AnchorMin() != kTopLeft || child.AnchorMax() != kTopLeft) child.SetAnchors(kTopLeft, kTopLeft);
    Resize(child, size);
    const Vec2 corner(Padding.Left + offset.x, -Padding.Top - offset.y);
    // Moves from the corner to the pivot, with y up. A 100 by 40 child with a centred pivot, no
    // offset and no padding lands at (50, -20).
    child.SetAnchoredPosition(corner + size * (child.Pivot() - kTopLeft));
}

void LineLayout::Declare(Fields& fields) {
    LayoutGroup::Declare(fields);
    fields.Add("spacing", Spacing);
    fields.Add("fill", Fill);
}

Vec2 LineLayout::PreferredSize() const {
    const auto children = Arranged();
    Vec2 size(0);
    for (const SceneObject* child : children) {
        // The length of a growing child is a result of Apply; counting it here would feed it back
        // into the next measurement.
        if (GrowthOf(*child) <= 0) size[mAlong] += child->Size()[mAlong];
        size[mAcross] = std::max(size[mAcross], child->Size()[mAcross]);
    }
    // The count is unsigned, so an empty line must not reach the subtraction.
    if (!children.empty()) size[mAlong] += Spacing * static_cast<float>(children.size() - 1);
    return size + PaddingSize();
}

void LineLayout::Apply() {
    const auto children = Arranged();
    float growth = 0;
    for (const SceneObject* child : children) growth += GrowthOf(*child);
    const Vec2 needed = PreferredSize() - PaddingSize();
    // Never negative: when the fixed children already overflow, growing ones shrink to nothing.
    const float spare = std::max(0.0f, (InnerSize() - needed)[mAlong]);

    // Growing children use up the spare length, which leaves nothing to align along the line.
    float along = growth > 0 ? 0 : AlignedOffset(needed)[mAlong];
    for (SceneObject* child : children) {
        Vec2 size = child->Size();
        // With 300 to spare and shares of 1 and 2, the children get 100 and 200.
        if (GrowthOf(*child) > 0) size[mAlong] = spare * GrowthOf(*child) / growth;
        if (Fill) size[mAcross] = InnerSize()[mAcross];
        Vec2 offset = AlignedOffset(size);
        offset[mAlong] = along;
        Place(*child, offset, size);
        along += size[mAlong] + Spacing;
    }
}

void GridLayout::Declare(Fields& fields) {
    LayoutGroup::Declare(fields);
    fields.Add("cellSize", CellSize);
    fields.Add("spacing", Spacing);
    fields.Add("columns", Columns);
    fields.Add("rows", Rows);
    fields.Add("centreLastLine", CentreLastLine);
}

int GridLayout::LineLength() const {
    if (FillsColumns()) return Rows;
    if (Columns > 0) return Columns;
    // A grid that is exactly wide enough must not lose a column to rounding.
    constexpr float kSlack = 0.1f;
    // Each column counts with a gap, hence the added spacing. Cells of 100 with gaps of 10 in a
    // width of 319.95 give 330.05 / 110, still 3 columns. A group narrower than a cell gets one
    // column, which also keeps the divisions by this length valid.
    return std::max(1, FloorToInt((InnerSize().x + Spacing.x + kSlack) / (CellSize.x + Spacing.x)));
}

Vec2 GridLayout::BlockSize() const {
    const int count = static_cast<int>(Arranged().size());
    if (count == 0) return Vec2(0);
    const int length = LineLength();
    const int lines = (count - 1) / length + 1;
    // A single short line is as long as its cells, so that a few rewards can be centred; longer ones keep the
    // columns, so that the last line starts under the first.
    const int used = std::min(count, length);
    const Vec2 cells = FillsColumns() ? Vec2(lines, used) : Vec2(used, lines);
    // There is one gap fewer than cells: three cells of 100 with gaps of 10 take 3 * 110 - 10 =
    // 320.
    return cells * (CellSize + Spacing) - Spacing;
}

void GridLayout::Apply() {
    const Vec2 start = AlignedOffset(BlockSize());
    const int length = LineLength();
    const int count = static_cast<int>(Arranged().size());
    const int lastLine = count == 0 ? 0 : (count - 1) / length;
    const int lastMissing = count == 0 ? 0 : (lastLine + 1) * length - count;
    int index = 0;
    for (SceneObject* child : Arranged()) {
        const auto [line, place] = std::div(index++, length);
        // The first line is left out because BlockSize already shrinks a lone short line, and
        // AlignedOffset has placed it.
        const float shift = CentreLastLine && line == lastLine && line > 0 ? lastMissing * 0.5f : 0.0f;
        const Vec2 cell = FillsColumns() ? Vec2(line, place + shift) : Vec2(place + shift, line);
        Place(*child, start + cell * (CellSize + Spacing), CellSize);
    }
}

REGISTER_COMPONENT(LayoutItem);
REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);

}  // namespace platform
