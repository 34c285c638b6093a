// The player record, `API().MyUser`: all that the client knows about the role that is logged in, and the requests that
// change it. Its data is in PlayerState.h, and each of its duties has a source file. For the main thread only.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/QZSimpleIntLock.h"
#include "login/LoginAccount.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "player/PlayerState.h"
#include "player/RequestCache.h"
#include "player/records/AwardResultData.h"
#include "player/records/HelperCardRecordData.h"
#include "player/records/NoticeRecords.h"
#include "player/records/PhysicalStrengthAdderConfig.h"
#include "player/records/PlayerCards.h"
#include "player/records/WorldRecords.h"
#include "player/requests/RecordHandler.h"

namespace QZ::Game {

class GNetMessage;
struct AlchemyBoxCost;
struct QZItemData;
struct DropMFValue;

class MyUserData : public Tracked, public LoginAccount, public LoginState, public RoleState {
public:
    MyUserData();
    ~MyUserData();
    MyUserData(const MyUserData&) = delete;
    MyUserData& operator=(const MyUserData&) = delete;

    // ---- Login and log-out

    void SetCardLeftTimes(int times) { TodayCardLeftTimes = std::min(times, kMaxCardTimes); }
    void Clear();
    // The first entry of that id in the bag of a `DEFBagKind`, for the cells that show one by its id.
    std::shared_ptr<QZItemData> FirstEntry(int kind, int id) const;

    Routine LoginToMainPage();
    Routine LoginToMMOWorld();

    // ---- Stamina, costs and levels

    int MaxPhysical() const;
    // Up to which stamina recovers by itself.
    int MaxPhysicalRecovery() const;

    // The two differ in what is no currency: the first finds it enough, the second does not.
    bool IfCurrencyEnough(CurrencyType ct, int count) const;
    bool CheckCurrencyEnough(int kind, int count) const;
    bool CheckItemEnough(int itemID, int costCount) const;
    bool CheckCurrencyAndItemEnough(int itemSysID, int count) const;
    // The currency that an item stands for.
    static std::optional<CurrencyType> CheckIsCurrency(int itemSysID);

    static int GetFunctionLimitLevel(std::string_view key);
    // `sys` names the item, equipment, pet or companion that the condition asks for; other types compare the counts.
    bool SpecialTaskConditionCheck(TaskConditionType type, std::string_view sys, int needcount, int curcount) const;

    // ---- What the role owns

    const std::vector<int>& UseSkillList() const { return mUseSkillList; }
    const std::vector<int>& TempleSkills() const { return mTempleSkills; }
    const std::vector<int>& OpenTempleSkills() const { return mOpenTempleSkills; }
    bool IfTempleSkillUnLock(int skillId) const;
    bool IfTempleSkillInUse(int skillId) const;

    // The companion collections whose awards have been claimed.
    const std::vector<int>& HelperCollectionList() const { return mHelperCollectionList; }
    bool IsHelperInEquip(int hid) const { return mHelperEquipFlag.contains(hid); }
    bool IsHelperInBag(int hid) const { return mHelperBagFlag.contains(hid); }
    bool IsHasHelper(int hid) const { return IsHelperInEquip(hid) || IsHelperInBag(hid); }
    // The position is that in the bag, or `kFirstWornPos` less that in the battle team or the worn sets.
    static constexpr int kFirstWornPos = -1000;
    UserHelperBag::Found GetHelperAndPosByID(int hid) const;
    UserEquipBag::Found GetEquipAndPosByID(int eid) const;
    // The companion with newly rolled affixes that waits for the player's choice, or null.
    const HelperItem* GetRandomHelperAffixData(int hid) const;

    bool IsCanDropNewEquip() const;
    bool IsCanDropNewPet() const;
    DropMFValue MakeDropMFValue() const;

    // ---- Guards against a second tap

    DateTime GetNetCallTick(const std::string& key) const;
    void SetNetCallTick(const std::string& key);
    // True while fewer than `sec` seconds have passed since the key's tick.
    bool CheckNetCallSec(const std::string& key, float sec) const;
    bool CheckSetLock(const std::string& key) { return mSimpleLock.CheckSetLock(key); }
    bool ReleaseLock(const std::string& key) { return mSimpleLock.ReleaseLock(key); }

    // ---- Cached lists. After a fetch, the caller stores the list and stamps it with `Time::Real()`.

    bool NeedRequestMmoData() const { return mMmoData.IsStale(); }
    void SetLastRequestMmoDataTime(double t) { mMmoData.LastRequestTime = t; }
    const std::vector<MMOUserFightLog>& GetMmoData() const { return mMmoData.List; }
    void SetMmoData(std::vector<MMOUserFightLog> list) { mMmoData.List = std::move(list); }

    bool NeedRequestCardRecordData() const { return mCardRecordData.IsStale(); }
    void SetLastRequestCardRecordDataTime(double t) { mCardRecordData.LastRequestTime = t; }
    const std::vector<HelperCardRecordData>& GetCardRecordData() const { return mCardRecordData.List; }
    void SetCardRecordData(std::vector<HelperCardRecordData> list) { mCardRecordData.List = std::move(list); }

    bool NeedRequestHireHelpData() const { return mHireHelpData.IsStale(); }
    void SetLastRequestHireHelpDataTime(double t) { mHireHelpData.LastRequestTime = t; }
    const std::vector<FightUser>& GetHireHelpData() const { return mHireHelpData.List; }
    void SetHireHelpData(std::vector<FightUser> list) { mHireHelpData.List = std::move(list); }

    bool NeedRequestHireRankData() const { return mHireRankData.IsStale(); }
    void SetLastRequestHireRankDataTime(double t) { mHireRankData.LastRequestTime = t; }
    const std::vector<HireRankData>& GetHireRankData() const { return mHireRankData.List; }
    int GetMyHireValue() const { return mMyHireValue; }
    void SetHireRankData(std::vector<HireRankData> list, int myHireValue);

    // ---- Requests of the profile, the notices and the world scene

    Routine SetHeadIcon(std::string head, int helperid);
    // Calls back only on success.
    Routine SetHeadFrame(std::string frame, Handler<bool> action);
    Routine CheckNotice();
    // Calls back after any reply.
    Routine OnGetActivityNoticeData(Handler<const std::vector<ActivityNoticeData>&> action);
    // These two always call back.
    Routine LoadMMOBaseInfo(Handler<const std::optional<MMOUserBaseInfo>&> action);
    Routine OnGetMMOList(Handler<const std::vector<MMOUserFightLog>&> action);

    // ---- The other requests. Their lasting effects arrive as pushes, and without a reply they call nothing back.

#include "player/requests/ActivityRequests.inc"
#include "player/requests/CompanionRequests.inc"
#include "player/requests/CostRequests.inc"
#include "player/requests/DeveloperRequests.inc"
#include "player/requests/EquipmentRequests.inc"
#include "player/requests/GrowthRequests.inc"
#include "player/requests/HeroRequests.inc"
#include "player/requests/PetRequests.inc"
#include "player/requests/RewardRequests.inc"
#include "player/requests/ShopRequests.inc"
#include "player/requests/TripRequests.inc"

private:
    void RegisterPushes();
    Routine EnterWith(std::string_view screen);

    void Net_NetTips(const GNetMessage& msg);
    Routine Net_AllLoadOver(GNetMessage msg);
    void Net_OnRoleQuit(const GNetMessage& msg);
    void Net_OnUserBaseInfo(const GNetMessage& msg);
    void Net_OnTolRec(const GNetMessage& msg);
    void Net_OnUserBag(const GNetMessage& msg);
    void Net_OnCollectionList(const GNetMessage& msg);
    void Net_OnUserSkill(const GNetMessage& msg);
    void Net_OnGetAward(const GNetMessage& msg);
    void Net_OnGetConstellation(const GNetMessage& msg);
    void Net_OnLvExp(const GNetMessage& msg);
    void Net_OnMoney(const GNetMessage& msg);
    void Net_OnAAttr(const GNetMessage& msg);
    void Net_OnPetHelperAttr(const GNetMessage& msg);
    void Net_OnAddPoint(const GNetMessage& msg);
    void Net_OnSendMonthCardData(const GNetMessage& msg);
    void Net_OnRefrashTreasureData(const GNetMessage& msg);
    void Net_OnRefrashTripLimitData(const GNetMessage& msg);
    void Net_OnRefrashShopItemLimitData(const GNetMessage& msg);

    void EnsureRechargeGift();
    void ChangeLevel(int level);
    void ShowAttrGains() const;
    void BuildHelperEquipFlagFastSearchDic();
    void BuildHelperBagFlagFastSearchDic();
    int MonthCardBonus(int PhysicalStrengthAdderConfig::* adder) const;
    // None for what is no currency.
    std::optional<int> CurrencyHeld(CurrencyType type) const;

    std::vector<int> mUseSkillList;
    std::vector<int> mTempleSkills;
    std::vector<int> mOpenTempleSkills;
    // What the last push had, to tell the player of gains.
    ActorAttr AttrBefore;

    bool mHasBags = false;
    std::set<int> mHelperEquipFlag;
    std::set<int> mHelperBagFlag;
    std::vector<int> mHelperCollectionList;
    // The battle team's magic find, by the affix's system name.
    std::map<std::string, int> mMFAffixDic;
    // By the companion's system name.
    std::map<std::string, HelperItem> mHelperRandomAffixDic;

    // Read from the tables on first use.
    mutable int mBaseMaxPhysical = 0;
    mutable int mBaseMaxPhysicalRecovery = 0;
    mutable std::optional<std::vector<PhysicalStrengthAdderConfig>> physicalStrengthAdders;

    RequestCache<MMOUserFightLog> mMmoData{.IntervalSeconds = 300};
    RequestCache<HelperCardRecordData> mCardRecordData{.IntervalSeconds = 3600};
    RequestCache<FightUser> mHireHelpData{.IntervalSeconds = 10};
    RequestCache<HireRankData> mHireRankData{.IntervalSeconds = 300};
    int mMyHireValue = 0;

    std::map<std::string, DateTime> mNetCallTick;
    QZSimpleIntLock mSimpleLock;
};

}  // namespace QZ::Game
