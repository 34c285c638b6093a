/*
 * Gives a role the first look of its class in the costume and weapon bags. A repeat call with the
 * same class changes nothing.
 */
#include "server/state/Looks.h"

#include "server/state/PlayerRecord.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using namespace Game;

void GiveRoot(AppearanceBag& bag, EquipAdvancedTreeType line, int work) {
    int root = 0;
    Tables().ForAllTable(EquipAdvancedStaticInfo::kTable, [&](int id, const TabRow&) {
        const EquipAdvancedStaticInfo& node = EquipAdvancedStaticInfo::Get(id);
        // A root is a node that needs no other; the first one met counts.
        if (root == 0 && node.EquipType == static_cast<int>(line) && node.Work == work && node.NeedID == 0) root = id;
    });
    if (root == 0) return;
    if (!bag.HasTreeID(root)) bag.Dic.Set(root, AppearanceItem{.TreeID = root});
    // A worn look of another class, or one missing from the bag, gives way to the root.
    const bool wornOwn =
        bag.CurUse != 0 && bag.HasTreeID(bag.CurUse) && EquipAdvancedStaticInfo::Get(bag.CurUse).Work == work;
    if (!wornOwn) bag.CurUse = root;
}

}  // namespace

void GiveStartingLooks(PlayerRecord& record, int work) {
    GiveRoot(record.ModelClothBag, EquipAdvancedTreeType::时装, work);
    GiveRoot(record.ModelWeaponBag, EquipAdvancedTreeType::时装武器, work);
}

}  // namespace QZ::Server
