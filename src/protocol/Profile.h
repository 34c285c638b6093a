// The calls of the player's head picture, the notices and the world scene.
#pragma once

#include <string>

#include "foundation/records/ValueBag.h"
#include "player/records/NoticeRecords.h"
#include "player/records/WorldRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

inline constexpr Errors kHeadErrors{{10011, "尚未获得"}};

// "HelperID" is the companion whose picture it is, if it is one.
struct OnSetHead : PlayerCall<"OnSetHead"> {
    Key<std::string, "Head"> Head;
    Key<int, "HelperID"> HelperID;
    static constexpr const Errors& kErrors = kHeadErrors;
};

struct OnSetHeadFrame : PlayerCall<"OnSetHeadFrame"> {
    Key<std::string, "HeadFrame"> HeadFrame;
    static constexpr const Errors& kErrors = kHeadErrors;
};

struct OnGetNoticeList : GroupCall<"GAMESERVER_NOTICE", "OnGetNoticeList"> {
    struct Reply {
        Key<NoticeList, "data"> data;
    };
};

// The notices of the role's server, "SID".
struct OnGetActivityNoticeList : GroupCall<"GAMESERVER_NOTICE", "OnGetActivityNoticeList"> {
    Key<std::string, "SID"> SID;
    // Of `ActivityNoticeData`.
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "DataList"> DataList;
    };
};

struct OnLoadBaseMMOInfo : PlayerCall<"OnLoadBaseMMOInfo"> {
    struct Reply {
        Key<MMOUserBaseInfo, "MMODB"> MMODB;
    };
};

struct OnGetMMOList : PlayerCall<"OnGetMMOList"> {
    // Of `MMOUserFightLog`.
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "DList"> DList;
    };
};

}  // namespace QZ::Game::Calls
