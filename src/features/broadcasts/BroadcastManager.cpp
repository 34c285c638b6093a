/*
 * Holds the marquee's lines in one list, chooses the next to play and makes its text at that
 * moment. Server lines enter through AddBroadcast and the client's own through AddOwnLine;
 * GetNextBroad picks one and hands it to Play, which counts the play and remembers the line's id,
 * so that the next call goes on behind it. GetBroadInfo then takes the text from the line itself,
 * from kBuiltIns or from the template table. That table is the one thing shared with the worker,
 * and it is reached only through Shared, under its lock.
 */
#include "features/broadcasts/BroadcastManager.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "network/calls/NetManager.h"
#include "platform/base/Files.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/PendingWork.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Broadcasts.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using platform::ReplaceAll;

constexpr std::string_view kOwnColor = "<color=#0070C0>";
constexpr std::string_view kEnemyColor = "<color=#D40000>";
constexpr std::string_view kColorEnd = "</color>";
// Types below this are looked up in kBuiltIns, the others in the template file: 6001 is built in,
// while kWorldBossType, 21002, needs a line in the file.
constexpr int kFirstFileType = 10000;

std::string Colored(std::string_view tag, std::string_view text) { return fmt::format("{}{}{}", tag, text, kColorEnd); }

std::string Quality(const BroadcastInfo& info, std::string_view name) {
    return DEFQuality::MakeQualityColorStrEx(info.Quality, name);
}

// The built-in templates, and how each fills its placeholders after %USER%.
struct BuiltIn {
    int Type;
    std::string_view Text;
    std::string (*Fill)(std::string text, const BroadcastInfo& info);
};

std::string FillItem(std::string text, const BroadcastInfo& info) {
    return ReplaceAll(text, "%ITEMNAME%", Quality(info, info.EquipName));
}

// "%N" has no closing percent sign, so it would also match the start of a longer placeholder
// beginning with N. The template that uses this has none.
std::string FillPet(std::string text, const BroadcastInfo& info) {
    text = ReplaceAll(text, "%PETNAME%", Quality(info, info.PetName));
    return ReplaceAll(text, "%N", std::to_string(info.PetSpiritual));
}

std::string FillHelper(std::string text, const BroadcastInfo& info) {
    return ReplaceAll(text, "%HELPNAME%", Quality(info, info.HelperName));
}

std::string FillOther(std::string text, const BroadcastInfo& info) {
    return ReplaceAll(text, "%OUSER%", Colored(kOwnColor, info.ONick));
}

// %ECOUNTRY% is filled from OCountryName. Country names go through translation, player names are
// shown as they come.
std::string FillWar(std::string text, const BroadcastInfo& info) {
    text = ReplaceAll(text, "%UCOUNTRY%", Colored(kOwnColor, Lan::Translated(info.UCountryName)));
    text = ReplaceAll(text, "%ECOUNTRY%", Colored(kEnemyColor, Lan::Translated(info.OCountryName)));
    return FillOther(std::move(text), info);
}

// A type here must be below kFirstFileType, or GetBroadInfo never looks for it in this table, and
// must be unique, because the search stops at the first match.
const BuiltIn kBuiltIns[] = {
    {1001, "恭喜%USER%在冒险中获得%ITEMNAME%，真是鸿运当头，未来可期！", FillItem},
    {1101, "百年一遇，帝王现世，恭喜%USER%觅得“%ITEMNAME%”，开启了自己打造套装的传奇之路！", FillItem},
    {2001, "皇天不负有心人，%USER%将战援%PETNAME%灵性提升至%N！一大战力加入团队当中。", FillPet},
    {3002, "天随人愿，恭喜%USER%解救到佣兵%HELPNAME%。", FillHelper},
    {4001, "高歌猛进的%USER%，在天梯赛中成功击败%OUSER%，获得大量分数，排名稳定上升。", FillOther},
    {5001, "骁勇善战的%USER%，在对战中击败了%OUSER%，收获丰厚金币，简直羡煞旁人。", FillOther},
    {6001, "%USER%冲坚陷阵，在%UCOUNTRY%和%ECOUNTRY%之间的帝国战中将%OUSER% 斩落马下，为帝国做出巨大贡献。", FillWar},
    {6002, "%USER%虎口夺食，带领小队抢夺了%OUSER%通商队伍，得到部分物资，扬长而去。", FillOther},
};

}  // namespace

BroadcastTemplates ParseBroadcastTemplates(std::string_view content) {
    BroadcastTemplates templates;
    for (std::string line : platform::Split(content, "\n")) {
        // Splitting at "\n" leaves the "\r" of a Windows line end. It would stay in the template's
        // text and keep a blank line from counting as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const auto parts = platform::Split(line, "|");
        if (parts.size() != 2 || parts[1].empty()) continue;
        const auto type = platform::ParseInt(parts[0]);
        if (type) templates.try_emplace(*type, parts[1]);
    }
    return templates;
}

// The closing tag goes first, then all up to the first ">" becomes the colour.
// "<color=#D40000>Bob</color>" shrinks to "<color=#D40000>Bob", the ">" is at index 14, so `color`
// gets the 15 characters of the tag and "Bob" is returned. An empty `color` tells the caller that
// no tag was split off.
std::string CheckColorString(std::string_view str, std::string& color) {
    color.clear();
    if (!platform::Contains(str, kColorEnd)) return std::string(str);
    const std::string rest = ReplaceAll(str, kColorEnd, "");
    const auto close = rest.find('>');
    if (close == std::string::npos) return rest;
    color = rest.substr(0, close + 1);
    return rest.substr(close + 1);
}

// The table in use is only ever replaced whole, so that a lookup on the main thread sees a finished table.
class BroadcastManager::Shared {
public:
    // The caller's pointer keeps its table alive and unchanged even when Put swaps in another one
    // right after.
    std::shared_ptr<const BroadcastTemplates> Current() const {
        const std::scoped_lock lock(mLock);
        return mBroadCastDic;
    }
    void Put(BroadcastTemplates table) {
        const std::scoped_lock lock(mLock);
        mBroadCastDic = std::make_shared<const BroadcastTemplates>(std::move(table));
    }

private:
    mutable std::mutex mLock;
    // Starts as an empty table rather than null, because FileText uses the pointer without a
    // check.
    std::shared_ptr<const BroadcastTemplates> mBroadCastDic = std::make_shared<const BroadcastTemplates>();
};

BroadcastManager::BroadcastManager() : mShared(std::make_shared<Shared>()) {}

void BroadcastManager::OnInit() {
    API().NetMgr->RegNetMsg<Calls::OnBroadUpdate>(this, &BroadcastManager::Net_OnBroadUpdate);
    API().StartRoutine(CopyAndLoadBroadText());
}

std::shared_ptr<const BroadcastTemplates> BroadcastManager::Templates() const { return mShared->Current(); }

BroadcastManager::Routine BroadcastManager::CopyAndLoadBroadText() {
    mBroadCastPath = Lan::GetCurLanUnPackPath() + "/broadcast.txt";
    // The job captures the shared table and a copy of the path, not the manager, so it touches no
    // member from the worker thread.
    QZBase::AsyncCall::Ins().Call([shared = mShared, path = mBroadCastPath, pending = platform::PendingWork()] {
        // Emptied before the read, so that templates of the former language are not used
        // meanwhile. If the read fails the table stays empty, and lines that need the file give an
        // empty text.
        shared->Put({});
        const auto content = platform::ReadTextFile(path);
        if (!content) throw std::runtime_error("无法读取广播模板文件:" + path);
        shared->Put(ParseBroadcastTemplates(*content));
    });
    co_return;
}

BroadcastManager::Routine BroadcastManager::GetAllBroadCast() {
    // The overlay may first show before any link is up, as on the login screen; a call then would offer to
    // reconnect. The list is asked for as soon as there is a link.
    co_await platform::Until{[] { return API().NetMgr->IsConnected(); }};
    using Call = Calls::OnGetBroadcast;
    co_await Ask(Call{.GroupID = API().MyUser->GroupID}, [this](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const auto list = Calls::ReplyOf<Call>(reply).broad.Value;
        if (!list) return;
        // The entries are looked up by the keys 0 to Count - 1; a key without an entry is passed
        // over.
        for (int key = 0; key < list->Count; ++key) {
            if (auto data = list->BroadcastDic.Get<BroadcastData>(key)) AddBroadcast(std::move(*data));
        }
    });
    // One event for the whole list. It tests the list and not the reply, so lines that were pushed
    // or made by the client in the meantime raise it even when the call failed.
    if (!mBroadList.empty()) API().NotifyMgr->Notify(NotifyKeys::OnBroatcastPanelUpdate);
}

void BroadcastManager::Net_OnBroadUpdate(const GNetMessage& push) {
    auto data = Calls::Read<Calls::OnBroadUpdate>(push).data.Value;
    if (!data) return;
    AddBroadcast(std::move(*data));
    API().NotifyMgr->Notify(NotifyKeys::OnBroatcastPanelUpdate);
}

// Turning 0 into kEndlessPlays lets IsValid manage with one comparison. The plays are counted on
// this client, so the count starts at 0 here. The id is not compared with lines already held, and
// raising the event is left to the caller.
void BroadcastManager::AddBroadcast(BroadcastData data) {
    if (data.PlayCount == 0) data.PlayCount = kEndlessPlays;
    data.PlayCountEd = 0;
    mBroadList.push_back(std::move(data));
}

// Own ids run downwards from -1, which keeps them apart from the ids at or above 0 that
// GetNextBroad looks up. The line plays once, and without a stop date only that play ends it.
void BroadcastManager::AddOwnLine(BroadcastData data) {
    data.BroadID = sLocalID--;
    data.PlayCount = 1;
    data.StopDate.clear();
    mBroadList.push_back(std::move(data));
    API().NotifyMgr->Notify(NotifyKeys::OnBroatcastPanelUpdate);
}

void BroadcastManager::HasNewEmail() {
    AddOwnLine({.Lv = kOwnNormalLv, .Info = Lan::Translated("收到新邮件，请在冒险界面进入邮箱查看")});
}

// Level 0 puts the line ahead of the normal ones. The name is wrapped in its colour here, and
// FileText takes the tag off again before it translates the name.
void BroadcastManager::HasWorldBoss(const std::string& bossnick) {
    BroadcastInfo info{.BroadType = kWorldBossType};
    info.ReplaceDic.Set("%NPC%", Colored(kEnemyColor, bossnick));
    info.ReplaceDic.Set("%AREA%", std::string());
    AddOwnLine({.BroadInfo = std::move(info), .Lv = 0});
}

bool BroadcastManager::IsValid(const BroadcastData& data, const QZBase::DateTime& dtsvr) {
    if (data.PlayCountEd >= data.PlayCount) return false;
    if (data.StopDate.empty()) return true;
    // A stop date that is no date cannot end the line; its play count still does.
    const auto stop = QZBase::DateTime::Parse(data.StopDate);
    // The comparison is strict, so a line may still play at the very moment of its stop date.
    return !stop || !(*stop < dtsvr);
}

// Tries the level 0 lines first, then the lines behind the last one played, then the list from its
// front. Each call that finds a line uses up one of its plays, so call it only when the text will
// be shown.
std::string BroadcastManager::GetNextBroad() {
    if (mBroadList.empty()) {
        GameLog("广播列表已空!");
        return {};
    }
    const QZBase::DateTime now = API().GetSvrTime();
    std::string text;
    // From the back, so the newest urgent line wins. It is found again on the next call until its
    // plays or its time run out: with a PlayCount of 3 it takes three calls in a row.
    for (auto line = mBroadList.rbegin(); line != mBroadList.rend(); ++line) {
        if (line->Lv == 0 && IsValid(*line, now)) {
            Play(*line, text);
            return text;
        }
    }

    // With ids 10, 11, 12 and 11 played last, the walk starts at index 2; after 12 it starts at 0
    // again. It also starts at 0 when nothing has played yet, after one of the client's own lines,
    // or when the id is no longer in the list.
    std::size_t start = 0;
    if (mCurBroadID >= 0) {
        for (std::size_t i = 0; i < mBroadList.size(); ++i) {
            if (mBroadList[i].BroadID == mCurBroadID) {
                start = i + 1 < mBroadList.size() ? i + 1 : 0;
                break;
            }
        }
    }
    // Walk by index: a line's text never changes the list, but keep to one rule for lists.
    for (std::size_t i = start; i < mBroadList.size(); ++i) {
        if (IsValid(mBroadList[i], now)) {
            Play(mBroadList[i], text);
            return text;
        }
    }
    // Reaches the lines before `start`, and the last played line itself if it is the only one
    // still valid.
    for (std::size_t i = 0; i < mBroadList.size(); ++i) {
        if (IsValid(mBroadList[i], now)) {
            Play(mBroadList[i], text);
            return text;
        }
    }
    ClearUnvalid();
    return {};
}

// The play is counted before the text is made, so a line whose text turns out empty has used up a
// play too.
void BroadcastManager::Play(BroadcastData& data, std::string& text) {
    mCurBroadID = data.BroadID;
    ++data.PlayCountEd;
    text = GetBroadInfo(&data);
}

// Clears all or nothing: one line that is still valid keeps the spent ones in the list, where
// GetNextBroad passes over them.
void BroadcastManager::ClearUnvalid() {
    if (mBroadList.empty()) return;
    const QZBase::DateTime now = API().GetSvrTime();
    if (std::ranges::any_of(mBroadList, [&now](const BroadcastData& data) { return IsValid(data, now); })) return;
    GameLog("清除广播播放列表");
    mBroadList.clear();
}

void BroadcastManager::ClearAll() { mBroadList.clear(); }

// The first source that applies wins: the plain Info of a line without BroadInfo, then SystemInfo,
// then a template chosen by type.
std::string BroadcastManager::GetBroadInfo(const BroadcastData* data) const {
    if (!data) return {};
    if (!data->BroadInfo) return data->Info;
    const BroadcastInfo& info = *data->BroadInfo;
    if (!info.SystemInfo.empty()) return info.SystemInfo;
    return info.BroadType < kFirstFileType ? BuiltInText(info) : FileText(info);
}

std::string BroadcastManager::BuiltInText(const BroadcastInfo& info) const {
    const auto* builtIn = std::ranges::find(kBuiltIns, info.BroadType, &BuiltIn::Type);
    if (builtIn == std::end(kBuiltIns)) return {};
    std::string text = Lan::Marked(builtIn->Text, "%USER%", Colored(kOwnColor, info.UNick));
    return builtIn->Fill(std::move(text), info);
}

std::string BroadcastManager::FileText(const BroadcastInfo& info) const {
    // Held for the whole method, because `found` points into this table and the worker may replace
    // the current one at any time.
    const auto templates = Templates();
    const auto found = templates->find(info.BroadType);
    if (found == templates->end()) return {};
    std::string text = found->second;
    for (const auto& [key, value] : info.ReplaceDic.Entries()) {
        std::string color;
        // Only the bare name is translated, as the tag around it is not part of the text to look
        // up; the colour is put back around the result.
        const std::string inner = CheckColorString(value.Get<std::string>(), color);
        std::string replacement = Lan::Translated(inner);
        if (!color.empty()) replacement = fmt::format("{}{}{}", color, replacement, kColorEnd);
        text = ReplaceAll(text, key, replacement);
    }
    return text;
}

}  // namespace QZ::Game
