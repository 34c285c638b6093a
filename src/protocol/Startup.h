// The calls that a client makes before it logs in: the center's directory of servers and its version check, and the
// download service's language packs, tables and bundles. They go over the start-up's own link.
#pragma once

#include <string>

#include "network/calls/StartupRecords.h"
#include "platform/base/Bytes.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// The servers of a group, "GAMESERVER_DOWN" or "SVR_LOGIN". "DKey" is the device's debug key.
struct OnGetSvr : GroupCall<"SVR_CENTER", "OnGetSvr"> {
    Key<int, "Kind"> Kind;
    Key<std::string, "SvrGroup"> SvrGroup;
    Key<int, "Ver"> Ver;
    Key<std::string, "DKey"> DKey;
    struct Reply {
        Key<GameSvrGroupInfo, "SvrGroup"> SvrGroup;
        Key<int, "SvrLog"> SvrLog;
        Key<int, "IsDebug"> IsDebug;
        Key<std::string, "SvrTime"> SvrTime;
    };
};

// "BVer" is the version that the client was built as, "CVer" the one that its packages brought it to.
struct OnClnVer : GroupCall<"SVR_CENTER", "OnClnVer"> {
    Key<std::string, "Plat"> Plat;
    Key<int, "BVer"> BVer;
    Key<int, "CVer"> CVer;
    Key<int, "Dv"> Dv;
    Key<int, "Pv"> Pv;
    struct Reply {
        Key<ClnVersion, "CVer"> CVer;
    };
};

// Where the pack of a language is, and its digest.
struct OnGetLanPack : GroupCall<"GAMESERVER_DOWN", "OnGetLanPack"> {
    Key<std::string, "Lan"> Lan;
    struct Reply {
        Key<std::string, "MD5"> MD5;
        Key<std::string, "Http"> Http;
        Key<int, "Size"> Size;
    };
};

// "Http" is where the tables may be fetched instead, or empty when they come by `OnGetTable`.
struct OnGetTabList : GroupCall<"GAMESERVER_DOWN", "OnGetTabList"> {
    struct Reply {
        Key<GameDownTabList, "Data"> Data;
        Key<std::string, "Http"> Http;
    };
};

struct OnGetTable : GroupCall<"GAMESERVER_DOWN", "OnGetTable"> {
    Key<std::string, "TabName"> TabName;
    struct Reply {
        Key<platform::Bytes, "Data"> Data;
    };
};

// Where the list of bundles is, if there are any; the reply is empty without them.
struct OnGetABList : GroupCall<"GAMESERVER_DOWN", "OnGetABList"> {
    Key<std::string, "platform"> Platform;
    struct Reply {
        Key<std::string, "Http"> Http;
        Key<std::string, "ListPath"> ListPath;
        Key<std::string, "ListMD5"> ListMD5;
    };
};

// A line for the operator's terminal.
struct OnClnTips : GroupCall<"GAMESERVER_DOWN", "OnClnTips"> {
    Key<std::string, "Tips"> Tips;
};

}  // namespace QZ::Game::Calls
