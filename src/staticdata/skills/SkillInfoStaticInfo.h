// A row of the skill table, and the skills that classes, companions and pets have by their rows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/records/Record.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/store/GameBaseTable.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct SkillInfoStaticInfo : StaticInfo<SkillInfoStaticInfo> {
    static constexpr std::string_view kTable = TableDef::SKILL;
    explicit SkillInfoStaticInfo(int id);

    // In the system name of a skill that a class learns by its level.
    static constexpr char kRoleSkillMark[] = "角色技能";

    // The passive role skills that the class has at that level. For the main thread.
    static std::vector<int> GetBeSkillList(int iwork, int level);
    // Each whole row of a skill of the class `work` or of every class (0), in the table's order; `useLan` as the
    // table's own walk takes it.
    static void ForClassSkillRows(int work, const RowAction& action, bool useLan = false);
    // currency,count. Without the comma it is free.
    static std::pair<CurrencyType, int> AnalyzeComCostStr(std::string_view text);

    std::string SKey;
    int SkillID;
    int SkillCost;
    // `ActorState` flags: of the user, then of its target.
    int NoState;
    int NeedState;
    int TargetState;
    int TargetNoState;
    SKILLTarget STarget;
    int CD;
    int PubCD;
    int SkillDuration;
    int SkillInterval;
    // For a role skill, the level from which the class has it.
    int SkillLevel;
    int Work;
    // What it gives as a passive.
    std::string BeSkillBuff;
    CurrencyType UnLockCostCurrency;
    int UnLockCostCount;
};

// Each gives the system names of those listed skills that exist.
namespace TabHelperSkillAnalyze {
std::vector<std::string> GetSkillSysList(int helperid);
// Without what follows a ":".
std::string GetSkillSysName(std::string_view skillstr);
}  // namespace TabHelperSkillAnalyze

namespace TabPetSkillAnalyze {
std::vector<std::string> GetSkillSysList(int petid);
using TabHelperSkillAnalyze::GetSkillSysName;
}  // namespace TabPetSkillAnalyze

// One fighter's uses of skills, as the battle reports them.
struct SkillCheckData {
    int UID = 0;
    QZBase::MemoryStreamDic UseSkillDataDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, UseSkillDataDic);
    }
};

}  // namespace QZ::Game
