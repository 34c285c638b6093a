// The war half of the empire manager: the held war and the player's record in it, the timer that moves the war's
// stage on the server's clock, the war's pushes and its requests.
#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "features/empires/CountryManager.h"
#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "protocol/Empires.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/messages/RequestErrors.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr int kSignUpPowerKey = 245141965;
// Used by SignUpPower only when the table value is negative.
constexpr int kDefaultSignUpPower = 300000;
const std::vector<int> kDefaultHoldHours = {4, 8, 12};

// A zero counts as not set, so the table cannot switch one of these values off by setting it to 0;
// negative values pass through unchanged.
int ParameterOr(std::string_view name, int fallback) {
    const int value = Tables().GetParameter<int>(name);
    return value == 0 ? fallback : value;
}

std::string TwoDigits(long long value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

// An empty result tells the caller to show no message, which is the case for kTooWeak. A code
// without a listed text falls back to the general failure text.
std::string SignUpRefusal(int errNo) {
    using Call = Calls::TrySignUp;
    if (errNo == Call::kTooWeak) return "";
    const std::string_view listed = Call::kErrors.Text(errNo);
    return Lan::Translated(listed.empty() ? "报名失败" : listed);
}

// Reads keys 0 to Count - 1 and keeps an empty slot where Get yields nothing, so a position in the
// list is still the key in the reply. Callers must check each entry before using it.
template <class T>
std::vector<std::optional<T>> ByKeys(const Calls::CardsReply& reply) {
    std::vector<std::optional<T>> list;
    for (int i = 0; i < reply.Count; ++i) list.push_back(reply.List->Get<T>(i));
    return list;
}

// Unlike ByKeys, empty entries are dropped, so the result holds only complete values but positions
// may no longer match those of the source.
template <class T>
std::vector<T> Whole(const QZBase::MemoryStreamIntDic& dic) {
    std::vector<T> list;
    for (auto& entry : dic.ToIMSList<T>()) {
        if (entry) list.push_back(std::move(*entry));
    }
    return list;
}

std::string SysName(int country) { return TableDef::GetTableString(TableDef::Country, country, TABCountry::SKey); }

}  // namespace

// Rounds down to one whole unit: 3599 gives 59 minutes and 7199 gives 1 hour. Anything below 60,
// zero included, reads as 1 minute.
std::string CountryManager::GetTimeStr(int sec) {
    if (sec < 60) return Lan::Translated("1分钟");
    if (sec < 3600) return Lan::Marked("%m%分钟", "%m%", sec / 60);
    return Lan::Marked("%m%小时", "%m%", sec / 3600);
}

// Fills only the marks that the format contains: 3725 with "HH:mm:ss" gives "01:02:05". Hours do
// not wrap at 24, and a format without "HH" loses the hours instead of adding them to the minutes.
std::string CountryManager::GetTimeNumber(int t, std::string formatstr) {
    const int hours = t / 3600;
    const int minutes = t / 60 - hours * 60;
    const int seconds = t % 60;
    formatstr = platform::ReplaceAll(formatstr, "ss", TwoDigits(seconds));
    formatstr = platform::ReplaceAll(formatstr, "mm", TwoDigits(minutes));
    return platform::ReplaceAll(formatstr, "HH", TwoDigits(hours));
}

// Zero is a valid setting here and is returned as it is, unlike in ParameterOr; only a negative
// value brings in the default.
int CountryManager::SignUpPower() {
    const int power = Tables().GetParameter<int>(kSignUpPowerKey);
    return power < 0 ? kDefaultSignUpPower : power;
}

// Works out what beating `user` is worth: a base score from comparing powers, a higher one for a
// defender who has held long enough, then a bonus for a higher JoinLv. Nothing is stored, so the
// result changes with the server's clock and must be asked for again.
CountryManager::WarScore CountryManager::ScoreWithPower(const ::QZ::Game::CountryAtkUser& user, int power) const {
    const int most = ParameterOr("帝国_战争_防守失败次数", 3);
    const int bonus = ParameterOr("帝国_战争_职位额外增分", 3);
    const int win = ParameterOr("帝国_战争_获胜标准得分", 10);
    const int weak = ParameterOr("帝国_战争_低战衰减得分", 8);
    const int flag = ParameterOr("帝国_战争_旗帜标准得分", 15);
    std::vector<int> stages =
        Tables().GetParameter<std::vector<int>>("帝国_战争_驻守时间阶段").value_or(std::vector<int>());
    // The three stages or none: a shorter list is read as the default.
    if (stages.size() < 3) stages = kDefaultHoldHours;

    WarScore score;
    // The full score needs strictly more than 80% of `power`: against 100000, an opponent of 80001
    // gives `win` and one of 80000 gives `weak`.
    score.Score = user.User.Power > static_cast<int>(static_cast<float>(power) * 0.8f) ? win : weak;
    // A defender who has lost `most` times or more no longer counts as holding, so Hours and Stage
    // keep their initial values.
    if (user.LoseCount < most && mCountryWar) {
        const auto held = std::chrono::duration_cast<std::chrono::seconds>(API().GetSvrTime() - mCountryWar->WarD);
        score.Hours = static_cast<int>(held.count() / 3600);
        if (score.Hours >= stages[0]) {
            // The holding score replaces `win` but never lifts a weak opponent: with the defaults
            // 10 becomes 15, while 8 stays 8.
            if (score.Score != weak) score.Score = flag;
            // With the default hours 4, 8 and 12, a hold of 9 hours is stage 2 and one of 12 or
            // more is stage 3.
            score.Stage = score.Hours < stages[1] ? 1 : score.Hours < stages[2] ? 2 : 3;
        }
    }
    if (mCountryWWUser && user.JoinLv > mCountryWWUser->JoinLv) score.Score += bonus;
    // Hours are reported only together with a stage. A hold of 3 hours under the default limits,
    // or the negative count before the war's start, is given as 0.
    if (score.Stage == 0) score.Hours = 0;
    return score;
}

// ---- The held war

void CountryManager::DropWar() {
    // The player's record has no meaning without its war, so both go together. A running timer
    // needs no stop: its next PassWar finds no war and ends the loop.
    mCountryWar.reset();
    mCountryWWUser.reset();
}

void CountryManager::RaiseWarStage(std::string_view stage) {
    // Reset before the notice goes out, so that listeners already read the cleared award state.
    API().MyUser->WarComAwardGetState = 0;
    API().NotifyMgr->Notify(NotifyKeys::OnCountryWarDataModify, "Value", std::string(stage));
}

void CountryManager::OnInitWar(const std::optional<::QZ::Game::CountryWar>& war,
                               const std::optional<::QZ::Game::CountryWWUser>& user) {
    // Assigned before the check, so an empty `war` also clears the one held until now.
    mCountryWar = war;
    if (!mCountryWar) return GameLog("所属国家未发生战争");
    // A failure here is only logged; the war is still held and the timer still starts.
    if (!mCountryWar->ForeverA(GetSelfCountry())) GameLogError("The country war doesn't belong to you.");
    mCountryWar->FormatTime();
    GameLog("国战信息: {}", mCountryWar->ToString());
    mCountryWWUser = user;
    if (!mCountryWWUser) {
        GameLog("个人未报名");
    } else if (mCountryWWUser->WarKey != mCountryWar->WarKey || mCountryWWUser->CountryID != GetSelfCountry()) {
        GameLog("个人战争记录已经过期: <color=#888888>{}</color>", mCountryWWUser->ToString());
        mCountryWWUser.reset();
    } else {
        GameLog("个人国战记录: {}", mCountryWWUser->ToString());
    }
    StartWarTimer();
}

void CountryManager::StartWarTimer() {
    // Keeps a single timer running, so this may be called after every change of the war. The
    // running loop reads mCountryWar afresh on each pass and so picks up a replaced war by itself.
    if (!mWarThread.IsDone()) return;
    mWarThread = API().StartRoutine(OnPassSec());
}

// One tick of the timer; the result says whether to go on. Each call makes at most one change of
// stage, so a war loaded at step 0 after its end still raises "Fight" first and "Over" on the next
// tick.
bool CountryManager::PassWar() {
    if (!mCountryWar || mCountryWar->IsOver != 0) return false;
    const QZBase::DateTime now = API().GetSvrTime();
    if (mCountryWar->WarStep == 0) {
        if (now - mCountryWar->WarD > QZBase::TimeSpan::zero()) {
            mCountryWar->WarStep = 1;
            mCountryWar->IsOver = 0;
            RaiseWarStage("Fight");
            GameLog("Cln: 战争进入交战阶段");
        }
    } else if (now - mCountryWar->EnD > QZBase::TimeSpan::zero()) {
        // Set before the notices so that listeners see the finished war. IsOver is what stops the
        // next pass: with WarStep back at 0, the war would otherwise start again.
        mCountryWar->IsOver = 1;
        mCountryWar->WarStep = 0;
        RaiseWarStage("Over");
        API().NotifyMgr->Notify(NotifyKeys::OnNoviceCountryWarOver);
        GameLog("Cln: 战争结束");
    }
    return true;
}

Routine CountryManager::OnPassSec() {
    GameLog("开始国战计时器");
    while (PassWar()) co_await Seconds{kWarPassSeconds};
    GameLog("国战计时器结束");
}

// ---- Pushes

void CountryManager::Net_OnWarReadying(const GNetMessage& push) {
    const Calls::OnWarReadying ready = Calls::Read<Calls::OnWarReadying>(push);
    // An incomplete push is ignored and leaves the held war as it was.
    if (ready.E == 0 || ready.T->empty() || ready.K->empty()) return;
    mCountryWar = ::QZ::Game::CountryWar::CreateByNet(API().MyUser->GroupID, ready.K, GetSelfCountry(), ready.E,
                                                      ready.T, Tables().GetParameter<int>("帝国_战争_报名时间"),
                                                      Tables().GetParameter<int>("帝国_战争_持续时间"));
    // The record belongs to the war just replaced; the player has to sign up anew.
    mCountryWWUser.reset();
    StartWarTimer();
    RaiseWarStage("Ready");
    GameLog("战争准备, 敌对国: {}", SysName(ready.E));
}

void CountryManager::Net_RefCountryWar(const GNetMessage& push) {
    // Replaces the whole record; a push without one clears it.
    mCountryWWUser = Calls::Read<Calls::RefCountryWar>(push).Data.Value;
    if (mCountryWWUser) GameLog("个人战况更新:{}", mCountryWWUser->ToString());
}

void CountryManager::Net_WarResetCount(const GNetMessage&) {
    if (!mCountryWWUser) return;
    mCountryWWUser->AtkCount = 0;
    GameLog("个人战况重置:{}", mCountryWWUser->ToString());
}

// Each value of the push is optional, and listeners receive only those that came. A push with
// Score and WarHP but no MaxWarHP passes on Score alone, since the two HP values travel as a pair.
void CountryManager::Net_CWarInfo(const GNetMessage& push) {
    const Calls::CWarInfo info = Calls::Read<Calls::CWarInfo>(push);
    if (info.Score && mCountryWWUser) mCountryWWUser->Score = *info.Score;
    QZBase::QZDic values;
    bool any = false;
    const auto add = [&](std::string_view name, int value) {
        values.Set(name, std::any(value));
        any = true;
    };
    if (info.Score) add("Score", *info.Score);
    if (info.WarHP && info.MaxWarHP) {
        add("WarHP", *info.WarHP);
        add("MaxWarHP", *info.MaxWarHP);
    }
    if (info.HPCD) add("HPCD", *info.HPCD);
    // Without this, a push carrying nothing usable would still wake the listeners with an empty
    // set.
    if (!any) return;
    API().NotifyMgr->NotifyWithParam(NotifyKeys::OnCountryWarMyInfoChange, NotifyParams(std::move(values)));
}

void CountryManager::Net_WarOverSendComAward(const GNetMessage&) {
    API().MyUser->WarComAwardGetState = 0;
    API().NotifyMgr->Notify(NotifyKeys::OnCountryWarGetComAward);
}

// ---- Requests

Routine CountryManager::TrySignUp(platform::Handler<> action) {
    using Call = Calls::TrySignUp;
    // Any refusal closes the sign-up view, even the one that shows no text. On success the record
    // is stored before `action` runs, so the callback can already read it.
    co_await CallCountrySvr(Call{}, [this, action](const GNetMessage& reply) {
        if (reply.Result() != 1) {
            if (const std::string text = SignUpRefusal(reply.ErrNo()); !text.empty()) API().SysMessage_Red(text);
            API().ViewMgr->Close(ViewList::CountryWarSignUpView);
            return;
        }
        mCountryWWUser = Calls::ReplyOf<Call>(reply).User.Value;
        if (action) action();
    });
}

Routine CountryManager::GetCountryWarData(platform::Handler<const AtkUserList&, int, int, int, int> action) {
    using Call = Calls::GetWarMainViewInfo;
    co_await CallCountrySvr(Call{}, [this, action](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const Calls::WarMainReply read = Calls::ReplyOf<Call>(reply);
        // A reply without a war keeps the held one, and `action` still runs with the other values.
        // With a war, the timer is started again in case it had ended with the previous one.
        if (read.War.Value) {
            mCountryWar = read.War.Value;
            if (!mCountryWar->ForeverA(GetSelfCountry())) GameLogError("The country war doesn't belong to you.");
            mCountryWar->FormatTime();
            StartWarTimer();
        }
        // A missing opponent list reaches the callback as an empty one.
        if (action) action(read.AtkUser->value_or(AtkUserList()), read.Rank, read.MyHP, read.MyMaxHP, read.Recovery);
    });
}

Routine CountryManager::OnRefAtkUserList(platform::Handler<const AtkUserList&> action) {
    using Call = Calls::OnRefAtkUserList;
    co_await CallCountrySvr(Call{}, [action](const GNetMessage& reply) {
        // A failed refresh only shows the message; `action` is not called, so the caller's present
        // list stays.
        if (reply.Result() != 1) return API().SysMessage_Red(Lan::Translated("暂无目标，请稍后刷新"));
        if (action) action(Calls::ReplyOf<Call>(reply).Data->value_or(AtkUserList()));
    });
}

Routine CountryManager::TryEnterWarPVP(int enemyuid, platform::Handler<> action) {
    co_await Send(Calls::OnEnterWarPVP{.EUID = enemyuid},
                  {.OnSuccess =
                       [action](const GNetMessage&) {
                           API().AudioMgr->PlayBackGround("背景音乐_冒险战斗_战斗场景");
                           if (action) action();
                       },
                   .Failed = "挑战失败_",
                   .OnFailure = [](int errNo) { GameLogError("TryEnterWarPVP err:{}", errNo); }});
}

Routine CountryManager::GetCountryRankUser(
    platform::Handler<const std::vector<std::optional<CountryWarRankUser>>&> action) {
    using Call = Calls::GetCountryPlayerSRank;
    co_await CallCountrySvr(Call{}, [action](const GNetMessage& reply) {
        // A failure is silent: the callback simply never runs. The list may hold empty slots, see
        // ByKeys.
        if (reply.Result() == 1 && action) action(ByKeys<CountryWarRankUser>(Calls::ReplyOf<Call>(reply)));
    });
}

Routine CountryManager::GetCountryFightLog(
    int fromid, platform::Handler<const std::vector<std::optional<CountryWarFightLog>>&> action) {
    using Call = Calls::GetFightLog;
    co_await CallCountrySvr(Call{.FromID = fromid}, [action](const GNetMessage& reply) {
        if (reply.Result() == 1 && action) action(ByKeys<CountryWarFightLog>(Calls::ReplyOf<Call>(reply)));
    });
}

Routine CountryManager::GetWarFightResultLog(
    platform::Handler<int, const std::vector<CountryWarFightResultInfo>&> action) {
    using Call = Calls::OnGetWarRankAndFightLog;
    co_await CallCountrySvr(Call{}, [action](const GNetMessage& reply) {
        // Without a callback the reply is not even read, as nothing from it is kept here.
        if (reply.Result() != 1 || !action) return;
        const Calls::WarResultReply read = Calls::ReplyOf<Call>(reply);
        action(read.Rank, Whole<CountryWarFightResultInfo>(read.List));
    });
}

// Leaves its result in the user data: WarComAwardGetState is 0 after a failed request, 1 when an
// award is there with State 0, and 2 when there is no award or its State is set. `action` runs
// only when the reply carries an award, whichever its State.
Routine CountryManager::OnGetWarCentCount(platform::Handler<int> action) {
    using Call = Calls::OnGetWarCentCount;
    co_await CallCountrySvr(Call{}, [action](const GNetMessage& reply) {
        MyUserData& user = *API().MyUser;
        if (reply.Result() != 1) {
            user.WarComAwardGetState = 0;
            return API().SysMessage_Red(Lan::Translated("获取领奖信息失败"));
        }
        const Calls::WarCentReply read = Calls::ReplyOf<Call>(reply);
        if (!read.ComWarAward.Value) {
            user.WarComAwardGetState = 2;
            user.CentCount = 0;
            return;
        }
        user.WarComAwardGetState = read.ComWarAward->value().State != 0 ? 2 : 1;
        user.CentCount = read.CentCount;
        user.WarResult = read.ComWarAward->value().Win;
        if (action) action(read.CentCount);
    });
}

Routine CountryManager::OnGetWarScore() {
    if (!mCountryWar) co_return;
    co_await CallCountrySvr(Calls::GWarScore{}, [this](const GNetMessage& reply) {
        // The war is checked a second time because it may have been dropped while the request was
        // under way.
        if (reply.Result() != 1 || !mCountryWar) return;
        const std::optional<::QZ::Game::CountryWar> scores = Calls::ReplyOf<Calls::GWarScore>(reply).War.Value;
        if (!scores) return;
        // The reply may name the two empires in the opposite order. If the held war has CountryA 3
        // and the reply has CountryA 5 with scores 70 and 40, the held ScoreA becomes 40 and
        // ScoreB 70.
        const bool same = scores->CountryA == mCountryWar->CountryA;
        mCountryWar->ScoreA = same ? scores->ScoreA : scores->ScoreB;
        mCountryWar->ScoreB = same ? scores->ScoreB : scores->ScoreA;
    });
}

}  // namespace QZ::Game
