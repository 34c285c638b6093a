/*
 * Draws the empire map with its trade caravans, names and world boss, and runs the side panel that
 * leads to the war and the ladder. Opening the screen registers it for the event notices and
 * rebuilds the map: icons come from the Country table, then the map is placed, then the player's
 * own caravan is drawn, and the caravans of the chosen empire follow once the service has
 * answered. Lines and heads are separate layers fed from the same filtered list, and both take
 * their places from the table's position cell. Routines that wait check afterwards that their map,
 * head or choice still stands before they show anything. The map's place and the chosen empire are
 * static, so they outlast the screen.
 */
#include "features/empires/CountryView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/empires/CountryManager.h"
#include "features/empires/CountryWarViews.h"
#include "features/empires/WorldBossSpot.h"
#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/figures/CountryWeatherCtrl.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryLineUI);
REGISTER_COMPONENT(CountryBusiLineConUI);
REGISTER_COMPONENT(CountryPlayerHeadInMapUI);
REGISTER_COMPONENT(CountryEmenyHeadInMapUI);
REGISTER_COMPONENT(CountrySelfHeadInMapUI);
REGISTER_COMPONENT(CountryPlayerHeadConUI);
REGISTER_COMPONENT(CountryViewCountryIconUI);
REGISTER_COMPONENT(CountryViewMapPanelUI);
REGISTER_COMPONENT(CountryView);
REGISTER_COMPONENT(CountryViewMainPanelUI);
REGISTER_COMPONENT(CountryMainPanelView);

// Both are static, so they survive a map that is destroyed on hiding: the next one returns to the
// place last saved and asks again for the caravans of the empire last chosen. A chosen empire of 0
// means none yet, and the player's own stands in for it.
Vec2 CountryViewMapPanelUI::mViewDefaultPos{0};
int CountryViewMapPanelUI::mSelCountry = 0;

namespace {

constexpr char kMusic[] = "背景音乐_主体界面_05帝国";
constexpr char kWeathers[] = "帝国_随机天气特效";
// A caravan that ends sooner than this is not drawn.
constexpr auto kEndingSoon = std::chrono::seconds(5);
// How often and how long a prompt waits for the map to be open.
constexpr int kOpenTries = 20;
constexpr float kOpenPause = 0.1f;
// How many rows up or down a name may move to stay clear of the other heads as well as of the names.
constexpr int kNearRows = 4;
// The room that names side by side keep between them.
constexpr float kNameGap = 12;
// Owners up to this power are protected from robbing, when the parameter is below 1.
constexpr int kDefaultProtection = 500000;

CountryManager& Empire() { return *API().CountryMgr; }

std::string CountryCell(int countryid, TabColumn column) {
    return TableDef::GetTableString(TableDef::Country, countryid, column);
}

// Two whole numbers joined by a bar.
std::optional<Vec2> ParsePos(std::string_view cell) {
    // "120|45" gives (120, 45). One part, three parts or a part that is no whole number gives
    // nothing, which lets a caller leave an object where it is instead of moving it to (0, 0).
    const auto parts = platform::Split(cell, "|");
    if (parts.size() != 2) return std::nullopt;
    const auto x = platform::ParseInt(parts[0]);
    const auto y = platform::ParseInt(parts[1]);
    if (!x || !y) return std::nullopt;
    return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// CanGetAward answers through its out-parameters too: false with a country set is a caravan still
// on its way, false with 0 is no caravan. Without a UserBusi record the call is skipped and the
// country stays 0, so a true result here also guarantees that UserBusi holds a value.
bool HasRun() {
    int countryid = 0, busilv = 0, sec = 0;
    const bool ready = Empire().UserBusi() && Empire().CanGetAward(countryid, busilv, sec);
    return ready || countryid != 0;
}

}  // namespace

// ---- One line

void CountryLineUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LineSprite, MaterialByTime);
}

// The ends and the ids are kept because later steps need them: SpaceLine shifts the line towards
// EdPos, and IsFireLine compares the two countries with those at war.
void CountryLineUI::SetLine(Vec2 stPos, Vec2 edPos, int formCountry, int toCountry) {
    StPos = stPos;
    EdPos = edPos;
    FromCountry = formCountry;
    ToCountry = toCountry;
    const float length = StretchLine(Object(), stPos, edPos, 40);
    if (LineSprite) ScrollAlong(*LineSprite, MaterialByTime, length);
}

void ScrollAlong(Image& sprite, const std::shared_ptr<platform::Material>& material, float length) {
    if (!material) return;
    const std::shared_ptr<platform::Material> own = material->Copy();
    own->SetFloat("_RepeatX", std::trunc(length / 100));
    own->SetFloat("_Speed", 5);
    sprite.SetMaterial(own);
}

// Lays a flat box between two points: its middle on their midpoint, its width their distance,
// turned to their slope. From (0, 0) to (30, 40) the centre is (15, 20) and the length 50. The
// span runs from `ed` to `st`, so the box's own x axis points back to the start. The length is
// returned so that the caller need not work it out again for the pattern.
float StretchLine(SceneObject& line, Vec2 st, Vec2 ed, float height) {
    line.SetAnchoredPosition((st + ed) * 0.5f);
    const Vec2 span = st - ed;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    line.SetSize({length, height});
    line.SetLocalRotation({0, 0, std::atan2(span.y, span.x) * 180.0f / std::numbers::pi_v<float>});
    return length;
}

bool CountryLineUI::IsFireLine() const {
    const auto& war = Empire().CountryWar();
    if (!Empire().IsHasWar()) return false;
    return (FromCountry == war->CountryA && ToCountry == war->CountryB) ||
           (FromCountry == war->CountryB && ToCountry == war->CountryA);
}

// ---- The line layer

void CountryBusiLineConUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LinePr, PrefEnemyLine, PrefSelfLine);
}

// The own line is destroyed and built anew on each call, unlike the other players' lines, which
// are reused. When the run has ended the method stops after the destruction, and that is how the
// line disappears.
void CountryBusiLineConUI::RefSelfBusiLine() {
    if (mSelfLine) mSelfLine->Object().DestroyNow();
    mSelfLine = nullptr;
    if (!HasRun() || !PrefSelfLine) return;
    // HasRun has just returned true, which it cannot do without a UserBusi record, so the
    // dereference holds.
    const CountryBusiData& run = *Empire().UserBusi();
    mSelfLine = API().LoadMgr->Instantiate<CountryLineUI>(LinePr, PrefSelfLine);
    if (!mSelfLine) return;
    mSelfLine->Object().SetName("Self");
    mSelfLine->Object().SetActive(true);
    mSelfLine->SetLine(CountryViewMapPanelUI::GetCountryPos(run.FromCountry),
                       CountryViewMapPanelUI::GetCountryPos(run.ToCountry), run.FromCountry, run.ToCountry);
    SpaceLine();
}

void CountryBusiLineConUI::RefPlayerLine(const std::vector<CountryBusiData>& list) {
    // The lines shown so far go back to the hidden list first, so that GetObj can hand them out
    // again below instead of making new ones.
    ClearObj();
    std::vector<std::string> pairs;
    for (const CountryBusiData& run : list) {
        const std::string pair = std::to_string(run.ToCountry) + std::to_string(run.FromCountry);
        if (std::ranges::find(pairs, pair) != pairs.end()) continue;
        pairs.push_back(pair);
        DrawLine(CountryViewMapPanelUI::GetCountryPos(run.FromCountry),
                 CountryViewMapPanelUI::GetCountryPos(run.ToCountry), run.FromCountry, run.ToCountry);
    }
    SpaceLine();
}

void CountryBusiLineConUI::Clear() {
    if (mSelfLine) mSelfLine->Object().DestroyNow();
    mSelfLine = nullptr;
    ClearObj();
}

void CountryBusiLineConUI::ClearObj() { PutRowsBack(mShowList, mHideList); }

void CountryBusiLineConUI::DrawLine(Vec2 pos1, Vec2 pos2, int from, int to) {
    if (!PrefSelfLine) return;
    const Ref<CountryLineUI> line = GetObj();
    if (line) line->SetLine(pos1, pos2, from, to);
}

// Takes the line hidden last, or makes one when none is hidden; mMade counts only those made. The
// line is put on the shown list here, so a caller must not add it again. Null comes back when no
// line could be made, and then nothing is recorded.
Ref<CountryLineUI> CountryBusiLineConUI::GetObj() {
    const Ref<CountryLineUI> line = TakeRow(mHideList, RowOrder::Newest, [this] {
        const Ref<CountryLineUI> made = API().LoadMgr->Instantiate<CountryLineUI>(LinePr, PrefEnemyLine);
        if (made) ++mMade;
        return made;
    });
    if (!line) return nullptr;
    line->Object().SetName("Enemy");
    mShowList.push_back(line);
    return line;
}

Vec2 CountryBusiLineConUI::GetPos(Vec2 vo, Vec2 to, float angle, bool bfire) {
    const float step = bfire ? 40.0f : 20.0f;
    const Vec2 span = to - vo;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    // A span no longer than the step ends at `to` itself, so the division below never meets a zero
    // length and the step never overshoots. From (0, 0) to (100, 0) with a step of 20, the point
    // before the turn is (20, 0).
    const Vec2 p = length <= step || length == 0 ? to : vo + span * (step / length);
    const Vec2 d = p - vo;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return vo + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// Moves lines off their centres so that those sharing a leg do not cover each other. The own line
// leads the list and so finds its partner first. A fire line is shifted by the larger step on its
// own and looks for no partner. Any other line is matched with the first reciprocal line after it,
// and both are shifted at once; starting at j + 1 keeps a pair from being found a second time from
// its other end.
void CountryBusiLineConUI::SpaceLine() {
    std::vector<Ref<CountryLineUI>> lines;
    if (mSelfLine) lines.push_back(mSelfLine);
    lines.insert(lines.end(), mShowList.begin(), mShowList.end());
    for (std::size_t j = 0; j < lines.size(); ++j) {
        CountryLineUI& line = *lines[j];
        if (line.IsFireLine()) {
            line.SetAncPos(GetPos(line.GetCenter(), line.EdPos, 90, true));
            continue;
        }
        for (std::size_t k = j + 1; k < lines.size(); ++k) {
            if (!line.IsReciprocalLine(*lines[k])) continue;
            line.SetAncPos(GetPos(line.GetCenter(), line.EdPos, 90, false));
            lines[k]->SetAncPos(GetPos(lines[k]->GetCenter(), lines[k]->EdPos, 90, false));
            break;
        }
    }
}

// ---- Heads on the map

void CountryPlayerHeadInMapUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(HeadImg, headParent, mRun);
}

// Given a caravan, the head shows that trader and route; given nothing, it falls back to the
// player's own user data and run, which is how the own head is filled.
void CountryPlayerHeadInMapUI::Oninit(const std::optional<CountryBusiLine>& user) {
    std::string stDate;
    std::string edDate;
    if (user) {
        SetHeadInfo(user->BusiUser.Work, user->BusiUser.HeadStr, user->BusiUser.HeadFrameStr);
        mToPos = CountryViewMapPanelUI::GetCountryPos(user->BusiData.ToCountry);
        mFromPos = CountryViewMapPanelUI::GetCountryPos(user->BusiData.FromCountry);
        stDate = user->BusiData.StDate;
        edDate = user->BusiData.EdDate;
    } else {
        if (const auto& me = Empire().UserData()) SetHeadInfo(me->Work, me->HeadIcon, me->HeadFrameIcon);
        if (const auto& run = Empire().UserBusi()) {
            mToPos = CountryViewMapPanelUI::GetCountryPos(run->ToCountry);
            mFromPos = CountryViewMapPanelUI::GetCountryPos(run->FromCountry);
            stDate = run->StDate;
            edDate = run->EdDate;
        }
    }
    // A start that cannot be read leaves mStDate empty. RefPos then does nothing, neither here nor
    // on later updates, and the head stays where it stood.
    mStDate = DateTime::Parse(stDate);
    if (!mStDate) return;
    mEdDate = DateTime::Parse(edDate);
    if (mEdDate) RefPos();
}

void CountryPlayerHeadInMapUI::RefPos() {
    if (!mStDate || !mEdDate) return;
    SetAncPos(mFromPos + (mToPos - mFromPos) * CountryViewMapPanelUI::LerpWithDate(*mStDate, *mEdDate));
}

void CountryPlayerHeadInMapUI::SetHeadInfo(int work, std::string_view headIcon, std::string_view headFrameIcon) {
    // The head item is made once and afterwards only given new pictures, because RefPlayerHead
    // hands the same head to different caravans.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(work, headIcon, headFrameIcon);
}

void CountryPlayerHeadInMapUI::Clear() {
    // With mRun off, OnUpdate moves the head no further; RefPlayerHead turns it on again when the
    // head gets its next caravan.
    mRun = false;
    if (HeadImg) HeadImg->SetSprite(nullptr);
}

void CountryPlayerHeadInMapUI::OnUpdate() {
    // A caravan takes minutes over its line: a step a second moves it on, and keeps it still in between for a tap.
    if (!mRun || platform::Time::Now() - mLastStep < kStepSeconds) return;
    mLastStep = platform::Time::Now();
    RefPos();
}

void CountryEmenyHeadInMapUI::Declare(Fields& fields) {
    CountryPlayerHeadInMapUI::Declare(fields);
    FIELDS(NickText);
    HANDLERS(Uix_OnClickHead);
}

void CountryEmenyHeadInMapUI::Oninit(const std::optional<CountryBusiLine>& user) {
    // The whole record is kept for the tap, which needs the trader's power, the robbery count and
    // the user id. A trader without a nick gets the text hidden, and SpreadMapNames then counts
    // the head only as an obstacle.
    BusiLine = user;
    CountryPlayerHeadInMapUI::Oninit(user);
    if (!NickText) return;
    const bool named = user && !user->BusiUser.Nick.empty();
    NickText->Object().SetActive(named);
    if (named) NickText->SetText(user->BusiUser.Nick);
}

void CountryEmenyHeadInMapUI::Clear() {
    CountryPlayerHeadInMapUI::Clear();
    BusiLine.reset();
}

void CountryEmenyHeadInMapUI::Uix_OnClickHead() {
    if (!BusiLine) return;
    // The checks run from the target's protection to the player's count for the day to the
    // caravan's own limit, and the first that fails gives the message. The protection includes its
    // limit: with a parameter of 0 the default applies, so a power of 500000 is refused and 500001
    // goes on.
    int protection = Tables().GetParameter<int>("帝国_贸易_劫镖最低战力");
    if (protection < 1) protection = kDefaultProtection;
    if (BusiLine->BusiUser.Power <= protection) return API().SysMessage_Green(Lan::Translated("新手保护期不可被劫"));
    if (Empire().GetAtkBusiCount() >= Tables().GetParameter<int>("帝国_贸易_单日掠夺次数"))
        return API().SysMessage_Red(Lan::Translated("今日次数已全部用完"));
    if (BusiLine->BusiData.BeAtkCount >= Tables().GetParameter<int>("帝国_贸易_单次被劫上限"))
        return API().SysMessage_Red(Lan::Translated("被掠夺次数已达上限"));
    StartRoutine(TryAtkGroup());
}

Routine CountryEmenyHeadInMapUI::TryAtkGroup() {
    const Ref<CountryEmenyHeadInMapUI> self = this;
    // The record is copied because the head may be given another caravan, or be cleared, while the
    // group data is on its way. The view then still opens for the caravan that was tapped.
    const CountryBusiLine line = *BusiLine;
    std::optional<ViewParamsAtk> params;
    co_await Empire().GetGroupData(
        line.BusiData.UID, [&](const std::optional<FightUser>& center, const std::optional<FightUser>& left,
                               const std::optional<FightUser>& right) {
            params = ViewParamsAtk{.BusiLine = line, .Center = center, .Left = left, .Right = right};
        });
    // `params` is filled only by the callback, so a request that never calls it opens nothing;
    // `self` is tested because the head may be gone by now.
    if (!self || !params) co_return;
    API().ViewMgr->Open(ViewList::CountryAtkGroupView, ViewParams::NotCloseOher(*params));
}

void CountrySelfHeadInMapUI::Declare(Fields& fields) {
    CountryPlayerHeadInMapUI::Declare(fields);
    FIELDS(BaoXiang, NickText);
    HANDLERS(Uix_OnClickHead);
}

// The chest and the name take turns: the chest stands while an award waits to be collected, the
// name while none does. The shared part comes last and fills in the picture and the place along
// the route.
void CountrySelfHeadInMapUI::Oninit(const std::optional<CountryBusiLine>& user) {
    int countryid = 0, busilv = 0, sec = 0;
    const bool ready = Empire().UserBusi() && Empire().CanGetAward(countryid, busilv, sec);
    if (BaoXiang) BaoXiang->SetActive(ready);
    if (NickText) {
        NickText->Object().SetActive(!ready);
        if (!ready && !API().MyUser->Nick.empty()) NickText->SetText(API().MyUser->Nick);
    }
    CountryPlayerHeadInMapUI::Oninit(user);
}

void CountrySelfHeadInMapUI::Uix_OnClickHead() {
    int countryid = 0, busilv = 0, sec = 0;
    // A tap does something only once the award can be collected; while the caravan is still
    // travelling it is ignored. The country that CanGetAward reports is the one the view opens
    // with.
    if (!Empire().UserBusi() || !Empire().CanGetAward(countryid, busilv, sec) || countryid == 0) return;
    API().ViewMgr->Open(ViewList::CountryBusiView, ViewParams::NotCloseOher(countryid));
}

void CountryPlayerHeadConUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PlayerPr, PrefEmenyHead, PrefSelfHead);
}

// The own head is made at the first run and then hidden and shown again, so one object serves
// later runs too.
void CountryPlayerHeadConUI::RefSelfBusiHead() {
    if (!HasRun()) {
        if (mSelfHead) mSelfHead->Object().SetActive(false);
        return;
    }
    if (!mSelfHead && PrefSelfHead)
        mSelfHead = API().LoadMgr->Instantiate<CountrySelfHeadInMapUI>(PlayerPr, PrefSelfHead);
    if (!mSelfHead) return;
    mSelfHead->Object().SetName("Self");
    mSelfHead->Object().SetActive(true);
    mSelfHead->Oninit(std::nullopt);
    // The own head moves along its line while the map is open.
    mSelfHead->mRun = true;
}

// The object name is what marks a reusable head: RefPlayerHead names its heads "Enemy" and the own
// head is named "Self", which keeps it out of this list. A head under another name would be
// neither reused nor hidden by Clear.
std::vector<Ref<CountryEmenyHeadInMapUI>> CountryPlayerHeadConUI::GetAllEnemyHeads() const {
    std::vector<Ref<CountryEmenyHeadInMapUI>> heads;
    for (const Ref<SceneObject>& child : PlayerPr->Children()) {
        if (child->Name() != "Enemy") continue;
        if (const auto head = child->Get<CountryEmenyHeadInMapUI>()) heads.push_back(head);
    }
    return heads;
}

// Caravan i takes over head i, and new heads are made only past the end of the present ones. With
// 3 heads and 5 caravans two are made; with 5 heads and 3 caravans the last two are cleared and
// hidden. If a head cannot be made, the loop stops and the remaining caravans go without one.
void CountryPlayerHeadConUI::RefPlayerHead(const std::vector<CountryBusiLine>& list) {
    if (!PrefEmenyHead) return;
    std::vector<Ref<CountryEmenyHeadInMapUI>> heads = GetAllEnemyHeads();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Ref<CountryEmenyHeadInMapUI> head = i < heads.size() ? heads[i] : nullptr;
        if (!head) head = API().LoadMgr->Instantiate<CountryEmenyHeadInMapUI>(PlayerPr, PrefEmenyHead);
        if (!head) break;
        head->Object().SetName("Enemy");
        head->Oninit(list[i]);
        head->Object().SetActive(true);
        head->mRun = true;
    }
    for (std::size_t i = list.size(); i < heads.size(); ++i) {
        heads[i]->Clear();
        heads[i]->Object().SetActive(false);
    }
}

void CountryPlayerHeadConUI::Clear() {
    if (mSelfHead) mSelfHead->Object().SetActive(false);
    for (const auto& head : GetAllEnemyHeads()) head->Object().SetActive(false);
}

// ---- An empire's icon

void CountryViewCountryIconUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CountryIcon, CountrySelfIcon, CountryName);
    HANDLERS(Uix_OnClickCountry);
}

// Fills the icon from the table row and tells whether this is the player's own empire. The id is
// read back from the row, so an unknown country becomes 0, which is logged and makes the icon deaf
// to taps.
bool CountryViewCountryIconUI::SetCountry(Ref<CountryViewMapPanelUI> panel, int countryId) {
    mPanel = std::move(panel);
    mCountryId = TableDef::GetTableInt(TableDef::Country, countryId, TABCountry::IKey);
    if (mCountryId == 0) {
        GameLogError("表中没有这一项 Country:{}", countryId);
        return false;
    }
    Lan::Show(CountryName, CountryCell(mCountryId, TABCountry::ShowName));
    if (const std::string icon = CountryCell(mCountryId, TABCountry::Icon); !icon.empty()) {
        CountryIcon->SetSprite(API().IconMgr->GetComAtlasImg("countryicon:" + icon));
        CountryIcon->SetNativeSize();
    }
    // A position cell that cannot be read leaves the icon where it is, which for a reused icon is
    // the place of its former empire.
    if (const auto pos = ParsePos(CountryCell(mCountryId, TABCountry::Pos))) SetAncPos(*pos);
    return RefCountry();
}

bool CountryViewCountryIconUI::RefCountry() {
    const bool own = Empire().InCountry(mCountryId);
    CountrySelfIcon->Object().SetActive(own);
    return own;
}

// The zero size makes the picture vanish until SetCountry gives the icon a new sprite and its
// native size. The id 0 turns taps off meanwhile.
void CountryViewCountryIconUI::Clear() {
    mCountryId = 0;
    CountryName->SetText("");
    CountryIcon->Object().SetSize({0, 0});
}

void CountryViewCountryIconUI::Uix_OnClickCountry() {
    if (mCountryId != 0 && mPanel) mPanel->OnSelCountry(mCountryId);
}

// ---- The map

void CountryViewMapPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefCountryIcon, ViewObj, IconPr, PlayerCon, LineCon, WeatherCtrl, MapScroll, WarCon, WorldBossSpot);
}

// An unreadable cell counts as (0, 0) here, so lines and heads for such a country are drawn from
// the origin of the map.
Vec2 CountryViewMapPanelUI::GetCountryPos(int countryid) {
    return ParsePos(CountryCell(countryid, TABCountry::Pos)).value_or(Vec2(0));
}

// The share of the trip done by the server's clock, kept between 0 and 1. With 30 seconds passed
// and 90 left it is 30 / 120 = 0.25, so a head going from (0, 0) to (200, 100) stands at (50, 25).
// The two early returns leave only times strictly between the dates, so the sum below is above 0.
float CountryViewMapPanelUI::LerpWithDate(const DateTime& stdate, const DateTime& eddate) {
    const DateTime now = API().GetSvrTime();
    if (now <= stdate) return 0;
    if (now >= eddate) return 1;
    const double passed = std::chrono::duration<double>(now - stdate).count();
    const double left = std::chrono::duration<double>(eddate - now).count();
    return static_cast<float>(passed / (passed + left));
}

Vec2 CountryViewMapPanelUI::MapPos() const { return ViewObj->AnchoredPosition(); }

void CountryViewMapPanelUI::CenterTo(Vec2 position) { ViewObj->SetAnchoredPosition(position); }

void CountryViewMapPanelUI::CenterTo(int countryid) {
    const std::string cell = CountryCell(countryid, TABCountry::Pos);
    if (cell.empty()) return;
    const auto pos = ParsePos(cell);
    if (!pos) return;
    const Vec2 size = ViewObj->Size();
    // Half the map's size less the country's place: on a map of 2000 by 1200, a country at (300,
    // 200) puts the map at (700, 400). A country without a readable place leaves the map as it
    // stands.
    CenterTo(Vec2(size.x / 2 - pos->x, size.y / 2 - pos->y));
}

void CountryViewMapPanelUI::SaveDefaultPos() { mViewDefaultPos = MapPos(); }

// Gives for each name the vertical shift that keeps it clear of the others; the names themselves
// are not changed. They are settled in order, so an earlier name has priority and later ones move
// round it. heads[i] must belong to names[i]; heads beyond the last name are plain obstacles.
// over[i] is the shift that sets the name on top of its own head.
std::vector<float> CountryViewMapPanelUI::SpreadNames(const std::vector<Rect>& names, const std::vector<float>& over,
                                                      const std::vector<Rect>& heads) {
    const auto covers = [](const Rect& a, const Rect& b) { return !a.Intersection(b).IsEmpty(); };
    std::vector<Rect> placed;
    std::vector<float> shifts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Rect& name = names[i];
        const auto moved = [&name](float dy) { return Rect{name.Min + Vec2(0, dy), name.Max + Vec2(0, dy)}; };
        const auto clear = [&](float dy, bool ofHeads) {
            const Rect at = moved(dy);
            if (std::ranges::any_of(placed, [&](const Rect& other) { return covers(at, other); })) return false;
            // A name's own head, at the same index, is left out, since the name rests beside it or
            // over it and would otherwise block itself.
            for (std::size_t j = 0; ofHeads && j < heads.size(); ++j) {
                if (j != i && covers(at, heads[j])) return false;
            }
            return true;
        };
        // Near its head a name stays clear of the other heads too, which would hide it; further off only of the
        // names. A name placed before closes a few rows of the column at most, so that these hold a clear one.
        const int rows = 4 * static_cast<int>(placed.size()) + 2;
        // Each row tries the place below, then the one above. For a name 20 high with `over` at 90
        // the order is 0, 90, -20, 110, -40, 130. The first pass also avoids the other heads and
        // gives up after kNearRows; the second avoids names only and goes further. Once a shift is
        // found, both loops end.
        std::optional<float> shift;
        for (const bool ofHeads : {true, false}) {
            for (int row = 0; !shift && row <= (ofHeads ? kNearRows : rows); ++row) {
                const float down = -name.Height() * static_cast<float>(row);
                const float up = over[i] + name.Height() * static_cast<float>(row);
                if (clear(down, ofHeads)) {
                    shift = down;
                } else if (clear(up, ofHeads)) {
                    shift = up;
                }
            }
        }
        // A name that finds no clear row stays at rest. What is recorded as placed is the moved
        // box, since that is the space the following names have to avoid.
        shifts.push_back(shift.value_or(0));
        placed.push_back(moved(shifts.back()));
    }
    return shifts;
}

namespace {

// The ring round a caravan's head, which stands out of its box.
const SceneObject& PictureOf(const CountryPlayerHeadInMapUI& head) {
    return head.HeadImg ? head.HeadImg->Object() : head.Object();
}

}  // namespace

// Collects the visible names and heads, measures them as if no name had been shifted, has
// SpreadNames work out the shifts and applies them to the rest positions. Measuring from rest
// keeps the result steady: otherwise an earlier shift would feed into the next one.
void CountryViewMapPanelUI::SpreadMapNames() {
    if (!ViewObj || !PlayerCon) return;
    // In the map's own space, where the heads and the boss's ring stand unscaled.
    const auto inMap = [this](const SceneObject& object, Rect local) {
        // All four corners go through world space into the map's space, so the scale of the
        // parents in between is included, and a turned box yields the upright box around it.
        Rect rect = Rect::Nothing();
        for (const Vec2& corner :
             {local.Min, local.Max, Vec2(local.Min.x, local.Max.y), Vec2(local.Max.x, local.Min.y)})
            rect.Include(Vec2(ViewObj->ToLocal(object.ToWorld(Vec3(corner, 0)))));
        return rect;
    };
    std::vector<Ref<Text>> texts;
    std::vector<Vec2> rests;
    std::vector<Rect> names;
    std::vector<float> over;
    std::vector<Rect> heads;
    // `away` is how far the head stands from its home for the moment, as an attacker does while it strikes.
    std::vector<Rect> nameless;
    const auto add = [&](const Ref<Text>& text, const SceneObject& head, Vec2 away) {
        Rect stands = inMap(head, head.LocalRect());
        stands.Min -= away;
        stands.Max -= away;
        // A head without a visible name goes to a list of its own. Put straight into `heads`, it
        // would break the pairing by index with `names`; it is appended after the last pair
        // instead.
        if (!text || !text->Object().IsActiveInTree() || text->GetText().empty()) return nameless.push_back(stands);
        // The first time a text is met, its present position is taken as its rest, so that must
        // happen before it is ever shifted. Later calls find the entry and keep it.
        auto rest = std::ranges::find_if(mNameRests, [&text](const auto& entry) { return entry.first == text; });
        if (rest == mNameRests.end())
            rest = mNameRests.insert(mNameRests.end(), {text, text->Object().AnchoredPosition()});
        // What now separates the text from its rest: the shift given last time plus the head's own
        // excursion. With a shift of (0, -20) and an attacker 15 to the right of its home this is
        // (15, -20), and taking it off gives the name's box at rest.
        const Vec2 off = text->Object().AnchoredPosition() - rest->second + away;
        // As wide as its words and a little room beside them, about the middle of its box.
        Rect box = text->Object().LocalRect();
        // In a box 200 wide, words 88 wide take up 100, while words 195 wide are held to the 200
        // of the box.
        const float wide = std::min(box.Width(), text->PreferredWidth() + kNameGap);
        box.Min.x = box.Center().x - wide / 2;
        box.Max.x = box.Min.x + wide;
        Rect name = inMap(text->Object(), box);
        name.Min -= off;
        name.Max -= off;
        texts.push_back(text);
        rests.push_back(rest->second);
        names.push_back(name);
        over.push_back(stands.Max.y - name.Min.y);
        heads.push_back(stands);
    };
    // Texts destroyed since the last call drop out here, so the list of rests does not grow with
    // heads that are gone.
    std::erase_if(mNameRests, [](const auto& entry) { return !entry.first; });
    if (const auto& own = PlayerCon->SelfHead(); own && own->Object().IsActiveInTree())
        add(own->NickText, PictureOf(*own), Vec2(0));
    for (const auto& head : PlayerCon->GetAllEnemyHeads()) {
        if (head->Object().IsActiveInTree()) add(head->NickText, PictureOf(*head), Vec2(0));
    }
    if (const Ref<CountryWorldBossMapUI> spot = WorldBossSpot ? WorldBossSpot->Spot() : nullptr;
        spot && spot->Object().IsActiveInTree()) {
        // The boss's name and bar over the ring, and its buttons under it, are in the way as the heads are.
        if (spot->BossHP) add(nullptr, spot->BossHP->Object(), Vec2(0));
        if (const Ref<SceneObject> buttons = spot->Object().Find("Buttons")) add(nullptr, *buttons, Vec2(0));
        for (const auto& attacker : spot->Attackers()) {
            if (!attacker || !attacker->Object().IsActiveInTree()) continue;
            const SceneObject& picture = attacker->Icon ? attacker->Icon->Object() : attacker->Object();
            add(attacker->TextNick, picture, attacker->Object().AnchoredPosition() - attacker->Home());
        }
    }
    heads.insert(heads.end(), nameless.begin(), nameless.end());
    // Equal boxes would give equal shifts, so nothing is set again. The comparison works because
    // both lists hold positions at rest, which the shifts made by this method do not alter.
    if (names == mSpreadFrom && heads == mHeadsFrom) return;
    mSpreadFrom = names;
    mHeadsFrom = heads;
    const std::vector<float> shifts = SpreadNames(names, over, heads);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->Object().SetAnchoredPosition(rests[i] + Vec2(0, shifts[i]));
}

void CountryViewMapPanelUI::Uix_OnChgPos(Vec2) { SaveDefaultPos(); }

Ref<CountryViewCountryIconUI> CountryViewMapPanelUI::TakeIcon() {
    return TakeRow(mHideList, RowOrder::Newest,
                   [this] { return API().LoadMgr->Instantiate<CountryViewCountryIconUI>(IconPr, PrefCountryIcon); });
}

void CountryViewMapPanelUI::Clear() {
    PutRowsBack(mShowList, mHideList, [](CountryViewCountryIconUI& icon) { icon.Clear(); });
    PlayerCon->Clear();
    LineCon->Clear();
    if (WarCon) WarCon->Clear();
}

void CountryViewMapPanelUI::InitCountryMap() {
    // The flag keeps a map that is initialised again from adding its scroll handler twice. The
    // handler saves the place at each scroll, which the branch for later openings returns to.
    if (!mListening && MapScroll) {
        MapScroll->OnScroll.Add(this, &CountryViewMapPanelUI::Uix_OnChgPos);
        mListening = true;
    }
    // Clearing comes before the icons are taken, because it moves the present ones to the hidden
    // list from which TakeIcon draws.
    Clear();
    Tables().ForAllTable(TableDef::Country, [this](int key, const TabRow&) {
        if (const auto icon = TakeIcon()) {
            mShowList.push_back(icon);
            icon->SetCountry(Ref(this), key);
        }
    });
    const int own = Empire().GetSelfCountry();
    // The boss's spot, laid out when its record comes. The map keeps the place that its opening gave it, so that
    // the player's own empire and its runs stay in sight.
    if (own != 0 && WorldBossSpot) API().StartRoutine(WorldBossSpot->InitWorldBossMapShow());
    MyUserData& user = *API().MyUser;
    // The first opening centres on the player's empire, or on kHomePos without one, and saves that
    // place; later openings restore the saved one. The flag belongs to the user data, so a new map
    // object does not count as a first opening.
    if (user.IsFirstOpenCountryView) {
        user.IsFirstOpenCountryView = false;
        if (own != 0) {
            CenterTo(own);
            API().StartRoutine(DelayViewOpen());
        } else {
            CenterTo(kHomePos);
        }
        SaveDefaultPos();
    } else {
        CenterTo(mViewDefaultPos);
        API().StartRoutine(DelayOpenWarGetAwardView());
    }
    if (own != 0) {
        RefSelfBusiLine();
        API().StartRoutine(ShowBusiEmenyList(mSelCountry != 0 ? mSelCountry : own));
    }
    int countryid = 0, busilv = 0, sec = 0;
    if (Empire().UserBusi()) {
        const bool ready = Empire().CanGetAward(countryid, busilv, sec);
        const std::string name = Lan::Translated(CountryCell(countryid, TABCountry::ShowName));
        if (ready) {
            GameLog("有贸易奖励可以领取, 国家: {}", name);
        } else if (countryid != 0) {
            GameLog("有贸易正在进行中, 国家: {}", name);
        }
    }
    RefCountryWarIcon();
    WeatherCtrl->RandomWeather(kWeathers);
}

void CountryViewMapPanelUI::RefCountryIcon() {
    for (const auto& icon : mShowList) {
        if (icon) icon->RefCountry();
    }
}

void CountryViewMapPanelUI::RefSelfBusiLine() {
    PlayerCon->RefSelfBusiHead();
    LineCon->RefSelfBusiLine();
}

// Leaving or losing an empire takes the caravans, lines and war marks off the map, while the
// country icons stay. With an empire everything is drawn anew, and the caravan list goes back to
// the own empire whatever was chosen before.
void CountryViewMapPanelUI::RefCountry() {
    RefCountryIcon();
    if (const int own = Empire().GetSelfCountry(); own != 0) {
        RefSelfBusiLine();
        API().StartRoutine(ShowBusiEmenyList(own));
        RefCountryWarIcon();
    } else {
        PlayerCon->Clear();
        LineCon->Clear();
        if (WarCon) WarCon->Clear();
    }
}

void CountryViewMapPanelUI::RefCountryWarIcon() {
    if (WarCon) WarCon->RefCountryWar();
}

void CountryViewMapPanelUI::OnSelCountry(int countryid) {
    // A player whose empire id is 0 is offered to join and gets no caravan list, though the choice
    // is remembered. Members get the view of their own empire or the trade view of another,
    // together with that empire's caravans.
    if (Empire().InCountry(0)) {
        mSelCountry = countryid;
        API().ViewMgr->Open(ViewList::CountryJoinView, ViewParams::NotCloseOher(countryid));
        return;
    }
    if (Empire().UserData() && Empire().IsSelfCountry(countryid)) {
        API().ViewMgr->Open(ViewList::CountrySelfView, ViewParams::CloseOther(countryid));
    } else {
        API().ViewMgr->Open(ViewList::CountryBusiView, ViewParams::NotCloseOher(countryid));
    }
    API().StartRoutine(ShowBusiEmenyList(countryid));
}

Routine CountryViewMapPanelUI::ShowBusiEmenyList(int countryid) {
    const Ref<CountryViewMapPanelUI> self = this;
    // The choice also serves as a ticket for the answer. If empire 3 is tapped and then 5 before
    // the answer for 3 arrives, mSelCountry is 5, and the list for 3 is dropped after the wait.
    mSelCountry = countryid;
    std::vector<CountryBusiLine> list;
    co_await Empire().GetBusiAtkList(countryid, [&list](const std::vector<CountryBusiLine>& lines) { list = lines; });
    // A later choice, or a map closed for good meanwhile, shows nothing.
    if (!self || mSelCountry != countryid) co_return;
    const DateTime soon = API().GetSvrTime() + kEndingSoon;
    std::vector<CountryBusiData> runs;
    std::vector<CountryBusiLine> kept;
    for (const CountryBusiLine& line : list) {
        const auto end = DateTime::Parse(line.BusiData.EdDate);
        // Left out are runs whose end cannot be read, those with GetOk set and those about to
        // arrive: at 12:00:00 an end at 12:00:04 is dropped and one at 12:00:05 is kept. `runs`
        // and `kept` grow together, so that lines and heads show the same caravans.
        if (!end || *end < soon || line.BusiData.GetOk >= 1) continue;
        runs.push_back(line.BusiData);
        kept.push_back(line);
    }
    LineCon->RefPlayerLine(runs);
    PlayerCon->RefPlayerHead(kept);
}

namespace {

// The sign-up while a war readies, else the war's world.
void OpenWar() {
    if (Empire().CanSignWar()) {
        API().ViewMgr->Open(ViewList::CountryWarSignUpView, ViewParams::NotCloseOher());
    } else {
        API().StartRoutine(OpenCountryWarWorld());
    }
}

}  // namespace

void CountryViewMapPanelUI::Uix_OpenWarView() { OpenWar(); }

namespace {

// Whether the map opens within two seconds.
Routine WaitForMap(bool* open) {
    // Twenty tries with a pause of 0.1 seconds make the two seconds. `open` points into the frame
    // of the routine that awaits this one, which stays alive until the wait is over, and it holds
    // the result of the last try.
    for (int i = 0; i < kOpenTries; ++i) {
        *open = API().ViewMgr->IsViewOpen(ViewList::CountryView);
        if (*open) co_return;
        co_await Seconds{kOpenPause};
    }
}

}  // namespace

// InitCountryMap starts this while the screen is still being opened, hence the wait. State 0 hands
// over to GetCentCount, which decides between award and sign-up by itself; state 1 opens the award
// with the stored count, and the sign-up may still follow.
Routine CountryViewMapPanelUI::DelayViewOpen() {
    bool open = false;
    co_await WaitForMap(&open);
    if (!open) co_return;
    const MyUserData& user = *API().MyUser;
    if (user.WarComAwardGetState == 0) co_return co_await GetCentCount();
    if (user.WarComAwardGetState == 1)
        API().ViewMgr->Open(ViewList::CountryWarGetAwardView, ViewParams::NotCloseOher(user.CentCount));
    // No sign-up is offered at the first opening while a world boss lives.
    if (!Empire().HasWorldBoss()) OfferSignUp();
}

// The counterpart for later openings: with the award state at 1 it shows the award and stops
// there, without going on to the sign-up.
Routine CountryViewMapPanelUI::DelayOpenWarGetAwardView() {
    bool open = false;
    co_await WaitForMap(&open);
    if (!open) co_return;
    const MyUserData& user = *API().MyUser;
    if (user.WarComAwardGetState == 0) co_return co_await GetCentCount();
    if (user.WarComAwardGetState == 1)
        API().ViewMgr->Open(ViewList::CountryWarGetAwardView, ViewParams::NotCloseOher(user.CentCount));
}

// The award of the last war when one waits, else the sign-up of a war that readies.
Routine CountryViewMapPanelUI::GetCentCount() {
    // Stays -1 when the callback is not called, which is treated like a negative answer: no award,
    // so the sign-up is considered. A count of 0 still opens the award view.
    int count = -1;
    co_await Empire().OnGetWarCentCount([&count](int cent) { count = cent; });
    // The player may have left the map during the request, and neither view should open over
    // another screen.
    if (!API().ViewMgr->IsViewOpen(ViewList::CountryView)) co_return;
    if (count >= 0) {
        API().ViewMgr->Open(ViewList::CountryWarGetAwardView, ViewParams::NotCloseOher(count));
    } else {
        OfferSignUp();
    }
}

// The sign-up of a war that readies, for a player not signed up whose ladder power reaches the limit.
void CountryViewMapPanelUI::OfferSignUp() {
    // Without a ladder manager the power counts as 0 and is held against the limit like any other.
    const int power = API().LadderMgr ? API().LadderMgr->LadderMaxPower : 0;
    if (Empire().CanSignWar() && !Empire().IsSignWar() && power >= CountryManager::SignUpPower())
        API().ViewMgr->Open(ViewList::CountryWarSignUpView, ViewParams::NotCloseOher());
}

// ---- The screen

void CountryView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CountryViewMapPanel);
}

void CountryView::OnParams(const ViewParams&) {
    if (Tables().GetParameter<int>("调试释放界面_CountryView") == 1) DestroyOnHide = true;
    // OnParams may come again without a hide in between; the flag keeps each notice registered
    // once. OnHideParams must remove the same set and lower the flag, so a notice added here needs
    // its counterpart there.
    if (!mListening) {
        NotifyManager& bus = *API().NotifyMgr;
        bus.Reg(NotifyKeys::OnCountryBusiDataModify, {this, &CountryView::OnCountryBusiDataModify});
        bus.Reg(NotifyKeys::OnNoviceCountryData, {this, &CountryView::OnNoviceCountryData});
        bus.Reg(NotifyKeys::OnCountryWarDataModify, {this, &CountryView::OnCountryWarDataModify});
        bus.Reg(NotifyKeys::OnCountryChangeCenterPos, {this, &CountryView::OnCountryChangeCenterPos});
        bus.Reg(NotifyKeys::OnCountryWarGetComAward, {this, &CountryView::OnCountryWarGetComAward});
        mListening = true;
    }
    CountryViewMapPanel->InitCountryMap();
    API().AudioMgr->PlayBackGround(kMusic);
}

void CountryView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    if (!mListening) return;
    NotifyManager& bus = *API().NotifyMgr;
    bus.UnReg(NotifyKeys::OnCountryBusiDataModify, {this, &CountryView::OnCountryBusiDataModify});
    bus.UnReg(NotifyKeys::OnNoviceCountryData, {this, &CountryView::OnNoviceCountryData});
    bus.UnReg(NotifyKeys::OnCountryWarDataModify, {this, &CountryView::OnCountryWarDataModify});
    bus.UnReg(NotifyKeys::OnCountryChangeCenterPos, {this, &CountryView::OnCountryChangeCenterPos});
    bus.UnReg(NotifyKeys::OnCountryWarGetComAward, {this, &CountryView::OnCountryWarGetComAward});
    mListening = false;
}

// Only the player's own run and the icons are redrawn; the other caravans stay as last fetched, so
// this notice causes no request.
void CountryView::OnCountryBusiDataModify(const NotifyParams&) {
    CountryViewMapPanel->RefSelfBusiLine();
    CountryViewMapPanel->RefCountryIcon();
}

void CountryView::OnNoviceCountryData(const NotifyParams& params) {
    // The notice carries a mask of changed fields. Without data it counts as 0 and is ignored, and
    // a change to fields other than the empire id does not redraw the map.
    const int mask = params.GetData<int>().value_or(0);
    if (mask > 0 && CountryUserData::IsChg(CountryUserField::CountryID, mask)) CountryViewMapPanel->RefCountry();
}

void CountryView::OnCountryWarDataModify(const NotifyParams& params) {
    GameLog("战况变化:{}", params.GetData<std::string>().value_or(""));
    CountryViewMapPanel->RefCountryWarIcon();
}

void CountryView::OnCountryChangeCenterPos(const NotifyParams&) { CountryViewMapPanel->ResetMapPos(); }

void CountryView::OnCountryWarGetComAward(const NotifyParams&) { API().StartRoutine(GetCentCount()); }

// The war's award, when the service has one for the player; nothing else.
Routine CountryView::GetCentCount() {
    const Ref<CountryView> self = this;
    int count = -1;
    co_await Empire().OnGetWarCentCount([&count](int cent) { count = cent; });
    if (!self || !API().ViewMgr->IsViewOpen(ViewList::CountryView)) co_return;
    if (count >= 0) API().ViewMgr->Open(ViewList::CountryWarGetAwardView, ViewParams::NotCloseOher(count));
}

// ---- The side panel

void CountryViewMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AllBtnPanel, MinBtnPanel, ObjWarFightBtn);
    HANDLERS(Uix_OnClickCountryWar, Uix_OnClickOpenLadder, Uix_OnClickWorldBoss, Uix_OnClickShowAll,
             Uix_OnClickHideBtn);
}

void CountryViewMainPanelUI::RefrashWarFightBtnShow() {
    // Hidden first, so that the early return for no war or a finished one leaves the button off.
    // It comes back while the war is at step 0, or later for a player whose record carries this
    // war's key; a record from another war does not count.
    ObjWarFightBtn->SetActive(false);
    const auto& war = Empire().CountryWar();
    if (!war || war->IsOver != 0) return;
    const auto& mine = Empire().CountryWWUser();
    ObjWarFightBtn->SetActive(war->WarStep == 0 || (mine && mine->WarKey == war->WarKey));
}

void CountryViewMainPanelUI::Uix_OnClickCountryWar() { OpenWar(); }

void CountryViewMainPanelUI::Uix_OnClickOpenLadder() {
    API().ViewMgr->Open(ViewList::LadderView, ViewParams::CloseOther());
}

void CountryViewMainPanelUI::Uix_OnClickWorldBoss() { API().SysMessage_Red(Lan::Translated("暂未开放")); }

void CountryViewMainPanelUI::Uix_OnClickShowAll() {
    // The full and the small panel are switched as a pair, here and in Uix_OnClickHideBtn, so that
    // one of them remains to bring the other back.
    AllBtnPanel->SetActive(true);
    MinBtnPanel->SetActive(false);
}

void CountryViewMainPanelUI::Uix_OnClickHideBtn() {
    AllBtnPanel->SetActive(false);
    MinBtnPanel->SetActive(true);
}

void CountryMainPanelView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CountryViewMainPanel);
}

void CountryMainPanelView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnCountryWarRefrashFightBtn, {this, &CountryMainPanelView::OnRefrashFightBtn});
    // The button is brought up to date at once as well, because the panel hears no notices while
    // it is hidden and may have missed a change.
    CountryViewMainPanel->RefrashWarFightBtnShow();
}

void CountryMainPanelView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    API().NotifyMgr->UnReg(NotifyKeys::OnCountryWarRefrashFightBtn, {this, &CountryMainPanelView::OnRefrashFightBtn});
}

void CountryMainPanelView::OnRefrashFightBtn(const NotifyParams&) { CountryViewMainPanel->RefrashWarFightBtnShow(); }

}  // namespace QZ::Game
