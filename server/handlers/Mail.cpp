// The mail service: the unread check, pages of mail headers, the text of one mail, claiming and deleting. Its calls
// carry the role and the key that role entry handed out ("OnEmail"), and are refused without them. The console
// sends mail, and a new role finds a welcome mail.
#include "protocol/Mail.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Mailboxes.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kPageSize = 10;
constexpr int kBadKey = 10002;
// Items come before the title on the command line, so a mail without any needs this word in their
// place.
constexpr char kNoItems[] = "-";

// What a role finds at its first entry.
constexpr char kWelcomeTitle[] = "欢迎来到余烬之路";
constexpr char kWelcomeInfo[] =
    "旅人，欢迎来到余烬之路！$rn$暮色森林的灯火还没有熄灭，沿着主线一路向前吧。$rn$这些补给是驿站的一点心意，"
    "请收下。";
// Written as kind:key:count, joined by "|": the first entry is 2000 of an item, and kind 2 is a
// piece of equipment. This text does not pass through CheckedItems, so a key changed here must be
// checked against the tables by hand.
constexpr char kWelcomeItems[] =
    "1:特殊物品_金币:2000|1:特殊物品_钻石:50|1:通用物品_体力_炖菜:2|2:装备_旅人_长剑:1|2:装备_旅人_法杖:1|"
    "2:装备_旅人_战锤:1|2:装备_旅人_双匕:1|2:装备_旅人_长弓:1";

// A call of the service, made by the caller's own role with the key of its login.
template <class Declared, class Handler>
void OnMailCall(LocalServer& server, Handler handler) {
    OnRole<Declared>(server, [handler](const Declared& request, Call& call) {
        // A MailKey of 0 means that the link was given no key yet. Without that test, a call with
        // NKey 0 would match it.
        Require(request.UID == call.From.UID && call.From.MailKey != 0 && request.NKey == call.From.MailKey, kBadKey);
        return handler(request, call);
    });
}

Mailboxes& Boxes(const Call& call) { return call.Server.State<Mailboxes>(); }

// The role's copy of the mail that the call names.
template <class Declared>
EmailData Named(const Declared& request, const Call& call) {
    // What comes back is a copy, so a handler that changes it must hand it to Update. A deleted
    // mail still exists with IsValid 0 and is refused here like an unknown one.
    auto mail = Boxes(call).Own(call.From.UID, request.sysid, request.emailid);
    Require(mail && mail->IsValid != 0, Errors::kData);
    return *mail;
}

Message GetEmailList(const Calls::GetEmailList& request, Call& call) {
    const int sysid = request.sysid;
    const int emailid = request.emailid;
    const std::vector<EmailData> all = Boxes(call).All(call.From.UID, true);
    auto from = all.begin();
    // The two ids name the last mail that the client has, and the page starts behind it; both 0
    // asks for the first page. With 23 valid mails the pages hold 10, 10 and 3.
    if (sysid != 0 || emailid != 0) {
        from = std::ranges::find_if(all, [&](const EmailData& mail) { return mail.IsThis(sysid, emailid); });
        Require(from != all.end(), Errors::kData);
        ++from;
    }
    EmailList page;
    for (; from != all.end() && page.Count < kPageSize; ++from) {
        // Deleted mails are passed over here and not counted, so they do not shorten a page, yet
        // one that is in the list can still serve as the starting point above.
        if (from->IsValid == 0) continue;
        EmailData header = *from;
        // Headers go out without their text, which the client fetches for one mail at a time
        // through GetEmailInfo.
        header.Info.clear();
        // The key is the count before it is raised, so the entries of a page run from 0 to 9 at
        // most.
        page.EmailDic.Set(page.Count++, header);
    }
    return Ok(Calls::GetEmailList::Reply{.list = page});
}

Message GetEmailInfo(const Calls::GetEmailInfo& request, Call& call) {
    EmailData mail = Named(request, call);
    // Fetching the text is what marks a mail as read, and OnDeleteEmail takes only read ones.
    mail.IsRead = 1;
    Boxes(call).Update(call.From.UID, mail);
    return Ok(Calls::GetEmailInfo::Reply{.info = mail.Info, .emailid = mail.EmailID});
}

// Read mails with nothing left to claim.
Message OnDeleteEmail(const Calls::OnDeleteEmail&, Call& call) {
    std::vector<std::string> names;
    const QZBase::DateTime now = call.Server.Now();
    for (EmailData mail : Boxes(call).All(call.From.UID)) {
        if (mail.IsRead == 0 || mail.CanGetItem(now)) continue;
        // Deleting only marks the mail as no longer valid; its record is kept.
        mail.IsValid = 0;
        Boxes(call).Update(call.From.UID, mail);
        names.push_back(mail.ListName());
    }
    // Names the deleted mails, joined by "|", so that the client can drop the same ones. The text
    // is empty when there were none.
    return Ok(Calls::OnDeleteEmail::Reply{.abortid = fmt::to_string(fmt::join(names, "|"))});
}

// The list depends on the role's class. The room check and the claim both use this function with
// the same class, so the pieces counted are the pieces handed out.
std::vector<DropResult> Attachments(const EmailData& mail, int work) {
    std::vector<DropResult> drops;
    for (const auto& entry : mail.GetItemByMyWork(work))
        drops.push_back({entry.Kind, QZBase::StringEx::ToInt(entry.SKey), entry.Max});
    return drops;
}

// Marks the mail as claimed and read and adds its contents to drops, but grants nothing. The
// caller must pass drops to Grant afterwards, or the contents are lost with the mail already
// marked.
void Claim(Call& call, Player& player, EmailData& mail, std::vector<DropResult>& drops) {
    const auto own = Attachments(mail, player.Work());
    drops.insert(drops.end(), own.begin(), own.end());
    mail.Getting = 1;
    mail.IsRead = 1;
    Boxes(call).Update(player.UID(), mail);
}

Message OnGetItemFromEmail(const Calls::OnGetItemFromEmail& request, Call& call, Player& player) {
    EmailData mail = Named(request, call);
    Require(mail.CanGetItem(call.Server.Now()), Errors::kData);
    // A mail whose pieces the bag cannot take waits until it can.
    Require(EquipmentIn(Attachments(mail, player.Work())) <= EquipmentRoom(*player), Errors::kBagFull);
    std::vector<DropResult> drops;
    Claim(call, player, mail, drops);
    DropResult::CombineSameData(drops);
    return Ok(Calls::OnGetItemFromEmail::Reply{.itemobj = Grant(*player, drops)});
}

Message OnGetItemFromEmails(const Calls::OnGetItemFromEmails&, Call& call, Player& player) {
    std::vector<std::string> names;
    std::vector<DropResult> drops;
    const QZBase::DateTime now = call.Server.Now();
    // Nothing is granted until the loop is over, so the bag does not fill up meanwhile and the
    // room has to be counted down by hand. With room for 3 and mails of 2, 2 and 1 pieces, the
    // first leaves 1, the second is skipped and the third takes the last place.
    int room = EquipmentRoom(*player);
    for (const EmailData& listed : Boxes(call).All(player.UID())) {
        if (!listed.CanGetItem(now)) continue;
        EmailData mail = *Boxes(call).Own(player.UID(), listed.SysID, listed.EmailID);
        // What the bag cannot take stays in its mail.
        const int pieces = EquipmentIn(Attachments(mail, player.Work()));
        if (pieces > room) continue;
        room -= pieces;
        Claim(call, player, mail, drops);
        names.push_back(mail.ListName());
    }
    // Also reached when there are mails to claim but none of them fits. It is answered as a
    // success with its own result code and not as a failure.
    if (names.empty()) return Ok({{"Result", Calls::OnGetItemFromEmails::kNothingToClaim}});
    // Several mails may hold the same item, so equal entries are merged before they are granted
    // and shown.
    DropResult::CombineSameData(drops);
    return Ok(Calls::OnGetItemFromEmails::Reply{.abortid = fmt::to_string(fmt::join(names, "|")),
                                                .itemobj = Grant(*player, drops)});
}

// Checks every attachment against the tables, so that a claim cannot fail later on a typing error.
std::string CheckedItems(const std::string& text) {
    if (text == kNoItems) return "";
    for (const std::string& entry : platform::Split(text, "|")) {
        const auto parts = platform::Split(entry, ":");
        const auto count = parts.size() == 3 ? platform::ParseInt(parts[2]) : std::nullopt;
        // The text must have exactly three parts before any of them is read. An unknown kind or a
        // wrong number of parts leaves the table name empty, which the check below refuses, as it
        // does a count of 0.
        const auto table = parts.size() == 3 && parts[0] == "1"   ? TableDef::ITEM
                           : parts.size() == 3 && parts[0] == "2" ? TableDef::EQUIP
                                                                  : std::string_view();
        if (table.empty() || !count || *count <= 0 || !Tables().HasTab(table, QZBase::StringEx::ToInt(parts[1])))
            throw CommandError(fmt::format("not an item or a piece of equipment with a count: {}", entry));
    }
    // The text is returned as it was typed; it is taken apart again when the mail is claimed.
    return text;
}

MailDraft Draft(LocalServer& server, Arguments& arguments) {
    const std::string items = CheckedItems(arguments.Word());
    const std::string text = arguments.Rest();
    const std::size_t bar = text.find('|');
    // A mail needs a title, so both an empty text and one that starts with "|" are rejected.
    if (text.empty() || bar == 0) arguments.Reject();
    // Only the first "|" divides: "Hi|a|b" gives the title "Hi" and the text "a|b". Without one
    // the whole line is the title and the text stays empty.
    return {.Title = text.substr(0, bar),
            .Info = bar == std::string::npos ? "" : text.substr(bar + 1),
            .ItemStr = items,
            .PubDate = server.Now(),
            .CloseDate = server.Now() + kMailLifetime};
}

std::string SendMail(LocalServer& server, Arguments& arguments) {
    const std::string to = arguments.Word();
    if (to == "all") {
        // One system mail serves every role. The loop after it only tells those online.
        const int sysid = server.State<Mailboxes>().SendSystem(Draft(server, arguments));
        for (Session* session : server.Sessions())
            if (session->UID != 0) server.State<Mailboxes>().Tell(session->UID);
        return fmt::format("system mail {}", sysid);
    }
    const auto uid = platform::ParseInt(to);
    // The role is checked before the rest of the line is read, so a wrong uid is reported ahead of
    // any mistake in the items.
    if (!uid || !server.State<Roles>().Find(*uid)) throw CommandError(fmt::format("there is no role {}", to));
    const int emailid = server.State<Mailboxes>().Deliver(*uid, Draft(server, arguments));
    return fmt::format("mail {}", emailid);
}

std::string MailOf(LocalServer& server, int uid) {
    std::string text;
    // The word after the read state is left out for a mail without items, and otherwise says
    // whether they are claimed or still there.
    for (const EmailData& mail : server.State<Mailboxes>().All(uid))
        text += fmt::format("{} {} {}{} {}\n", mail.ListName(), mail.PubDate, mail.IsRead ? "read" : "unread",
                            !mail.IsHasItem() ? ""
                            : mail.Getting    ? " claimed"
                                              : " items",
                            mail.Title);
    return text;
}

// "mails all" lists every role's, by uid, each under a line "role UID:".
std::string ListMail(LocalServer& server, Arguments& arguments) {
    // The word "all" yields no number and so falls through to the list of every role.
    if (const std::optional<int> uid = arguments.IntOr("all")) return MailOf(server, *uid);
    std::string text;
    for (const Role& role : server.State<Roles>().All())
        text += fmt::format("role {}:\n{}", role.UID, MailOf(server, role.UID));
    return text;
}

void EnterMail(LocalServer& server, Session& session, int uid) {
    Mailboxes& boxes = server.State<Mailboxes>();
    // The welcome mail goes into the box before the key is pushed, so that it is already there
    // when the client first asks for its mail.
    if (boxes.FirstWelcome(uid)) {
        boxes.Send(uid, {.Title = kWelcomeTitle,
                         .Info = kWelcomeInfo,
                         .ItemStr = kWelcomeItems,
                         .PubDate = server.Now(),
                         .CloseDate = server.Now() + kMailLifetime});
    }
    // Each entry replaces the key, and OnMailCall compares with the one stored here, so the
    // session must be set before the client hears of it.
    session.MailKey = Session::NewServiceKey();
    Push(session, Calls::OnEmail{.NKey = session.MailKey});
}

const Feature kMail([](LocalServer& server) {
    server.State<Mailboxes>();
    server.State<Roles>().OnEntry([&server](Session& session, int uid) { EnterMail(server, session, uid); });

    OnMailCall<Calls::IsHaveNotRead>(server, [](const Calls::IsHaveNotRead&, Call& call) {
        return Ok(Calls::IsHaveNotRead::Reply{.Has = Boxes(call).HasUnread(call.From.UID) ? 1 : 0});
    });
    OnMailCall<Calls::GetEmailList>(server, GetEmailList);
    OnMailCall<Calls::GetEmailInfo>(server, GetEmailInfo);
    OnMailCall<Calls::OnDeleteEmail>(server, OnDeleteEmail);
    // The two claims change the player's belongings, so they are registered in the way that hands
    // the handler a Player as well.
    OnPlayerCell<Calls::OnGetItemFromEmail>(server, OnGetItemFromEmail);
    OnPlayerCell<Calls::OnGetItemFromEmails>(server, OnGetItemFromEmails);

    server.Command("mail UID|all ITEMS|- TITLE[|TEXT]",
                   "sends a role, or every role, a mail; items are kind:key:count joined by |, kind 1 an item and 2 "
                   "a piece of equipment",
                   [&server](Arguments& arguments) { return SendMail(server, arguments); });
    server.Command("mails UID|all", "lists a role's mail, or every role's",
                   [&server](Arguments& arguments) { return ListMail(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
