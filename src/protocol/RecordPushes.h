// The pushes that keep the player's own record on the client: a line to show, the end of the entry, being put out,
// and the records that the servers change beside the calls that change them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/records/AwardResultData.h"
#include "player/records/RewardRecords.h"
#include "player/records/SaveTripTimeLimit.h"
#include "player/records/UserMonthCard.h"
#include "player/records/UserShopLimitData.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

struct OnNetTips : Push<"OnNetTips"> {
    Key<std::string, "Tips"> Tips;
};

// Every record of the entry has come. "isReConnect" is 1 after a reconnect.
struct AllLoadOver : Push<"AllLoadOver"> {
    Key<int, "UID"> UID;
    Key<int, "isReConnect"> isReConnect;
};

// The role is put out of the game: why, by the login's numbers.
struct OnRoleQuit : Push<"OnRoleQuit"> {
    Key<int, "Type"> Type;
};

struct OnTolRec : Push<"OnTolRec"> {
    Key<UserRechargeGift, "RecGift"> RecGift;
};

// The helpers collected: the whole list, or the one just claimed.
struct OnCollectionList : Push<"OnCollectionList"> {
    Key<std::vector<int>, "List"> List;
    MaybeKey<int, "HID"> HID;
};

// An award given beside any call; "DropID" names the drop that gave it, when one did.
struct OnGetAward : Push<"OnGetAward"> {
    MaybeKey<int, "DropID"> DropID;
    Key<AwardResultData, "Awards"> Awards;
};

struct OnGetConstellation : Push<"OnGetConstellation"> {
    Key<std::string, "ConSkey"> ConSkey;
};

struct OnLvExp : Push<"OnLvExp"> {
    Key<GameUserLv, "Lv"> Lv;
};

struct OnSendMonthCardData : Push<"OnSendMonthCardData"> {
    Key<UserALLMonthCard, "MCards"> MCards;
};

// The servers spell these "Refrash".
struct OnRefrashTreasureData : Push<"OnRefrashTreasureData"> {
    Key<UserTreasureData, "UTD"> UTD;
};
struct OnRefrashTripLimitData : Push<"OnRefrashTripLimitData"> {
    Key<SaveTripTimeLimit, "TripLimit"> TripLimit;
};
struct OnRefrashShopItemLimitData : Push<"OnRefrashShopItemLimitData"> {
    Key<UserShopLimitData, "Limit"> Limit;
};

}  // namespace QZ::Game::Calls
