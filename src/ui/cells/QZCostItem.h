// Shows how many of a material the player has and needs. A click or a short hold opens its tip.
#pragma once

#include "ui/cells/ItemCellParts.h"

namespace QZ::Game {

class QZCostItem : public QZVelk, public ClickListener, public PressListener {
public:
    // Draws an item, a piece of equipment or a pet; null blanks the cell.
    void SetItemData(std::shared_ptr<QZItemData> data);
    // A kind that no cell shows changes nothing.
    void SetDataDropResult(const DropResult& dr);
    // What the player has is red when it is too little.
    void SetCostLabelShow(std::int64_t costCount, std::int64_t haveCount) const;
    void OnSetQualityColor(int quality) const { Face.SetFrame(ItemFace::QualityFrame(quality)); }
    void ScaleItem(float scale) const { Object().SetLocalScale(scale); }
    void SetAsGray(bool gray) const { Face.SetAsGray(gray); }
    void ClearShow();
    void ClickShowInfoUI() const { mPress.OpenBagItemTipView(mItemData); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { mStartTime.reset(); }
    void OnPointerClick(const PointerEvent&) override { ClickShowInfoUI(); }
    void Declare(Fields& fields) override;

    ItemFace Face;
    bool IsCanClick = true;
    // Carried for the owners.
    std::shared_ptr<QZItemData> ItemData;

private:
    void OnUpdate() override;

    std::shared_ptr<QZItemData> mItemData;
    ItemPress mPress;
    // While it is held.
    std::optional<float> mStartTime;
};

}  // namespace QZ::Game
