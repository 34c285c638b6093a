// The mail of a role as the mail service sends it: one mail with its attachments and placeholders, and a page of
// them. The rules on a mail (whether it can still be claimed, what this class receives) live here, beside the record,
// so that the screens and the server judge alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Record.h"
#include "foundation/util/DateTime.h"
#include "platform/base/Ref.h"
#include "tables/codecs/DropCodecs.h"

namespace QZ::Game {

class EmailViewListBut;

struct EmailData {
    int EmailID = 0;  // the role's own id; 0 while it is only a system mail, which gets one when first read
    int SysID = 0;    // the system mail it comes from; 0 for a personal mail
    std::string Title;
    std::string Info;     // empty in list pages
    std::string ItemStr;  // kind:key:count|...
    std::string PubDate;
    std::string CloseDate;
    int IsValid = 1;  // 0: deleted or void
    int IsRead = 0;
    int Getting = 0;            // 1: attachments claimed
    std::string ReplaceDicStr;  // key_value|...
    // The list row that shows it, on the client only.
    platform::Ref<EmailViewListBut> Ins;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, EmailID);
        tag(2, SysID);
        tag(3, Title);
        tag(4, Info);
        tag(5, ItemStr);
        tag(6, PubDate);
        tag(7, CloseDate);
        tag(8, IsValid);
        tag(9, IsRead);
        tag(10, Getting);
        tag(11, ReplaceDicStr);
    }

    // By the own id when the mail has one, else by the system mail's.
    bool IsThis(int sysid, int emailid) const;
    bool IsHasItem() const { return !ItemStr.empty(); }
    // Whether the attachments may be claimed at `now`. `isTimeOver` tells a valid, unclaimed mail with attachments
    // and a readable expiry, whether or not that has passed.
    bool CanGetItem(QZBase::DateTime now, bool& isTimeOver) const;
    bool CanGetItem(QZBase::DateTime now) const {
        bool isTimeOver = false;
        return CanGetItem(now, isTimeOver);
    }
    // The attachments that a player of class `myWork` receives: equipment of another class is left out, and so is
    // an entry that is not kind, key and count.
    std::vector<GSDBCommonDropList::DropVo> GetItemByMyWork(int myWork) const;
    // How the service's id lists name it: "emailid-sysid".
    std::string ListName() const;
};

// One page of mails.
struct EmailList {
    int Count = 0;
    QZBase::MemoryStreamIntDic EmailDic;  // `EmailData` under the keys from 0

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Count);
        tag(2, EmailDic);
    }
};

// The mails that an id list names, as (emailid, sysid); a name that is not two integers is skipped.
std::vector<std::pair<int, int>> ParseEmailNames(std::string_view names);
// The placeholder pairs of a mail; an entry that is not key and value is skipped.
std::vector<std::pair<std::string, std::string>> ParseReplaceDic(std::string_view text);

}  // namespace QZ::Game
