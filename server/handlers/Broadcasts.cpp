// The notice service's marquee lines and activity notices. The lines of a new world come from the generated
// population; the operator adds more with `broadcast`, which reaches every client of the server at once.
#include "protocol/Broadcasts.h"

#include <fmt/format.h>

#include "platform/base/Strings.h"
#include "player/records/BroadcastRecords.h"
#include "player/records/NoticeRecords.h"
#include "protocol/Profile.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/handlers/Population.h"

namespace QZ::Server {
namespace {

using Game::BroadcastData;
using Game::BroadcastInfo;

// The client's own normal level; 0 is a priority line.
constexpr int kNormal = 1;
constexpr int kPriority = 0;
// The help text of the `broadcast` command spells this number out in words, so the two change
// together.
constexpr int kOperatorPlays = 3;
constexpr int kWorldPlays = 2;
// Templates of the language packs' broadcast file.
constexpr int kWelcome = 10001;
constexpr int kBossDown = 10002;
constexpr int kForged = 10003;
constexpr int kBuiltInFind = 1001;
constexpr int kOrange = 5;

// The three helpers wrap a text in a colour tag that the client renders; the text goes in as it
// is, so tags inside it stay tags.
std::string Own(std::string_view text) { return fmt::format("<color=#0070C0>{}</color>", text); }
std::string Enemy(std::string_view text) { return fmt::format("<color=#D40000>{}</color>", text); }
std::string Gold(std::string_view text) { return fmt::format("<color=#F2C879>{}</color>", text); }

// The server's one list of marquee lines, kept in its state. The constructor puts in the lines of
// a new world, the operator's command appends to it, and each fetch copies out what the asker's
// group may see. Nothing takes a line out, so an operator's line is also given to clients that
// fetch later.
struct Broadcasts {
    explicit Broadcasts(LocalServer& server) {
        const std::vector<std::string> players = server.State<Population>().NicksNear(30, 3);
        // The welcome names no player, so it is added before the count is checked and stands even
        // in a world with too few nicks.
        Add({}, {.PlayCount = kWorldPlays, .BroadInfo = BroadcastInfo{.BroadType = kWelcome}, .Lv = kNormal});
        // The lines below index players 0 to 2, so with fewer than three nicks none of them is
        // made.
        if (players.size() < 3) return;
        BroadcastInfo boss{.BroadType = kBossDown};
        boss.ReplaceDic.Set("%USER%", Own(players[0]));
        boss.ReplaceDic.Set("%PLACE%", Gold("暮色森林"));
        boss.ReplaceDic.Set("%BOSS%", Enemy("朽木之王"));
        Add({}, {.PlayCount = kWorldPlays, .BroadInfo = std::move(boss), .Lv = kNormal});
        BroadcastInfo forged{.BroadType = kForged};
        forged.ReplaceDic.Set("%USER%", Own(players[1]));
        forged.ReplaceDic.Set("%ITEM%", "<color=#FF8A3D>霜冠长剑</color>");
        forged.ReplaceDic.Set("%LEVEL%", "12");
        Add({}, {.PlayCount = kWorldPlays, .BroadInfo = std::move(forged), .Lv = kNormal});
        // Unlike the two lines above, this one carries its nick, item name and quality in fields
        // of its own and fills no placeholders.
        Add({}, {.PlayCount = kWorldPlays,
                 .BroadInfo =
                     BroadcastInfo{
                         .UNick = players[2], .EquipName = "霜翎长弓", .BroadType = kBuiltInFind, .Quality = kOrange},
                 .Lv = kNormal});
    }

    // An empty server id reaches every server.
    const BroadcastData& Add(std::string sid, BroadcastData data) {
        // Counted up before use, so the first line has ID 1 and no two lines of a run share one.
        data.BroadID = ++mLastID;
        // The reference points into the vector: the next Add may move the lines and leave it
        // dangling, so use it before adding again.
        return mLines.emplace_back(std::move(sid), std::move(data)).second;
    }

    // With an empty group, as before a role has logged in, only the lines for every server.
    Game::BroadcastList For(std::string_view group) const {
        Game::BroadcastList list;
        for (const auto& [sid, data] : mLines) {
            if (!sid.empty() && sid != group) continue;
            // The count before the increment is the key, so keys run on without gaps over the
            // skipped lines, and Count ends one past the last key.
            list.BroadcastDic.Set(list.Count++, data);
        }
        return list;
    }

private:
    std::vector<std::pair<std::string, BroadcastData>> mLines;
    int mLastID = 0;
};

Message OnGetBroadcast(const Game::Calls::OnGetBroadcast& request, Call& call) {
    return Ok(Game::Calls::OnGetBroadcast::Reply{.broad = call.Server.State<Broadcasts>().For(*request.GroupID)});
}

// What the notice board of each server shows: an empty server limit is every server, else a comma list. The texts
// write their tags with square brackets, a line break as "$rn$", and link to pages of the server's own site.
std::vector<Game::ActivityNoticeData> ActivityNotices(std::string_view site) {
    // Built anew on each call, because the links carry the site's address; the caller may
    // therefore move entries out.
    return {
        {.id = 1,
         .title = "冬季篝火节",
         .type = 2,
         .sort = 1,
         .background = "activity_bg_1",
         .startTime = "2026-12-20 09:00:00",
         .desContent = fmt::format("篝火节期间，每日历练的奖励[color=#FF8A3D]翻倍[/color]。$rn$愿篝火温暖你的旅途！"
                                   "[a href={}/gamenotice_cn/notice_cn.html]活动详情[/a]",
                                   site)},
        {.id = 2,
         .title = "新手七日礼",
         .type = 2,
         .sort = 2,
         .background = "activity_bg_1",
         .startTime = "2026-11-02 10:00:00",
         .desContent = "新角色连续七天登录，每天都能领取一份礼物，第七天送出橙色武器一把。"},
        {.id = 3,
         .title = "关于账号安全",
         .type = 1,
         .sort = 1,
         .background = "activity_bg_1",
         .startTime = "2026-11-02 10:00:00",
         .desContent = fmt::format("请不要把验证码告诉任何人，客服不会向你索要密码。$rn$遇到问题请联系"
                                   "[a href={}/support/support_cn.html]客服中心[/a]",
                                   site)},
    };
}

// Both bounds are inclusive: a notice that starts at 09:00:00 shows from that very second. A time
// that does not parse sets no bound on its side.
bool Reaches(const Game::ActivityNoticeData& notice, std::string_view sid, const QZBase::DateTime& now) {
    if (!notice.serverLimit.empty()) {
        // Entries are compared whole, so a limit of "12,13" does not let in server 1.
        const auto sids = platform::Split(notice.serverLimit, ",");
        if (std::ranges::find(sids, sid) == sids.end()) return false;
    }
    const auto start = QZBase::DateTime::Parse(notice.startTime);
    const auto end = QZBase::DateTime::Parse(notice.endTime);
    return (!start || *start <= now) && (!end || now <= *end);
}

Message OnGetActivityNoticeList(const Game::Calls::OnGetActivityNoticeList& request, Call& call) {
    std::vector<Game::ActivityNoticeData> shown;
    for (Game::ActivityNoticeData& notice : ActivityNotices(call.Server.State<FileSite>().Url)) {
        if (Reaches(notice, *request.SID, call.Server.Now())) shown.push_back(std::move(notice));
    }
    return Ok(Game::Calls::OnGetActivityNoticeList::Reply{.DataList = QZBase::MemoryStreamIntDic::FromIMSList(shown)});
}

std::string Broadcast(LocalServer& server, Arguments& arguments) {
    // The level must be read first, since all that remains of the line is the text, spaces
    // included.
    const std::string level = arguments.Word();
    // Without this refusal a mistyped level would pass as normal, for only "priority" is tested
    // for below.
    if (level != "normal" && level != "priority") arguments.Reject();
    const std::string text = platform::Trim(arguments.Rest());
    if (text.empty()) arguments.Reject();
    // The line is stored before it is pushed, so a role that logs in later still gets it from its
    // fetch. The reference stays good through the loop, which adds no line.
    const BroadcastData& line = server.State<Broadcasts>().Add({}, {.PlayCount = kOperatorPlays,
                                                                    .BroadInfo = BroadcastInfo{.SystemInfo = text},
                                                                    .Lv = level == "priority" ? kPriority : kNormal});
    int told = 0;
    for (Session* session : server.Sessions()) {
        // A session without a role yet is neither told nor counted.
        if (session->UID == 0) continue;
        Push(*session, Game::Calls::OnBroadUpdate{.data = line});
        ++told;
    }
    return fmt::format("line {} told to {} roles\n", line.BroadID, told);
}

const Feature kBroadcasts([](LocalServer& server) {
    server.State<Broadcasts>();
    On<Game::Calls::OnGetBroadcast>(server, OnGetBroadcast);
    On<Game::Calls::OnGetActivityNoticeList>(server, OnGetActivityNoticeList);
    // The handler keeps a reference to the server, which must live as long as the command can be
    // run.
    server.Command("broadcast normal|priority TEXT",
                   "scrolls a line over every screen, three times; <color=#RRGGBB>…</color> colours a part",
                   [&server](Arguments& arguments) { return Broadcast(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
