/*
 * Answers questions about companions, classes and suits from the constants below and from the
 * game's tables, and starts skeleton animations. Most of it is static and keeps no state. The
 * exception is the set of helper skills, which `InitHelperSkillList` fills from the skill table;
 * until that has run, `IsHelperSkill` is false for every id.
 */
#include "ui/figures/SkeloManager.h"

#include <algorithm>
#include <map>

#include "foundation/log/LogManager.h"
#include "platform/animation/Skeleton.h"
#include "platform/base/Numbers.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// The companions that have a skeleton, by model id, with the height at which a legacy one would be placed. Each is a
// template `TableDef::GetHelperSkeloPath(id)`. 716, 1406, 1506 and 512 keep the smaller shops, dressed as companions of
// the party until companions of their own come.
const std::map<int, int> kHelperOffsets = {
    {101, 108},  {202, 108}, {1403, 160}, {704, 95},   {105, 290},  {206, 166}, {107, 160},
    {508, 168},  {609, 160}, {710, 160},  {311, 156},  {112, 160},  {913, 160}, {114, 108},
    {1505, 160}, {316, 144}, {716, 160},  {1406, 160}, {1506, 160}, {512, 160},
};

// All of them stand on their own origin.
constexpr int kNewHelpers[] = {704, 114,  716,  101, 202, 311, 206, 107,  316,  508,
                               710, 1403, 1505, 112, 609, 913, 105, 1406, 1506, 512};

// `Cloth` and `Weapon` are kept as text and turned into ids by `StringEx::ToInt` whenever they are
// asked for.
struct ClassFacts {
    UserWork Work;
    std::string_view Cloth;
    std::string_view Weapon;
    // Its skill actions are this and a number of two digits.
    std::string_view ActionPrefix;
    // Inclusive.
    int LastAction;
};

// Numbering starts at 2 for every class, so "dz-zs01" has no motion.
constexpr int kFirstAction = 2;
// The warrior must stay first, as `FactsOrWarrior` falls back on the first entry.
constexpr ClassFacts kClasses[] = {
    {UserWork::战士, "时装_战士_01阶", "武器_战士_01阶", "dz-zs", 7},
    {UserWork::法师, "时装_法师_01阶", "武器_法师_01阶", "dz-fs", 7},
    {UserWork::牧师, "时装_牧师_01阶", "武器_牧师_01阶", "dz-sq", 8},
    {UserWork::刺客, "时装_刺客_01阶", "武器_刺客_01阶", "dz-ck", 7},
    {UserWork::学士, "时装_学士_01阶", "武器_学士_01阶", "dz-ss", 7},
};

// Shorter rows are passed over before any of their cells is read.
constexpr std::size_t kSkillCells = 25;
constexpr std::size_t kSuitCells = 9;

const ClassFacts& FactsOrWarrior(UserWork work) {
    const auto found = std::ranges::find(kClasses, work, &ClassFacts::Work);
    return found == std::end(kClasses) ? kClasses[0] : *found;
}

// For an unknown number the fallback's `Work` is the warrior's and differs from the number asked
// for, which gives it away.
bool IsClass(UserWork work) { return FactsOrWarrior(work).Work == work; }

}  // namespace

// "704" gives 95. Text that is no number counts as 0, which has no entry and so gives `kNoSkelo`.
// The height is returned for new-style companions too, so a caller has to ask `IsNewHelperSkelo`
// before using it.
int SkeloManager::HelperIsHaveSkelo(std::string_view helperIconId) {
    if (helperIconId.empty() || helperIconId == "-1") return kNoSkelo;
    const auto offset = kHelperOffsets.find(ParseInt(helperIconId).value_or(0));
    const bool found = offset != kHelperOffsets.end();
    GameLog("<color=yellow>检测是否有援助动画： {}   检测结果： {}", helperIconId,
            found ? "有</color>" : "没有</color>");
    return found ? offset->second : kNoSkelo;
}

bool SkeloManager::IsNewHelperSkelo(int id) { return std::ranges::find(kNewHelpers, id) != std::end(kNewHelpers); }

void SkeloManager::InitHelperSkillList() {
    // Emptied first, so that a second run leaves no ids from the run before.
    helperSkillList.clear();
    Tables().ForAllTable(TableDef::SKILL, [this](int id, const TabRow& row) {
        if (row.size() < kSkillCells) return;
        // A helper skill is known only by its displayed name, which must contain one of these two
        // markers.
        const std::string name = CellToString(CellAt(row, TABSkill::ShowName));
        if (Contains(name, "援助技能：") || Contains(name, "终结技：")) helperSkillList.insert(id);
    });
}

// The whole name has to match, with two digits. "dz-sq08" gives "Skill_08", but "dz-zs08" gives an
// empty string, because the warrior's actions end at 7.
std::string SkeloManager::GetSkillActionName(std::string_view oldName) {
    for (const ClassFacts& facts : kClasses) {
        if (!oldName.starts_with(facts.ActionPrefix)) continue;
        for (int number = kFirstAction; number <= facts.LastAction; ++number) {
            if (oldName == fmt::format("{}{:02}", facts.ActionPrefix, number))
                return fmt::format("Skill_{:02}", number);
        }
    }
    return "";
}

int SkeloManager::GetDefaultWeapon(UserWork work) { return StringEx::ToInt(FactsOrWarrior(work).Weapon); }
int SkeloManager::GetDefaultCloth(UserWork work) { return StringEx::ToInt(FactsOrWarrior(work).Cloth); }

bool SkeloManager::IsDefaultWeapon(UserWork work, int weapon) {
    // Without the class test, a number that is no class would count the warrior's weapon as its
    // default.
    return IsClass(work) && weapon == GetDefaultWeapon(work);
}

bool SkeloManager::IsDefaultCloth(UserWork work, int cloth) { return IsClass(work) && cloth == GetDefaultCloth(work); }

int SkeloManager::GetWeaponIdByEquipId(std::string_view eId) {
    int suitId = 0;
    // The walk does not stop at a match, so a later row replaces an earlier one.
    Tables().ForAllTable(TableDef::EQUIPADVANCED, [&](int id, const TabRow& row) {
        if (row.size() >= kSuitCells && CellToString(CellAt(row, TABEquipAdvanced::EquipSys)) == eId) {
            suitId = id;
        }
    });
    return suitId;
}

void SkeloManager::PlayAnimation(const Ref<Skeleton>& sg, const std::string& animationName, bool isLoop,
                                 Handler<const std::string&> action) {
    // `Play` comes before the loop test, so a loop does start. `action` is dropped if there is no
    // skeleton or the animation cannot be played.
    if (!sg || !sg->Play(animationName, isLoop) || isLoop || !action) return;
    // Both are captured by value, since the animation ends long after this call has returned.
    sg->AtNextEnd([action, animationName] {
        action(animationName);
        GameLog("{}播放完毕!!!", animationName);
    });
}

void SkeloManager::ClearAnimationState(const Ref<Skeleton>& sg) {
    if (sg) sg->ClearClip();
}

}  // namespace QZ::Game
