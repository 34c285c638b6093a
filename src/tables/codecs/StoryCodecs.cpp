/*
 * Reads the cells of chapter events, task conditions and dialogue lines, and writes dialogue lines
 * back. A condition's name can belong to one of several tables, so its kind is read first and
 * LinkedTable picks the table from it.
 */
#include "tables/codecs/StoryCodecs.h"

namespace QZ::Game {

namespace {

// The views point at string literals, so they stay valid after the return. Kinds without a case,
// such as 玩家等级, give an empty table name.
std::string_view LinkedTable(TaskConditionType kind) {
    using enum TaskConditionType;
    switch (kind) {
        case 击杀怪物:
            return "SqlTabNPC";
        case 完成事件:
            return "SqlTabGameEvent";
        case 需求物品:
        case 拥有物品:
            return "SqlTabItem";
        case 拥有装备:
            return "SqlTabEquip";
        case 拥有战宠:
            return "SqlTabFightPet";
        case 拥有援助:
            return "SqlTabHelper";
        default:
            return {};
    }
}

}  // namespace

bool ChapterEventVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Key("SqlTabGameEvent"), fields[1].Int(1), fields[2].Str()};
    return true;
}

bool TaskConditionVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.HasExactly(3)) return false;
    CType = fields[0].Enum<TaskConditionType>();
    // For 击杀怪物 the name is a key of SqlTabNPC, for 拥有装备 one of SqlTabEquip.
    SysName = fields[1].OptionalKey(LinkedTable(CType));
    Count = fields[2].Int(1);
    return true;
}

bool TaskDialogVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(2, 3)) return false;
    *this = {fields[0].Str(), fields[1].Str(), fields[2].Str()};
    return true;
}

std::string TaskDialogVO::MakeStr() const {
    const std::string line = JoinFields(',', HalfBody, DialogID);
    // An empty background gets no trailing comma, so a line of two fields stays one of two.
    return BackGround.empty() ? line : JoinFields(',', line, BackGround);
}

}  // namespace QZ::Game
