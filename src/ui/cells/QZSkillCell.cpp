/*
 * Fills skill cells from the QZSkillCellData that the grid hands them, looking up icon and texts
 * in the skill table. Both cells draw the icon through ShowIcon, where skill 0 means an empty
 * cell.
 */
#include "ui/cells/QZSkillCell.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/scene/Fields.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr int kNoSkill = 0;

std::string SkillText(int skillID, TABSkill column) {
    return TableDef::GetTableString(TableDef::SKILL, skillID, column);
}

void ShowIcon(Image& icon, int skillID) {
    icon.SetSprite(skillID == kNoSkill ? nullptr : API().IconMgr->GetComAtlasImg(SkillText(skillID, TABSkill::Icon)));
    // The colour follows the sprite, so an image left without a picture turns transparent.
    icon.SetColor(icon.GetSprite() ? kWhite : kClear);
}

}  // namespace

REGISTER_COMPONENT(QZSkillCell);
REGISTER_COMPONENT(QZSkillCellWide);

void QZSkillCell::OnUpdateShow() {
    if (const auto data = GetData<QZSkillCellData>()) ShowIcon(*Icon, data->SkillID);
}

void QZSkillCell::ClearShow() {
    BackGround->SetColor(DEFQuality::GetQualityColor(DEFQuality::White));
    ShowIcon(*Icon, kNoSkill);
}

void QZSkillCell::Declare(Fields& fields) {
    QZGridItem::Declare(fields);
    FIELDS(BackGround, Icon);
}

void QZSkillCellWide::OnUpdateShow() {
    const auto data = GetData<QZSkillCellData>();
    // Set before the return below, so a cell without data reports skill 0, not its previous one.
    BindSkillID = data ? data->SkillID : kNoSkill;
    // Each update drops the selection mark, so a selection has to be applied after it.
    OnSetAsSelected(false);
    if (!data) return;
    ShowIcon(*Icon, BindSkillID);
    Lan::SetLanguageText(SkillName, SkillText(BindSkillID, TABSkill::ShowName));
    SkillDes->SetText(Lan::Translated(SkillText(BindSkillID, TABSkill::SKey)) + "\n" +
                      Lan::Translated(SkillText(BindSkillID, TABSkill::Des)));
}

// Texts, BindSkillID and the selection mark keep their values.
void QZSkillCellWide::ClearShow() { ShowIcon(*Icon, kNoSkill); }

void QZSkillCellWide::Declare(Fields& fields) {
    QZGridItem::Declare(fields);
    FIELDS(Icon, SkillName, SkillDes, ImgSelected);
}

}  // namespace QZ::Game
