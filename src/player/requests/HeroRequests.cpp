// The requests of the heroine's skills, talents, class, stamina and looks.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Heroes.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

constexpr int kSkillSlots = 3;
constexpr int kTopStartingSkillLevel = 2;
constexpr int kFramesToAwaitClass = 180;

constexpr char kSameClass[] = "相同职业无法转换";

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

template <class Call>
Routine ActivateLook(const AppearanceBag* bag, int treeid, std::string alreadyActive, Handler<bool> action) {
    action(false);
    const TreeState state = bag->GetTreeState(treeid);
    if (state == TreeState::InUse || state == TreeState::Owned) co_return API().SysMessage_Red(alreadyActive);
    if (state == TreeState::Locked) co_return API().SysMessage_Red("尚未满足激活条件");

    co_await Send(
        Call{.TreeID = treeid},
        {.Done = "激活成功", .OnSuccess = [&] { action(true); }, .Sound = kSuccessSound, .Failed = "进阶失败:"});
}

template <class Call>
Routine UseLook(int treeid) {
    return Send(Call{.TreeID = treeid}, {.Failed = "装备失败:"});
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
    using Call = Calls::OnTestSetSkills;
    const auto takeSkills = [this, answered](const GNetMessage& reply) {
        answered();
        StartingSkillsOwed = 0;
        mUseSkillList = Calls::ReplyOf<Call>(reply).Data;
        API().NotifyMgr->Notify(NotifyKeys::OnCurSkillUpdate);
    };
    co_await Send(Call{.Skills = mUseSkillList},
                  {.Done = "设置技能成功", .OnSuccess = takeSkills, .OnFailure = [this, answered] {
                       answered();
                       StartingSkillsOwed = 0;
                       API().SysMessage_Red("设置技能失败");
                   }});
}

Routine MyUserData::UnLockTempleSkill(int skillid) {
    using Call = Calls::UnLockTempleSkill;
    const auto takeSkills = [=, this](const GNetMessage& reply) {
        GameLog("解锁三路塔技能：{} 成功", skillid);
        mOpenTempleSkills = Calls::ReplyOf<Call>(reply).UnLockTSkills;
        API().NotifyMgr->Notify(NotifyKeys::OnCurTempleSkillUpdate);
    };
    return Send(Call{.SkillID = skillid}, {.OnSuccess = takeSkills, .Failed = "解锁失败", .OnFailure = [=](int errNo) {
                                               GameLog("解锁三路塔技能：{} 失败 : {}", skillid, errNo);
                                           }});
}

Routine MyUserData::SetUseTempleSkill(std::vector<int> templeskills) {
    using Call = Calls::SetTempleSkills;
    const auto takeSkills = [this](const GNetMessage& reply) {
        mTempleSkills = Calls::ReplyOf<Call>(reply).TSkills;
        API().NotifyMgr->Notify(NotifyKeys::OnCurTempleSkillUpdate);
    };
    return Send(Call{.TSkills = templeskills},
                {.Done = "设置成功", .OnSuccess = takeSkills, .OnFailure = [] { API().SysMessage_Red("设置失败"); }});
}

Routine MyUserData::OnTrySaveAddPoint(UserAddPoint uap) {
    if (UAddPoint == uap) co_return API().NotifyMgr->Notify(NotifyKeys::OnUpdateAddPoint);
    co_await Send(Calls::OnAddPoint{.APData = uap},
                  {.Done = "保存加点成功", .Sound = kLevelUpSound, .Failed = "加点失败:"});
}

Routine MyUserData::OnTrySwitchWork(UserWork work) {
    if (work == Work) co_return API().SysMessage_Red(kSameClass);
    bool changed = false;
    co_await Send(Calls::OnSwitchWork{.Work = static_cast<int>(work)},
                  {.Done = "转职成功", .OnSuccess = [&] { changed = true; }, .Failed = "转职失败:"});
    if (!changed) co_return;

    for (int frame = 0; frame < kFramesToAwaitClass && Work != work; ++frame) co_await EndOfFrame{};
    API().NotifyMgr->Notify(NotifyKeys::OnRoleWorkChange);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewRefrashHeadShow);
}

Routine MyUserData::OnAddPhysicalByItem(int itemid, int count) {
    return Send(Calls::OnAddPhysicalByItem{.ItemID = itemid, .Count = count}, {.Failed = "兑换魔能失败:"});
}

Routine MyUserData::OnActiveRide(int treeid, Handler<bool> action) {
    return ActivateLook<Calls::OnActiveRide>(&RideBag, treeid, "该坐骑已经激活", action);
}

Routine MyUserData::OnActiveWind(int treeid, Handler<bool> action) {
    return ActivateLook<Calls::OnActiveWind>(&WindBag, treeid, "该翅膀已经激活", action);
}

Routine MyUserData::OnActiveModelCloth(int treeid, Handler<bool> action) {
    return ActivateLook<Calls::OnActiveModelCloth>(&ModelClothBag, treeid, "该时装已经激活", action);
}

Routine MyUserData::OnActiveModelWeapon(int treeid, Handler<bool> action) {
    return ActivateLook<Calls::OnActiveModelWeapon>(&ModelWeaponBag, treeid, "该武器已经激活", action);
}

Routine MyUserData::OnUseRide(int treeid) { return UseLook<Calls::OnUseRide>(treeid); }

Routine MyUserData::OnUseWind(int treeid) { return UseLook<Calls::OnUseWind>(treeid); }

Routine MyUserData::OnUserModelCloth(int treeid) { return UseLook<Calls::OnUseModelCloth>(treeid); }

Routine MyUserData::OnUserModelWeapon(int treeid) { return UseLook<Calls::OnUseModelWeapon>(treeid); }

}  // namespace QZ::Game
