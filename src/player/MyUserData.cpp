// The player record's life: its pushes, and the log-out.
#include "player/MyUserData.h"

#include "app/GlobalAPI.h"
#include "login/AreaManager.h"
#include "player/ActivityManager.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/cells/Holdings.h"
#include "ui/cells/QZItemData.h"

namespace QZ::Game {

// The shared hooks capture this object, so it must stay at its address while they are set. They
// read the fields when called and therefore give current values.
MyUserData::MyUserData() {
    UserItemBag::CurrentPurse = [this] { return UserItemBag::Purse{CurGold, CurDiamond}; };
    Holdings::Get() = {
        .ItemCount =
            [this](int itemID) {
                const auto stack = ItemBag.GetItemByItemID(itemID);
                return stack ? stack->Count : 0;
            },
        .TransKind = [this] { return TransKind; },
        .Diamonds = [this] { return CurDiamond; },
        .FirstEntry = [this](int kind, int id) { return FirstEntry(kind, id); },
    };
    RegisterPushes();
}

// Empties the hooks, which would otherwise point to a destroyed record. A new record must be built
// after the old one is gone, or its hooks are wiped here.
MyUserData::~MyUserData() {
    UserItemBag::CurrentPurse = {};
    Holdings::Get() = {};
}

// Wraps the entry found in a new QZItemData on each call. Null means that nothing matched or that
// the kind is not one of these three.
std::shared_ptr<QZItemData> MyUserData::FirstEntry(int kind, int id) const {
    if (kind == DEFBagKind::Pet) {
        const auto found = UserPetBag.GetItemAndPosByItemID(id);
        return found.Item ? std::make_shared<QZItemData>(found.Pos, found.Item) : nullptr;
    }
    if (kind == DEFBagKind::Equip) {
        const auto found = EquipBag.GetItemAndPosByEquipID(id, true);
        return found.Item ? std::make_shared<QZItemData>(found.Pos, found.Item) : nullptr;
    }
    if (kind == DEFBagKind::Item) {
        const auto found = ItemBag.GetItemAndPosByItemID(id);
        return found.Item ? std::make_shared<QZItemData>(found.Pos, found.Item) : nullptr;
    }
    return nullptr;
}

void MyUserData::Clear() {
    // Assigning an empty value to the base part resets all its fields at once and leaves the rest
    // of the record alone.
    static_cast<LoginKeys&>(*this) = {};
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
    // Zero makes the next call of MaxPhysical or MaxPhysicalRecovery read its parameter again.
    mBaseMaxPhysical = 0;
    mBaseMaxPhysicalRecovery = 0;
    physicalStrengthAdders.reset();
    if (API().ActivityMgr) API().ActivityMgr->ClearData();
    if (API().AreaMgr) API().AreaMgr->ClearData();
}

// Needs API().MyUser to be set, and reads the record as it stands at the call.
FightUser FightUser::CreateSelf() {
    const MyUserData& user = *API().MyUser;
    return {.UID = user.UID,
            .HeadStr = user.HeadIcon,
            .Nick = user.Nick,
            .Work = static_cast<int>(user.Work),
            .Power = user.Power,
            .HeadFrameStr = user.HeadFrame};
}

}  // namespace QZ::Game
