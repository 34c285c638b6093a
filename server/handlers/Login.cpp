// The login service after the account login: the server list, role creation and role login, entering the game, and
// renames. The account login hands out the login key that each of these checks.
#include "protocol/Login.h"

#include <map>

#include <fmt/format.h>

#include "foundation/util/StringTools.h"
#include "network/calls/AreaRecords.h"
#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "player/records/NoticeRecords.h"
#include "protocol/Notices.h"
#include "protocol/Profile.h"
#include "protocol/RecordPushes.h"
#include "server/core/Database.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/state/Accounts.h"
#include "server/state/Draws.h"
#include "server/state/GameServers.h"
#include "server/state/LoginKeys.h"
#include "server/state/NickRules.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Players.h"
#include "server/state/Proofs.h"
#include "server/state/Roles.h"
#include "server/state/Testers.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using Game::AccountRole;
using Game::SqlStatement;
using Game::SvrGroup;

// "OnRoleLogin"
constexpr int kRoleLoginRefused = 1009;
// Role login also answers this for a role whose server is no longer in the list, and keeps
// kServerUnopened for a server whose IsOpen is set but which GameServers still holds shut.
constexpr int kServerClosed = Calls::OnRoleLogin::kClosed.ErrNo;
constexpr int kServerUnopened = Calls::OnRoleLogin::kUnopened.ErrNo;
// "OnCreateRole"
constexpr int kNickTaken = Calls::OnCreateRole::kNickTaken.ErrNo;
constexpr int kBadNick = 2012;
constexpr int kCreateServerClosed = Calls::OnCreateRole::kClosed.ErrNo;
constexpr int kBadClass = 2014;
// An account can have one role on each server, so a second one there is refused even under another
// nick or class.
constexpr int kHasRoleThere = 2015;
// Only role creation gives this answer; OnRoleLogin never looks at whether a server is full.
constexpr int kServerFull = 2016;
// "OnResetNick"
constexpr int kRenameNickTaken = Calls::OnResetNick::kNickTaken.ErrNo;
constexpr int kRenameNoDiamonds = Calls::OnResetNick::kNoDiamonds.ErrNo;
constexpr int kRenameBadNick = 12124;
constexpr int kDefaultRenameCost = 180;

constexpr int kNoSuchNotice = 1;
constexpr int kRenameTooSoon = 12125;
// Types of "OnRoleQuit".
constexpr int kLoggedInElsewhere = 101;

// The numbers have a gap: 3 is no class, so a request to create a role with Work 3 is refused with
// kBadClass.
constexpr int kClasses[] = {1, 2, 4, 5};
// Counted from the time of the last rename and not by calendar month.
constexpr auto kRenamePause = std::chrono::days(30);

// How often and when each role was renamed.
class Renames {
public:
    // The default values stand for a role that was never renamed. Time means something only when
    // Count is above 0, so look at Count before parsing it.
    struct Record {
        int Count = 0;
        std::string Time;
    };

    // Constructing this state is what defines its table, so it has to be asked for once before a
    // rename can be read or written.
    explicit Renames(LocalServer& server) : mDatabase(server.State<Database>()) {
        mDatabase.Define(
            "CREATE TABLE IF NOT EXISTS renames (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE CASCADE, "
            "count INTEGER NOT NULL, time TEXT NOT NULL)");
    }
    // A role without a row is no error: it gets the default record, with a count of 0 and an empty
    // time.
    Record Of(int uid) {
        SqlStatement statement = mDatabase.Prepare("SELECT count, time FROM renames WHERE uid = @uid");
        statement.Bind("@uid", uid);
        if (!statement.Read()) return {};
        return {Game::CellToInt(statement.Cell("count")), Game::CellToString(statement.Cell("time"))};
    }
    // The first rename inserts a row with count 1. Later ones hit the primary key and raise the
    // stored count instead, so a count of 2 becomes 3, and the time is overwritten. OnResetNick
    // parses this text again at the next rename, so it has to stay in a form that DateTime::Parse
    // reads.
    void Note(int uid, const std::string& time) {
        SqlStatement statement = mDatabase.Prepare(
            "INSERT INTO renames (uid, count, time) VALUES (@uid, 1, @time) "
            "ON CONFLICT(uid) DO UPDATE SET count = count + 1, time = @time");
        statement.Bind("@uid", uid);
        statement.Bind("@time", time);
        statement.Run();
    }

private:
    Database& mDatabase;
};

// 16 random bytes give a key of 32 hex digits.
std::string NewKey() { return platform::ToHex(platform::SecureRandomBytes(16)); }

// The account that the login key speaks for, which must also be the one named.
Account KeyHolder(Call& call, const std::string& netKey, const std::string& name) {
    // The key leads to an account id, the id to the account, and the account must then answer to
    // the given name. A failure at any of these steps gets the same code, so the reply does not
    // tell which one it was. OnCreateRole checks its key here too and so can also answer with
    // kRoleLoginRefused.
    const auto account = call.Server.State<LoginKeys>().AccountOf(netKey);
    Require(account.has_value(), kRoleLoginRefused);
    const auto holder = call.Server.State<Accounts>().Find(*account);
    Require(holder && call.Server.State<Proofs>().Names(*holder, name), kRoleLoginRefused);
    return *holder;
}

// The role is now the link's: a link where it was logged in before is told so, and closed.
void Enter(Call& call, const Role& role, const std::string& gcuKey) {
    // The calling link is skipped, so a role that logs in again over the same link does not close
    // itself.
    for (Session* other : call.Server.Sessions()) {
        if (other == &call.From || other->UID != role.UID) continue;
        Push(*other, Game::Calls::OnRoleQuit{.Type = kLoggedInElsewhere});
        // A UID of 0 marks a link without a role. Clearing it here means that the old link no
        // longer counts as this role's, for instance when a push goes to every role online.
        other->UID = 0;
        other->GCUKey.clear();
        other->Close();
    }
    call.From.Account = role.Account;
    call.From.UID = role.UID;
    call.From.GCUKey = gcuKey;
    // The link may have served another role before, so its note about the draw records starts
    // afresh with each entry.
    call.From.DrawRecordsSent.reset();
}

// Asks the set that the "tester" command changes, so switching an account on or off counts from
// its next call.
bool TestsAll(Call& call) { return call.Server.State<Testers>().Accounts.contains(call.From.Account); }

// The account is the link's, whatever "Acc" says.
Message GetAreaList(Call& call) {
    Require(call.From.Account != 0);
    const bool tester = TestsAll(call);
    const auto account = call.Server.State<Accounts>().Find(call.From.Account);
    Require(account.has_value());
    GameServers& servers = call.Server.State<GameServers>();

    QZBase::MemoryStreamIntDic list;
    // The entries are keyed by position from 0, in the order of the server list; the roles below
    // are numbered the same way.
    for (int key = 0; const SvrGroup& server : servers.List()) list.Set(key++, server);
    QZBase::MemoryStreamIntDic roles;
    int roleCount = 0;
    for (const Role& role : call.Server.State<Roles>().OfAccount(call.From.Account)) {
        // A role may belong to a server that is no longer listed. It is still sent, with an empty
        // area id, so that RoleCount and RoleList agree.
        const SvrGroup* server = servers.Find(role.SID);
        roles.Set(roleCount++, AccountRole{account->Name, role.Nick, role.SID, server ? server->AreaId : "", role.UID});
    }
    return Ok(Calls::GetAreaList::Reply{.TestUser = tester ? 1 : 0,
                                        .RoleCount = roleCount,
                                        .RoleList = roles,
                                        .Count = static_cast<int>(servers.List().size()),
                                        .Svr = list});
}

// Both logins answer with the role's keys, and the draws that it has left today.
QZBase::KeyValues RoleKeys(Call& call, const Role& role, const std::string& gcuKey) {
    // A role with nothing saved yet, such as one just created, has used none of its draws and gets
    // the whole day's number.
    const auto saved = call.Server.State<Players>().LoadSaved(role.UID);
    // The caller must pass the same GCUKey that it gave to Enter, or the client would hold another
    // key than its session.
    return Calls::Values(
        Calls::RoleKeys{.UID = role.UID,
                        .GDUKey = NewKey(),
                        .GCUKey = gcuKey,
                        .Nick = role.Nick,
                        .Work = role.Kind,
                        .GroupID = role.SID,
                        .Sid = role.SID,
                        .CardTimes = saved ? Draws::LeftToday(*saved, call.Server.Now()) : Draws::kADay});
}

Message OnRoleLogin(const Calls::OnRoleLogin& request, Call& call) {
    const Account account = KeyHolder(call, request.NetKey, request.UAcc);
    const auto role = call.Server.State<Roles>().Find(*request.UID);
    // A role of another account is refused in the same way as one that does not exist.
    Require(role && role->Account == account.Id, kRoleLoginRefused);
    const SvrGroup* server = call.Server.State<GameServers>().Find(role->SID);
    Require(server != nullptr, kServerClosed);
    // Testers pass whatever the state. For others an IsOpen of 0 is reported as closed, and any
    // other reason that IsOpen() gives for refusing as not yet open.
    if (!TestsAll(call) && !call.Server.State<GameServers>().IsOpen(*server))
        return Fail(server->IsOpen == 0 ? kServerClosed : kServerUnopened);

    // Made once and used twice: Enter stores it on the link and RoleKeys sends it to the client.
    const std::string gcuKey = NewKey();
    Enter(call, *role, gcuKey);
    const Renames::Record renamed = call.Server.State<Renames>().Of(role->UID);
    QZBase::KeyValues reply = RoleKeys(call, *role, gcuKey);
    const QZBase::KeyValues changes =
        Calls::Values(Calls::NickChanges{.ChangeNickCount = renamed.Count, .ChangeNickTime = renamed.Time});
    // Only the role login adds the rename count and time to the shared keys; the reply to a
    // creation leaves them out.
    reply.insert(reply.end(), changes.begin(), changes.end());
    return Ok(reply);
}

Message OnCreateRole(const Calls::OnCreateRole& request, Call& call) {
    const Account account = KeyHolder(call, request.NetKey, request.Uacc);
    GameServers& servers = call.Server.State<GameServers>();
    const SvrGroup* server = servers.Find(*request.Sid);
    // Unlike the role login, creation gives one code for an unknown, a closed and an unopened
    // server.
    Require(server != nullptr && (TestsAll(call) || servers.IsOpen(*server)), kCreateServerClosed);
    const int kind = *request.Work;
    const std::string nick = *request.Nick;
    Roles& roles = call.Server.State<Roles>();
    // Asked again, as when the reply to the first was lost, it logs in the role that the first made.
    for (const Role& role : roles.OfAccount(account.Id)) {
        // Server, nick and class must all match for the call to count as a repeat. This has to run
        // before the checks below: the role's own nick would count as taken, and a server that has
        // filled up since would turn the repeat away. With the same nick but class 2 instead of 1,
        // the loop finds no match and the call ends at kHasRoleThere, if the server is not full.
        if (role.SID != server->SID || role.Nick != nick || role.Kind != kind) continue;
        const std::string gcuKey = NewKey();
        Enter(call, role, gcuKey);
        return Ok(RoleKeys(call, role, gcuKey));
    }
    // A full server refuses new roles only, and testers pass this check as well.
    Require(TestsAll(call) || server->ServerState != SvrGroup::kFull, kServerFull);
    Require(std::ranges::count(kClasses, kind) == 1, kBadClass);
    for (const Role& role : roles.OfAccount(account.Id)) Require(role.SID != server->SID, kHasRoleThere);
    Require(call.Server.State<NickRules>().Allows(nick), kBadNick);
    // The check takes no server, so a nick is looked for among all roles and not only among those
    // of the chosen server.
    Require(!roles.IsNickTaken(nick), kNickTaken);

    // Everything that can be refused has been checked by now, so a refused call leaves no role
    // behind.
    const Role role = roles.Create(account.Id, server->SID, nick, kind);
    const std::string gcuKey = NewKey();
    Enter(call, role, gcuKey);
    return Ok(RoleKeys(call, role, gcuKey));
}

Message OnLogin(const Calls::OnLogin& request, Call& call) {
    // What the role receives on entry is pushed first, and AllLoadOver comes after it to tell the
    // client that loading is done. Swapping the two would announce the end before the data.
    call.Server.State<Roles>().PushEntry(call.From, call.From.UID);
    // Any value of IsReConnect other than 1 is sent back as 0.
    Push(call.From, Game::Calls::AllLoadOver{.UID = call.From.UID, .isReConnect = request.IsReConnect == 1 ? 1 : 0});
    return Ok();
}

Message OnAllOK(Call&) { return Ok(); }

// The operator's notices, newest last, with their bodies by id. A new world has none.
struct Notices {
    // What the operator published in the opening weeks.
    void AddOpening() {
        // Running this again publishes the three notices a second time under new ids, since Add
        // does not look for duplicates.
        Add("余烬之路开通", "2026-11-02 10:00:00",
            "旅人们，余烬之路正式开通了！\n五大区的道路已经修好，沿着主线篇章前进，一路击败挡路的怪物，"
            "收集装备，招募伙伴。\n离线时你的角色也会继续寻宝，回来别忘了领取收获。");
        Add("冬季篝火节", "2026-12-20 09:00:00",
            "篝火节期间，每日历练的奖励翻倍，守望之塔每层额外掉落一个福袋。\n"
            "活动时间：12月20日至1月3日。愿篝火温暖你的旅途！");
        Add("服务器维护完成", "2026-12-27 06:30:00",
            "今晨的维护已经完成。\n修复了三人团战中偶尔无法准备的问题，并优化了寻宝界面的显示。"
            "\n维护期间离线的旅人已获得50钻石的补偿，请在邮箱中领取。");
    }

    // Ids count up from 1 by the length of the list, so the third notice gets id 3. That holds
    // only while notices are appended and never removed: after a removal the next id could repeat
    // one in use and overwrite its body. List and Bodies must grow together, because clients take
    // the id from the one and ask for the text in the other.
    void Add(std::string title, std::string pubDate, std::string body) {
        const int id = static_cast<int>(List.size()) + 1;
        List.push_back({id, std::move(title), std::move(pubDate)});
        Bodies[id] = std::move(body);
    }

    std::vector<Game::NoticeData> List;
    std::map<int, std::string> Bodies;
};

// Every role online fetches the board again.
void TellNoticeUpdate(LocalServer& server) {
    for (Session* session : server.Sessions()) {
        if (session->UID != 0) Push(*session, Game::Calls::OnNoticeUpdate{});
    }
}

Message OnGetNoticeList(const Game::Calls::OnGetNoticeList&, Call& call) {
    const Notices& notices = call.Server.State<Notices>();
    // An empty board is reported with a count of -1, not 0.
    Game::NoticeList list{.Count = notices.List.empty() ? -1 : static_cast<int>(notices.List.size())};
    for (int key = 0; const Game::NoticeData& notice : notices.List) list.NoticeDic.Set(key++, notice);
    return Ok(Game::Calls::OnGetNoticeList::Reply{.data = list});
}

Message OnGetNoticeInfo(const Game::Calls::OnGetNoticeInfo& request, Call& call) {
    const Notices& notices = call.Server.State<Notices>();
    // Looked up with find, so that asking for an unknown id is refused and adds no empty body to
    // the map.
    const auto body = notices.Bodies.find(request.msgid);
    Require(body != notices.Bodies.end(), kNoSuchNotice);
    return Ok(Game::Calls::OnGetNoticeInfo::Reply{.info = body->second});
}

Message OnResetNick(const Calls::OnResetNick& request, Call& call, Player& player) {
    const std::string nick = *request.Nick;
    // All checks come before the first change, so a refused rename costs nothing and leaves the
    // nick and the count as they were.
    Require(call.Server.State<NickRules>().Allows(nick), kRenameBadNick);
    Roles& roles = call.Server.State<Roles>();
    Require(!roles.IsNickTaken(nick), kRenameNickTaken);
    Renames& renames = call.Server.State<Renames>();
    const Renames::Record before = renames.Of(call.From.UID);
    if (before.Count > 0) {
        const auto last = QZBase::DateTime::Parse(before.Time);
        // A stored time that cannot be parsed is refused as too soon. Otherwise the pause is over
        // at exactly 30 days: 29 days and 23 hours is refused, 30 days is let through.
        Require(last && call.Server.Now() - *last >= kRenamePause, kRenameTooSoon);
        // The first change is free; later ones cost what the client shows, 180 when the table says less than 0.
        int cost = Game::Tables().GetParameter<int>("消耗_修改昵称消耗");
        if (cost < 0) cost = kDefaultRenameCost;
        // Having exactly the price is enough: at a cost of 180, a role with 180 diamonds is
        // renamed and left with 0, while one with 179 is refused.
        Require(player->Diamond >= cost, kRenameNoDiamonds);
        player->Diamond -= cost;
    }
    // Taken once, so that the time in the reply is the same text as the one stored.
    const std::string now = call.Server.Now().ToString();
    roles.Rename(call.From.UID, nick);
    renames.Note(call.From.UID, now);
    // The count was read before Note ran, so adding 1 gives what the table now holds: 1 after the
    // first rename.
    return Ok(Calls::OnResetNick::Reply{.Nick = nick, .ChangeNickCount = before.Count + 1, .ChangeNickTime = now});
}

// The function has no return after the last line, so it relies on Reject not returning.
GameServers::State ParseState(Arguments& arguments) {
    const std::string word = arguments.Word();
    if (word == "open") return GameServers::State::Open;
    if (word == "maintenance") return GameServers::State::Maintenance;
    if (word == "full") return GameServers::State::Full;
    if (word == "unopened") return GameServers::State::Unopened;
    arguments.Reject();
}

std::string ListServers(LocalServer& server) {
    std::string text;
    GameServers& servers = server.State<GameServers>();
    for (const SvrGroup& listed : servers.List()) {
        // The first match wins, so the order matters: a server in maintenance that is also full
        // shows as "maintenance", and "full" appears only for one that is otherwise open.
        const char* state = listed.IsOpen == 0                      ? "maintenance"
                            : !servers.IsOpen(listed)               ? "unopened"
                            : listed.ServerState == SvrGroup::kFull ? "full"
                                                                    : "open";
        text +=
            fmt::format("{} {} {} {} since {}\n", listed.SID, listed.SvrName, listed.AreaId, state, listed.OpenDate);
    }
    return text;
}

const Feature kLogin([](LocalServer& server) {
    // Asking for the states here sets them up with the feature, so that the table of renames is
    // defined before the first call needs it.
    server.State<GameServers>();
    server.State<Renames>();
    On<Calls::GetAreaList>(server, GetAreaList);
    On<Calls::OnRoleLogin>(server, OnRoleLogin);
    On<Calls::OnCreateRole>(server, OnCreateRole);
    OnCell<Calls::OnLogin>(server, OnLogin);
    OnCell<Calls::OnAllOK>(server, OnAllOK);
    OnRole<Game::Calls::OnGetNoticeList>(server, OnGetNoticeList);
    OnRole<Game::Calls::OnGetNoticeInfo>(server, OnGetNoticeInfo);
    OnPlayerCell<Calls::OnResetNick>(server, OnResetNick);

    server.Command("servers", "lists the game servers and their states",
                   [&server](Arguments&) { return ListServers(server); });
    server.Command("server-state SID open|maintenance|full|unopened", "changes what a game server lets in",
                   [&server](Arguments& arguments) {
                       const std::string sid = arguments.Word();
                       const GameServers::State state = ParseState(arguments);
                       // The state word has been parsed by now, so a wrong word is rejected before
                       // an unknown server is reported, and nothing is changed in either case.
                       if (!server.State<GameServers>().Find(sid)) throw CommandError("no server " + sid);
                       server.State<GameServers>().Set(sid, state);
                       return ListServers(server);
                   });
    server.Command("tester ACCOUNT on|off", "lets an account into every server, whatever its state",
                   [&server](Arguments& arguments) {
                       // The account is looked up at once, because its word comes first, but a
                       // missing one is reported only after the second word has proved valid.
                       const auto account = server.State<Accounts>().Find(arguments.Word());
                       const std::string word = arguments.Word();
                       if (word != "on" && word != "off") arguments.Reject();
                       if (!account) throw CommandError("no such account");
                       auto& testers = server.State<Testers>().Accounts;
                       // insert and erase return different types, so both are cast to void to fit
                       // into one conditional expression. Repeating "on" or "off" changes nothing.
                       word == "on" ? void(testers.insert(account->Id)) : void(testers.erase(account->Id));
                       return "";
                   });
    server.Command("opening-notices", "publishes the notices of the opening weeks", [&server](Arguments&) {
        server.State<Notices>().AddOpening();
        // Sent once after all three are added, so that clients fetch the board a single time.
        TellNoticeUpdate(server);
        return "";
    });
    server.Command("notice TITLE | BODY", "publishes a notice, which every role online is told of",
                   [&server](Arguments& arguments) {
                       const std::string text = arguments.Rest();
                       // The first " | " splits the text, and later ones stay in the body: "A | B
                       // | C" gives the title "A" and the body "B | C". Without a separator the
                       // whole text becomes both title and body.
                       const std::size_t bar = text.find(" | ");
                       const std::string title = text.substr(0, bar);
                       if (title.empty()) arguments.Reject();
                       server.State<Notices>().Add(title, server.Now().ToString(),
                                                   bar == std::string::npos ? title : text.substr(bar + 3));
                       TellNoticeUpdate(server);
                       return "";
                   });
});

}  // namespace
}  // namespace QZ::Server
