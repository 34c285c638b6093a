/*
 * Loads skill rows and answers which skills a class, companion or pet has. Passive role skills
 * come from a cache filled by one walk of the skill table and filtered on each query, while
 * ForClassSkillRows walks the table every time. Companions and pets share ListedSkills, which
 * reads names from their own rows and checks them against the skill table.
 */
#include "staticdata/skills/SkillInfoStaticInfo.h"

#include <tuple>

#include "staticdata/cache/RowReader.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// Holds the passive role skills of all classes and levels together, so one rebuild serves every
// query until the skill table changes.
class PassiveRoleSkills {
public:
    struct TabBeAttackListCache {
        int SkillID;
        int Work;
        int Level;
    };

    // The reference is to the cache itself, whose contents change when a call finds it stale; use
    // it at once and don't keep it.
    const std::vector<TabBeAttackListCache>& List() {
        if (std::exchange(mStale, false)) ReBuildBeAttackList();
        return mBeAttackList;
    }

private:
    void ReBuildBeAttackList() {
        mBeAttackList.clear();
        Tables().ForAllTable(TableDef::SKILL, [this](int ikey, const TabRow& cells) {
            const RowReader row(cells);
            // Both tests are needed: the target says that the skill is passive, and the mark in
            // its system name says that a class learns it.
            if (row.Enum<SKILLTarget>(TABSkill::Target) != SKILLTarget::被动技能) return;
            if (!platform::Contains(row.Str(TABSkill::SKey), SkillInfoStaticInfo::kRoleSkillMark)) return;
            mBeAttackList.push_back({ikey, row.Int(TABSkill::Work), row.Int(TABSkill::Level)});
        });
    }

    std::vector<TabBeAttackListCache> mBeAttackList;
    bool mStale = true;
    TabStaticListener mListener{TableDef::SKILL, [this] { mStale = true; },
                                [this](int, const TabRow&) { mStale = true; }};
};

// Keeps the order of the cell and any duplicates. The suffix has to go before the lookup, because
// the skill table is searched by the bare name: "abc:3" is looked up as "abc".
std::vector<std::string> ListedSkills(std::string_view table, int id, TabColumn column) {
    std::vector<std::string> names;
    for (const std::string& entry : RowReader(table, id).Names(column, platform::EmptyPieces::Drop)) {
        std::string name = TabHelperSkillAnalyze::GetSkillSysName(entry);
        if (Tables().HasTab(TableDef::SKILL, name)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

SkillInfoStaticInfo::SkillInfoStaticInfo(int id) : SkillID(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABSkill::SKey);
    SkillCost = row.Int(TABSkill::Cost);
    NoState = row.Int(TABSkill::NoState);
    NeedState = row.Int(TABSkill::NeedState);
    TargetState = row.Int(TABSkill::TargetState);
    TargetNoState = row.Int(TABSkill::TargetNoState);
    STarget = row.Enum<SKILLTarget>(TABSkill::Target);
    CD = row.Int(TABSkill::CD);
    PubCD = row.Int(TABSkill::PubCD);
    SkillDuration = row.Int(TABSkill::Duration);
    SkillInterval = row.Int(TABSkill::Interval);
    SkillLevel = row.Int(TABSkill::Level);
    Work = row.Int(TABSkill::Work);
    BeSkillBuff = row.Str(TABSkill::BeBuff);
    std::tie(UnLockCostCurrency, UnLockCostCount) = AnalyzeComCostStr(row.Str(TABSkill::UnLockCost));
}

std::pair<CurrencyType, int> SkillInfoStaticInfo::AnalyzeComCostStr(std::string_view text) {
    const auto price = FieldsOf(text, ',', 2);
    return {price[0].Enum<CurrencyType>(), price[1].Int()};
}

std::vector<int> SkillInfoStaticInfo::GetBeSkillList(int iwork, int level) {
    std::vector<int> skills;
    for (const auto& skill : PerTables<PassiveRoleSkills>().List()) {
        // The class must match exactly, so a passive with Work 0 is not returned for other
        // classes, unlike in ForClassSkillRows. A skill of level 10 is included from level 10 on.
        if (skill.Work == iwork && skill.Level <= level) skills.push_back(skill.SkillID);
    }
    return skills;
}

void SkillInfoStaticInfo::ForClassSkillRows(int work, const RowAction& action, bool useLan) {
    Tables().ForAllTable(
        kTable,
        [&](int id, const TabRow& row) {
            // Checked before any cell is read, so the action can rely on a row having all the
            // columns up to End.
            if (row.size() != static_cast<std::size_t>(TABSkill::End)) return;
            const int rowWork = CellToInt(CellAt(row, TABSkill::Work));
            if (rowWork == 0 || rowWork == work) action(id, row);
        },
        useLan);
}

std::vector<std::string> TabHelperSkillAnalyze::GetSkillSysList(int helperid) {
    return ListedSkills(TableDef::HELPER, helperid, TABHelper::Skill);
}

std::string TabHelperSkillAnalyze::GetSkillSysName(std::string_view skillstr) {
    // Without a ":" find returns npos, and substr then takes the whole text. A text that starts
    // with ":" gives an empty name.
    return std::string(skillstr.substr(0, skillstr.find(':')));
}

std::vector<std::string> TabPetSkillAnalyze::GetSkillSysList(int petid) {
    return ListedSkills(TableDef::FIGHTPET, petid, TABFightPet::Skills);
}

}  // namespace QZ::Game
