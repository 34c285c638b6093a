// The requests of the heroine's skills, talents, class, stamina and looks.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

constexpr int kSkillSlots = 3;
constexpr int kTopStartingSkillLevel = 2;
constexpr int kFramesToAwaitClass = 180;

constexpr char kSameClass[] = "相同职业无法转换";
constexpr RequestError kWrongClass{10014, "职业不符"};

// Written once the server has answered a save of the role's active skills on this device, a refusal too, under the
// role's server and its number: roles of two servers may have the same number. Older builds wrote it under the number
// alone, which still counts.
std::string SkillsAnsweredKey(const std::string& server, int uid) {
    return "SkillsAnswered_" + server + "_" + std::to_string(uid);
}
std::string OldSkillsAnsweredKey(int uid) { return "SkillsAnswered_" + std::to_string(uid); }

bool Has(const std::vector<int>& skills, int skillid) { return std::ranges::find(skills, skillid) != skills.end(); }

bool IsStartingSkill(const TabRow& row, UserWork work) {
    return row.size() == static_cast<std::size_t>(TABSkill::End) &&
           CellToInt(CellAt(row, TABSkill::Work)) == static_cast<int>(work) &&
           CellToInt(CellAt(row, TABSkill::Level)) <= kTopStartingSkillLevel &&
           Contains(CellToString(CellAt(row, TABSkill::SKey)), SkillInfoStaticInfo::kRoleSkillMark);
}

// In both, the tree's own `errors` go before those that the four trees share.
Routine ActivateLook(const AppearanceBag* bag, std::string function, int treeid, std::string alreadyActive,
                     Handler<bool> action, std::vector<RequestError> errors = {}) {
    action(false);
    const TreeState state = bag->GetTreeState(treeid);
    if (state == TreeState::InUse || state == TreeState::Owned) co_return API().SysMessage_Red(alreadyActive);
    if (state == TreeState::Locked) co_return API().SysMessage_Red("尚未满足激活条件");

    errors.insert(errors.end(), {kBadData, {10011, alreadyActive}, {10012, "尚未达成条件"}, kNoMaterials});
    co_await Send({.Function = function,
                   .Args = {{"TreeID", treeid}},
                   .Done = "激活成功",
                   .OnSuccess = [&] { action(true); },
                   .Sound = kSuccessSound,
                   .Failed = "进阶失败:",
                   .Errors = errors});
}

Routine UseLook(std::string function, int treeid, std::vector<RequestError> errors = {}) {
    errors.insert(errors.end(), {kBadData, {10011, "已经装备"}, {10012, "尚未激活"}});
    return Send({.Function = function, .Args = {{"TreeID", treeid}}, .Failed = "装备失败:", .Errors = errors});
}

}  // namespace

Routine MyUserData::OnTryDelUseSkill(int skillid) {
    if (skillid == 0 || !Has(mUseSkillList, skillid)) co_return;
    mUseSkillList.erase(std::ranges::find(mUseSkillList, skillid));
    co_await TestSetUseSkill();
}

Routine MyUserData::OnTrySetUseSkill(int skillid, int pos) {
    const int count = static_cast<int>(mUseSkillList.size());
    if (skillid == 0 || Has(mUseSkillList, skillid) || pos >= std::min(count, kSkillSlots)) co_return;
    if (pos >= 0) {
        mUseSkillList[pos] = skillid;
    } else if (count < kSkillSlots) {
        mUseSkillList.push_back(skillid);
    }
    co_await TestSetUseSkill();
}

void MyUserData::SetDefaultTwoSkill() {
    Tables().ForAllTable(TableDef::SKILL, [this](int skillid, const TabRow& row) {
        if (IsStartingSkill(row, Work) && !Has(mUseSkillList, skillid)) mUseSkillList.push_back(skillid);
    });
    if (mUseSkillList.empty()) {
        StartingSkillsOwed = 0;
        return GameLog("<color=red>###### 设置职业 {} 的 初始技能失败 没有取到初始技能</color>",
                       static_cast<int>(Work));
    }
    StartingSkillsOwed = UID;
    API().StartRoutine(TestSetUseSkill());
}

// What is owed in memory ends with the run. A role at the level of the starting skills whose server holds no skill at
// all, and whose skills no save on this device has had answered, never had them: the game ended before their save
// was sent or answered (killed just after the award that brought the level, say), or the game has been put on this
// device afresh since. A player who took every skill off had that save answered and keeps the empty list; one who
// chose skills of their own has them on the server and keeps them.
bool MyUserData::StartingSkillsDue() const {
    if (StartingSkillsOwed == UID) return true;
    return Level >= kStartingSkillsLevel && mUseSkillList.empty() &&
           !platform::Preferences::HasKey(SkillsAnsweredKey(SID, UID)) &&
           !platform::Preferences::HasKey(OldSkillsAnsweredKey(UID));
}

// Any answer, a refusal too, which the player is told of, settles the starting skills: the list sent held them.
Routine MyUserData::TestSetUseSkill() {
    const auto answered = [key = SkillsAnsweredKey(SID, UID)] { platform::Preferences::SetInt(key, 1); };
    const auto takeSkills = [this, answered](const GNetMessage& reply) {
        answered();
        StartingSkillsOwed = 0;
        mUseSkillList = reply.Get<std::vector<int>>("Data");
        API().NotifyMgr->Notify(NotifyKeys::OnCurSkillUpdate);
    };
    co_await Send({.Function = "OnTestSetSkills",
                   .Args = {{"Skills", mUseSkillList}},
                   .Done = "设置技能成功",
                   .OnSuccess = takeSkills,
                   .OnFailure = [this, answered] {
                       answered();
                       StartingSkillsOwed = 0;
                       API().SysMessage_Red("设置技能失败");
                   }});
}

Routine MyUserData::UnLockTempleSkill(int skillid) {
    const auto takeSkills = [=, this](const GNetMessage& reply) {
        GameLog("解锁三路塔技能：{} 成功", skillid);
        mOpenTempleSkills = reply.Get<std::vector<int>>("UnLockTSkills");
        API().NotifyMgr->Notify(NotifyKeys::OnCurTempleSkillUpdate);
    };
    return Send({.Function = "UnLockTempleSkill",
                 .Args = {{"SkillID", skillid}},
                 .OnSuccess = takeSkills,
                 .Failed = "解锁失败",
                 .Errors = {kBadData, {10011, "已经解锁"}, kNoGold, kNoDiamonds},
                 .OnFailure = [=](int errNo) { GameLog("解锁三路塔技能：{} 失败 : {}", skillid, errNo); }});
}

Routine MyUserData::SetUseTempleSkill(std::vector<int> templeskills) {
    const auto takeSkills = [this](const GNetMessage& reply) {
        mTempleSkills = reply.Get<std::vector<int>>("TSkills");
        API().NotifyMgr->Notify(NotifyKeys::OnCurTempleSkillUpdate);
    };
    return Send({.Function = "SetTempleSkills",
                 .Args = {{"TSkills", templeskills}},
                 .Done = "设置成功",
                 .OnSuccess = takeSkills,
                 .OnFailure = [] { API().SysMessage_Red("设置失败"); }});
}

Routine MyUserData::OnTrySaveAddPoint(UserAddPoint uap) {
    if (UAddPoint == uap) co_return API().NotifyMgr->Notify(NotifyKeys::OnUpdateAddPoint);
    co_await Send({.Function = "OnAddPoint",
                   .Args = {{"APData", uap}},
                   .Done = "保存加点成功",
                   .Sound = kLevelUpSound,
                   .Failed = "加点失败:"});
}

Routine MyUserData::OnTrySwitchWork(UserWork work) {
    if (work == Work) co_return API().SysMessage_Red(kSameClass);
    bool changed = false;
    co_await Send({.Function = "OnSwitchWork",
                   .Args = {{"Work", static_cast<int>(work)}},
                   .Done = "转职成功",
                   .OnSuccess = [&] { changed = true; },
                   .Failed = "转职失败:",
                   .Errors = {{10011, "职业未开放"}, {10012, kSameClass}, {10013, "等级不足"}, kNoDiamonds}});
    if (!changed) co_return;

    for (int frame = 0; frame < kFramesToAwaitClass && Work != work; ++frame) co_await EndOfFrame{};
    API().NotifyMgr->Notify(NotifyKeys::OnRoleWorkChange);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewRefrashHeadShow);
}

Routine MyUserData::OnAddPhysicalByItem(int itemid, int count) {
    return Send({.Function = "OnAddPhysicalByItem",
                 .Args = {{"ItemID", itemid}, {"Count", count}},
                 .Failed = "兑换魔能失败:",
                 .Errors = {kBadData, {10011, "魔能已满"}, {10021, "物品不足"}}});
}

Routine MyUserData::OnActiveRide(int treeid, Handler<bool> action) {
    return ActivateLook(&RideBag, "OnActiveRide", treeid, "该坐骑已经激活", action);
}

Routine MyUserData::OnActiveWind(int treeid, Handler<bool> action) {
    return ActivateLook(&WindBag, "OnActiveWind", treeid, "该翅膀已经激活", action);
}

Routine MyUserData::OnActiveModelCloth(int treeid, Handler<bool> action) {
    return ActivateLook(&ModelClothBag, "OnActiveModelCloth", treeid, "该时装已经激活", action);
}

Routine MyUserData::OnActiveModelWeapon(int treeid, Handler<bool> action) {
    return ActivateLook(&ModelWeaponBag, "OnActiveModelWeapon", treeid, "该武器已经激活", action,
                        {{10011, "该武器已经装备"}, kWrongClass});
}

Routine MyUserData::OnUseRide(int treeid) { return UseLook("OnUseRide", treeid); }

Routine MyUserData::OnUseWind(int treeid) { return UseLook("OnUseWind", treeid); }

Routine MyUserData::OnUserModelCloth(int treeid) { return UseLook("OnUseModelCloth", treeid, {kWrongClass}); }

Routine MyUserData::OnUserModelWeapon(int treeid) { return UseLook("OnUseModelWeapon", treeid); }

}  // namespace QZ::Game
