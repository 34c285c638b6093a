#include "ui/figures/SkeloManager.h"

#include <algorithm>
#include <map>

#include "foundation/log/LogManager.h"
#include "platform/animation/Skeleton.h"
#include "platform/base/Numbers.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// By model id.
const std::map<int, int> kHelperOffsets = {
    {1504, -310}, {1506, -595}, {1507, -175}, {1508, 0},  {1510, -40}, {1511, 55},  {1512, -150}, {1513, 25},
    {1516, 0},    {1517, -688}, {1519, -740}, {312, 150}, {105, 290},  {1001, 146}, {704, 95},    {1406, 0},
    {407, 198},   {114, 108},   {716, 160},   {607, 180}, {101, 108},  {202, 108},  {207, 156},   {301, 156},
    {311, 156},   {107, 160},   {206, 166},   {316, 144}, {1409, 116}, {508, 168},  {116, 168},   {204, 163},
    {1505, 160},  {714, 160},   {501, 160},   {512, 160}, {516, 160},  {601, 160},  {701, 160},   {710, 160},
    {906, 160},   {909, 160},   {1403, 160},  {112, 160}, {511, 160},  {609, 160},  {913, 160},   {1009, 160},
};

constexpr int kNewHelpers[] = {312, 105, 1001, 704, 1406, 407,  114, 716, 607, 101, 202, 207, 301,
                               311, 206, 107,  316, 1409, 508,  116, 204, 714, 501, 512, 516, 601,
                               701, 710, 906,  909, 1403, 1505, 112, 511, 609, 913, 1009};

struct ClassFacts {
    UserWork Work;
    std::string_view Cloth;
    std::string_view Weapon;
    // Its skill actions are this and a number of two digits.
    std::string_view ActionPrefix;
    int LastAction;
};

constexpr int kFirstAction = 2;
constexpr ClassFacts kClasses[] = {
    {UserWork::战士, "时装_战士_01阶", "武器_战士_01阶", "dz-zs", 7},
    {UserWork::法师, "时装_法师_01阶", "武器_法师_01阶", "dz-fs", 7},
    {UserWork::牧师, "时装_牧师_01阶", "武器_牧师_01阶", "dz-sq", 8},
    {UserWork::刺客, "时装_刺客_01阶", "武器_刺客_01阶", "dz-ck", 7},
    {UserWork::学士, "时装_学士_01阶", "武器_学士_01阶", "dz-ss", 7},
};

constexpr std::size_t kSkillCells = 25;
constexpr std::size_t kSuitCells = 9;

const ClassFacts& FactsOrWarrior(UserWork work) {
    const auto found = std::ranges::find(kClasses, work, &ClassFacts::Work);
    return found == std::end(kClasses) ? kClasses[0] : *found;
}

bool IsClass(UserWork work) { return FactsOrWarrior(work).Work == work; }

}  // namespace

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
    helperSkillList.clear();
    Tables().ForAllTable(TableDef::SKILL, [this](int id, const TabRow& row) {
        if (row.size() < kSkillCells) return;
        const std::string name = CellToString(CellAt(row, TABSkill::ShowName));
        if (Contains(name, "援助技能：") || Contains(name, "终结技：")) helperSkillList.insert(id);
    });
}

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
    return IsClass(work) && weapon == GetDefaultWeapon(work);
}

bool SkeloManager::IsDefaultCloth(UserWork work, int cloth) { return IsClass(work) && cloth == GetDefaultCloth(work); }

int SkeloManager::GetWeaponIdByEquipId(std::string_view eId) {
    int suitId = 0;
    Tables().ForAllTable(TableDef::EQUIPADVANCED, [&](int id, const TabRow& row) {
        if (row.size() >= kSuitCells && CellToString(CellAt(row, TABEquipAdvanced::EquipSys)) == eId) {
            suitId = id;
        }
    });
    return suitId;
}

void SkeloManager::PlayAnimation(const Ref<Skeleton>& sg, const std::string& animationName, bool isLoop,
                                 Handler<const std::string&> action) {
    if (!sg || !sg->Play(animationName, isLoop) || isLoop || !action) return;
    sg->AtNextEnd([action, animationName] {
        action(animationName);
        GameLog("{}播放完毕!!!", animationName);
    });
}

void SkeloManager::ClearAnimationState(const Ref<Skeleton>& sg) {
    if (sg) sg->ClearClip();
}

}  // namespace QZ::Game
