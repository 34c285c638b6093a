// The pushes that fill the player record, but for that of the bags. Each replaces what it carries, then tells the
// screens.
#include "protocol/RecordPushes.h"

#include <utility>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/GNetMessage.h"
#include "player/ActivityManager.h"
#include "player/AwardViewParam.h"
#include "player/MyUserData.h"
#include "player/records/GameUserFullInfo.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Each handler here runs on one server message, writes what it reads into the player's fields and,
// in most cases, raises an event so that open screens read the fields again. The base record sets
// the role as a whole, and the smaller pushes then change single parts of it. The starting skills
// can come due in two places: a level push asks for them at once through `ChangeLevel`, while the
// base record only notes the debt in `StartingSkillsOwed`, for the end of loading to settle.
// Fields are written before the event that announces them, an order that new handlers must keep.
constexpr char kDefaultHeadFrame[] = "headframeicon:1000";
constexpr int kSecondSkillLevel = RoleState::kStartingSkillsLevel;

void Raise(std::string_view event) { API().NotifyMgr->Notify(event); }

// Text that does not parse becomes a default `DateTime` instead of an error.
DateTime DateOrEarliest(std::string_view text) { return DateTime::Parse(text).value_or(DateTime()); }

}  // namespace

void MyUserData::Net_OnUserBaseInfo(const GNetMessage& msg) {
    const auto info = msg.Get<GameUserFullInfo>("UInfo");
    // Without the main record nothing else in the message is read either, and the role keeps its
    // old values.
    if (!info) return API().SysMessage_Red("未能获得用户数据");

    // This must run before the next two lines overwrite what it compares. With level 2 held for
    // this same role and 5 in the record, the skills become owed; with 3 already held, or a level
    // held for another role, they do not.
    if (LevelRole == UID && Level < kSecondSkillLevel && info->Level >= kSecondSkillLevel) StartingSkillsOwed = UID;
    LevelRole = UID;
    Level = info->Level;
    CurExp = info->LvExp;
    CurGold = info->Gold;
    CurDiamond = info->Diamond;
    CurPhysical = info->Physical;
    Work = static_cast<UserWork>(info->Work);
    HeadIcon = info->Head;
    HeadFrame = info->HeadFrame.empty() ? kDefaultHeadFrame : info->HeadFrame;
    TripPoints = info->TripPoints;
    DTLastResetTrioPoint = DateOrEarliest(info->LRTripPointsTime);
    GrowthKind = msg.Get<int>("GrowthKind");
    TransKind = msg.Get<int>("TransKind");
    // Assigned as read, so a message without points clears the held ones, whereas `Net_OnAddPoint`
    // keeps them.
    UAddPoint = msg.Get<UserAddPoint>("APData");

    msg.Take("MCards", UAMCard);
    LastGetMCardTime = API().GetSvrTime();
    msg.Take("7Day", USevenDay);
    if (USevenDay) USevenDay->LastRefrashTime = API().GetSvrTime();
    msg.Take("RecGift", URecGift);
    // Must follow the read above, so that the gift record is present when the event goes out.
    EnsureRechargeGift();
    msg.Take("UTD", UserTreasure);
    msg.Take("ASData", AstrologicalInfos);
    msg.Take("CountryTrips", UserTripsData);
    msg.Take("TripLimit", SaveTripLimitData);
    msg.Take("OffData", UserOfflineTreasureData);
    msg.Take("PotencyData", PotencyData);
    Raise(NotifyKeys::OnUserInfoUpdate);
}

void MyUserData::Net_OnTolRec(const GNetMessage& msg) {
    URecGift = Calls::Read<Calls::OnTolRec>(msg).RecGift.Value;
    EnsureRechargeGift();
    if (API().ActivityMgr) API().ActivityMgr->UpdateActivityRedSpot(static_cast<int>(ActivityId::RechargeScore));
    Raise(NotifyKeys::OnTolRecUpdate);
}

// Afterwards `URecGift` holds a record, a default one if the server sent none. The last log line
// relies on that when it dereferences it.
void MyUserData::EnsureRechargeGift() {
    if (!URecGift) {
        URecGift.emplace();
        GameLog("<color=#FF0000>没有获得累计充值奖励数据</color>");
    }
    GameLog("累计充值奖励数据: 总充值：{} : {}", URecGift->TotalRec, URecGift->CreateTime);
}

void MyUserData::Net_OnCollectionList(const GNetMessage& msg) {
    Calls::OnCollectionList push = Calls::Read<Calls::OnCollectionList>(msg);
    // An empty list leaves the held one alone, and an id of 0 or none adds nothing. With 4 and 7
    // held, an empty list and a claimed id of 9 give 4, 7, 9.
    if (!push.List->empty()) mHelperCollectionList = std::move(push.List.Value);
    if (const int claimed = push.HID.Value.value_or(0)) mHelperCollectionList.push_back(claimed);
    Raise(NotifyKeys::OnUpdateHelperCollectionList);
}

// Raises no event, so a screen sees the new skills when it next reads the lists.
void MyUserData::Net_OnUserSkill(const GNetMessage& msg) {
    msg.Take("Skills", mUseSkillList);
    msg.Take("TSkills", mTempleSkills);
    msg.Take("UnLockTSkills", mOpenTempleSkills);
}

void MyUserData::Net_OnGetAward(const GNetMessage& msg) {
    const Calls::OnGetAward push = Calls::Read<Calls::OnGetAward>(msg);
    const AwardViewParam award{.DropID = push.DropID.Value.value_or(0), .ARData = push.Awards.Value};
    API().ViewMgr->Open(ViewList::AwardView, ViewParams::NotCloseOher(award));
}

void MyUserData::Net_OnGetConstellation(const GNetMessage& msg) {
    ConstellationSkey = Calls::Read<Calls::OnGetConstellation>(msg).ConSkey;
}

void MyUserData::Net_OnLvExp(const GNetMessage& msg) {
    const std::optional<GameUserLv> lv = Calls::Read<Calls::OnLvExp>(msg).Lv.Value;
    if (!lv) return;
    // An unchanged level skips the message and all level events. During `ChangeLevel` the
    // experience is still the old one; its own event follows once it is written.
    if (lv->Level != Level) ChangeLevel(lv->Level);
    CurExp = lv->LvExp;
    Raise(NotifyKeys::OnUpdateExp);
}

void MyUserData::ChangeLevel(int level) {
    API().SysMessage_Green(fmt::format("{} {}", Lan::Translated("等级提升到"), level));
    // The new level is in place before the events below, and the old one is kept for the next
    // test. From 2 to 5 passes level 3 and asks for the skills; from 3 to 4 does not.
    const int before = std::exchange(Level, level);
    // A role that passes the level in one push, as a large award of experience takes it, gets them all the same, once.
    if (level == kSecondSkillLevel || (before < kSecondSkillLevel && level > kSecondSkillLevel)) SetDefaultTwoSkill();
    Raise(NotifyKeys::OnRefreshFirstRechargeOpen);
    Raise(NotifyKeys::OnRefreshActivityOpen);
    if (API().ActivityMgr) {
        for (const ActivityId id : {ActivityId::SevenDay, ActivityId::RechargeScore, ActivityId::GrowthRoad,
                                    ActivityId::LevelUpgrade, ActivityId::FightPower})
            API().ActivityMgr->UpgradCheckAddActivity(static_cast<int>(id));
    }
    Raise(NotifyKeys::OnRefreshActivityRedState);
    Raise(NotifyKeys::OnUpdateLevel);
}

void MyUserData::Net_OnMoney(const GNetMessage& msg) {
    GameLog("接收服务器消息：OnMoney ");
    const auto takeAmount = [&](std::string_view key, int& amount) {
        // The lower bound applies only to an amount that the push carried: -5 is stored as 0.
        if (msg.Take(key, amount)) amount = std::max(amount, 0);
    };
    takeAmount("Gold", CurGold);
    takeAmount("Diamond", CurDiamond);
    takeAmount("Physical", CurPhysical);
    takeAmount("TripPoints", TripPoints);
    if (std::string reset; msg.Take("LastResetDT", reset)) DTLastResetTrioPoint = DateOrEarliest(reset);
    Raise(NotifyKeys::OnUpdateUserMoney);
}

void MyUserData::Net_OnAAttr(const GNetMessage& msg) {
    bool changed = msg.Take("MF", MFValue);
    // `|=` evaluates its right side even when `changed` is already true. With `||`, a push that
    // carried the first value would leave the recovery rate unread.
    changed |= msg.Take("PRR", PhysicalRecoveryRate);
    if (msg.Holds<Bytes>("AAttr")) {
        AAttr.FromBytesArr(msg.Get<Bytes>("AAttr"));
        // Compares the new attributes with `AttrBefore`, so it has to run after the bytes are read
        // and before the next line overwrites the old set.
        ShowAttrGains();
        AttrBefore = AAttr;
        changed = true;
    }
    if (changed) Raise(NotifyKeys::OnUpdateUserAttr);

    // Power has its own event and does not count as an attribute change, so a push with power
    // alone raises only the event below.
    if (!msg.Take("Power", Power)) return;
    // The ladder manager hears it too, and keeps the best power.
    Raise(NotifyKeys::OnUpdateUserPower);
}

void MyUserData::ShowAttrGains() const {
    // Health of 0 in the old set means that no earlier push filled it. Without this test the first
    // push would announce every shown attribute as a gain.
    const bool isFirstOfLogin = AttrBefore[ALLAttrDef::生命] == 0;
    if (isFirstOfLogin) return;
    for (int kind = 0; kind < ActorAttr::Length; ++kind) {
        // Losses and equal values pass in silence. A rise from 120 to 150 is shown as 30.
        if (!ALLAttrDef::IsShowAttrChange(kind) || AAttr[kind] <= AttrBefore[kind]) continue;
        API().SysMessage_Attr(ALLAttrDef::AttrAndValueShow(DefPercent::固定值, kind, AAttr[kind] - AttrBefore[kind]));
    }
}

void MyUserData::Net_OnAddPoint(const GNetMessage& msg) {
    const auto points = msg.Get<UserAddPoint>("APData");
    if (!points) return;
    UAddPoint = points;
    Raise(NotifyKeys::OnUpdateAddPoint);
}

void MyUserData::Net_OnSendMonthCardData(const GNetMessage& msg) {
    // A push without cards stores an empty record for this role, so `UAMCard` is present
    // afterwards.
    UAMCard = Calls::Read<Calls::OnSendMonthCardData>(msg).MCards->value_or(UserALLMonthCard::CreateUIDEmpty(UID));
    LastGetMCardTime = API().GetSvrTime();
    Raise(NotifyKeys::OnMonthCardUpdate);
    Raise(NotifyKeys::OnRefreshShopRedPoint);
}

void MyUserData::Net_OnRefrashTreasureData(const GNetMessage& msg) {
    // Stored as read: a push without the record leaves `UserTreasure` absent. The trip limits
    // below work the same way, and neither raises an event.
    UserTreasure = Calls::Read<Calls::OnRefrashTreasureData>(msg).UTD.Value;
}

void MyUserData::Net_OnRefrashTripLimitData(const GNetMessage& msg) {
    SaveTripLimitData = Calls::Read<Calls::OnRefrashTripLimitData>(msg).TripLimit.Value;
}

// The open screens take the limits from the events; the record keeps those that it fetched.
void MyUserData::Net_OnRefrashShopItemLimitData(const GNetMessage& msg) {
    const std::optional<UserShopLimitData> limits = Calls::Read<Calls::OnRefrashShopItemLimitData>(msg).Limit.Value;
    // Without limits neither event goes out, so listeners can count on a filled record.
    if (!limits) return;
    API().NotifyMgr->Notify(NotifyKeys::OnShopViewBuyItem, *limits);
    API().NotifyMgr->Notify(NotifyKeys::OnRefrashShopItemLimitData, *limits);
}

}  // namespace QZ::Game
