/*
 * Builds a piece's title from its affixes or its table row, and places the legend pop-up next to
 * the box it explains. The title depends on the piece and the tables alone. Open turns the box's
 * position into the pop-up's own coordinates, lets Place choose side and height, and then applies
 * both to the content and its text.
 */
#include "features/equipment/EquipTipsShared.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "platform/ui/Layout.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

std::string GetEquipItemTitle(const EquipItem* piece) {
    if (!piece || !piece->IsValid()) return "";
    if (piece->Quality >= DEFQuality::Orange)
        return Lan::Translated(Tables().GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::Title));
    std::string title;
    bool prefixTaken = false;
    bool suffixTaken = false;
    for (const auto& affix : piece->GetAllAffix()) {
        if (prefixTaken && suffixTaken) break;
        // Empty affix slots and affixes without a table row are passed over and do not use up the
        // prefix or suffix place.
        if (!affix || affix->AffixID == 0 || !Tables().HasTab(TableDef::EquipAffix, affix->AffixID)) continue;
        const std::string name =
            Lan::Translated(Tables().GetTableString(TableDef::EquipAffix, affix->AffixID, TABEquipAffix::ShowName));
        if (affix->AffixInfo().AKind == AffixKind::装备前缀) {
            // A prefix goes to the end and a suffix to the front, so the order in which the
            // affixes come does not change the title. Later ones of a kind already taken are
            // ignored.
            if (!std::exchange(prefixTaken, true)) title = title + " " + name;
        } else if (!std::exchange(suffixTaken, true)) {
            title = name + " " + title;
        }
    }
    return title;
}

LegendDescriptionTip::Placement LegendDescriptionTip::Place(float y) {
    const float below = y + 20;
    // A box at 140 gives 160 and stays unmirrored; one at 141 gives 161, over the limit, and is
    // mirrored at 61.
    if (below <= kMaxUnmirrored) return {false, below};
    return {true, y - 80};
}

void LegendDescriptionTip::Open(const SceneObject& legendBox) const {
    descriptionTipRect->SetActive(true);
    const float y = descriptionTipRect->ToLocal(legendBox.Position()).y;
    const Placement at = Place(y);
    // Set in both cases, so that an earlier mirrored opening leaves no trace.
    const Vec3 scale(1, at.Mirrored ? -1 : 1, 1);
    descriptionText->Object().SetLocalScale(scale);
    tipContentRect->SetLocalScale(scale);
    tipContentRect->SetAnchoredPosition({0, at.Y});
    descriptionText->SetText(API().TranslateMgr->GetTabDesByPartSkey("我是传奇说明"));
    // After the text, so that the content takes the size of the new wording at once.
    platform::Layout::RebuildNow(*tipContentRect);
}

void LegendDescriptionTip::Close() const { descriptionTipRect->SetActive(false); }

}  // namespace QZ::Game
