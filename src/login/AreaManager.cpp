/*
 * Turns the reply to the area request into a list of shown servers, each joined with the account's
 * role on it, and answers questions from that list. SetServerGroupList first fills haveRoleDic and
 * then looks up each server in it, so the two hold data of the same reply. Open and new are judged
 * against the server time at the moment of asking, not stored. The word checks work on
 * checkWorkList, which has to be read before they can find anything.
 */
#include "login/AreaManager.h"

#include <algorithm>

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/CheckWords.h"
#include "login/LoginAccount.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/NetManager.h"
#include "platform/assets/Resources.h"
#include "protocol/Login.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

std::optional<DateTime> OpenDateOf(const SvrGroup& sg) { return DateTime::Parse(sg.OpenDate); }

template <class Compare>
void SortWith(std::vector<SvrGroupPtr>& list, Compare compare) {
    // The three-way result becomes the "less than" that the sort needs: equal servers give 0,
    // hence false. The sort is not stable, so equal servers may end up in either order.
    std::ranges::sort(list, [&](const SvrGroupPtr& a, const SvrGroupPtr& b) { return compare(*a, *b) < 0; });
}

}  // namespace

int SvrGroupComparer::Compare(const SvrGroup& a, const SvrGroup& b) {
    const auto dateA = OpenDateOf(a);
    const auto dateB = OpenDateOf(b);
    // If only a lacks a readable date, this gives 1 - 0 = 1 and a goes after b; if both lack one,
    // 0 makes them equal.
    if (!dateA || !dateB) return static_cast<int>(!dateA) - static_cast<int>(!dateB);
    if (*dateA == *dateB) return 0;
    return *dateA > *dateB ? -1 : 1;
}

int SvrGroupComparer::Sort(const SvrGroup& a, const SvrGroup& b) {
    // The date decides only between equal Ticks: a server with Ticks 5 precedes one with Ticks 3,
    // whatever their dates.
    if (a.Ticks != b.Ticks) return a.Ticks > b.Ticks ? -1 : 1;
    return Compare(a, b);
}

void SvrGroupComparer::SortByOpenDate(std::vector<SvrGroupPtr>& list) { SortWith(list, &Compare); }

void SvrGroupComparer::SortByRecent(std::vector<SvrGroupPtr>& list) { SortWith(list, &Sort); }

bool SvrHasOpened(const SvrGroup& sg) {
    const auto opened = OpenDateOf(sg);
    return opened && API().GetSvrTime() > *opened;
}

void AreaManager::OnInit() {
    // xmlInit becomes true only once words were read, so a load that found none is tried again at
    // the next call.
    if (!xmlInit) InitCheckWordXml();
}

void AreaManager::InitCheckWordXml() {
    const auto text = platform::Resources::BuiltInText(std::string("checkWord/") + std::string(excelAllName));
    if (!text) return GameLogError("No forbidden words: checkWord/{}", excelAllName);
    ReadCheckWords(*text);
}

void AreaManager::ReadCheckWords(std::string_view xml) {
    checkWorkList = CheckWords::Read(xml);
    xmlInit = !checkWorkList.empty();
}

Routine AreaManager::GetServerGroupList() {
    const Ref<AreaManager> self = this;
    co_await Ask(Calls::GetAreaList{.Acc = API().Account->Acc}, [self](const GNetMessage& reply) {
        if (self) self->SetServerGroupList(reply);
    });
}

void AreaManager::SetServerGroupList(const GNetMessage& reply) {
    // Returning before the clear is what keeps the previous list, for kUseCached as for other
    // errors.
    if (reply.Result() != 1) {
        if (reply.ErrNo() == kUseCached) GameLog("<color=red>服务器判定不可获取新数据，使用缓存的数据</color>");
        return;
    }
    SvrGroupList.clear();
    const auto read = Calls::ReplyOf<Calls::GetAreaList>(reply);
    const bool isTest = read.TestUser == 1;
    // Must run before the loop, which takes each server's role from haveRoleDic.
    SetHaveRoleDic(read.RoleCount, read.RoleList);
    const int count = read.Count;
    for (int key = 0; key < count; ++key) {
        auto sg = read.Svr->Find<SvrGroup>(key);
        // A hidden server is left out even for a test user.
        if (!sg || sg->IsShow == 0) continue;
        if (isTest) {
            // For a test user, IsOpen is forced here, and isTestAccount lets GetServerIsOpen skip
            // the opening date.
            sg->IsOpen = 1;
            sg->isTestAccount = true;
        }
        // Looked up with find, since operator[] would add an empty entry for each area without a
        // role.
        if (const auto area = haveRoleDic.find(sg->AreaId); area != haveRoleDic.end()) {
            if (const auto role = area->second.find(sg->SID); role != area->second.end()) {
                const AccountRole& r = role->second;
                sg->User = UserInfo{r.UID, r.Nick, r.SID, r.AreaID, r.Acc};
            }
        }
        SvrGroupList.push_back(std::make_shared<SvrGroup>(std::move(*sg)));
    }
    // This is the reply's count, hidden servers included: with 5 sent and 1 hidden it logs 5,
    // while the list holds 4.
    GameLog("开放服务器数量:{}", count);
}

void AreaManager::SetHaveRoleDic(int count, const QZBase::MemoryStreamIntDic& roles) {
    haveRoleDic.clear();
    if (count < 1) return;
    for (int key = 0; key < count; ++key) {
        const auto role = roles.Find<AccountRole>(key);
        // Of two roles on one server, the later one stays.
        if (role) haveRoleDic[role->AreaID][role->SID] = *role;
    }
}

void AreaManager::ClearData() {
    SvrGroupList.clear();
    haveRoleDic.clear();
}

bool AreaManager::GetServerIsOpen(std::string_view areaId, std::string_view sid) const {
    const auto found = std::ranges::find_if(
        SvrGroupList, [&](const SvrGroupPtr& sg) { return sg->AreaId == areaId && sg->SID == sid; });
    if (found == SvrGroupList.end()) return false;
    if ((*found)->isTestAccount) return true;
    // Both must hold: the date has passed and the server's own switch is on.
    return SvrHasOpened(**found) && (*found)->IsOpen == 1;
}

bool AreaManager::IsNewSvr(std::string_view sid) const {
    const auto found = std::ranges::find_if(SvrGroupList, [&](const SvrGroupPtr& sg) { return sg->SID == sid; });
    if (found == SvrGroupList.end()) return false;
    const auto opened = OpenDateOf(**found);
    // With NewTime 48 and an opening at 10:00 on the 1st, this is true until just before 10:00 on
    // the 3rd.
    return opened && API().GetSvrTime() < *opened + std::chrono::hours((*found)->NewTime);
}

void AreaManager::ReverseForeachSvr(const std::function<void(SvrGroup&)>& action) {
    // The index is tested before it is lowered, so size 3 visits 2, 1, 0 and an empty list visits
    // nothing, although the index is unsigned.
    for (std::size_t i = SvrGroupList.size(); i-- > 0;) action(*SvrGroupList[i]);
}

bool AreaManager::CheckHaveBadWord(std::string_view text) const {
    return !text.empty() && CheckWords::Find(checkWorkList, text) != nullptr;
}

std::string AreaManager::CheckInputWord(std::string_view text) const {
    const std::string* word = text.empty() ? nullptr : CheckWords::Find(checkWorkList, text);
    if (!word) return std::string(text);
    // Each occurrence of the one word found goes: if that is "foo", "foobarfoo" becomes "bar".
    return platform::ReplaceAll(text, *word, "");
}

Routine AreaManager::CreateNewAccount(int type, std::string user, std::string acc, std::string pass,
                                      Handler<bool> callback) {
    // Capturing by reference works because callback lives in this routine's frame, which waits in
    // the co_await below while the request runs.
    const auto onReply = [&](const GNetMessage& reply) {
        const bool ok = reply.Result() == 1;
        if (!ok) {
            // An error number that is not in the list shows no message, but the callback still
            // gets false.
            for (const RequestError& error : Calls::OnCreateAccount::kErrors.List()) {
                if (error.ErrNo == reply.ErrNo()) API().SysMessage_Green(std::string(error.Text));
            }
        }
        if (callback) callback(ok);
    };
    co_await Ask(Calls::OnCreateAccount{.User = user, .Type = type, .Acc = acc, .Pass = pass}, onReply);
}

}  // namespace QZ::Game
