/*
 * Draws the trip map with its stops, lines and event markers, and the dialog in which a trip is
 * prepared, a stop rescued or an event met. The player's trip record is the shared state: the
 * helpers in Trips read it, and the stops, lines and markers derive their look from it on each
 * refresh. A press sends a request through the player's data or the event manager, and a
 * notification then makes the map redraw itself. The map must be built once by InitMainPanel
 * before a refresh shows any stops. Icons, lines, markers and cells are reused from one drawing to
 * the next.
 */
#include "features/empires/CountryTripsView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/empires/CountryBusiViews.h"
#include "features/empires/CountryView.h"
#include "features/events/GameEventManager.h"
#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/render/Material.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/RewardParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(TripIconUI);
REGISTER_COMPONENT(TripLineUI);
REGISTER_COMPONENT(CountryTripLineConUI);
REGISTER_COMPONENT(TripEventUI);
REGISTER_COMPONENT(CountryTripEventConUI);
REGISTER_COMPONENT(CountryTripMainPanelUI);
REGISTER_COMPONENT(CountryTripsView);
REGISTER_COMPONENT(HelperBarUI);
REGISTER_COMPONENT(HelperHeadUI);
REGISTER_COMPONENT(CountryTripSaveEventPanel);
REGISTER_COMPONENT(CountryTripReadyPanel);
REGISTER_COMPONENT(CountryTripsTipView);

using QZBase::StringEx::ToInt;

namespace {

constexpr char kStartParam[] = "次元旅行_默认拯救次元";
constexpr float kIconScale = 0.6f;
constexpr float kLineHeight = 40;
// Where the three events of a leg stand along it.
constexpr float kEventSpacing = 3.8f;
constexpr float kSavePanelHeight = 1180;
constexpr float kEventPanelHeight = 800;

MyUserData& User() { return *API().MyUser; }

// Points into the player's live record and is null without a record or a trip. Fetch it anew after
// a wait instead of keeping it, since a reply may change the record.
const CurCountryTrip* Trip() {
    const UserCountryTripsData* record = Trips::Record();
    return record && record->CurTrip ? &*record->CurTrip : nullptr;
}

// Pads to two digits: 7 gives "07" and 12 stays "12". Longer numbers are not cut, so 125 hours
// show in full.
std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool Contains(const std::vector<int>& list, int key) { return std::ranges::find(list, key) != list.end(); }

void OpenDialog(TripsTipParams params) {
    API().ViewMgr->Open(ViewList::CountryTripsTipView, ViewParams::NotCloseOher(std::move(params)));
}

// The events of the current stop, in order.
std::vector<const std::optional<TripEventData>*> EventsOf(const CurCountryTrip& trip) {
    return {&trip.Event1, &trip.Event2, &trip.Event3};
}

// The stop's place: two whole numbers joined by a bar, or none.
std::optional<Vec2> PlaceOf(int rowkey) {
    const auto parts =
        platform::Split(TableDef::GetTableString(TableDef::CountryTrip, rowkey, TABCountryTrip::Pos), "|");
    // "120|-45" gives the place (120, -45). "120" alone or "a|5" gives none, and the callers
    // decide what that means.
    if (parts.size() != 2) return std::nullopt;
    const auto x = platform::ParseInt(parts[0]);
    const auto y = platform::ParseInt(parts[1]);
    if (!x || !y) return std::nullopt;
    return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// False for a missing event as well as for an open one, so callers looking for an open event must
// also test that it exists.
bool Done(const std::optional<TripEventData>& event) { return event && event->CompleteFlag == 1; }

void TellShortOfPoints(int price) { API().SysMessage_Green(Lan::Marked("触手不足，需要$num$个触手", "$num$", price)); }

}  // namespace

// ---- The rules

namespace Trips {

const UserCountryTripsData* Record() {
    const auto& record = User().UserTripsData;
    return record ? &*record : nullptr;
}

// A trip whose CurTripSkey is empty does not count as underway: the player has no current stop yet
// and stands at the start.
bool Underway() {
    const CurCountryTrip* trip = Trip();
    return trip && !trip->CurTripSkey.empty();
}

// 0 means no current stop. Testing Underway first is what makes it possible to read the trip
// without a null check.
int CurrentStop() { return Underway() ? ToInt(Trip()->CurTripSkey) : 0; }

int StartStop() { return ToInt(Tables().GetParameter<std::string>(kStartParam).value_or("")); }

// Below 10000 the number is shown whole. Above, one decimal is kept and the rest cut, not rounded:
// 12999 becomes "1.2W".
std::string MakePowerShow(int power) {
    if (power < 10000) return std::to_string(power);
    return std::to_string(power / 10000) + "." + std::to_string(power % 10000 / 1000) + "W";
}

// 3725 seconds give "01:02:05". Negative input counts as 0.
std::string TimeText(int seconds) {
    seconds = std::max(seconds, 0);
    return Two(seconds / 3600) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

int CooldownLeft() {
    const UserCountryTripsData* record = Record();
    if (!record) return 0;
    const DateTime starts = DateTime::Parse(record->CanStartTime).value_or(DateTime{});
    const DateTime now = API().GetSvrTime();
    if (!(now < starts)) return 0;
    // Parts of a second are dropped, so with less than one second left the result is 0 and the
    // wait counts as over.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(starts - now).count());
}

// Returns an empty text when the parameter holds no usable price; OpenBuyTime takes that as a sign
// not to offer the purchase.
std::string CooldownPrice(int seconds) {
    const auto price =
        STPItemToTime::AnalyzeData(CellText(Tables().GetParameter<std::string>("次元旅行_重置购买时间").value_or("")));
    if (price.CostCount < 1 || price.TimeSec < 1 || price.SysName.empty()) return {};
    // Started time units are charged in full. At 2 per 600 seconds, 1201 seconds make (1201 + 599)
    // / 600 = 3 units, so the cost is 6.
    const int cost = price.CostCount * ((seconds + price.TimeSec - 1) / price.TimeSec);
    return CountryAcceptBusiInfoUI::PriceOf(price.Kind, price.SysName, cost);
}

// Helper 0 means no helper and adds nothing. A probability of 0.5 with a helper worth 0.25 gives
// 75; 0.75 with 0.5 would give 125 and is held at 100. Fractions of a percent are cut off.
int ChancePercent(float probability, int helperId) {
    const float chance = probability + (helperId != 0 ? CountryTripStaticInfo::HelperChance(helperId) : 0.0f);
    return std::min(100, static_cast<int>(chance * 100));
}

bool UnderDailyCap() {
    const auto& limit = User().SaveTripLimitData;
    if (!limit) return true;
    // A day that cannot be read counts as no rescue today, so that it never blocks them for good.
    const std::optional<DateTime> day = DateTime::Parse(limit->CurDateStr);
    // The stored count belongs to the stored day. On another day it is ignored, so the limit
    // starts anew without the record having to be reset first.
    if (!day || !TableDef::IsSameDay(*day, API().GetSvrTime())) return true;
    int most = Tables().GetParameter<int>("次元旅行_每次限制拯救次数");
    // A missing or senseless parameter falls back to 10 rescues a day.
    if (most < 1) most = 10;
    return limit->SaveCount < most;
}

// Without a portrait of their own, players get the default head of their work. The stops and event
// markers use the same sprite, so the head looks alike wherever it stands.
std::string HeadSprite() {
    return User().HeadIcon.empty() ? DEFUserWork::GetDefWorkHead(User().Work) : "headicon:" + User().HeadIcon;
}

}  // namespace Trips

// A stop without a readable place counts as standing at the origin, which is where its lines and
// markers then go.
Vec2 CountryTripMainPanelUI::GetCountryTripPos(int rowkey) { return PlaceOf(rowkey).value_or(Vec2(0)); }

// ---- A stop

void TripIconUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(IconTrip, ObjHaveSaveFlag, ObjHeadBg, RTFMove);
    OPTIONAL_FIELDS(TextName);
    HANDLERS(Uix_OnClickTripIconBtn);
}

// The full setup, which also moves the icon to its place on the map. RefrashShow redraws the same
// stop and leaves the position alone.
void TripIconUI::SetTripShow(int rowkey) { Show(rowkey, true); }

void TripIconUI::RefrashShow() { Show(mCountryTripId, false); }

void TripIconUI::Show(int rowkey, bool place) {
    mCountryTripId = rowkey;
    if (rowkey == 0) return GameLogError("表中没有这一项 CountryTrip:{}", rowkey);
    const CurCountryTrip* trip = Trip();
    // The current stop counts as saved from its state as soon as it is rescued, even if the list
    // of saved stops does not hold it yet.
    const bool saved = trip && (Contains(trip->HaveSaveIkeyList, rowkey) ||
                                (rowkey == Trips::CurrentStop() && trip->State == Trips::kRescued));
    if (ObjHaveSaveFlag) ObjHaveSaveFlag->SetActive(saved);
    Lan::Show(TextName, CountryTripStaticInfo::Get(rowkey).ShowName);
    RefrashIconShow(saved);
    // When the place cannot be read the icon stays where it is.
    if (const std::optional<Vec2> at = PlaceOf(rowkey); place && at) SetAncPos(*at);
    // Just the start stop moves, and just while a trip could begin: a record is there, no trip is
    // underway and the cooldown is over. OnUpdate reads this flag on each frame instead of working
    // it out again.
    mIsPlay = rowkey == Trips::StartStop() && Trips::Record() && !Trips::Underway() && Trips::CooldownLeft() == 0;
    // Puts the moving part back, which would otherwise stop wherever the swing had taken it.
    if (!mIsPlay && RTFMove) RTFMove->SetAnchoredPosition(Vec2(0));
}

// Asks whether this stop leads to the current one, so it is true for the stop before the current
// one, not for the one after it.
bool TripIconUI::JudgeIsNextTrip() const {
    const int current = Trips::CurrentStop();
    return current != 0 && CountryTripStaticInfo::Get(mCountryTripId).IsNext(CountryTripStaticInfo::Get(current).SKey);
}

// Decides whether the player's head stands on this stop. Without a current stop it is on the
// start. On a trip it is on the current stop once that is rescued, or if that stop is the start
// itself. Between stops it is on the previous stop until the first event is done; from then on
// RefrashEventShow puts it on a marker.
void TripIconUI::RefrashIconShow(bool saved) {
    const UserCountryTripsData* record = Trips::Record();
    const CurCountryTrip* trip = Trip();
    const int start = Trips::StartStop();
    const int current = Trips::CurrentStop();
    bool head = false;
    if (record && !trip) head = mCountryTripId == start;
    if (trip && trip->CurTripSkey.empty()) head = mCountryTripId == start;
    if (trip && current != 0 && mCountryTripId == current) head = current == start || trip->State == Trips::kRescued;
    // Example: the player saved A and is heading for B with the first event open. A is saved and
    // leads to B, so the head stays on A. Once that event is done this fails and the head leaves
    // A.
    if (trip && current != 0 && mCountryTripId != current && saved && trip->Event1 && !Done(trip->Event1) &&
        JudgeIsNextTrip())
        head = true;
    if (ObjHeadBg) ObjHeadBg->SetActive(head);
    if (!IconTrip) return;
    const std::string sprite =
        head ? Trips::HeadSprite() : "countryicon:" + CountryTripStaticInfo::Get(mCountryTripId).Icon;
    IconTrip->SetSprite(API().IconMgr->GetComAtlasImg(sprite));
    IconTrip->SetNativeSize();
}

void TripIconUI::OnUpdate() {
    if (!mIsPlay || !RTFMove) return;
    mIconMoveR -= platform::Time::Delta();
    const Vec2 at = RTFMove->AnchoredPosition();
    // The height follows a cosine over the time gathered in mIconMoveR; the sideways position is
    // kept as it is.
    RTFMove->SetAnchoredPosition({at.x, std::cos(mIconMoveR * mMoveSpeed) * (mMaxValue - mMinValue) + mMinValue});
}

// What a press does depends on the trip. Before a trip just the start stop reacts and opens the
// preparation. During one, the current stop opens the rescue or tells why it cannot, and another
// stop can be chosen as the next goal.
void TripIconUI::Uix_OnClickTripIconBtn() {
    if (!Trips::Record()) return;
    if (!Trips::Underway()) {
        if (mCountryTripId == Trips::StartStop()) OpenDialog({.PanelType = 0});
        return;
    }
    const CurCountryTrip& trip = *Trip();
    if (mCountryTripId == Trips::CurrentStop()) {
        if (trip.State == Trips::kToRescue) return OpenDialog({.PanelType = 2});
        if (trip.State == Trips::kEventsDue) return API().SysMessage_Green(Lan::Translated("有未完成的旅途事件"));
        if (trip.State == Trips::kRescued) return API().SysMessage_Green(Lan::Translated("该次元已经拯救"));
        return;
    }
    const std::string& skey = CountryTripStaticInfo::Get(mCountryTripId).SKey;
    // A new goal can be picked after the current stop is rescued, and just among the stops it
    // leads to. This is the opposite direction from JudgeIsNextTrip.
    if (trip.State == Trips::kRescued && CountryTripStaticInfo::Get(Trips::CurrentStop()).IsNext(skey))
        API().StartRoutine(TrySelectSaveTrip(skey));
}

// The key is taken by value because the routine goes on after the click handler has returned; its
// own copy does not depend on the caller's reference.
Routine TripIconUI::TrySelectSaveTrip(std::string skey) { co_await User().OnTrySelectCountryTrip(std::move(skey)); }

// ---- A line

void TripLineUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LineSpriteGreen, LineSpriteYellow, LineMaterial);
}

void TripLineUI::SetLine(Vec2 st, Vec2 ed, int from, int to) {
    FromCountryID = from;
    ToCountryID = to;
    StPos = st;
    EdPos = ed;
    const float length = StretchLine(Object(), st, ed, kLineHeight);
    const CurCountryTrip* trip = Trip();
    const std::vector<int> none;
    const std::vector<int>& saved = trip ? trip->HaveSaveIkeyList : none;
    // A line is green when both ends are saved, or when its start is saved and the current stop is
    // rescued, which marks the ways open for choice. The leg being travelled, whose end is not
    // saved yet, is yellow.
    mGreen = (Contains(saved, from) && Contains(saved, to)) ||
             (Contains(saved, from) && !Contains(saved, to) && trip && trip->State == Trips::kRescued);
    const Ref<Image>& shown = mGreen ? LineSpriteGreen : LineSpriteYellow;
    const Ref<Image>& hidden = mGreen ? LineSpriteYellow : LineSpriteGreen;
    // A reused line may still show the other colour, so that image is switched off before the
    // right one is set up.
    if (hidden) hidden->Object().SetActive(false);
    if (!shown) return;
    shown->Object().SetActive(true);
    ScrollAlong(*shown, LineMaterial, length);
}

void CountryTripLineConUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LineRoot, LineTemplate);
}

void CountryTripLineConUI::Clear() { PutRowsBack(mShowList, mHideList); }

// Takes a line from the hidden list or clones the template. Without a template there is no line
// and the call does nothing.
void CountryTripLineConUI::Draw(int from, int to) {
    const Ref<TripLineUI> line = TakeRow(mHideList, RowOrder::Newest, [this] {
        return LineTemplate ? Clone(*LineTemplate, LineRoot) : Ref<TripLineUI>();
    });
    if (!line) return;
    line->SetLine(CountryTripMainPanelUI::GetCountryTripPos(from), CountryTripMainPanelUI::GetCountryTripPos(to), from,
                  to);
    mShowList.push_back(line);
}

// Adds a line from the current stop to each stop that can be chosen after it.
void CountryTripLineConUI::SetSpecialLine(int current) {
    for (const NextTripsVO& next : CountryTripStaticInfo::Get(current).NextTripsList)
        Draw(current, ToInt(next.NextTripSkey));
}

void CountryTripLineConUI::RefrashTripLine(const std::vector<int>& route) {
    // Clearing first puts the old lines back into the pool, from which the drawing below takes
    // them again.
    Clear();
    if (route.empty()) return;
    const CurCountryTrip* trip = Trip();
    const int current = Trips::CurrentStop();
    if (trip && trip->State == Trips::kRescued && current != 0) SetSpecialLine(current);
    // Each pair of neighbours gives one line: the route 3, 5, 9 draws 3 to 5 and 5 to 9. A route
    // of a single stop draws none here.
    for (std::size_t i = 1; i < route.size(); ++i) Draw(route[i - 1], route[i]);
}

// ---- An event

void TripEventUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(EventIcon, HeadIcon, ObjHead);
    HANDLERS(Uix_OnClickCompleteEvent);
}

// A marker shows either the player's head or the event's picture. An empty event counts as done,
// which is how finished legs are drawn without event data.
void TripEventUI::SetEventShow(const std::optional<TripEventData>& event, bool showhead) {
    mTripEventData = event;
    if (ObjHead) ObjHead->SetActive(showhead);
    if (EventIcon) EventIcon->Object().SetActive(!showhead);
    if (showhead && HeadIcon) {
        HeadIcon->SetSprite(API().IconMgr->GetComAtlasImg(Trips::HeadSprite()));
        HeadIcon->SetNativeSize();
    } else if (!showhead && EventIcon) {
        const bool open = event && event->CompleteFlag != 1;
        EventIcon->SetSprite(
            API().IconMgr->GetComAtlasImg(open ? "countrytripsviewui:event" : "countrytripsviewui:cevent"));
        EventIcon->SetNativeSize();
    }
}

void TripEventUI::Uix_OnClickCompleteEvent() {
    if (!mTripEventData || mTripEventData->CompleteFlag == 1) return;
    // With its details at hand the event opens in the dialog. When they are missing, the press
    // asks the service for the event again.
    if (mTripEventData->Uged) return OpenDialog({.PanelType = 3, .TEData = *mTripEventData});
    API().StartRoutine(TryReGetEvent());
}

Routine TripEventUI::TryReGetEvent() {
    bool delivered = false;
    co_await User().OnTryReGetTripEvent(
        [&delivered](const std::optional<UserCountryTripsData>& record) { delivered = record.has_value(); });
    if (delivered) API().SysMessage_Green(Lan::Translated("旅途事件刷新成功"));
}

void CountryTripEventConUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(EventRoot, EventTemplate);
}

void CountryTripEventConUI::Clear() { PutRowsBack(mShowList, mHideList); }

void CountryTripEventConUI::Place(const std::optional<TripEventData>& event, bool head, Vec2 from, Vec2 to, int j) {
    const Ref<TripEventUI> marker = TakeRow(mHideList, RowOrder::Newest, [this] {
        return EventTemplate ? Clone(*EventTemplate, EventRoot) : Ref<TripEventUI>();
    });
    if (!marker) return;
    marker->SetEventShow(event, head);
    // The markers with j of 0, 1 and 2 stand at 1/3.8, 2/3.8 and 3/3.8 of the way, about 0.26,
    // 0.53 and 0.79, which leaves both stops clear.
    marker->SetAncPos(from + (to - from) * (static_cast<float>(j + 1) / kEventSpacing));
    mShowList.push_back(marker);
}

void CountryTripEventConUI::RefrashEventShow(const std::vector<int>& route) {
    Clear();
    const CurCountryTrip* trip = Trip();
    const int current = Trips::CurrentStop();
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Vec2 from = CountryTripMainPanelUI::GetCountryTripPos(route[i - 1]);
        const Vec2 to = CountryTripMainPanelUI::GetCountryTripPos(route[i]);
        // A leg behind the player, or any leg once the current stop is rescued, shows three
        // finished markers. Just the leg leading to the current stop uses the trip's own events.
        if (route[i] != current || !trip || trip->State == Trips::kRescued) {
            for (int j = 0; j < 3; ++j) Place(std::nullopt, false, from, to, j);
            continue;
        }
        const auto events = EventsOf(*trip);
        for (int j = 0; j < 3; ++j) {
            const std::optional<TripEventData>& event = *events[j];
            // The events come in order, so the first missing one ends the leg and fewer than three
            // markers are drawn.
            if (!event) break;
            // The head stands on the last finished event. With the first done and the second open
            // it is on the first; with all three done it is on the third, and j < 2 keeps the look
            // ahead within the list.
            const bool nextOpen = j < 2 && *events[j + 1] && !Done(*events[j + 1]);
            const bool head = Done(event) && (nextOpen || j == 2);
            Place(event, head, from, to, j);
        }
    }
}

// ---- The map's panel

void CountryTripMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CountryIconRoot, TripIcon, TextTripPoints, LineCon, EventCon, ObjResetCD, TripDescTime, TextTripTimes,
           TextAddPoints);
    HANDLERS(Uix_OnClickTripBtn, Uix_OnClickSpeedUp);
}

void CountryTripMainPanelUI::ShowCounts() {
    // Reads the record without a check, so callers must make sure there is one first, as both
    // refresh methods do.
    const UserCountryTripsData& record = *Trips::Record();
    if (TextTripTimes) TextTripTimes->SetText(Lan::Marked("旅行次数:$num$", "$num$", record.AllSaveTimes));
    int per = Tables().GetParameter<int>("次元旅行_天赋加点数量");
    if (per < 1) per = 3;
    int cap = Tables().GetParameter<int>("次元旅行_天赋加点最大次数");
    if (cap < 1) cap = 500;
    if (TextAddPoints)
        TextAddPoints->SetText(Lan::Marked("收获天赋:$num$", "$num$", per * std::min(record.AllSaveTimes, cap)));
}

void CountryTripMainPanelUI::RefrashTripPoints() {
    // Kept apart from ShowCounts so that a change of the player's points can refresh this text
    // alone.
    if (TextTripPoints) TextTripPoints->SetText(Lan::Marked("触手:$num$", "$num$", User().TripPoints));
}

void CountryTripMainPanelUI::ShowRoute() {
    if (!Trips::Underway()) {
        if (LineCon) LineCon->Clear();
        if (EventCon) EventCon->Clear();
        return;
    }
    std::vector<int> route = Trip()->HaveSaveIkeyList;
    // The list of saved stops may lack the current one, which is then added as the goal: saved 3,
    // 5 with current 9 gives 3, 5, 9. If 9 already ends the list it is not added twice, which
    // would draw a line from the stop to itself.
    if (route.empty() || route.back() != Trips::CurrentStop()) route.push_back(Trips::CurrentStop());
    if (LineCon) LineCon->RefrashTripLine(route);
    if (EventCon) EventCon->RefrashEventShow(route);
}

// Builds the map from the table and fills mTripIconList, which the later refreshes and the end of
// the cooldown rely on. It can run again, since it takes over the icons already under the root
// before it clones new ones.
void CountryTripMainPanelUI::InitMainPanel() {
    if (!Trips::Record()) return;
    ShowCounts();
    RefrashTripPoints();
    mTripIconList.clear();
    std::vector<Ref<TripIconUI>> existing;
    GetComponentsInChildrenDirect(CountryIconRoot, existing);
    std::size_t used = 0;
    Tables().ForAllTable(TableDef::CountryTrip, [&](int rowkey, const TabRow& row) {
        // Rows that do not have exactly 11 columns get no icon. If the table's width changes, this
        // number has to change with it, or the stops vanish from the map.
        if (row.size() != 11) return;
        Ref<TripIconUI> icon = used < existing.size() ? existing[used] : Clone(*TripIcon, CountryIconRoot);
        ++used;
        icon->Object().SetActive(true);
        icon->SetTripShow(rowkey);
        icon->Object().SetLocalScale({kIconScale, kIconScale, 1});
        mTripIconList.push_back(icon);
    });
    // Icons left over from an earlier, longer table are hidden, not destroyed, and can be used
    // next time.
    for (std::size_t i = used; i < existing.size(); ++i) existing[i]->Object().SetActive(false);
    ShowRoute();
    SetResetCDShow();
}

// Redraws the stops that exist without creating or moving any.
void CountryTripMainPanelUI::RefrashMianPanel() {
    for (const Ref<TripIconUI>& icon : mTripIconList) icon->RefrashShow();
    if (!Trips::Record()) return;
    ShowCounts();
    ShowRoute();
    SetResetCDShow();
}

void CountryTripMainPanelUI::SetResetCDShow() {
    const int left = Trips::CooldownLeft();
    if (left > 0) {
        // The countdown starts from the server's time and then runs locally; each refresh of the
        // panel sets it right again.
        mDescSec = left;
        mTime = platform::Time::Now();
        mUseUpdate = true;
        if (TripDescTime) TripDescTime->SetText(Lan::Translated("冷却：") + Trips::TimeText(mDescSec));
        int from = Tables().GetParameter<int>("次元旅行_重置冷却起始次数");
        // A negative parameter falls back to 6, while 0 is allowed and offers the button from the
        // start.
        if (from < 0) from = 6;
        // The record can be read without a check here, because a cooldown above 0 is found just
        // when there is one.
        if (ObjResetCD) ObjResetCD->SetActive(Trips::Record()->AllSaveTimes >= from);
        return;
    }
    mUseUpdate = false;
    if (TripDescTime) TripDescTime->SetText("");
    if (ObjResetCD) ObjResetCD->SetActive(false);
}

void CountryTripMainPanelUI::OnUpdate() {
    if (!mUseUpdate || platform::Time::Now() - mTime < 1) return;
    // Adding 1 instead of taking the present time keeps the lateness of a frame from piling up. A
    // tick seen at 1.3 seconds is followed by one due at 2.0, not at 2.3.
    mTime += 1;
    --mDescSec;
    if (mDescSec > 0) {
        if (TripDescTime) TripDescTime->SetText(Lan::Translated("冷却：") + Trips::TimeText(mDescSec));
        return;
    }
    mUseUpdate = false;
    if (TripDescTime) TripDescTime->SetText("");
    if (ObjResetCD) ObjResetCD->SetActive(false);
    // With the cooldown over, the start stop has to work out anew whether it may move, which
    // nothing else would trigger at this moment.
    for (const Ref<TripIconUI>& icon : mTripIconList) icon->RefrashShow();
}

void CountryTripMainPanelUI::OpenBuyTime() {
    // The time is read again at the press, so the price fits what is really left and not the
    // countdown on the screen.
    const int left = Trips::CooldownLeft();
    const std::string price = Trips::CooldownPrice(left);
    if (price.empty()) return;
    const std::string text = Lan::Marked("剩余时间：%T%", "%T%", CountryAcceptBusiInfoUI::LeftText(left)) + "\r\n" +
                             Lan::Marked("是否花费%C%立即开始旅行？", "%C%", price);
    API().SysMessageBox(
        text, Lan::Translated("提示"),
        [](int result) {
            if (result == 1) API().StartRoutine(API().MyUser->OnTryResetTripCD());
        },
        Lan::Translated("购   买"), Lan::Translated("取   消"));
}

void CountryTripMainPanelUI::Uix_OnClickSpeedUp() { OpenBuyTime(); }

// The large button leads to whatever is due: the preparation, the rescue, or the first event not
// yet done. After a rescue there is nothing to open, and the player is told to choose a way on the
// map.
void CountryTripMainPanelUI::Uix_OnClickTripBtn() {
    if (!Trips::Record()) return;
    if (!Trips::Underway()) return OpenDialog({.PanelType = 0});
    const CurCountryTrip& trip = *Trip();
    if (trip.State == Trips::kToRescue) return OpenDialog({.PanelType = 2});
    if (trip.State == Trips::kEventsDue) {
        for (const auto* event : EventsOf(trip)) {
            if (*event && !Done(*event)) return OpenDialog({.PanelType = 3, .TEData = **event});
        }
        return;
    }
    API().SysMessage_Green(Lan::Translated("先选择旅行线路"));
}

// ---- The map

void CountryTripsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnClickRuleTipBtn, Uix_OnCloseThisView, Uix_OnClickOpenPotencyView);
}

void CountryTripsView::OnParams(const ViewParams&) {
    // The flag keeps the handlers from being registered twice when OnParams runs again before the
    // screen is hidden. OnHideParams takes them off and resets it.
    if (!mListening) {
        API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserMoney, {this, &CountryTripsView::OnUpdateUserMoney});
        API().NotifyMgr->Reg(NotifyKeys::OnRefrashTripLineShow, {this, &CountryTripsView::OnRefrashTripLineShow});
        mListening = true;
    }
    // The day's trip points come when the screen asks for them.
    API().StartRoutine(API().GameEventMgr->OnCheckResetTripPoints());
    // With a record at hand the map is drawn at once; otherwise it waits for the request and is
    // built when that delivers.
    if (Trips::Record()) {
        MainPanel->InitMainPanel();
    } else {
        StartRoutine(TryGetCountryTripData());
    }
}

void CountryTripsView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    if (!mListening) return;
    // The key and handler must match those given to Reg in OnParams, so a handler added there
    // needs its counterpart here.
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserMoney, {this, &CountryTripsView::OnUpdateUserMoney});
    API().NotifyMgr->UnReg(NotifyKeys::OnRefrashTripLineShow, {this, &CountryTripsView::OnRefrashTripLineShow});
    mListening = false;
}

Routine CountryTripsView::TryGetCountryTripData() {
    bool delivered = false;
    co_await User().OnTryGetUserTripsData(
        [&delivered](const std::optional<UserCountryTripsData>& record) { delivered = record.has_value(); });
    // Without a record the map stays unbuilt; opening the screen again repeats the request.
    if (delivered) MainPanel->InitMainPanel();
}

void CountryTripsView::OnUpdateUserMoney(const NotifyParams&) { MainPanel->RefrashTripPoints(); }

void CountryTripsView::OnRefrashTripLineShow(const NotifyParams&) { MainPanel->RefrashMianPanel(); }

void CountryTripsView::Uix_OnClickRuleTipBtn() { RuleTipsView::ShowRules("次元旅行", "次元旅行"); }

void CountryTripsView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::MainView, {.Payload = std::string("notchg"), .CloseOtherAll = true});
}

void CountryTripsView::Uix_OnClickOpenPotencyView() {
    API().ViewMgr->Open(ViewList::PotencyView, ViewParams::CloseOther());
}

// ---- The dialog's helpers

void HelperBarUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, TextName, TextPower);
}

void HelperBarUI::SetHelperBarShow(int helper) {
    if (ImgIcon) {
        ImgIcon->SetSprite(
            API().IconMgr->GetComAtlasImg(TableDef::GetTableString(TableDef::ITEM, helper, TABItem::Icon)));
    }
    Lan::SetLanguageText(TextName, TableDef::GetTableString(TableDef::ITEM, helper, TABItem::ShowName));
    if (TextPower)
        TextPower->SetText(Trips::MakePowerShow(TableDef::GetTableInt(TableDef::ITEM, helper, TABItem::Power)));
}

void HelperHeadUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgHeadIcon, ImgHeadBg, ToggleHead);
    HANDLERS(Uix_OnClickHead);
}

// The first head of the list starts switched on, to match the helper that SetHelperShow selects.
void HelperHeadUI::SetHelperHeadShow(int helper, bool first) {
    mHelperID = helper;
    if (ImgHeadIcon) {
        ImgHeadIcon->SetSprite(
            API().IconMgr->GetComAtlasImg(TableDef::GetTableString(TableDef::ITEM, helper, TABItem::Icon)));
    }
    if (ToggleHead) ToggleHead->SetOn(first);
}

void HelperHeadUI::Uix_OnClickHead() {
    // The panel sets BindClick when it fills the heads. A head without a helper still plays its
    // sound but chooses nothing.
    if (BindClick && mHelperID != 0) BindClick(mHelperID);
    API().AudioMgr->PlayEffect("事件音效_10选中_通用");
}

// ---- The rescue and event panel

void CountryTripSaveEventPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextDes, TextSuccessPercent, RTFAwardRoot, AwardTemplate, ObjHelperBox, RTFHelperRoot,
           HelperTemplate, TextName, TextPower, ObjBtnSave, ObjBtnChallange, ObjBtnCancle);
    HANDLERS(Uix_OnClickSaveBtn, Uix_OnClickCompleteEvent, Uix_OnClickSkipTripEvent);
}

// Sets up the one panel for both uses: type 2 is the rescue, type 3 an event. The event data is
// replaced on each call, so nothing of an earlier event remains for the buttons to act on.
void CountryTripSaveEventPanel::SetSaveEventPanel(const TripsTipParams& params) {
    mTeData = params.TEData;
    // An event's panel holds no helpers, and stands as high as what it shows.
    if (params.PanelType == 2 || params.PanelType == 3)
        Object().SetSize({Object().Size().x, params.PanelType == 3 ? kEventPanelHeight : kSavePanelHeight});
    if (params.PanelType == 3) {
        ObjBtnSave->SetActive(false);
        ObjBtnChallange->SetActive(true);
        ObjBtnCancle->SetActive(true);
        SetEventPanel();
        Lan::Show(TextTitle, "旅途事件");
    } else if (params.PanelType == 2) {
        ObjBtnSave->SetActive(true);
        ObjBtnChallange->SetActive(false);
        ObjBtnCancle->SetActive(false);
        SetSavePanel();
        Lan::Show(TextTitle, "拯救次元");
    }
    SetShow(true);
}

// Fills the cells already present, clones more when the awards need them and hides the rest, so
// the same row serves lists of different length.
void CountryTripSaveEventPanel::ShowAwards(const std::vector<DropResult>& awards) {
    std::vector<Ref<QZAwardItem>> cells;
    GetComponentsInChildrenDirect(RTFAwardRoot, cells);
    for (std::size_t i = 0; i < awards.size(); ++i) {
        if (i >= cells.size()) cells.push_back(Clone(*AwardTemplate, RTFAwardRoot));
        cells[i]->SetDataDropResult(awards[i]);
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = awards.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
}

void CountryTripSaveEventPanel::SetEventPanel() {
    if (!mTeData || !mTeData->Uged) return;
    if (ObjHelperBox) ObjHelperBox->SetActive(false);
    const int eventId = mTeData->Uged->EventID;
    // An event without a description of its own is named.
    const std::string des = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::Des);
    Lan::Show(TextDes,
              des.empty() ? TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::ShowName) : des);
    const std::string shown = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::ShowAward);
    std::vector<DropResult> awards;
    if (shown.empty()) {
        GameLogError("事件显示奖励为空:{}:{}", eventId,
                     TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::SKey));
    } else {
        // Where an award has a range of amounts, its lower end is the one shown.
        for (const CommonDropVo& entry : GSDBCommonDropList::ConvertFromString(shown))
            awards.push_back({entry.Kind, ToInt(entry.SKey), entry.Min});
    }
    ShowAwards(awards);
}

void CountryTripSaveEventPanel::SetSavePanel() {
    const UserCountryTripsData* record = Trips::Record();
    if (!record || !record->CurTrip) return;
    const CountryTripStaticInfo& stop = CountryTripStaticInfo::Get(ToInt(record->CurTrip->CurTripSkey));
    Lan::Show(TextDes, stop.Des);
    // The drop is chosen by the number of rescues so far, so the same stop can show other awards
    // later.
    const std::string drop = stop.AwardDrop(record->AllSaveTimes);
    if (drop.empty()) return GameLogError("次元奖励数据有误：{}", record->CurTrip->CurTripSkey);
    std::vector<DropResult> awards;
    DropStaticInfo::Get(ToInt(drop)).ExportShowDropList(awards);
    // At most three awards are shown; a list of five loses its last two.
    if (awards.size() > 3) awards.resize(3);
    ShowAwards(awards);
    SetHelperShow();
}

// Writes the chance together with the chosen helper's share, and that helper's name and power. It
// runs for the first helper when the panel fills and again on each choice.
void CountryTripSaveEventPanel::ShowHelper(int helper) {
    const CurCountryTrip* trip = Trip();
    const float probability = trip ? trip->Probability : 0.0f;
    if (TextSuccessPercent)
        TextSuccessPercent->SetText(Lan::Marked("成功率：$val$", "$val$", Trips::ChancePercent(probability, helper)) +
                                    "%");
    Lan::SetLanguageText(TextName, TableDef::GetTableString(TableDef::ITEM, helper, TABItem::ShowName));
    if (TextPower)
        TextPower->SetText(Trips::MakePowerShow(TableDef::GetTableInt(TableDef::ITEM, helper, TABItem::Power)));
}

// Shows the helpers for the first attempt. Once an attempt has been made the choice is gone, and
// just the plain chance of the trip remains. TrySaveCountry calls this again after a reply without
// awards, so the panel then changes from the first form to the second.
void CountryTripSaveEventPanel::SetHelperShow() {
    if (ObjHelperBox) ObjHelperBox->SetActive(true);
    const CurCountryTrip* trip = Trip();
    if (!trip) return;
    std::vector<Ref<HelperHeadUI>> heads;
    GetComponentsInChildrenDirect(RTFHelperRoot, heads);
    // The heads stay under their root and are merely hidden, so a later trip can fill them again.
    const auto hideHeads = [&heads] {
        for (const Ref<HelperHeadUI>& head : heads) head->Object().SetActive(false);
    };
    if (trip->SaveNum != 0) {
        hideHeads();
        if (TextName) TextName->Object().SetActive(false);
        if (TextPower) TextPower->Object().SetActive(false);
        if (TextSuccessPercent)
            TextSuccessPercent->SetText(
                Lan::Marked("成功率：$val$", "$val$", Trips::ChancePercent(trip->Probability, 0)) + "%");
        return;
    }
    if (trip->HelperIkeyList.empty()) return hideHeads();
    if (TextName) TextName->Object().SetActive(true);
    if (TextPower) TextPower->Object().SetActive(true);
    // The first helper is selected from the start, so pressing the rescue button without a choice
    // still sends one.
    mSelectHelperID = trip->HelperIkeyList.front();
    for (std::size_t i = 0; i < trip->HelperIkeyList.size(); ++i) {
        if (i >= heads.size()) heads.push_back(Clone(*HelperTemplate, RTFHelperRoot));
        heads[i]->Object().SetActive(true);
        heads[i]->SetHelperHeadShow(trip->HelperIkeyList[i], i == 0);
        heads[i]->BindClick = {this, &CountryTripSaveEventPanel::ClickHelperItem};
    }
    for (std::size_t i = trip->HelperIkeyList.size(); i < heads.size(); ++i) heads[i]->Object().SetActive(false);
    ShowHelper(mSelectHelperID);
}

void CountryTripSaveEventPanel::ClickHelperItem(int helper) {
    mSelectHelperID = helper;
    std::vector<Ref<HelperHeadUI>> heads;
    GetComponentsInChildrenDirect(RTFHelperRoot, heads);
    for (const Ref<HelperHeadUI>& head : heads) {
        // Sets all heads by comparing their ids, which leaves just the chosen one switched on.
        if (head->ToggleHead) head->ToggleHead->SetOn(head->HelperID() == helper);
    }
    ShowHelper(helper);
}

void CountryTripSaveEventPanel::Uix_OnClickSaveBtn() {
    const int price = CountryTripStaticInfo::Price("次元旅行_拯救次元消耗");
    // Points and the daily limit are checked here to answer at once, without sending a request
    // that the numbers already rule out.
    if (User().TripPoints < price) return TellShortOfPoints(price);
    if (!Trips::UnderDailyCap()) return API().SysMessage_Green(Lan::Translated("已达今日拯救上限"));
    API().StartRoutine(TrySaveCountry(mSelectHelperID));
}

Routine CountryTripSaveEventPanel::TrySaveCountry(int selecthelper) {
    // The dialog may be gone by the reply: the model closes it on an award or a refusal.
    const Ref<CountryTripSaveEventPanel> self = this;
    bool succeeded = false;
    std::optional<AwardResultData> awards;
    co_await User().OnTrySaveCountryTrip(
        selecthelper, [&](const std::optional<UserCountryTripsData>&, const std::optional<AwardResultData>& ard) {
            // The flag is set when the callback runs at all, which tells a request without an
            // answer from an answer without awards.
            succeeded = true;
            awards = ard;
        });
    if (!succeeded) co_return;
    // Awards mean the rescue worked, and their window opens even if this panel is gone. Without
    // awards the panel is redrawn, for which it must still exist.
    if (awards) {
        API().ViewMgr->Open(
            ViewList::CommonAwardTipView,
            ViewParams::NotCloseOher(CommonAwardTipParams{.TitleStr = Lan::Translated("拯救成功"), .Awards = awards}));
    } else if (self) {
        self->SetHelperShow();
    }
}

void CountryTripSaveEventPanel::Uix_OnClickCompleteEvent() {
    if (!mTeData || !mTeData->Uged) return;
    // The price is checked just for events with EventFlag 1 that have not been entered yet; once
    // EnterNum is above 0, going back in skips the check.
    if (mTeData->Uged->EventFlag == 1 && mTeData->EnterNum == 0) {
        const int price = CountryTripStaticInfo::Price("次元旅行_挑战事件消耗");
        if (User().TripPoints < price) return TellShortOfPoints(price);
    }
    API().StartRoutine(API().GameEventMgr->TryDoClnEvent(*mTeData->Uged));
    API().ViewMgr->Close(ViewList::CountryTripsTipView, ViewParams::NotCloseOher());
}

void CountryTripSaveEventPanel::Uix_OnClickSkipTripEvent() {
    if (!mTeData) return;
    const int price = CountryTripStaticInfo::Price("次元旅行_跳过事件消耗");
    if (User().TripPoints < price) return TellShortOfPoints(price);
    // The event is handed over by value before the dialog closes, so the routine does not depend
    // on the panel's mTeData.
    API().StartRoutine(TrySkipTripEvent(*mTeData));
    API().ViewMgr->Close(ViewList::CountryTripsTipView, ViewParams::NotCloseOher());
}

// The map follows when the push after it brings the trip.
Routine CountryTripSaveEventPanel::TrySkipTripEvent(TripEventData event) {
    co_await User().OnTrySkipTripEvent(std::move(event));
}

// ---- The ready panel

void CountryTripReadyPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextNick, TextPower, ImgHead, ObjTipDes, ObjStartBox, TFHelperRoot, HelperTemplate, BtnText);
    HANDLERS(Uix_OnClickStartBtn);
}

// Type 0 is the step before the trip is prepared and shows the highest ladder power. Type 1
// follows once the service has set the trip up, and shows the power and helpers from the record.
// The type is kept because the one button acts on it.
void CountryTripReadyPanel::SetReadyPanelShow(int type) {
    Lan::Show(TextTitle, "旅行准备");
    mPanelType = type;
    if (ImgHead) ImgHead->SetSprite(API().IconMgr->GetComAtlasImg(Trips::HeadSprite()));
    if (TextNick) TextNick->SetText(User().Nick);
    if (type == 0) {
        ObjStartBox->SetActive(false);
        ObjTipDes->SetActive(true);
        if (TextPower) TextPower->SetText(Trips::MakePowerShow(API().LadderMgr->LadderMaxPower));
        Lan::Show(BtnText, "准   备");
    } else if (type == 1) {
        ObjTipDes->SetActive(false);
        Lan::Show(BtnText, "开   始");
        const CurCountryTrip* trip = Trip();
        ObjStartBox->SetActive(trip != nullptr);
        if (TextPower) TextPower->SetText(Trips::MakePowerShow(Trips::Record() ? Trips::Record()->CurPower : 0));
        // The bars of an earlier showing go back to the pool first; otherwise the helpers would be
        // listed twice.
        PutRowsBack(mShowList, mHideList);
        // The choice between the two lists yields a vector of its own that lives through the loop,
        // so it works without a trip too.
        for (const int helper : trip ? trip->HelperIkeyList : std::vector<int>()) {
            const Ref<HelperBarUI> bar =
                TakeRow(mHideList, RowOrder::Newest, [this] { return Clone(*HelperTemplate, TFHelperRoot); });
            bar->SetHelperBarShow(helper);
            mShowList.push_back(bar);
        }
    }
    SetShow(true);
}

// The first press asks the service to prepare the trip, and its reply turns the panel to type 1.
// The second press sends nothing: it hides this panel and opens the rescue panel in the same
// dialog.
void CountryTripReadyPanel::Uix_OnClickStartBtn() {
    if (mPanelType == 0) {
        StartRoutine(TryReadyStartTrip());
        return;
    }
    if (mPanelType == 1) {
        SetShow(false);
        SaveEventPanel->SetSaveEventPanel({.PanelType = 2});
    }
}

Routine CountryTripReadyPanel::TryReadyStartTrip() {
    bool delivered = false;
    co_await User().OnTryReadyToTrip(
        [&delivered](const std::optional<UserCountryTripsData>& record) { delivered = record.has_value(); });
    // If nothing was delivered the panel stays at type 0, and the player can press the button
    // again.
    if (delivered) SetReadyPanelShow(1);
}

// ---- The dialog

void CountryTripsTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ReadyPanel, SaveEventPanel);
}

void CountryTripsTipView::OnParams(const ViewParams& vp) {
    // Linked before either panel is shown, because the ready panel's start button hands over to
    // the other one.
    ReadyPanel->SaveEventPanel = SaveEventPanel;
    const auto* params = vp.GetData<TripsTipParams>();
    if (!params) return;
    // Of the two panels one is hidden and the other shown, so they do not overlap when the open
    // dialog gets new parameters. Types 2 and 3 share a panel, and type 0 starts at the
    // preparation.
    if (params->PanelType == 2 || params->PanelType == 3) {
        ReadyPanel->SetShow(false);
        SaveEventPanel->SetSaveEventPanel(*params);
    } else if (params->PanelType == 0) {
        SaveEventPanel->SetShow(false);
        ReadyPanel->SetReadyPanelShow(0);
    }
}

void CountryTripsTipView::Uix_OnCloseThisView() {
    // Closes just this dialog and leaves the map below it open.
    API().ViewMgr->Close(ViewList::CountryTripsTipView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
