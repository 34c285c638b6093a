// The lines that the marquee scrolls over every screen, and which one plays next. Lines come from the notice service
// (the whole list once, single lines by push) and from the client itself (new mail, the world boss). A line's text is
// made when it plays, from a built-in template or one of the language pack's "broadcast.txt". It lives for the whole
// run: log-out and link loss keep the lines. For the main thread; only the template file is read on a worker.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/util/DateTime.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "player/records/BroadcastRecords.h"

namespace QZ::Game {

class GNetMessage;

// Type to template text.
using BroadcastTemplates = std::unordered_map<int, std::string>;

// The templates of a broadcast file: "type|text" lines; blank lines and those starting with "#" are skipped, and so
// is any line that is not a number, one bar and a text. Of two lines for one type the first counts.
BroadcastTemplates ParseBroadcastTemplates(std::string_view content);

// Splits a value like "<color=#D40000>name</color>" into its colour tag and the name; without "</color>" there is
// no tag and the text is returned whole.
std::string CheckColorString(std::string_view str, std::string& color);

class BroadcastManager : public platform::Tracked {
public:
    using Routine = platform::Routine;

    static constexpr int kEndlessPlays = 99999;
    // The level of the client's own normal lines.
    static constexpr int kOwnNormalLv = 2;
    static constexpr int kWorldBossType = 21002;

    BroadcastManager();

    void OnInit();

    // Has a worker read the current language's template file; ends at once.
    Routine CopyAndLoadBroadText();
    // Asks the notice service for every line once a link is up; raises "OnBroatcastPanelUpdate" afterwards when
    // there are lines.
    Routine GetAllBroadCast();

    // The text of the line to play now, or the empty text when none can play.
    std::string GetNextBroad();
    std::string GetBroadInfo(const BroadcastData* data) const;
    void ClearUnvalid();
    void ClearAll();

    void HasNewEmail();
    // `bossnick` comes translated.
    void HasWorldBoss(const std::string& bossnick);

    // Appends a line from the server: a `PlayCount` of 0 means without end.
    void AddBroadcast(BroadcastData data);

    const std::vector<BroadcastData>& BroadList() const { return mBroadList; }
    int CurBroadID() const { return mCurBroadID; }
    const std::string& BroadCastPath() const { return mBroadCastPath; }
    // A snapshot of the templates now in place: the old, the empty or the new table while a load goes on.
    std::shared_ptr<const BroadcastTemplates> Templates() const;

    static bool IsValid(const BroadcastData& data, const QZBase::DateTime& dtsvr);

private:
    class Shared;

    void Net_OnBroadUpdate(const GNetMessage& push);
    void AddOwnLine(BroadcastData data);
    std::string BuiltInText(const BroadcastInfo& info) const;
    std::string FileText(const BroadcastInfo& info) const;
    void Play(BroadcastData& data, std::string& text);

    std::vector<BroadcastData> mBroadList;
    int mCurBroadID = -1;
    std::string mBroadCastPath;
    std::shared_ptr<Shared> mShared;
    // The ids of the client's own lines, for the whole run.
    static inline int sLocalID = -1;
};

}  // namespace QZ::Game
