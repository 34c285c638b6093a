/*
 * Keeps the server list of the account login and picks the server to go on with. After a login,
 * `OnLoginAfter` fetches the list if it is empty, lets `ApplyLoginMarks` put the account's roles
 * and last-played times on it, chooses through `FindSvr` and opens the next screen. `LoginLog`
 * closes the circle: it stores a role login in the device preferences, from which the next
 * `ApplyLoginMarks` reads it. List entries are shared pointers, so a mark set on a found server
 * shows in the list too.
 */
#include "login/LoginManager.h"

#include <algorithm>

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "login/AreaManager.h"
#include "login/LoginAccount.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "protocol/Login.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using platform::EmptyPieces;
using platform::Split;

// Gives the first match, or null. The list's own entry is returned, not a copy, so callers can
// write marks through it.
SvrGroupPtr FirstWith(const std::vector<SvrGroupPtr>& list, std::string_view sid) {
    const auto found = std::ranges::find_if(list, [&](const SvrGroupPtr& sg) { return sg->SID == sid; });
    return found == list.end() ? nullptr : *found;
}

// "uid,sid,nick;..." An entry counts with three parts and a numeric id.
template <class Action>
void ForEachRole(std::string_view roles, Action action) {
    for (const std::string& entry : Split(roles, ";", EmptyPieces::Drop)) {
        const std::vector<std::string> parts = Split(entry, ",");
        // "1001,s5,nick;" calls the action once, with 1001, "s5" and "nick". "x,s5,nick" and
        // "1001,s5" are passed over, and parts after the third are ignored.
        const auto uid = parts.size() >= 3 ? platform::ParseInt(parts[0]) : std::nullopt;
        if (uid) action(*uid, parts[1], parts[2], entry);
    }
}

}  // namespace

// The login user is part of the key, so `Account->User` must be set first; `LoginView` does so
// before it starts `OnLoginAfter`.
std::string LoginManager::RecentKey() const { return std::string(kDefaultSvrKey) + API().Account->User; }

void LoginManager::StartRoleLogin(Routine routine) {
    mRoleLogin.Stop();
    mRoleLogin = API().StartRoutine(std::move(routine));
}

Routine LoginManager::OnRefSvrList() {
    SvrGroupList.clear();
    const Ref<LoginManager> self = this;
    const auto onReply = [self](const GNetMessage& reply) {
        if (!self || reply.Result() != 1) return;
        const auto read = Calls::ReplyOf<Calls::GetAreaList>(reply);
        const bool isTest = read.TestUser == 1;
        const int count = read.Count;
        // The records are keyed 0 to `count` - 1, and a gap is skipped: with a count of 3 and no
        // record 1, two servers are listed.
        for (int key = 0; key < count; ++key) {
            auto sg = read.Svr->Find<SvrGroup>(key);
            if (!sg) continue;
            // A test user gets every server as open; `GetServerIsOpen` then passes over the
            // opening date as well.
            if (isTest) {
                sg->IsOpen = 1;
                sg->isTestAccount = true;
            }
            self->SvrGroupList.push_back(std::make_shared<SvrGroup>(std::move(*sg)));
        }
        GameLog("开放服务器数量:{}", count);
    };
    co_await Ask(Calls::GetAreaList{.Acc = API().Account->Acc}, onReply);
    // `self` is tested first because the manager may be gone after the wait, and its list with it.
    if (self && SvrGroupList.empty()) GameLogError("没有获取到服务器列表");
}

void LoginManager::ApplyLoginMarks() {
    // Wiped first, so that nothing of an account that was logged in before stays on the list.
    for (const SvrGroupPtr& sg : SvrGroupList) {
        sg->User.reset();
        sg->Ticks = 0;
    }
    const std::string recent = platform::Preferences::GetString(RecentKey());
    GameLog("最近登录服务器:{}", recent);
    // The text is what `LoginLog` wrote, such as "s1:500|s2:0". Entries without a numeric time, or
    // for a server no longer listed, are skipped.
    for (const std::string& item : Split(recent, "|", EmptyPieces::Drop)) {
        const std::vector<std::string> parts = Split(item, ":");
        const auto ticks = parts.size() >= 2 ? platform::ParseLong(parts[1]) : std::nullopt;
        if (!ticks) continue;
        if (const SvrGroupPtr sg = FirstWith(SvrGroupList, parts[0])) sg->Ticks = *ticks;
    }
    SvrGroupComparer::SortByOpenDate(SvrGroupList);
    ForEachRole(mRoles, [&](int uid, const std::string& sid, const std::string& nick, const std::string& entry) {
        if (const SvrGroupPtr sg = FindSvr(sid)) {
            sg->User = UserInfo{uid, nick, sid, "", ""};
        } else {
            GameLogError("角色所在分区不存在: {}", entry);
        }
    });
}

Routine LoginManager::OnLoginAfter(std::string roles) {
    mRoles = std::move(roles);
    const Ref<LoginManager> self = this;
    // A list fetched earlier is used again; only its marks are renewed below.
    if (SvrGroupList.empty()) co_await OnRefSvrList();
    if (!self) co_return;
    ApplyLoginMarks();

    SvrGroupPtr server;
    if (WillLoginSvr.empty()) {
        server = FindSvr("");
        if (server) {
            GameLog("进入默认分区:{}", server->SID);
            // Keeps the default choice, so that the next pass aims at the same server by name.
            WillLoginSvr = server->SID;
        }
    } else {
        server = FindSvr(WillLoginSvr);
        GameLog("进入指定分区:{}", WillLoginSvr);
        if (!server) GameLogError("该分区不存在!");
    }
    if (!server) co_return;

    const int open = GetServerIsOpen(server) ? 1 : 0;
    const int uid = server->User ? server->User->UID : 0;
    GameLog("{}", uid != 0 ? "有角色, 直接进入." : "没有角色, 等待创建...");
    // Server, role id, open flag and state in one text: "s5_1001_1_2" is role 1001 on the open
    // server s5 in state 2. A role id of 0 means that there is no role there yet.
    std::string param = fmt::format("{}_{}_{}_{}", server->SID, uid, open, server->ServerState);
    GameLog("### isEnterAreaView : {}  isAntiAddictioning: {}", isEnterAreaView, isAntiAddictioning);
    const bool toArea = !isAntiAddictioning && isEnterAreaView;
    API().ViewMgr->Open(toArea ? ViewList::SvrAreaView : ViewList::SvrListView,
                        ViewParams::CloseOther(std::move(param)));
    // Holds for one opening only; after it, `isEnterAreaView` alone decides again.
    isAntiAddictioning = false;
}

SvrGroupPtr LoginManager::FindSvr(std::string_view sid) const {
    if (!sid.empty()) return FirstWith(SvrGroupList, sid);
    if (SvrGroupList.empty()) return nullptr;
    // Sorts a copy, so that the list itself keeps its order by opening date.
    std::vector<SvrGroupPtr> recent = SvrGroupList;
    SvrGroupComparer::SortByRecent(recent);
    const DateTime now = API().GetSvrTime();
    const auto found = std::ranges::find_if(recent, [&](const SvrGroupPtr& sg) {
        // A date that can't be parsed counts as not opened.
        const auto opened = DateTime::Parse(sg->OpenDate);
        return sg->IsOpen != 0 && sg->IsShow != 0 && opened && *opened <= now;
    });
    // `front()` has an element to give, since an empty list returned above.
    return found == recent.end() ? recent.front() : *found;
}

bool LoginManager::GetServerIsOpen(const SvrGroupPtr& sg) const {
    if (!sg) return false;
    if (sg->isTestAccount) return true;
    return SvrHasOpened(*sg) && sg->IsOpen == 1;
}

bool LoginManager::LoginLog(std::string_view sid, UserInfo userinfo) {
    const SvrGroupPtr sg = FirstWith(SvrGroupList, sid);
    if (!sg) return false;
    sg->User = std::move(userinfo);
    sg->Ticks = DateTime::Now().Ticks();
    std::vector<std::string> items;
    // Writes all servers, not just this one, and so replaces the whole record. The earlier times
    // must already be on the list through `ApplyLoginMarks`, or they would be overwritten with 0.
    for (const SvrGroupPtr& each : SvrGroupList) items.push_back(fmt::format("{}:{}", each->SID, each->Ticks));
    const std::string value = fmt::format("{}", fmt::join(items, "|"));
    platform::Preferences::SetString(RecentKey(), value);
    GameLog("记录最近登录服务器 {} : {}", RecentKey(), value);
    WillLoginSvr = std::string(sid);
    SvrGroupComparer::SortByOpenDate(SvrGroupList);
    return true;
}

bool LoginManager::CheckIsSameArea(std::string_view sid1, std::string_view sid2) const {
    if (sid1.empty() || sid2.empty()) return false;
    std::string first;
    std::string second;
    for (const SvrGroupPtr& sg : SvrGroupList) {
        // Two separate tests, not an either-or, so that one entry can fill both areas when the two
        // ids are equal.
        if (sg->SID == sid2) second = sg->AreaId;
        if (sg->SID == sid1) first = sg->AreaId;
        if (!first.empty() && !second.empty()) break;
    }
    const bool same = first == second;
    GameLog("<color=yellow> 服务器{} 跟服务器 {}<color=red>{}</color>同一大区</color>", sid1, sid2,
            same ? " 是 " : " 不是 ");
    return same;
}

// The text is passed on as listed; `LoginView::OnLoginOtherArea` expects it as "host:port" and
// splits it at the colon.
std::string LoginManager::GetServerAddress(std::string_view sid) const {
    const SvrGroupPtr sg = FirstWith(SvrGroupList, sid);
    return sg ? sg->Address : "";
}

std::string LoginManager::GetServerAreaId(std::string_view sid) const {
    const SvrGroupPtr sg = FirstWith(SvrGroupList, sid);
    return sg ? sg->AreaId : "";
}

}  // namespace QZ::Game
