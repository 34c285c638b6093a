// The player record's life: what the login hands over, and the log-out.
#include "player/MyUserData.h"

#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/AreaManager.h"
#include "platform/device/Credentials.h"

namespace QZ::Game {
namespace {

constexpr char kPasswordKey[] = "CurrentLoginPassword";

}  // namespace

MyUserData::MyUserData() {
    UserItemBag::CurrentPurse = [this] { return UserItemBag::Purse{CurGold, CurDiamond}; };
    RegisterPushes();
}

MyUserData::~MyUserData() { UserItemBag::CurrentPurse = {}; }

void MyUserData::SetUserByLogin(std::string user, int type, std::string acc, const std::string& pass,
                                std::string netkey) {
    BindType = type;
    User = std::move(user);
    Acc = std::move(acc);
    SetPassword(pass);
    NetKey = std::move(netkey);
    // The account of an outside sign-in is the whole of its login, so it is not written.
    GameLog("<color=yellow> SetUserByLogin BindType： {}  </color>", BindType);
}

void MyUserData::SetFromCreateRole(int uid, std::string groupid, std::string gcukey, std::string gdukey,
                                   std::string nick, UserWork work, std::string sid, int changeNickCount,
                                   std::string changeNickTime, int cardTimes) {
    UID = uid;
    GroupID = std::move(groupid);
    GCUKey = std::move(gcukey);
    GDUKey = std::move(gdukey);
    Nick = std::move(nick);
    Work = work;
    SID = std::move(sid);
    ChangeNickCount = changeNickCount;
    ChangeNickTime = std::move(changeNickTime);
    TodayCardLeftTimes = cardTimes;
}

void MyUserData::BindAccSuccess(int type, std::string acc, const std::string& pass) {
    GameLog("<color=yellow> BindAccSuccess Acc： {}  </color>", acc);
    BindType = type;
    Acc = std::move(acc);
    SetPassword(pass);
}

std::string MyUserData::Password() { return Credentials::Get(kPasswordKey); }

void MyUserData::SetPassword(const std::string& pass) { Credentials::Set(kPasswordKey, pass); }

void MyUserData::Clear() {
    static_cast<LoginState&>(*this) = {};
    mShopLimit.reset();
    firstRechargeData.reset();
    growthActivityData.reset();
    LevelUpgradeActivityData.reset();
    SetPassword("");

    mMmoData.Clear();
    mCardRecordData.Clear();
    mHireHelpData.Clear();
    mHireRankData.Clear();
    mMyHireValue = 0;

    AttrBefore.Clear();
    mHelperCollectionList.clear();
    mHelperRandomAffixDic.clear();
    mBaseMaxPhysical = 0;
    mBaseMaxPhysicalRecovery = 0;
    physicalStrengthAdders.reset();
    // TODO(activities): clear the activity manager's data
    if (API().AreaMgr) API().AreaMgr->ClearData();
}

}  // namespace QZ::Game
