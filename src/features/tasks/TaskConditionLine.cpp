/*
 * Turns one task condition into display text: a verb, a target, a progress such as "3/5" and
 * whether it is met. MakeTexts picks the wording by condition type and fills it through one of two
 * helpers, depending on whether progress comes from the caller's count or from what the player
 * owns. Target names come from the tables by numeric key, except for event kinds, which have a
 * fixed word list here.
 */
#include "features/tasks/TaskConditionLine.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

namespace {

std::string NameIn(std::string_view tab, std::string_view key, TabColumn column) {
    // An empty key gives an empty name without a table lookup.
    return key.empty() ? "" : TableDef::GetTableString(tab, StringEx::ToInt(key), column);
}

struct EventKindWords {
    std::string_view Verb;
    std::string_view Name;
};

// By event kind, from 1.
constexpr EventKindWords kEventKinds[] = {
    {"击败", "$n$波怪物"},    {"完成", "$n$次解谜"},       {"击败", "$n$波BOSS"},     {"进行", "$n$次三选一"},
    {"完成", "$n$次宝箱"},    {"进行", "$n$次高级三选一"}, {"挑战", "$n$次欲望之塔"}, {"进行", "$n$次黑市商人"},
    {"挑战", "$n$次3V3团战"}, {"对话", "$n$次对话"},
};

// Empty for an empty key or a kind outside 1 to 10; a key that is no number is kind 1.
const EventKindWords* EventKindOf(std::string_view sysname) {
    // The kind is a position in the list counted from 1: "3" picks the third entry, "0" and "11"
    // give null. Reordering the list would therefore change what existing conditions say.
    if (sysname.empty()) return nullptr;
    const int kind = ParseInt(sysname).value_or(1);
    return kind >= 1 && kind <= static_cast<int>(std::size(kEventKinds)) ? &kEventKinds[kind - 1] : nullptr;
}

std::string Progress(int done, int needed) { return std::to_string(done) + "/" + std::to_string(needed); }

}  // namespace

std::string TaskConditionLine::GetNPCName(std::string_view key) { return NameIn(TableDef::NPC, key, TABNPC::ShowName); }
std::string TaskConditionLine::GetEventName(std::string_view key) {
    return NameIn(TableDef::GAMEEVENT, key, TABGameEvent::ShowName);
}
std::string TaskConditionLine::GetItemName(std::string_view key) {
    return NameIn(TableDef::ITEM, key, TABItem::ShowName);
}
std::string TaskConditionLine::GetEquipName(std::string_view key) {
    return NameIn(TableDef::EQUIP, key, TABEquip::ShowName);
}
std::string TaskConditionLine::GetPetName(std::string_view key) {
    return NameIn(TableDef::FIGHTPET, key, TABFightPet::ShowName);
}
std::string TaskConditionLine::GetHelperName(std::string_view key) {
    return NameIn(TableDef::HELPER, key, TABHelper::ShowName);
}

std::string TaskConditionLine::GetEventKindLabel(std::string_view sysname) {
    const auto* words = EventKindOf(sysname);
    return words ? Lan::Translated(words->Verb) : "";
}

std::string TaskConditionLine::GetEventKindName(std::string_view sysname, int count) {
    const auto* words = EventKindOf(sysname);
    // The count replaces the marker inside the phrase, so a translation may place the number where
    // its grammar needs it.
    return words ? Lan::Marked(words->Name, "$n$", count) : "";
}

TaskConditionLine::Texts TaskConditionLine::MakeTexts(TaskConditionType type, const std::string& sys, int count,
                                                      int needcount) {
    // For progress that the caller has counted. The shown number stops at the goal: 7 of 5 reads
    // "5/5", while completion is judged on the full count.
    const auto counted = [&](std::string verb, std::string target) {
        return Texts{.Kind = std::move(verb),
                     .Condition = std::move(target),
                     .Progress = Progress(std::min(count, needcount), needcount),
                     .Complete = count >= needcount};
    };
    // For possessions, where `count` is ignored and the amount owned now decides. The number is
    // not capped, so 7 of 5 reads "7/5"; if the amount falls below the goal again, the next call
    // reports the line as unmet.
    const auto held = [&](std::string verb, std::string target, int have) {
        return Texts{.Kind = std::move(verb),
                     .Condition = std::move(target),
                     .Progress = Progress(have, needcount),
                     .Complete = have >= needcount};
    };
    // Read before the type is known, so the user data must exist even for conditions that look
    // nothing up in it.
    const MyUserData& user = *API().MyUser;
    const int id = StringEx::ToInt(sys);
    switch (type) {
        case TaskConditionType::击杀怪物:
            return counted(Lan::Translated("击败"), Lan::Translated(GetNPCName(sys)));
        case TaskConditionType::完成事件:
            return counted(Lan::Translated("任务"), Lan::Translated(GetEventName(sys)));
        case TaskConditionType::完成事件类型:
            // The phrase names the goal, not the progress, so it gets `needcount`: kind "3" with a
            // goal of 2 asks for 2 waves, however many are done.
            return counted(GetEventKindLabel(sys), GetEventKindName(sys, needcount));
        case TaskConditionType::玩家等级:
            // The verb is empty because the sentence is complete in itself; the goal level is
            // appended to it and `sys` plays no part.
            return counted("", Lan::Translated("等级达到") + std::to_string(needcount));
        case TaskConditionType::拥有装备:
            return held(Lan::Translated("获得"), Lan::Translated(GetEquipName(sys)),
                        user.GetEquipAndPosByID(id) ? 1 : 0);
        case TaskConditionType::拥有战宠:
            return held(Lan::Translated("收集"), Lan::Translated(GetPetName(sys)),
                        user.UserPetBag.IsHasPet(id) ? 1 : 0);
        case TaskConditionType::拥有援助:
            return held(Lan::Translated("收集"), Lan::Translated(GetHelperName(sys)), user.IsHasHelper(id) ? 1 : 0);
        case TaskConditionType::需求物品:
        case TaskConditionType::拥有物品: {
            // Both item types show the stack's amount; an item that is not in the bag counts as 0.
            const auto item = user.ItemBag.GetItemByItemID(id);
            return held(Lan::Translated("收集"), Lan::Translated(GetItemName(sys)), item ? item->Count : 0);
        }
        default:
            // Other types give empty texts that are not complete.
            return {};
    }
}

}  // namespace QZ::Game
