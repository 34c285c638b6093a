// The area manager, `API().AreaMgr`: the server list of the server screens with the account's roles on it, the two
// tests that every server screen asks (open, new), and the forbidden words of nicknames.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "foundation/records/ValueBag.h"
#include "network/calls/AreaRecords.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"

namespace QZ::Game {

class GNetMessage;

// The two orders of servers. Both are strict weak orders: a server whose opening date does not parse comes last.
struct SvrGroupComparer {
    // Newest opening first.
    static int Compare(const SvrGroup& a, const SvrGroup& b);
    // Most recently played first, then newest opening first.
    static int Sort(const SvrGroup& a, const SvrGroup& b);

    static void SortByOpenDate(std::vector<SvrGroupPtr>& list);
    static void SortByRecent(std::vector<SvrGroupPtr>& list);
};

class AreaManager : public BaseManager {
public:
    static constexpr int kUseCached = 20008;

    void OnInit();
    void OnUpdate() override {}

    // Loads the forbidden words, once.
    void InitCheckWordXml();
    // Also for tests: reads words from the resource's text.
    void ReadCheckWords(std::string_view xml);

    // Rebuilds the list from "GetAreaList"; on a failure the previous one stays.
    platform::Routine GetServerGroupList();
    void SetServerGroupList(const GNetMessage& reply);
    void SetHaveRoleDic(int count, const QZBase::MemoryStreamIntDic& roles);
    void ClearData();

    bool GetServerIsOpen(std::string_view areaId, std::string_view sid) const;
    // New from its opening until `NewTime` hours after; also before it opens.
    bool IsNewSvr(std::string_view sid) const;
    void ReverseForeachSvr(const std::function<void(SvrGroup&)>& action);

    bool CheckHaveBadWord(std::string_view text) const;
    // The text without the first forbidden word that it holds.
    std::string CheckInputWord(std::string_view text) const;

    // Registers an account on the area service; the callback learns whether it worked.
    platform::Routine CreateNewAccount(int type, std::string user, std::string acc, std::string pass,
                                       platform::Handler<bool> callback);

    std::vector<SvrGroupPtr> SvrGroupList;
    // By area, then by server.
    std::map<std::string, std::map<std::string, AccountRole>> haveRoleDic;
    // Nothing reads it yet.
    bool isNoticeTiped = false;
    std::vector<std::string> checkWorkList;
    bool xmlInit = false;

    static constexpr std::string_view excelAllName = "CheckWord";
};

// Whether a server's opening date parses and lies strictly before the server time.
bool SvrHasOpened(const SvrGroup& sg);

}  // namespace QZ::Game
