/*
 * Runs the country war's user interface: the marker on the country map, the war screen with its
 * clocks and score bar, the challenge, award and rule panels, sign-up, ranking, defence history,
 * fight result and final award. The views share the war and the player's own war record, both read
 * through Empire() and both possibly absent, so they are tested before use. Server data comes
 * through coroutines whose callbacks fill local variables; the coroutine then tests a Ref to its
 * view, which may be gone after the wait, before it draws. List rows are pooled: shown rows go
 * back to a hidden list before a refill and are taken from there again.
 */
#include "features/empires/CountryWarViews.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "features/empires/CountryBusiViews.h"
#include "features/empires/CountryView.h"
#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryFightAni);
REGISTER_COMPONENT(CountryWarConUI);
REGISTER_COMPONENT(CountryWarUserHeadUI);
REGISTER_COMPONENT(CountryWarRankUserUI);
REGISTER_COMPONENT(CountryWarFightLogUserUI);
REGISTER_COMPONENT(CountryResultViewWinPanel);
REGISTER_COMPONENT(CountryWarTipsViewAwardPanel);
REGISTER_COMPONENT(CountryWarTipsViewChallengePanel);
REGISTER_COMPONENT(CountryWarView);
REGISTER_COMPONENT(CountryWarSignUpView);
REGISTER_COMPONENT(CountryWarRankView);
REGISTER_COMPONENT(CountryWarDefHistoryView);
REGISTER_COMPONENT(CountryWarTipsView);
REGISTER_COMPONENT(CountryWarResultView);
REGISTER_COMPONENT(CountryWarGetAwardView);

namespace {

using QZBase::DateTime;
using QZBase::StringEx::ToInt;

// The first two are item group names for ItemGroupStaticInfo::Get. The war award group is shown on
// the award panel, the sign-up view and the final award view, so a change here reaches all three.
constexpr char kSignUpCost[] = "帝国战_报名消耗";
constexpr char kWarAward[] = "帝国战_战争奖励";
constexpr char kContribution[] = "特殊物品_贡献";
constexpr char kWinSound[] = "动画音效_05天梯胜利";
constexpr char kLossSound[] = "动画音效_10战斗失败";
constexpr char kWinEffect[] = "ttsl";
constexpr int kWinEffectLife = 6000;
// The OverKind that CountryWarResultView shows as a win; every other value is shown as a loss.
constexpr int kAllEnemiesDead = 3;
constexpr char kHalfBody[] = "imgs/halfbody/0101";
// Stands in on the map marker when the helper table yields no usable icon, so that fights still
// have heads to draw from.
const std::vector<std::string> kDefaultHeads = {"0102", "0202", "0310"};
// Indexed by joinLv - 1, so joinLv 1 gives 100 and joinLv 5 gives 150. MaxMorale relies on there
// being five entries here.
const std::vector<int> kDefaultMorale = {100, 110, 120, 135, 150};

// Hands out a reference without a null test, so the country manager has to exist before one of
// these views runs.
CountryManager& Empire() { return *API().CountryMgr; }

std::string CountryCell(int countryid, TabColumn column) {
    return TableDef::GetTableString(TableDef::Country, countryid, column);
}

// The table cell holds the bare sprite name and the atlas prefix is added here. An empty cell
// leaves the image with the sprite it had.
void ShowEmblem(const Ref<Image>& image, int countryid) {
    if (!image) return;
    const std::string icon = CountryCell(countryid, TABCountry::Icon);
    if (icon.empty()) return;
    image->SetSprite(API().IconMgr->GetComAtlasImg("countryicon:" + icon));
}

// The class icon; a picture that does not name its atlas leaves the icon as it was.
void ShowWork(const Ref<Image>& image, int work) {
    if (!image) return;
    const std::string picture = DEFUserWork::GetWorkImg(work);
    if (platform::Split(picture, ":").size() < 2) return;
    image->SetSprite(API().IconMgr->GetComAtlasImg(picture));
}

// The head is taken by reference so that the item made on the first call lands in the caller's own
// field; later calls only dress it again instead of stacking a second head under the parent.
// Without a head and without a parent nothing happens.
void SetHead(Ref<CommonHeadItem>& head, const Ref<SceneObject>& parent, int work, std::string_view icon,
             std::string_view frame) {
    if (!head && parent) head = API().LoadMgr->Instantiate<CommonHeadItem>(parent);
    if (head) head->SetHeadInfo(work, icon, frame);
}

// The widget fields may be unset, so this and SetActive ignore a null target and spare their
// callers the test.
void SetText(const Ref<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Drops the fraction, so 59.9 seconds count as 59. The result is negative when the second moment
// lies before the first.
int SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<int>(QZBase::TotalSeconds(to - from));
}

// There is nothing to wait for; the co_return is what makes this a coroutine, the form in which
// AsyncLoadScene takes its follow-up step.
Routine OpenCountryView() {
    API().ViewMgr->Open(ViewList::CountryView, ViewParams::CloseOther());
    co_return;
}

}  // namespace

// ---- The war marker

void CountryFightAni::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LeftUser, RightUser);
}

void CountryWarConUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LinePr, PrefLine, PrefWarIcon, UserPr, PrefFightUser, PrefFightBut);
}

// The icon and the lines are destroyed, while the fights go back to the pool through ClearObj for
// the next scene. Each reference is set to null, so a second call finds nothing left to destroy.
void CountryWarConUI::Clear() {
    if (mIcon) mIcon->DestroyNow();
    if (mLeftLine) mLeftLine->Object().DestroyNow();
    if (mRightLine) mRightLine->Object().DestroyNow();
    mIcon = nullptr;
    mLeftLine = mRightLine = nullptr;
    ClearObj();
}

// Rebuilds the marker from nothing. The old one is cleared and the notification sent before the
// early returns, so listeners hear of the change even when there is no war to draw.
void CountryWarConUI::RefCountryWar() {
    Clear();
    API().NotifyMgr->Notify(NotifyKeys::OnCountryWarRefrashFightBtn);
    const auto& war = Empire().CountryWar();
    if (!war || war->IsOver == 1) return;
    const auto& mine = Empire().CountryWWUser();
    // At step 0 everyone sees the marker. From then on it is drawn only for a player whose own
    // record carries the key of this very war; a record left from an earlier war does not count.
    if (war->WarStep != 0 && (!mine || mine->WarKey != war->WarKey)) return;
    const Vec2 a = CountryViewMapPanelUI::GetCountryPos(war->CountryA);
    const Vec2 b = CountryViewMapPanelUI::GetCountryPos(war->CountryB);
    // The meeting point of both lines: (0, 0) and (200, 100) give (100, 50). The icon and the ring
    // of fights use it too.
    const Vec2 middle = (a + b) * 0.5f;
    if (PrefLine && LinePr) {
        mLeftLine = API().LoadMgr->Instantiate<CountryLineUI>(LinePr, PrefLine);
        mRightLine = API().LoadMgr->Instantiate<CountryLineUI>(LinePr, PrefLine);
        // Each line runs from its own country to the middle, so the second tuple swaps both the
        // country ids and the start point.
        for (const auto& [line, from, to, start] : {std::tuple{mLeftLine, war->CountryA, war->CountryB, a},
                                                    std::tuple{mRightLine, war->CountryB, war->CountryA, b}}) {
            if (!line) continue;
            line->Object().SetActive(true);
            line->SetLine(start, middle, from, to);
        }
    }
    if (PrefWarIcon && LinePr) {
        mIcon = PrefWarIcon->Clone(LinePr);
        mIcon->SetActive(true);
        mIcon->SetAnchoredPosition(middle);
    }
    // The fights appear only once the war has left step 0; before that the marker is just the
    // lines and the icon.
    if (war->WarStep != 0) {
        mHeadList = GetHeadInfoList();
        if (mHeadList.empty()) mHeadList = kDefaultHeads;
        CreateWarScene(middle);
    }
}

// Keeps the part after the colon of each helper's icon, so "atlas:0101" gives "0101". Icons
// without a colon are skipped, and duplicates stay, which makes a shared icon more likely to be
// drawn.
std::vector<std::string> CountryWarConUI::GetHeadInfoList() {
    std::vector<std::string> heads;
    Tables().ForAllTable(TableDef::HELPER, [&heads](int id, const TabRow&) {
        const auto parts = platform::Split(TableDef::GetTableString(TableDef::HELPER, id, TABHelper::Icon), ":");
        if (parts.size() >= 2) heads.emplace_back(parts[1]);
    });
    return heads;
}

// Takes degrees counted from the x axis: 90 degrees with length 100 gives about (0, 100).
Vec2 CountryWarConUI::Polar2Rect(float degree, float len) {
    const float radians = degree * 3.1415927f / 180.0f;
    return {std::cos(radians) * len, std::sin(radians) * len};
}

// Takes a fight from the pool or builds one, and enters it in mShowList, where ClearObj will look
// for it. Null means the pool was empty and no new one could be made; nothing is entered then.
Ref<CountryFightAni> CountryWarConUI::GetObj() {
    const Ref<CountryFightAni> fight = TakeRow(mHideList, RowOrder::Newest, [this] {
        return PrefFightBut && UserPr ? API().LoadMgr->Instantiate<CountryFightAni>(UserPr, PrefFightBut)
                                      : Ref<CountryFightAni>();
    });
    if (!fight) return nullptr;
    mShowList.push_back(fight);
    return fight;
}

void CountryWarConUI::ClearObj() {
    PutRowsBack(mShowList, mHideList, [](CountryFightAni& fight) { fight.Clear(); });
}

// A fight object keeps the heads that it was given once; a later scene dresses them anew.
Ref<CountryPlayerHeadInMapUI> CountryWarConUI::HeadAt(const Ref<SceneObject>& place) {
    if (!place || !PrefFightUser) return nullptr;
    // Looking for a head first keeps a pooled fight from gaining another one each time it is used.
    if (const auto head = place->GetInChildren<CountryPlayerHeadInMapUI>()) return head;
    const auto head = API().LoadMgr->Instantiate<CountryPlayerHeadInMapUI>(place, PrefFightUser);
    if (!head) return nullptr;
    head->Object().SetLocalScale(Vec3(1));
    head->Object().SetLocalPosition(Vec3(0));
    head->Object().SetActive(true);
    return head;
}

void CountryWarConUI::CreateWarScene(Vec2 centerPos) {
    // Returning the old fights first lets GetObj hand the same objects out again below.
    ClearObj();
    int angle = platform::SceneRandom(360);
    // 3 counts as 4: the classes 1, 2, 4, 4 and 5 are equally likely.
    const auto work = [] {
        // The upper bound is exclusive, so this draws 1 to 5.
        const int drawn = platform::SceneRandom(1, 6);
        return drawn == 3 ? 4 : drawn;
    };
    // Places the fights 120 degrees apart on a ring around the centre, from a random start. A
    // start of 300 gives 300, then 420 % 360 = 60, then 540 % 360 = 180.
    for (int i = 0; i < kFights; ++i, angle += 120) {
        const Ref<CountryFightAni> fight = GetObj();
        if (!fight) return;
        fight->Object().SetAnchoredPosition(centerPos + Polar2Rect(static_cast<float>(angle % 360), kRingRadius));
        for (const auto& place : {fight->LeftUser, fight->RightUser}) {
            const auto head = HeadAt(place);
            if (!head) continue;
            head->Object().SetActive(!mHeadList.empty());
            // The random index below needs at least one entry. With an empty list the heads have
            // just been switched off and are left undressed.
            if (mHeadList.empty()) continue;
            head->SetHeadInfo(work(), mHeadList[platform::SceneRandom(static_cast<int>(mHeadList.size()))], "");
        }
    }
}

// ---- A defender

void CountryWarUserHeadUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, TimeFlag, FlagColorLow, FlagColorCenter, FlagColorHi, DefTime, TextLift,
           TextAtkStreak, TextAllTime, TextScore, headParent);
    HANDLERS(Uix_OnClickUser);
}

// joinLv counts from 1; with the default list, 3 gives 120. A value below 1 or past the end of the
// list gives 0.
int CountryWarUserHeadUI::MaxMorale(int joinLv) {
    std::vector<int> list = Tables().GetParameter<std::vector<int>>("帝国_战争_初始士气").value_or(std::vector<int>());
    // A list with fewer than five entries is replaced as a whole, not filled up, so configured and
    // default values never mix.
    if (list.size() < 5) list = kDefaultMorale;
    return joinLv >= 1 && joinLv <= std::ssize(list) ? list[joinLv - 1] : 0;
}

// Dresses a cell that may have served another defender before, so every label is written each
// time, with an empty text where there is nothing to tell. Two wins in attack and three in defence
// show as 5.
void CountryWarUserHeadUI::SetPlayer(const CountryAtkUser& userData) {
    const int wins = userData.TolAtkWin + userData.TolDefWin;
    SetText(TextAtkStreak,
            userData.TolAtkWin > 0 || userData.TolDefWin > 0 ? Lan::Translated("击败：") + std::to_string(wins) : "");
    if (Nick) {
        Nick->SetText(userData.User.Nick);
        Nick->SetColor(CountryUserData::GetJobColor(userData.JoinLv));
    }
    SetText(Power, std::to_string(userData.User.Power));
    SetHead(headItem, headParent, userData.User.Work, userData.User.HeadIcon, userData.User.headFrameIcon);
    SetText(TextLift, std::to_string(userData.WarHP) + "/" + std::to_string(MaxMorale(userData.JoinLv)));
    ShowWork(WorkIcon, userData.User.Work);
    SetText(TextAllTime,
            userData.AliveTime >= 1 ? Lan::Translated("驻守：") + CountryManager::GetTimeStr(userData.AliveTime) : "");
    // The server scores a win by the role's power as it is now.
    const CountryManager::WarScore preview = ScoreWithPower(userData, API().MyUser->Power);
    SetText(TextScore, Lan::Marked("胜利积分+%N", "%N", preview.Score));
    // A non-zero Atk marks a defender who was already challenged. Setting mUID to 0 is what blocks
    // the click; the grey look only shows it. The flags were set before this, because OnGray skips
    // hidden images and would pass over a flag that is switched on later.
    if (userData.Atk != 0) {
        mUID = 0;
        OnGray(true);
    } else {
        mUID = userData.User.UID;
        OnGray(false);
    }
}

void CountryWarUserHeadUI::OnGray(bool gray) {
    // mGray remembers the look the cell has now, so a call that changes nothing does not walk
    // through all the images.
    if (gray == mGray) return;
    mGray = gray;
    const Ref<Image> own = Object().Get<Image>();
    // The cell's own image changes its frame sprite and is left out of the loop below, which gives
    // the child images the grey material or, with null, takes it away again.
    if (own)
        own->SetSprite(API().IconMgr->GetComAtlasImg(gray ? "countrywartipsui:frame2" : "countrywartipsui:frame1"));
    for (const auto& image : Object().GetAllInChildren<Image>(Hidden::Skip)) {
        if (!image || image == own) continue;
        image->SetMaterial(gray ? CountryAcceptBusiInfoUI::GrayMaterial() : nullptr);
    }
}

// Draws the time flag and hands the preview on, so that SetPlayer can print the score from the
// same calculation.
CountryManager::WarScore CountryWarUserHeadUI::ScoreWithPower(const CountryAtkUser& user, int power) {
    const CountryManager::WarScore preview = Empire().ScoreWithPower(user, power);
    // Stage 0 hides the whole flag. Stages 1, 2 and 3 each switch on one colour and switch off the
    // other two, which matters for a reused cell.
    if (preview.Stage == 0) {
        SetActive(TimeFlag, false);
        return preview;
    }
    SetActive(TimeFlag, true);
    // Only "%HOUR" is replaced and the trailing h stays, so 5 hours read "5h".
    SetText(DefTime, Lan::Marked("%HOURh", "%HOUR", preview.Hours));
    SetActive(FlagColorLow, preview.Stage == 1);
    SetActive(FlagColorCenter, preview.Stage == 2);
    SetActive(FlagColorHi, preview.Stage == 3);
    return preview;
}

void CountryWarUserHeadUI::Uix_OnClickUser() {
    // 0 is the mark set by SetPlayer and Challenge for a defender who can no longer be attacked.
    if (mUID == 0) return API().SysMessage_Red(Lan::Translated("已经挑战过该玩家"));
    API().StartRoutine(Challenge(mUID));
}

// The uid comes by value, so the coroutine keeps its own copy whatever happens to mUID during the
// wait.
Routine CountryWarUserHeadUI::Challenge(int uid) {
    const Ref<CountryWarUserHeadUI> self = this;
    bool entered = false;
    // The callback may write to a local by reference because the coroutine frame keeps that local
    // alive across the wait. If the callback is not called, entered stays false and the cell keeps
    // its state.
    co_await Empire().TryEnterWarPVP(uid, [&entered] { entered = true; });
    if (!self || !entered) co_return;
    // Marks the cell as used up on the spot, in the same way as SetPlayer does for a non-zero Atk,
    // without loading the list again.
    mUID = 0;
    OnGray(true);
}

// ---- Ranking and history rows

void CountryWarRankUserUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, ScoreNum, RankNum, headParent);
}

// The rank is not part of the user data; the caller derives it from the place in the list.
void CountryWarRankUserUI::SetPlayer(const CountryWarRankUser& userData, int rank) {
    SetText(Nick, userData.User.Nick);
    SetText(Power, std::to_string(userData.User.Power));
    SetText(RankNum, std::to_string(rank));
    SetText(ScoreNum, std::to_string(userData.Score));
    SetHead(headItem, headParent, userData.User.Work, userData.User.HeadIcon, userData.User.headFrameIcon);
    ShowWork(WorkIcon, userData.User.Work);
}

void CountryWarFightLogUserUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, Info, WinBk, headParent);
}

void CountryWarFightLogUserUI::SetPlayer(const CountryWarFightLog& userData) {
    SetText(Nick, userData.User.Nick);
    SetText(Power, std::to_string(userData.User.Power));
    SetHead(headItem, headParent, userData.User.Work, userData.User.HeadIcon, userData.User.headFrameIcon);
    ShowWork(WorkIcon, userData.User.Work);
    // The defence held if the recorded winner is the player. That one flag chooses both the text
    // with its colour and the background.
    const bool held = userData.WinUser == API().MyUser->UID;
    SetText(Info, held ? "<color=#45f01a>" + Lan::Translated("防守成功") + "</color>"
                       : "<color=#e30800>" + Lan::Translated("防守失败") + "</color>");
    SetActive(WinBk, held);
}

// ---- A caravan's win

void CountryResultViewWinPanel::SetShow(bool show) {
    // Showing stops the background music, plays the sound and loads a new effect; hiding destroys
    // the effect. The old effect is removed on both paths, so reopening the panel does not pile
    // effects up.
    QZVelk::SetShow(show);
    if (!show) {
        if (mSuccessEffect) mSuccessEffect->DestroyNow();
        mSuccessEffect = nullptr;
        return;
    }
    API().AudioMgr->StopBackGround();
    PlayEffect(kSound);
    if (mSuccessEffect) mSuccessEffect->DestroyNow();
    mSuccessEffect = nullptr;
    API().StartRoutine(LoadFailEff());
}

Routine CountryResultViewWinPanel::LoadFailEff() {
    co_await API().UIEffMgr->AsyncLoadEffect(kEffect, {this, &CountryResultViewWinPanel::OnEffect}, Object(), true,
                                             std::numeric_limits<int>::max());
}

// A light that comes after the panel hid, or after a newer one, goes back at once.
void CountryResultViewWinPanel::OnEffect(Ref<QZUIEffect> effect) {
    // Two quick openings can start two loads. The later arrival destroys the earlier effect before
    // taking its place, so only one stays.
    if (mSuccessEffect) mSuccessEffect->DestroyNow();
    mSuccessEffect = effect;
    // A load that brought nothing still ends with the member at null, and there is nothing to
    // place.
    if (!effect) return;
    effect->Object().SetLocalPosition({55, 546, 0});
    effect->Object().SetLocalScale(96);
}

// ---- The award panel

void CountryWarTipsViewAwardPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(WinAwardItem, SelfCent, CentAwardItem, TipsRank, TextFightLog);
}

// Empties the panel before anything is requested, so that rewards and log lines of an earlier
// opening do not show during the wait. Without a war record it stays empty. The rank reward and
// the log follow from GetCountryWarData.
void CountryWarTipsViewAwardPanel::InitAwardPanel() {
    if (WinAwardItem) WinAwardItem->Clear();
    if (CentAwardItem) CentAwardItem->Clear();
    SetText(TextFightLog, "");
    const auto& mine = Empire().CountryWWUser();
    if (!mine) return;
    int share = Tables().GetParameter<int>("帝国_战争_失败奖励基数");
    // A percentage: 30 scales the shown award by 0.3. Values below 1 count as 50, that is 0.5.
    if (share < 1) share = 50;
    if (WinAwardItem) WinAwardItem->OnShowItems(&ItemGroupStaticInfo::Get(kWarAward), static_cast<float>(share) / 100);
    SetText(SelfCent, Lan::Marked("我的积分：%N", "%N", mine->Score));
    SetText(TipsRank, Lan::Translated("积分排名奖励："));
    StartRoutine(GetCountryWarData());
}

Routine CountryWarTipsViewAwardPanel::GetCountryWarData() {
    const Ref<CountryWarTipsViewAwardPanel> self = this;
    int rank = 0;
    std::vector<CountryWarFightResultInfo> results;
    // If no answer comes, rank stays 0 and the list empty. ShowRankAward then reports no reward
    // and the log is blank.
    co_await Empire().GetWarFightResultLog([&](int r, const std::vector<CountryWarFightResultInfo>& list) {
        rank = r;
        results = list;
    });
    if (!self) co_return;
    ShowRankAward(rank);
    SetText(TextFightLog, FightLogText(results, API().MyUser->UID));
}

// Shows the reward for a rank, or the text for none. It needs a rank other than 0, a war record
// and a score that reaches the lower limit, where a limit of 0 counts as 50. A group without items
// is treated like no group.
void CountryWarTipsViewAwardPanel::ShowRankAward(int rank) {
    const auto& mine = Empire().CountryWWUser();
    int least = Tables().GetParameter<int>("帝国_战争_积分奖励下限");
    if (least == 0) least = 50;
    const ItemGroupStaticInfo* group = nullptr;
    if (rank != 0 && mine && mine->Score >= least) {
        for (const auto& entry : Tables()
                                     .GetParameter<std::vector<RankAwardVO>>("帝国_战争_积分排名奖励")
                                     .value_or(std::vector<RankAwardVO>())) {
            // Both ends belong to the range, so an entry from 4 to 10 covers rank 4 as well as
            // rank 10. The first entry that fits wins; one without an item group is passed over
            // and the search goes on.
            if (entry.Min <= rank && rank <= entry.Max && !entry.ItemGroupSys.empty()) {
                group = &ItemGroupStaticInfo::Get(entry.ItemGroupSys);
                break;
            }
        }
    }
    if (group && !group->ItemList.empty() && CentAwardItem) {
        CentAwardItem->OnShowItems(group);
        return;
    }
    if (CentAwardItem) CentAwardItem->Clear();
    // Replaces the heading that InitAwardPanel had already written.
    SetText(TipsRank, Lan::Translated("积分排名奖励：无"));
}

// Builds one coloured line for each fight that has a winner, seen from the player "me". Whether
// the player won and whether the player defended give four wordings.
std::string CountryWarTipsViewAwardPanel::FightLogText(const std::vector<CountryWarFightResultInfo>& results, int me) {
    std::string text;
    for (const CountryWarFightResultInfo& result : results) {
        if (result.WinUID == 0) continue;
        const bool won = result.WinUID == me;
        const bool defended = result.DefUID == me;
        std::string_view line;
        // ScoreA belongs to the challenger and ScoreB to the defender, so ScoreB is printed only
        // when the player won as defender. With ScoreA 30 and ScoreB 10, a won challenge prints
        // 30, a held defence 10 and a lost defence 30 for the enemy.
        int score = result.ScoreA;
        if (won && !defended) {
            line = "<color=#f3f1d7>你打败了%ONICK%，获得%N%积分</color>";
        } else if (won) {
            line = "<color=#f3f1d7>你防守了%ONICK%的攻击，获得%N%积分</color>";
            score = result.ScoreB;
        } else if (defended) {
            line = "<color=#FF0000>你被%ONICK%打败，敌方获得%N%积分</color>";
        } else {
            line = "<color=#FF0000>你挑战%ONICK%失败，获得%N%积分</color>";
        }
        text += Lan::Marked(line, {{"%ONICK%", result.ONick}, {"%N%", score}}) + "\r\n";
    }
    return text;
}

// ---- The challenge panel

void CountryWarTipsViewChallengePanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(PlayerPr, PlayerPref, RefPanel, DescTime, RefBut, emptyTextObj, emptyImageObj);
    HANDLERS(Uix_OnRefAtkUserList);
}

void CountryWarTipsViewChallengePanel::InitChallengePanel() {
    // The old cells go before the request, so the panel is blank while it loads. The refresh
    // button works differently and keeps them until the answer is there.
    ClearObj();
    StartRoutine(GetCountryWarData());
}

Routine CountryWarTipsViewChallengePanel::GetCountryWarData() {
    const Ref<CountryWarTipsViewChallengePanel> self = this;
    // With the count at 0 beforehand, a request that brings no list leads CreatePlayer to the
    // empty state with the refresh button, not to the previous defenders.
    mAtkList.Count = 0;
    std::optional<AtkUserList> list;
    // Only the list matters here; the four numbers are ignored. CountryWarView::RefreshMorale uses
    // the same request for the morale among them.
    co_await Empire().GetCountryWarData([&list](const AtkUserList& users, int, int, int, int) { list = users; });
    if (!self) co_return;
    if (list) mAtkList = *list;
    CreatePlayer();
}

void CountryWarTipsViewChallengePanel::Uix_OnRefAtkUserList() { StartRoutine(OnRefAtkUserList()); }

Routine CountryWarTipsViewChallengePanel::OnRefAtkUserList() {
    const Ref<CountryWarTipsViewChallengePanel> self = this;
    mAtkList.Count = 0;
    std::optional<AtkUserList> list;
    co_await Empire().OnRefAtkUserList([&list](const AtkUserList& users) { list = users; });
    if (!self) co_return;
    if (list) mAtkList = *list;
    // Cleared only now, after the wait, so the old defenders stay visible until the new ones can
    // take their place.
    ClearObj();
    CreatePlayer();
}

Ref<CountryWarUserHeadUI> CountryWarTipsViewChallengePanel::GetObj() {
    // A pooled cell keeps its old place among its siblings. Moving it to the end makes the order
    // on screen follow the order in which CreatePlayer asks for cells.
    const Ref<CountryWarUserHeadUI> cell = TakeRow(mHideList, RowOrder::Oldest, [this] {
        return PlayerPr && PlayerPref ? API().LoadMgr->Instantiate<CountryWarUserHeadUI>(PlayerPr, PlayerPref)
                                      : Ref<CountryWarUserHeadUI>();
    });
    if (!cell) return nullptr;
    cell->Object().SetAsLastSibling();
    mShowList.push_back(cell);
    return cell;
}

// Draws mAtkList and decides between the refresh button and the countdown. It only adds cells, so
// its callers run ClearObj first.
void CountryWarTipsViewChallengePanel::CreatePlayer() {
    // Stops a countdown from an earlier list; OnUpdate does nothing while this is below 1.
    mLastSec = 0;
    const bool empty = mAtkList.Count == 0;
    SetActive(emptyTextObj, empty);
    SetActive(emptyImageObj, empty);
    const auto showRefresh = [this] {
        SetActive(RefPanel, false);
        SetActive(RefBut, true);
    };
    if (empty) return showRefresh();
    std::vector<CountryAtkUser> users;
    for (int i = 0; i < mAtkList.Count; ++i) {
        // The entries are keyed 0 to Count - 1. A key without a user is skipped, so there can be
        // fewer cells than Count.
        if (const auto user = mAtkList.Dic.Get<CountryAtkUser>(i)) users.push_back(*user);
    }
    // The stable sort leaves defenders that compare equal in the order in which they came.
    std::ranges::stable_sort(users, CountryAtkUser::Sort);
    for (const CountryAtkUser& user : users) {
        if (const auto cell = GetObj()) cell->SetPlayer(user);
    }
    const auto cool = DateTime::Parse(mAtkList.CoolTime);
    if (!cool) return;
    const double ahead = QZBase::TotalSeconds(*cool - API().GetSvrTime());
    // A cooldown that is over, or has a second or less to run, goes straight to the button.
    // Otherwise the fraction is dropped, so 65.8 seconds start the countdown at 65.
    if (ahead <= 1) return showRefresh();
    SetActive(RefPanel, true);
    SetActive(RefBut, false);
    mLastSec = static_cast<int>(ahead);
    mTimes = platform::Time::Now();
    SetText(DescTime, CountryManager::GetTimeNumber(mLastSec, "mm:ss"));
}

// Counts down by one for each second passed and swaps the countdown for the refresh button when it
// reaches 0.
void CountryWarTipsViewChallengePanel::OnUpdate() {
    if (mLastSec < 1 || platform::Time::Now() - mTimes < 1) return;
    // Adding 1 instead of taking the current time keeps the leftover fraction. Starting from 10.0,
    // a frame at 11.3 sets 11.0, so the next step is due at 12.0 and not at 12.3. After a long
    // stall the count catches up by one each frame.
    mTimes += 1;
    --mLastSec;
    SetText(DescTime, CountryManager::GetTimeNumber(mLastSec, "mm:ss"));
    if (mLastSec > 0) return;
    SetActive(RefPanel, false);
    SetActive(RefBut, true);
}

void CountryWarTipsViewChallengePanel::ClearObj() {
    PutRowsBack(mShowList, mHideList, [](CountryWarUserHeadUI& cell) { cell.Clear(); });
}

// ---- The war screen

void CountryWarView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CloseTime, LCountry, RCountry, ScoreSlider, LCountryIcon, RCountryIcon, TextNick, TextScore, TextLift,
           TimerText, ObjTitleSec, headParent);
    HANDLERS(Uix_BackCountry, Uix_ShowRankList, Uix_ShowDefHistory, Uix_ShowHelpTips, Uix_ShowChallengePanel,
             Uix_ShowAwardPanel);
}

// Minutes without padding, seconds with two digits: 125.7 gives "2:05" and 60 gives "1:00".
// Negative input gives "0:00".
std::string CountryWarView::RecoveryClock(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void CountryWarView::OnParams(const ViewParams&) {
    // mFilled lets OnFixedUpdate run its clocks. It stays false without a war or a war record, and
    // the screen is then not filled at all.
    mFilled = false;
    const auto& mine = Empire().CountryWWUser();
    const auto& war = Empire().CountryWar();
    if (!mine || !war) return;
    mFilled = true;
    SetActive(ObjTitleSec, false);
    const MyUserData& me = *API().MyUser;
    SetHead(headItem, headParent, static_cast<int>(me.Work), me.HeadIcon, me.HeadFrame);
    SetText(TextNick, me.Nick);
    SetText(TextScore, Lan::Marked("积分：%N", "%N", mine->Score));
    mIsStartTime = false;
    mHaveTime = 0;
    mRefreshWarScoreSec = kScoreSeconds;
    StartRoutine(RefreshMorale(0));
    mWarLeftTime = QZBase::TotalSeconds(war->EnD - API().GetSvrTime());
    // Forgetting the last text makes RefreshLeftTime write the label even if the time reads the
    // same as at the previous opening.
    mWarLeftTimeStr.clear();
    RefreshLeftTime();
    RefreshScoreBar();
    ShowEmblem(LCountryIcon, war->CountryA);
    ShowEmblem(RCountryIcon, war->CountryB);
    // The flag keeps the handlers from being registered twice if the view gets new parameters
    // without being hidden in between.
    if (!mListening) {
        API().NotifyMgr->Reg(NotifyKeys::OnCountryWarMyInfoChange, {this, &CountryWarView::OnCountryWarMyInfoChange});
        API().NotifyMgr->Reg(NotifyKeys::OnNoviceCountryWarOver, {this, &CountryWarView::OnNoviceCountryWarOver});
        mListening = true;
    }
}

void CountryWarView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    // Stops the clocks first; this also has to happen for an opening that registered no handlers
    // and so returns on the next line.
    mFilled = false;
    if (!mListening) return;
    API().NotifyMgr->UnReg(NotifyKeys::OnCountryWarMyInfoChange, {this, &CountryWarView::OnCountryWarMyInfoChange});
    API().NotifyMgr->UnReg(NotifyKeys::OnNoviceCountryWarOver, {this, &CountryWarView::OnNoviceCountryWarOver});
    mListening = false;
}

// Waits for the delay, asks for the morale and redraws it. It runs without delay when the screen
// opens and after kMoraleAgain seconds whenever the recovery clock has run out.
Routine CountryWarView::RefreshMorale(float delay) {
    const Ref<CountryWarView> self = this;
    if (delay > 0) co_await Seconds{delay};
    if (!self) co_return;
    int morale = 0;
    int most = 0;
    co_await Empire().GetCountryWarData([&](const AtkUserList&, int, int hp, int maxHp, int recovery) {
        morale = hp;
        most = maxHp;
        // The recovery time is stored in any case, but the clock starts only when morale is below
        // 1. If it is still below 1 after a recovery, this same line of events starts the clock
        // once more.
        mHaveTime = static_cast<float>(recovery);
        if (morale < 1) mIsStartTime = true;
    });
    if (!self) co_return;
    SetText(TextLift, Lan::Translated("士气：") + std::to_string(morale) + "/" + std::to_string(most));
    ShowRecovery();
    // The war came anew with the data.
    RefreshScoreBar();
}

// The title and the clock appear together, and only while the clock runs with time left on it.
void CountryWarView::ShowRecovery() {
    const bool running = mIsStartTime && mHaveTime > 0;
    SetActive(ObjTitleSec, running);
    SetText(TimerText, running ? RecoveryClock(mHaveTime) : "");
}

void CountryWarView::OnCountryWarMyInfoChange(const NotifyParams& params) {
    const auto hp = params.GetParams<int>("WarHP");
    const auto most = params.GetParams<int>("MaxWarHP");
    // Current and maximum morale are shown as a pair, so a message with only one of them leaves
    // the label alone. The cooldown is optional; a cooldown of 0 stops the clock and hides it.
    if (hp && most) {
        SetText(TextLift, Lan::Translated("士气：") + std::to_string(*hp) + "/" + std::to_string(*most));
        if (const auto cd = params.GetParams<int>("HPCD")) {
            mHaveTime = static_cast<float>(*cd);
            mIsStartTime = *cd > 0;
            ShowRecovery();
        }
    }
    // The score is read from the war record and not from the message, so it is redrawn for every
    // message.
    if (const auto& mine = Empire().CountryWWUser()) SetText(TextScore, Lan::Marked("积分：%N", "%N", mine->Score));
}

// The war is over, so the player is told and then taken out of the war scene by the same way as
// with the back button.
void CountryWarView::OnNoviceCountryWarOver(const NotifyParams&) {
    API().SysMessage_Green(Lan::Translated("帝国战已结束"));
    Uix_BackCountry();
}

void CountryWarView::OnFixedUpdate() {
    if (!mFilled) return;
    const float step = platform::Time::kFixedStep;
    if (mIsStartTime) {
        mHaveTime -= step;
        if (mHaveTime <= 0) {
            mHaveTime = 0;
            // The flag falls before ShowRecovery is called, because that is what makes it hide the
            // title and the text.
            mIsStartTime = false;
            ShowRecovery();
            StartRoutine(RefreshMorale(kMoraleAgain));
        } else {
            ShowRecovery();
        }
    }
    mWarLeftTime -= step;
    RefreshLeftTime();
    mRefreshWarScoreSec -= step;
    if (mRefreshWarScoreSec <= 0) {
        mRefreshWarScoreSec = kScoreSeconds;
        // The request redraws the bar once the answer is in; the direct call below shows the
        // scores known now without waiting for it.
        StartRoutine(RefreshScore());
        RefreshScoreBar();
    }
}

// Called on each fixed step while the screen is filled, though the text changes far less often.
// Comparing with the last text keeps the label from being set again for nothing.
void CountryWarView::RefreshLeftTime() {
    const std::string text =
        Lan::Marked("帝国战剩余时间:%TIME", "%TIME", CountryManager::GetTimeStr(static_cast<int>(mWarLeftTime)));
    if (text == mWarLeftTimeStr) return;
    mWarLeftTimeStr = text;
    SetText(CloseTime, text);
}

Routine CountryWarView::RefreshScore() {
    const Ref<CountryWarView> self = this;
    co_await Empire().OnGetWarScore();
    if (self) RefreshScoreBar();
}

void CountryWarView::RefreshScoreBar() {
    const auto& war = Empire().CountryWar();
    if (!war) return;
    const auto side = [](int score, int country) {
        return std::to_string(score) + " " + Lan::Translated(CountryCell(country, TABCountry::ShowName));
    };
    SetText(LCountry, side(war->ScoreA, war->CountryA));
    SetText(RCountry, side(war->ScoreB, war->CountryB));
    const int sum = war->ScoreA + war->ScoreB;
    // The slider shows the left side's share: 300 against 100 gives 0.75. With no points at all it
    // stands in the middle, which also avoids dividing by zero.
    if (ScoreSlider) ScoreSlider->SetValue(sum == 0 ? 0.5f : static_cast<float>(war->ScoreA) / static_cast<float>(sum));
}

void CountryWarView::Uix_BackCountry() {
    // The country view is handed over as a follow-up to the scene load and not opened here, so it
    // belongs to the main scene and not to the one being left.
    API().StartRoutine(API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, OpenCountryView));
}

void CountryWarView::Uix_ShowRankList() {
    API().ViewMgr->Open(ViewList::CountryWarRankView, ViewParams::NotCloseOher());
}

void CountryWarView::Uix_ShowDefHistory() {
    API().ViewMgr->Open(ViewList::CountryWarDefHistoryView, ViewParams::NotCloseOher());
}

void CountryWarView::Uix_ShowHelpTips() {
    // The tips view serves three buttons and picks its panel by this name. The constant is turned
    // into a std::string because the view looks for exactly that type in its parameters.
    API().ViewMgr->Open(ViewList::CountryWarTipsView,
                        ViewParams::NotCloseOher(std::string(CountryWarTipsView::kRulePanel)));
}

void CountryWarView::Uix_ShowChallengePanel() {
    API().ViewMgr->Open(ViewList::CountryWarTipsView,
                        ViewParams::NotCloseOher(std::string(CountryWarTipsView::kChallengePanel)));
}

void CountryWarView::Uix_ShowAwardPanel() {
    API().ViewMgr->Open(ViewList::CountryWarTipsView,
                        ViewParams::NotCloseOher(std::string(CountryWarTipsView::kAwardPanel)));
}

Routine OpenCountryWarView() {
    API().ViewMgr->Open(ViewList::CountryWarView, ViewParams::CloseOther());
    co_return;
}

// The way into the war: loads the war scene with the war screen as its follow-up step.
// Uix_BackCountry is the way back.
Routine OpenCountryWarWorld() { co_await API().SceneMgr->AsyncLoadScene(SceneDef::CountryWar, OpenCountryWarView); }

// ---- Sign-up

void CountryWarSignUpView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SignPanel, SignAfterPanel, ItemView, WarInfo, DescTime, AwardView, ImgHalf, TextLimitPower);
    HANDLERS(Uix_OnSignUp);
}

void CountryWarSignUpView::OnParams(const ViewParams&) {
    // Read at each opening and kept, so the requirement shown by ShowBefore is the same one that
    // Uix_OnSignUp checks.
    LimitPower = CountryManager::SignUpPower();
    const bool signedUp = Empire().IsSignWar();
    SetActive(SignAfterPanel, signedUp);
    SetActive(SignPanel, !signedUp);
    signedUp ? ShowAfter() : ShowBefore();
    // The cost and the award are filled in once and kept for later openings. The flag is set only
    // if the widget exists.
    if (!mInitItem && ItemView) {
        mInitItem = true;
        ItemView->OnShowItems(&ItemGroupStaticInfo::Get(kSignUpCost));
    }
    if (!mInitAward && AwardView) {
        mInitAward = true;
        AwardView->OnShowItems(&ItemGroupStaticInfo::Get(kWarAward));
    }
    // Almost transparent until the picture is there, so that no blank or old image shows; SetHalf
    // raises it to full opacity.
    if (ImgHalf) ImgHalf->SetColor({1, 1, 1, 1.0f / 255});
    StartRoutine(SetHalf(kHalfBody));
}

// Tells which of three phases applies: sign-up open, sign-up closed with the war still ahead, or
// war begun. With a war at 20:00 and a margin of 10 minutes, 19:40 is in the first, 19:55 in the
// second and 20:00 in the third. The times are worked out once and do not tick.
void CountryWarSignUpView::ShowBefore() {
    const auto& war = Empire().CountryWar();
    if (!war) return;
    const DateTime now = API().GetSvrTime();
    const DateTime ends = war->WarD - std::chrono::minutes(kSignEndsEarlyMinutes);
    SetText(WarInfo, Lan::Marked("帝国战将于%TIME正式开始", "%TIME", war->WarD.ToString("HH:mm")));
    if (ends > now) {
        SetText(DescTime, Lan::Marked("距离帝国战报名结束：%TIME", "%TIME",
                                      CountryManager::GetTimeStr(SecondsBetween(now, ends))));
    } else if (war->WarD > now) {
        SetText(DescTime, Lan::Marked("报名已经结束,距离开启剩余:%TIME", "%TIME",
                                      CountryManager::GetTimeStr(SecondsBetween(now, war->WarD))));
    } else {
        SetText(DescTime, Lan::Translated("报名已经结束,帝国战已经开启"));
    }
    SetText(TextLimitPower, Lan::Marked("报名所需战力：$v$", "$v$", DEFCurrency::MakePowerShortCountStr(LimitPower)));
}

// Used both when a signed-up player opens the view and directly after a successful sign-up.
void CountryWarSignUpView::ShowAfter() {
    const auto& war = Empire().CountryWar();
    if (!war) return;
    const DateTime now = API().GetSvrTime();
    SetText(WarInfo, Lan::Marked("您已报名成功，本次战斗将于%TIME正式开始。", "%TIME", war->WarD.ToString("HH:mm")));
    SetText(DescTime, war->WarD > now ? Lan::Marked("距离开战剩余时间:%TIME", "%TIME",
                                                    CountryManager::GetTimeStr(SecondsBetween(now, war->WarD)))
                                      : Lan::Translated("帝国战已经开启"));
}

// Checks the deadline, then an existing sign-up, then the power, and stops at the first that fails
// with a message and a closed view. The request is sent only when all three pass.
void CountryWarSignUpView::Uix_OnSignUp() {
    if (!Empire().CanSignWar()) {
        API().SysMessage_Green(Lan::Translated("报名已经结束"));
        return Uix_OnCloseThisView();
    }
    if (Empire().IsSignWar()) {
        API().SysMessage_Green(Lan::Translated("您已经报名了"));
        return Uix_OnCloseThisView();
    }
    // Without a ladder manager the power counts as 0, which fails against a requirement above 0.
    const int power = API().LadderMgr ? API().LadderMgr->LadderMaxPower : 0;
    if (power < LimitPower) {
        API().SysMessage_Green(Lan::Translated("报名所需战力不足"));
        return Uix_OnCloseThisView();
    }
    StartRoutine(SignUp());
}

Routine CountryWarSignUpView::SignUp() {
    const Ref<CountryWarSignUpView> self = this;
    bool done = false;
    co_await Empire().TrySignUp([&done] { done = true; });
    // The panels change only if the success callback ran; otherwise the view stays as it is and
    // the player can try again.
    if (!self || !done) co_return;
    SetActive(SignAfterPanel, true);
    SetActive(SignPanel, false);
    ShowAfter();
}

// The path is taken by value because the coroutine still needs it after the wait, when a caller's
// temporary would be gone.
Routine CountryWarSignUpView::SetHalf(std::string path) {
    const Ref<CountryWarSignUpView> self = this;
    if (path.empty() || !ImgHalf) co_return;
    // The picture was requested before, so only the opacity that OnParams lowered has to be
    // restored.
    if (path == mImgHalfPath) co_return ImgHalf->SetColor({1, 1, 1, 1});
    mImgHalfPath = path;
    std::shared_ptr<Sprite> got;
    co_await LoadManager::AsyncLoadHalfBody(path, [&got](std::shared_ptr<Sprite> sprite) { got = std::move(sprite); });
    // mImgHalfPath names the latest request. If it changed during the wait, this picture is out of
    // date and is dropped.
    if (!self || path != mImgHalfPath) co_return;
    ImageEx::SetHalfBodySprite(ImgHalf, got);
    // Without a sprite the image stays nearly invisible instead of showing an empty box.
    ImgHalf->SetColor(got ? Color{1, 1, 1, 1} : Color{1, 1, 1, 1.0f / 255});
}

// ---- Ranking

void CountryWarRankView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PlayerPref, PlayerPr);
}

void CountryWarRankView::OnParams(const ViewParams&) {
    // The old rows leave at once, so the list is empty until Load has its answer, and stays empty
    // if none comes.
    PutRowsBack(mShowList, mHideList, [](CountryWarRankUserUI& row) { row.Clear(); });
    StartRoutine(Load());
}

Routine CountryWarRankView::Load() {
    const Ref<CountryWarRankView> self = this;
    std::optional<std::vector<std::optional<CountryWarRankUser>>> list;
    co_await Empire().GetCountryRankUser(
        [&list](const std::vector<std::optional<CountryWarRankUser>>& l) { list = l; });
    if (!self || !list) co_return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i]) continue;
        const Ref<CountryWarRankUserUI> row = TakeRow(mHideList, RowOrder::Oldest, [this] {
            return PlayerPr && PlayerPref ? API().LoadMgr->Instantiate<CountryWarRankUserUI>(PlayerPr, PlayerPref)
                                          : Ref<CountryWarRankUserUI>();
        });
        if (!row) break;
        row->Object().SetAsLastSibling();
        // The rank is the place in the list, and skipped entries still count: if the second entry
        // is missing, the third is shown as rank 3.
        row->SetPlayer(*(*list)[i], static_cast<int>(i) + 1);
        mShowList.push_back(row);
    }
}

// ---- Defence history

void CountryWarDefHistoryView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PlayerPref, PlayerPr, PlayerScroll);
}

void CountryWarDefHistoryView::OnParams(const ViewParams&) {
    // The scroll handler is added once for the life of the view; the flag keeps a second opening
    // from adding it again and asking twice for each pull.
    if (!mListening && PlayerScroll) {
        PlayerScroll->OnScroll.Add(this, &CountryWarDefHistoryView::OnViewChg);
        mListening = true;
    }
    PutRowsBack(mShowList, mHideList, [](CountryWarFightLogUserUI& row) { row.Clear(); });
    // Starts again from the first page. Taking the time here also makes the first pull wait for
    // kPagePause after opening.
    mFromID = 0;
    mEmpty = false;
    mLastTime = platform::Time::Now();
    StartRoutine(FetchPage());
}

Routine CountryWarDefHistoryView::FetchPage() {
    // Only one page is requested at a time. A second request would start from the same mFromID and
    // bring the same rows again.
    if (mLock) co_return;
    mLock = true;
    const Ref<CountryWarDefHistoryView> self = this;
    std::optional<std::vector<std::optional<CountryWarFightLog>>> list;
    co_await Empire().GetCountryFightLog(
        mFromID, [&list](const std::vector<std::optional<CountryWarFightLog>>& l) { list = l; });
    if (!self) co_return;
    // A page that failed releases the lock too, so that the next pull asks again.
    mLock = false;
    if (!list) co_return;
    GameLog("获取记录数:{}", list->size());
    // An empty page means that the history has ended, and OnViewChg asks no more until the view is
    // opened anew.
    if (list->empty()) mEmpty = true;
    for (const auto& entry : *list) {
        if (!entry) continue;
        const Ref<CountryWarFightLogUserUI> row = TakeRow(mHideList, RowOrder::Newest, [this] {
            return PlayerPr && PlayerPref ? API().LoadMgr->Instantiate<CountryWarFightLogUserUI>(PlayerPr, PlayerPref)
                                          : Ref<CountryWarFightLogUserUI>();
        });
        if (!row) break;
        row->Object().SetAsLastSibling();
        row->SetPlayer(*entry);
        mShowList.push_back(row);
        // The id of the last row shown is where the next page starts, so it advances only with
        // rows that were really added.
        mFromID = entry->ID;
    }
}

void CountryWarDefHistoryView::OnViewChg(Vec2 position) {
    // Only a position below 0, beyond the end of the list, asks for more. The pause below matters
    // because scrolling reports many positions during a single pull.
    if (position.y >= 0 || mEmpty) return;
    if (platform::Time::Now() - mLastTime < kPagePause) return;
    mLastTime = platform::Time::Now();
    StartRoutine(FetchPage());
}

// ---- Tips

void CountryWarTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(RulePanel, ChallengePanel, AwardPanel, TextRule);
}

void CountryWarTipsView::OnParams(const ViewParams& vp) {
    const std::string* panel = vp.GetData<std::string>();
    const std::string name = panel ? *panel : "";
    // All three panels are hidden first, so a view opened again with another name does not show
    // two at once.
    SetActive(RulePanel, false);
    if (ChallengePanel) ChallengePanel->Object().SetActive(false);
    if (AwardPanel) AwardPanel->Object().SetActive(false);
    if (name == kChallengePanel && ChallengePanel) {
        ChallengePanel->Object().SetActive(true);
        ChallengePanel->InitChallengePanel();
    } else if (name == kAwardPanel && AwardPanel) {
        AwardPanel->Object().SetActive(true);
        AwardPanel->InitAwardPanel();
    } else {
        // Also reached when no name was given, when the name is unknown or when the wanted panel
        // is not set, so the view does not open blank.
        SetActive(RulePanel, true);
        SetText(TextRule, API().TranslateMgr->GetTabDesByPartSkey("帝国战规则"));
    }
}

// ---- A challenge's result

void CountryWarResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextPersonName, TextOpponentName, TextPersonScore, TextOpponentScore, TextWarTips, ObjChallengeWin,
           ObjChallengeLose, ObjPersonWinLine, ObjOpponentWinLine, EffectRoot, myHeadParent, enemyHeadParent);
    HANDLERS(Uix_OnQuitDungeon);
}

// Clears the win and loss display for results that cannot be shown. The warning text is not
// touched, since the callers have just written it.
void CountryWarResultView::CloseAllEffects() {
    if (mEffect) mEffect->DestroyNow();
    mEffect = nullptr;
    for (const auto& object : {ObjChallengeWin, ObjChallengeLose, ObjOpponentWinLine, ObjPersonWinLine})
        SetActive(object, false);
    SetText(TextPersonScore, "");
    SetText(TextOpponentScore, "");
}

void CountryWarResultView::OnParams(const ViewParams& vp) {
    const MyUserData& me = *API().MyUser;
    SetText(TextPersonName, me.Nick);
    const auto* result = vp.GetData<DungeonWarResultData>();
    if (!result) return;
    const CountryWBUser& enemy = result->EUser;
    // The names and heads are set before the result is judged, so an error page still shows who
    // the opponent was.
    SetText(TextOpponentName, enemy.Nick);
    SetHead(myHeadItem, myHeadParent, static_cast<int>(me.Work), me.HeadIcon, me.HeadFrame);
    SetHead(enemyHeadItem, enemyHeadParent, enemy.Work, enemy.HeadIcon, enemy.headFrameIcon);
    if (result->Er >= 1 && result->Er <= 3) {
        static constexpr std::string_view kErrors[] = {"对方不在您的列表中", "帝国战已经结束", "战斗数据不存在"};
        // The error codes count from 1 and the array from 0: code 2 picks the second text.
        SetText(TextWarTips, Lan::Translated(kErrors[result->Er - 1]));
        return CloseAllEffects();
    }
    // A negative ScoreA is reported as a timeout, and a fight in which the scores add up to 0 as a
    // faulty record. -1 gives the first message, 0 and 0 the second.
    if (result->ScoreA < 0 || result->ScoreA + result->ScoreB == 0) {
        SetText(TextWarTips, Lan::Translated(result->ScoreA >= 0 ? "战斗记录异常" : "访问超时"));
        return CloseAllEffects();
    }
    SetText(TextWarTips, "");
    const bool won = result->OverKind == kAllEnemiesDead;
    API().AudioMgr->StopBackGround();
    PlayEffect(won ? kWinSound : kLossSound);
    SetActive(ObjChallengeWin, won);
    SetActive(ObjChallengeLose, !won);
    // The effect of an earlier result goes in either case; a new one is loaded only for a win.
    if (mEffect) mEffect->DestroyNow();
    mEffect = nullptr;
    if (won && EffectRoot) mEffect = API().UIEffMgr->LoadEffect(kWinEffect, EffectRoot, true, kWinEffectLife, false);
    SetActive(ObjPersonWinLine, won);
    SetActive(ObjOpponentWinLine, !won);
    // Scores below 1 leave the label empty, so "+0" is not shown.
    const auto score = [](int n) { return n >= 1 ? Lan::Marked("积分 +%N", "%N", n) : std::string(); };
    SetText(TextPersonScore, score(result->ScoreA));
    SetText(TextOpponentScore, score(result->ScoreB));
}

void CountryWarResultView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    // An effect that is still playing must not outlive the screen it belongs to.
    if (mEffect) mEffect->DestroyNow();
    mEffect = nullptr;
}

void CountryWarResultView::Uix_OnQuitDungeon() { API().DungeonMgr->QuitGameInScene(DungeonManager::kToWar); }

// ---- The war award

void CountryWarGetAwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(WinAwardItem);
    HANDLERS(Uix_OnClickGetAward);
}

void CountryWarGetAwardView::OnParams(const ViewParams& vp) {
    const int* count = vp.GetData<int>();
    // Without a count there is no award to show, so the view hides itself.
    if (!count) return Object().SetActive(false);
    if (!WinAwardItem) return;
    WinAwardItem->Clear();
    WinAwardItem->ShowItemGroupAndItem(&ItemGroupStaticInfo::Get(kWarAward), ToInt(kContribution), *count);
}

// Leads on to the next sign-up, if it is open and the player has not signed up yet. Both ways of
// leaving the award view end here.
void CountryWarGetAwardView::OfferSignUp() {
    if (Empire().CanSignWar() && !Empire().IsSignWar())
        API().ViewMgr->Open(ViewList::CountryWarSignUpView, ViewParams::NotCloseOher());
}

void CountryWarGetAwardView::Uix_OnClickGetAward() {
    // Started on the API and not on this view, because the view is closed on the next line while
    // the request may still be running.
    API().StartRoutine(API().MyUser->OnGetComWarAward());
    API().ViewMgr->Close(ViewList::CountryWarGetAwardView);
    OfferSignUp();
}

void CountryWarGetAwardView::Uix_OnCloseThisView() {
    // The view closes first, so the sign-up view opens after it is gone. Closing this way does not
    // request the award.
    BaseView::Uix_OnCloseThisView();
    OfferSignUp();
}

}  // namespace QZ::Game
