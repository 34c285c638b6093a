/*
 * Answers from one fixed map, from table name to column list, whether a column's text is to be
 * translated. The lookup takes two steps: the table name finds the list, then the column is
 * searched in it. A miss in either step gives false, so an unknown table needs no check by the
 * caller.
 */
#include "tables/store/TabDefTranslate.h"

#include <algorithm>
#include <map>
#include <vector>

#include "tables/declarations/Columns.h"

namespace QZ::Game::TabDefTranslate {

// Two columns are equal when their indexes are, whatever enumeration they came from. `field` must
// therefore belong to `tabName`: a member of another table's enumeration with the same number
// would match as well.
bool IsStrNeedTranslate(std::string_view tabName, TabColumn field) {
    // Built at the first call and only read afterwards. The keys are views, so the names behind
    // them must live as long as the map. A text column gives false until it is listed here under
    // its table.
    static const std::map<std::string_view, std::vector<TabColumn>> kTranslatedColumns{
        {TableDef::Activity, {TABActivity::ShowName, TABActivity::Content}},
        {TableDef::AlchemyBox, {TABAlchemyBox::ShowName, TABAlchemyBox::Des, TABAlchemyBox::GroupKind}},
        {TableDef::AttrGrowth, {TABAttrGrowth::Des}},
        {TableDef::AttrTrans, {TABAttrTrans::Des}},
        {TableDef::BUFF, {TABBuff::ShowName, TABBuff::Des}},
        {TableDef::CHAPTER, {TABChapter::ShowName, TABChapter::Chaptername, TABChapter::Suitname}},
        {TableDef::Constellation, {TABConstellation::ShowName}},
        {TableDef::ConstellationAttr, {TABConstellationAttr::ShowName, TABConstellationAttr::Des}},
        {TableDef::Country, {TABCountry::ShowName, TABCountry::Info}},
        {TableDef::DROP, {TABDrop::Des}},
        {TableDef::DUNGEON, {TABDungeon::ShowName, TABDungeon::Des}},
        {TableDef::EQUIP, {TABEquip::ShowName, TABEquip::Title, TABEquip::Des, TABEquip::Groupkind}},
        {TableDef::EquipAffix, {TABEquipAffix::ShowName, TABEquipAffix::Des}},
        {TableDef::EQUIPATTRGROUP, {TABEquipAttrGroup::Des}},
        {TableDef::FIGHTPET, {TABFightPet::ShowName, TABFightPet::Title, TABFightPet::Des, TABFightPet::Groupkind}},
        {TableDef::GAMEEVENT, {TABGameEvent::ShowName, TABGameEvent::ShowBtn, TABGameEvent::AutoFightFlag}},
        {TableDef::GAMETASK, {TABGameTask::ShowName, TABGameTask::Des}},
        {TableDef::HELPER, {TABHelper::ShowName, TABHelper::Title, TABHelper::Des, TABHelper::CollectionGroup}},
        {TableDef::ITEM, {TABItem::ShowName, TABItem::Des, TABItem::Access, TABItem::Groupkind}},
        {TableDef::ITEMGROUP, {TABItemGroup::ShowName, TABItemGroup::Des}},
        {TableDef::NOVICEGUIDE, {TABNoviceGuide::Tips}},
        {TableDef::NPC, {TABNPC::ShowName, TABNPC::Title, TABNPC::Dialogue}},
        {TableDef::NPCMaker, {TABNPCMaker::ShowName}},
        {TableDef::OfflineTreasure,
         {TABOfflineTreasure::ShowName, TABOfflineTreasure::Des, TABOfflineTreasure::GroupKind,
          TABOfflineTreasure::Info}},
        {TableDef::RECHARGE, {TABRecharge::ShowName, TABRecharge::Des}},
        {TableDef::Rune, {TABRune::ShowName, TABRune::Des}},
        {TableDef::SHOPITEM, {TABShopItem::ShowName}},
        {TableDef::SKILL, {TABSkill::ShowName, TABSkill::Des}},
        {TableDef::SKILLEFF, {TABSkillEff::ShowName}},
        {TableDef::StarSoul, {TABStarSoul::ShowName, TABStarSoul::Des}},
        {TableDef::SUIT, {TABSuit::ShowName, TABSuit::Des}},
    };
    // The name must match exactly, case included.
    const auto columns = kTranslatedColumns.find(tabName);
    // The test for `end()` comes first, since there is no list to search for a table without an
    // entry.
    return columns != kTranslatedColumns.end() && std::ranges::count(columns->second, field) > 0;
}

}  // namespace QZ::Game::TabDefTranslate
