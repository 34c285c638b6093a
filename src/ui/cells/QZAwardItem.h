// The cell of a list of rewards. Whoever binds it shows it.
#pragma once

#include "ui/cells/ItemCellParts.h"

namespace QZ::Game {

class QZAwardItem : public QZGridItem, public PressListener {
public:
    // Any kind but an item, a piece of equipment or a pet shows a parcel.
    void SetDataDropResult(const DropResult& dr);
    // In place of the table's icon, for the next drawing only.
    void SetDefaltIconPath(std::string iconpath) { mDefautIconPath = std::move(iconpath); }
    void SetAsOtherKindData() { Draw("itemicon:ts1014", 0, ""); }
    void OnSetQualityColor(int quality) const;
    // Equipment whose quality is not rolled yet.
    void SetEquipNullQuality() const;
    void ScaleItem(float scale) const { Object().SetLocalScale(scale); }
    void ForceSetNumSize() const { Face.TextNumber->SetFontSize(40); }

    // "Ruby*3"; empty without an item, a piece of equipment or a pet.
    std::string GetShowNameAndCount() const;
    void ClickShowInfoUI() const { mPress.OpenBagItemTipView(GetData<QZItemData>()); }

    void OnUpdateShow() override;
    void ClearShow() override { Face.Blank(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    ItemFace Face;
    bool ShowItemCount = true;
    bool NoClick = false;
    bool IsCanClick = true;

private:
    void Draw(std::string_view icon, int quality, std::string number);

    std::string mDefautIconPath;
    ItemPress mPress;
};

}  // namespace QZ::Game
