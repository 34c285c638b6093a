/*
 * Answers which nodes of an advancement tree are owned, in use or within reach, and adds the
 * attributes they bring. Nodes sit in a keyed collection and are decoded by Get at each question.
 * Attributes take three steps: the node's row names an equipment, the equipment's row names a
 * growth row, and the slots of that row are added.
 */
#include "player/records/AppearanceBags.h"

#include <algorithm>

#include "player/records/AttrRules.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

int EquipOf(int treeId) { return EquipAdvancedStaticInfo::Get(treeId).EquipID; }

void AddEquipAttr(int equipId, ActorAttr& attr) {
    const std::string growthSys = TableDef::GetTableString(TableDef::EQUIP, equipId, TABEquip::Attrgroup);
    AttrRules::AddSlots(attr, AttrGrowthStaticInfo::Get(growthSys).Attr);
}

}  // namespace

void AppearanceBag::ForAll(const std::function<void(const AppearanceItem&)>& action) const {
    for (const int treeId : Dic.GetAllKey()) {
        if (const auto item = Get(treeId)) action(*item);
    }
}

void AppearanceBag::ConvertDataToT() {
    // HasTreeID looks at the key alone, so until this has run it also says yes to an entry that
    // Get cannot decode.
    for (const int treeId : Dic.GetAllKey()) Dic.Set(treeId, Get(treeId));
}

TreeState AppearanceBag::GetTreeState(int treeId) const {
    if (!Tables().HasTab(EquipAdvancedStaticInfo::kTable, treeId)) return TreeState::NoNode;
    // Tested before ownership, so the node in `CurUse` counts as in use even if the bag has no
    // entry for it.
    if (treeId == CurUse) return TreeState::InUse;
    if (Get(treeId)) return TreeState::Owned;
    // If node 12 needs node 11, owning 11 makes 12 ready to activate; otherwise 12 is locked. A
    // need of 0 marks a root.
    const int before = EquipAdvancedStaticInfo::Get(treeId).NeedID;
    return before == 0 || Get(before) ? TreeState::CanActivate : TreeState::Locked;
}

int AppearanceBag::TryGetCurEquipID() const {
    const auto item = CurUse != 0 ? Get(CurUse) : std::nullopt;
    return item ? EquipOf(item->TreeID) : 0;
}

std::vector<int> AppearanceBag::TryGetAllEquipID() const {
    std::vector<int> equipIds;
    ForAll([&](const AppearanceItem& item) { equipIds.push_back(EquipOf(item.TreeID)); });
    return equipIds;
}

bool AppearanceBag::HasEquipID(int equipId) const { return std::ranges::count(TryGetAllEquipID(), equipId) > 0; }

void AppearanceBag::AddAttrInUse(ActorAttr& attr) const { AddEquipAttr(TryGetCurEquipID(), attr); }

// Adds once for each owned node, so two nodes with the same equipment count twice.
void AppearanceBag::AddAttrOfAll(ActorAttr& attr) const {
    for (const int equipId : TryGetAllEquipID()) AddEquipAttr(equipId, attr);
}

std::string UserWindBag::GetWindEquipIcon(int treeId) {
    const std::string icon = TableDef::GetTableString(TableDef::EQUIP, EquipOf(treeId), TABEquip::Icon);
    return icon.empty() ? std::string(TableDef::defaultFrameIcon) : icon;
}

}  // namespace QZ::Game
