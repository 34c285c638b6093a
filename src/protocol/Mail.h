// The calls of the mail service and its pushes. The service's calls carry the role and the key that "OnEmail" handed
// it, last; claiming goes to the player's cell, which grants what the mail holds.
#pragma once

#include <string>

#include "player/records/AwardResultData.h"
#include "player/records/EmailRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

struct IsHaveNotRead : GroupCall<"GAMESERVER_EMAIL", "IsHaveNotRead"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<int, "Has"> Has;
    };
};

// The page after the mail named, or the first page for none.
struct GetEmailList : GroupCall<"GAMESERVER_EMAIL", "GetEmailList"> {
    Key<int, "sysid"> sysid;
    Key<int, "emailid"> emailid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<EmailList, "list"> list;
    };
};

// Reading a mail marks it read; a system mail is given its own id then.
struct GetEmailInfo : GroupCall<"GAMESERVER_EMAIL", "GetEmailInfo"> {
    Key<int, "sysid"> sysid;
    Key<int, "emailid"> emailid;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<std::string, "info"> info;
        Key<int, "emailid"> emailid;
    };
};

// Deletes every read mail with nothing left to claim. "abortid" names them, joined by "|".
struct OnDeleteEmail : GroupCall<"GAMESERVER_EMAIL", "OnDeleteEmail"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<std::string, "abortid"> abortid;
    };
};

struct OnGetItemFromEmail : PlayerCall<"OnGetItemFromEmail"> {
    Key<int, "sysid"> sysid;
    Key<int, "emailid"> emailid;
    struct Reply {
        Key<AwardResultData, "itemobj"> itemobj;
    };
};

// Claims every mail that the bag can take. With nothing to claim its "Result" is this, not an error.
struct OnGetItemFromEmails : PlayerCall<"OnGetItemFromEmails"> {
    static constexpr int kNothingToClaim = 4;
    struct Reply {
        Key<std::string, "abortid"> abortid;
        Key<AwardResultData, "itemobj"> itemobj;
    };
};

// The key of the service's calls, at role entry.
struct OnEmail : Push<"OnEmail"> {
    Key<int, "NKey"> NKey;
};

// A mail came.
struct OnEmailUpdate : Push<"OnEmailUpdate"> {};

}  // namespace QZ::Game::Calls
