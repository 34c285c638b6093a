/*
 * Parses and writes the small records that list parameters are made of. Each `Init` checks its
 * field count first and returns false without reading fields if it is wrong. Fields that name a
 * row are read with `Key` or `OptionalKey` and the table's name, others as plain numbers or text.
 * `LadderAward` alone takes an open-ended number of fields.
 */
#include "tables/parameters/RecordParameters.h"

#include "foundation/util/StringEx.h"

namespace QZ::Game {

bool IntProbabilityVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Int(), fields[1].Int()};
    return true;
}

bool StringProbabilityVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Int(), fields[1].Str()};
    return true;
}

bool IntStringVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Int(), fields[1].Str()};
    return true;
}

bool MapPosVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Int(), fields[1].Int()};
    return true;
}

bool RankAwardVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Int(), fields[1].Int(), fields[2].Key("SqlTabItemGroup")};
    return true;
}

bool DmgAwardVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    // The award is read as plain text here, unlike the item group of `RankAwardVO`, which is a
    // key.
    if (!fields.Has(2)) return false;
    *this = {fields[0].Int(), fields[1].Str()};
    return true;
}

bool WorldBossVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(6)) return false;
    Weight = fields[0].Int();
    EventID = fields[1].OptionalKey("SqlTabGameEvent");
    NPCID = fields[2].OptionalKey("SqlTabNPC");
    // Total life is 64-bit, so it is read with `Long`; `Int` would limit it to a smaller range.
    TolHP = fields[3].Long();
    RankAward = fields[4].OptionalKey("SqlTabParameter");
    DmgAward = fields[5].OptionalKey("SqlTabParameter");
    return true;
}

bool RechargeAwardVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    // The last two fields may be missing, yet both are read below.
    if (!fields.Has(6, 8)) return false;
    GiftKey = fields[0].Int();
    TolRec = fields[1].Int();
    ShowTolRec = fields[2].Int();
    ItemGroupSys = fields[3].Key("SqlTabItemGroup");
    BackGround = fields[4].Str();
    IconName = fields[5].Str();
    LimitHour = fields[6].Int();
    ShowItemGroupSys = fields[7].OptionalKey("SqlTabItemGroup");
    return true;
}

std::string RechargeAwardVO::MakeStr() const {
    const std::string text =
        JoinFields(':', GiftKey, TolRec, ShowTolRec, ItemGroupSys, BackGround, IconName, LimitHour);
    // Drops the last field when it is empty, but the hours are always written, so a text of six
    // fields comes back with seven.
    return ShowItemGroupSys.empty() ? text : JoinFields(':', text, ShowItemGroupSys);
}

bool LadderAward::Init(const CellText& text) {
    constexpr std::size_t kFirstItem = 2;
    *this = {};
    const auto fields = text.Split(':');
    if (!text.Expect(fields.size() > kFirstItem, "needs two ranks and at least one item")) return false;
    RankMin = fields[0].Int();
    RankMax = fields[1].Int();
    // Every field from the third on is one item: "1:3:a:b" gives ranks 1 to 3 and two entries. The
    // result of the item's own `Init` is ignored, so an item that fails to read still keeps its
    // entry.
    for (std::size_t i = kFirstItem; i < fields.size(); ++i) Items.emplace_back().Init(fields[i]);
    return true;
}

std::vector<DropResult> LadderAward::MakeDropList() const {
    std::vector<DropResult> drops;
    // A drop identifies its item by number, so `SysName` is converted from text; the drops keep
    // the order of `Items`.
    for (const GoodsVO& item : Items) drops.push_back({item.DKind, QZBase::StringEx::ToInt(item.SysName), item.Count});
    return drops;
}

}  // namespace QZ::Game
