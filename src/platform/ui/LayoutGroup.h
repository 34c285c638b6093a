// Layouts that arrange an object's shown children: in a row, a column or a grid.
#pragma once

#include <vector>

#include "platform/ui/Layout.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

// On a child of a group, to have it treated differently.
class LayoutItem : public Component {
public:
    // It keeps its own place and takes no room.
    bool Ignore = false;
    // In a row or a column, its share of the length that the others leave.
    float Grow = 0;

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;
};

// Anchors the children at its top left corner. Their scale does not count.
class LayoutGroup : public Layout, public LayoutElement {
public:
    enum class Side { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    Edges Padding;
    // Where the children go when they do not fill the group.
    Side Align = Side::TopLeft;

    void Declare(Fields& fields) override;

protected:
    std::vector<SceneObject*> Arranged() const;
    Vec2 PaddingSize() const { return {Padding.Left + Padding.Right, Padding.Top + Padding.Bottom}; }
    Vec2 InnerSize() const { return Object().Size() - PaddingSize(); }
    // How far from the top left corner, inside the padding, something of that size begins.
    Vec2 AlignedOffset(Vec2 size) const;
    // The offset runs right and down.
    void Place(SceneObject& child, Vec2 offset, Vec2 size) const;
};

constexpr std::string_view EnumNames(LayoutGroup::Side) {
    return "top-left top top-right left center right bottom-left bottom bottom-right";
}

// Children keep their own size, unless they grow or fill.
class LineLayout : public LayoutGroup {
public:
    float Spacing = 0;
    // Makes the children as high as the row, or as wide as the column.
    bool Fill = false;

    float PreferredWidth() override { return PreferredSize().x; }
    float PreferredHeight() override { return PreferredSize().y; }
    void Declare(Fields& fields) override;

protected:
    explicit LineLayout(int axis) : mAlong(axis), mAcross(1 - axis) {}
    void Apply() override;

private:
    Vec2 PreferredSize() const;

    int mAlong;
    int mAcross;
};

class HorizontalLayout : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

// Gives every child the cell size, and fills row after row.
class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize{100};
    Vec2 Spacing{0};
    // With neither, there are as many columns as fit. With rows alone, the grid fills column after column.
    int Columns = 0;
    int Rows = 0;
    // A last line shorter than the others is centred under them, as the cards of a result; otherwise it starts where
    // they do.
    bool CentreLastLine = false;

    float PreferredWidth() override { return (BlockSize() + PaddingSize()).x; }
    float PreferredHeight() override { return (BlockSize() + PaddingSize()).y; }
    void Declare(Fields& fields) override;
    // How many cells make one row, or one column if columns are filled.
    int LineLength() const;

protected:
    void Apply() override;

private:
    bool FillsColumns() const { return Columns <= 0 && Rows > 0; }
    Vec2 BlockSize() const;
};

}  // namespace platform
