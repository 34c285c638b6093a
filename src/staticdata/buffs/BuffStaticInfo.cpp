/*
 * Loads a buff's row and adds its effects to a `BuffFinalData`, which gathers the sum over several
 * buffs. `AddCalc` gets its strengthening from `GetAddEnhanceRate`, which in turn counts level
 * steps with `StepsAt`. The flag tests and the searches in a list of added buffs stand apart from
 * that sum.
 */
#include "staticdata/buffs/BuffStaticInfo.h"

#include <algorithm>
#include <limits>

#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

namespace {

int MaskOf(std::initializer_list<BUFFKind> kinds) {
    int mask = 0;
    for (const BUFFKind kind : kinds) mask |= static_cast<int>(kind);
    return mask;
}

// Counts whole steps only: with a start of 5 and a step of 3, level 6 gives 0, level 7 gives 1 and
// level 10 gives 2.
float StepsAt(const TabBuffLevelEnhance& enhance, int level) {
    if (enhance.EachLevel == 0) return 0;
    // Wide, because the lowest integer divided by -1 would trap.
    const std::int64_t levels = level - enhance.StartLevel + 1;
    return static_cast<float>(levels / enhance.EachLevel);
}

}  // namespace

// Empty text gives no bonus at all, while text of the wrong shape gives a default one. An
// unreadable attribute also leaves the value at 0, and `AddCalc` passes over such a bonus.
std::optional<ActorBuffAttrVO> ActorBuffAttrVO::Get(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto fields = platform::Split(text, ",");
    const auto kind = fields.size() == 3 ? platform::ParseInt(fields[0]) : std::nullopt;
    if (!kind) return ActorBuffAttrVO{};
    const auto attr = platform::ParseInt(fields[1]);
    const auto value = attr ? platform::ParseInt(fields[2]) : std::nullopt;
    return ActorBuffAttrVO{static_cast<DefPercent>(*kind), attr.value_or(0), value.value_or(0)};
}

BuffStaticInfo::BuffStaticInfo(int id) : BuffID(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABBuff::SKey);
    CoverGroup = row.Int(TABBuff::CoverGroup);
    CoverLv = row.Int(TABBuff::CoverLv);
    Flag = row.Int(TABBuff::Flag);
    DHOTInterval = row.Int(TABBuff::DOTTime);
    // An interval below 1 becomes the longest possible one, so readers never meet a zero or
    // negative interval.
    if (DHOTInterval < 1) DHOTInterval = std::numeric_limits<int>::max();
    ImmuneState = row.Int(TABBuff::Immune);
    AbnormalState = row.Int(TABBuff::State);
    MaxCount = row.Int(TABBuff::MaxCount);
    BuffType = row.Enum<BUFFType>(TABBuff::BuffType);
    AttrList = row.Accepted(TABBuff::Attr, ActorBuffAttrVO::Get);
    LevelEnhanceList = ReadList<TabBuffLevelEnhance>(row.Text(TABBuff::LevelEnhance), KeepEntries::Usable);
    Icon = row.Str(TABBuff::Icon);
    Effect = row.Str(TABBuff::EffShow);
    IsShowIconOrEffect = !Icon.empty() || !Effect.empty();
}

void BuffStaticInfo::AddCalc(BuffFinalData& sum, int level, bool clear, int count) const {
    // Comes before the count is checked, so a call with `clear` and no stacks still empties the
    // sum.
    if (clear) sum.Clear();
    if (count < 1) return;
    // States are flags, so they are added once however many stacks there are.
    sum.AddState(AbnormalState);
    sum.AddImmuneState(ImmuneState);

    const float rate = GetAddEnhanceRate(level, BUFFLevelEnhance::属性增强);
    if (rate != 0) GameLog("addattrenhance={}", platform::FormatFloat(rate));
    // The rate in percentage points, for percent bonuses, which it raises by addition; fixed ones
    // are multiplied by `factor` instead.
    const float points = rate * 100;
    const float factor = rate + 1;
    const auto stacks = static_cast<float>(count);
    for (const ActorBuffAttrVO& bonus : AttrList) {
        if (bonus.Value == 0) continue;
        const auto value = static_cast<float>(bonus.Value);
        // Take a rate of 0.5, a value of 30 and 2 stacks. An attribute that is itself a percentage
        // gets (50 + 30) * 2 = 160 as a fixed amount, a percent bonus the same as the fraction
        // 1.6, and a fixed bonus 1.5 * 30 * 2 = 90.
        if (ALLAttrDef::IsPercent(bonus.Attr)) {
            sum.AddFixed(bonus.Attr, platform::ToInt((points + value) * stacks));
        } else if (bonus.AKind == DefPercent::百分比) {
            sum.AddPercent(bonus.Attr, (points + value) * stacks / 100);
        } else if (bonus.AKind == DefPercent::固定值) {
            sum.AddFixed(bonus.Attr, platform::ToInt(factor * value * stacks));
        }
    }
}

float BuffStaticInfo::GetAddEnhanceRate(int level, BUFFLevelEnhance type) const {
    float rate = 0;
    // Carried from entry to entry, so their order matters: at level 50, a limit of 20 also holds
    // for a following entry of the same type whose limit is 0.
    int reached = level;
    for (const TabBuffLevelEnhance& enhance : LevelEnhanceList) {
        if (enhance.EnhanceType != type) continue;
        // One without a limit of its own stays at the level that the one before it reached.
        if (enhance.MaxLevel != 0) reached = std::min(enhance.MaxLevel, level);
        // A negative limit counts as none, and the full level is used.
        if (reached < 0) reached = level;
        rate += enhance.EnhancePercent * StepsAt(enhance, reached);
    }
    return rate;
}

bool BuffStaticInfo::HasAnyFlag(std::initializer_list<BUFFKind> kinds) const { return (Flag & MaskOf(kinds)) != 0; }

// Looks for wanted bits that are missing: flags 5 pass for 1 and 4, but fail for 2 and 4. An empty
// list passes here, yet fails in `HasAnyFlag`.
bool BuffStaticInfo::HasAllFlag(std::initializer_list<BUFFKind> kinds) const { return (~Flag & MaskOf(kinds)) == 0; }

bool BuffAddDB::IfBuffInList(std::span<const BuffAddDB> list, int buffId) {
    return std::ranges::find(list, buffId, &BuffAddDB::BuffID) != list.end();
}

bool BuffAddDB::IfBuffInList(std::span<const BuffAddDB> list, std::string_view buffSys) {
    // An empty key is turned away before the conversion, so it matches no buff.
    return !buffSys.empty() && IfBuffInList(list, QZBase::StringEx::ToInt(buffSys));
}

}  // namespace QZ::Game
