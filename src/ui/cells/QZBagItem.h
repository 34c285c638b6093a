// The cell of a bag. Bind a QZItemData to it.
#pragma once

#include "tables/declarations/Enums.h"
#include "ui/cells/ItemCellParts.h"

namespace QZ::Game {

class QZBagItem : public QZGridItem, public PressListener {
public:
    // Only an item or a piece of equipment; any other kind changes nothing.
    void SetDataDropResult(const DropResult& dr);
    void SetAsGray(bool gray) const { Face.SetAsGray(gray); }

    const ItemPress& Press() const { return mPress; }
    bool IsToken() const { return mInnerKind == ItemInnerKind::援助信物; }
    bool IsLuckyBag() const { return mInnerKind == ItemInnerKind::福袋; }

    void OnUpdateShow() override;
    void ClearShow() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    ItemFace Face;
    bool ShowItemCount = true;
    // Ignores clicks altogether.
    bool NoClick = false;
    // Whether a click on an item opens its tip.
    bool IsCanClick = false;
    bool IsRaycastable = true;
    // Carried for the owners.
    bool IsBanLongPress = false;

protected:
    virtual void OnSetQualityColor(int quality);

private:
    void SetAsHeadFrameData(const std::string& frame);
    void SetIconOrComplain(const std::string& icon) const;

    std::optional<ItemInnerKind> mInnerKind;
    ItemPress mPress;
};

// In the role's bag the frame and the background have their pictures' own sizes.
class QZRoleBagItem : public QZBagItem {
protected:
    void OnSetQualityColor(int quality) override;
};

}  // namespace QZ::Game
