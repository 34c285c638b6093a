#include "tables/values/GoodsVO.h"

namespace QZ::Game {

namespace {

struct KindTable {
    int Kind;
    std::string_view Table;
};

// Mounts have no table of their own, and a drop group exists only in the cells of its members.
constexpr KindTable kTables[] = {
    {static_cast<int>(DropKind::Item), "SqlTabItem"},
    {static_cast<int>(DropKind::Equip), "SqlTabEquip"},
    {static_cast<int>(DropKind::Helper), "SqlTabHelper"},
    {static_cast<int>(DropKind::Pet), "SqlTabFightPet"},
    {static_cast<int>(DropKind::StarSoul), "SqlTabStarSoul"},
    {static_cast<int>(ItemInnerScriptDBKind::DropTab), "SqlTabDrop"},
    {static_cast<int>(DropKind::ShopTab), "SqlTabShopItem"},
    {static_cast<int>(DropKind::SuitTab), "SqlTabSuit"},
};

}  // namespace

const std::string& GoodsKey(const CellText& key, int kind) {
    for (const KindTable& entry : kTables) {
        if (entry.Kind == kind) return key.Key(entry.Table);
    }
    return key.Key({});
}

bool GoodsVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(3)) return false;
    // Not only drop kinds: a goods list may hold any kind of bag entry, such as a head frame.
    DKind = static_cast<DropKind>(fields[0].Int());
    SysName = GoodsKey(fields[1], DKind);
    Count = fields[2].Int(1);
    return true;
}

}  // namespace QZ::Game
