/*
 * Runs the team fight screen, which shows either the player's own team or the panel for opening
 * and finding one. A change of team makes PVP3V3View clear the main panel, ask the event manager
 * for the team and then choose the panel by whether mMyTeam holds one. Searching is a separate
 * routine held in mSearch, stopped before a new one starts and when the screen hides. Cells are
 * made once and refilled in place, so each refill must also hide or reset what the previous data
 * left behind.
 */
#include "features/ladder/PVP3V3View.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZBagItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(PVP3V3ViewUserCellUI);
REGISTER_COMPONENT(PVP3V3ViewTeamListCellUI);
REGISTER_COMPONENT(PVP3V3ViewCreateTeamPanel);
REGISTER_COMPONENT(PVP3V3ViewMyTeamPanel);
REGISTER_COMPONENT(PVP3V3ViewAwardSelectUI);
REGISTER_COMPONENT(PVP3V3ViewUserCountSelectUI);
REGISTER_COMPONENT(PVP3V3View);

namespace {

constexpr char kTierPrefix[] = "团战PVP基础门票_";
// Begins with kTierPrefix too, so the award stepper has to take it out of its list by name.
constexpr char kAutoTier[] = "团战PVP基础门票_1档";
constexpr char kSystemShare[] = "团战PVP_系统注入奖池比例";
constexpr float kDefaultSystemShare = 0.3f;
constexpr float kReloadDelay = 0.1f;
constexpr float kSearchPause = 1;
constexpr char kToggleSound[] = "事件音效_03按钮_点击";

// A picture of the pool's or the stake's item, without its count, that opens its tip.
Ref<QZBagItem> ItemCellIn(Ref<QZBagItem>& cell, const Ref<SceneObject>& root) {
    // The cell is the caller's own field, filled on the first successful call and returned as it
    // is afterwards. A failed creation leaves it empty, and the next call tries again.
    if (!cell && root && (cell = API().LoadMgr->Instantiate<QZBagItem>(root))) {
        cell->ShowItemCount = false;
        cell->IsCanClick = true;
        cell->Object().SetAnchoredPosition({0, 0});
    }
    return cell;
}

void ShowItem(const Ref<QZBagItem>& cell, int itemId) {
    if (!cell) return;
    cell->SetDataDropResult({DropKind::Item, itemId, 0});
    cell->Object().SetActive(true);
}

// The first entry of a tier's item group: the item staked and its count.
std::optional<ItemGroupVO> StakeOf(std::string_view tier) {
    const auto& list = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(tier)).ItemList;
    // A group without entries gives nothing, and the callers then leave the item and count on
    // display as they were.
    if (list.empty()) return std::nullopt;
    return list.front();
}

Ref<PVP3V3ViewUserCellUI> MakeCell(const Ref<PVP3V3ViewUserCellUI>& prefab, const Ref<SceneObject>& root) {
    if (!prefab || !root) return {};
    return API().LoadMgr->Instantiate<PVP3V3ViewUserCellUI>(root, prefab);
}

// The pointers lead into `team`, so the result may not outlive it. Empty places are skipped and
// the order is kept: with User1 and User3 set, the list holds those two.
std::vector<const GameEventPVPUser*> MembersOf(const GameEventPVPTeam& team) {
    std::vector<const GameEventPVPUser*> members;
    for (const auto* user : {&team.User1, &team.User2, &team.User3}) {
        if (*user) members.push_back(&**user);
    }
    return members;
}

}  // namespace

// ---- A place of a team

void PVP3V3ViewUserCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, ObjAdd, AddText, ObjBg, ObjBgNull, headParent);
}

void PVP3V3ViewUserCellUI::SetPlayer(const GameEventPVPUser& user) {
    Nick->SetText(user.Nick);
    Power->SetText(std::to_string(user.Power));
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(user.Work, user.HeadIcon, user.HeadFrame);
    const std::string picture = DEFUserWork::GetWorkImg(user.Work);
    // The picture name must split into exactly two parts at the colon. Otherwise the icon is set
    // to none, so that a reused cell does not keep the icon of the player before.
    WorkIcon->SetSprite(Split(picture, ":").size() == 2 ? API().IconMgr->GetComAtlasImg(picture) : nullptr);
    SetShowState(kMember);
    Object().SetActive(true);
}

// Switches the place between a member and an empty one. Member objects and the filled background
// go together, while the add mark shows for kEmpty alone.
void PVP3V3ViewUserCellUI::SetShowState(int kind) {
    ObjAdd->SetActive(kind == kEmpty);
    const bool member = kind == kMember;
    // Gathered on first use, when the fields and their objects are needed for the first time.
    if (mObjHasData.empty())
        mObjHasData = {headParent, Ref<SceneObject>(&WorkIcon->Object()), Ref<SceneObject>(&Nick->Object()),
                       Ref<SceneObject>(&Power->Object())};
    for (const Ref<SceneObject>& shown : mObjHasData) shown->SetActive(member);
    ObjBg->SetActive(member);
    ObjBgNull->SetActive(!member);
    // Must follow the line that activates ObjAdd, because SetEmptyAddText does nothing while that
    // object is inactive. A caller that wants the text for a player who left sets it after this
    // call.
    if (!member) SetEmptyAddText(kWaiting);
    Object().SetActive(true);
}

void PVP3V3ViewUserCellUI::SetEmptyAddText(int kind) {
    if (!ObjAdd->IsActive() || (kind != kWaiting && kind != kLeft)) return;
    Lan::Show(AddText, kind == kLeft ? "已退队" : "等待中");
}

void PVP3V3ViewUserCellUI::SetAsEmpty() {
    SetShowState(kEmpty);
    Object().SetActive(true);
}

void PVP3V3ViewUserCellUI::Clear() {
    Nick->SetText("");
    Power->SetText("");
    WorkIcon->SetSprite(nullptr);
    Object().SetActive(false);
}

// ---- A team that a search found

void PVP3V3ViewTeamListCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell, RectCellRoot, ObjBtnJoin, ObjBtnFight);
    HANDLERS(Uix_OnJoinTeam);
}

// Keeps a copy of the team for the join button and shows at most its first two members. From two
// members on the fight button replaces the join button; with one member the second cell shows as
// an empty place.
void PVP3V3ViewTeamListCellUI::SetTeamInfo(const GameEventPVPTeam& team) {
    TeamData = team;
    const std::vector<const GameEventPVPUser*> members = MembersOf(team);
    ObjBtnFight->SetActive(members.size() >= 2);
    ObjBtnJoin->SetActive(members.size() < 2);
    if (!Cell1) Cell1 = MakeCell(PrefabCell, RectCellRoot);
    if (!Cell2) Cell2 = MakeCell(PrefabCell, RectCellRoot);
    std::size_t next = 0;
    for (const auto* cell : {&Cell1, &Cell2}) {
        if (!*cell) continue;
        if (next < members.size()) {
            (*cell)->SetPlayer(*members[next++]);
        } else {
            (*cell)->SetShowState(PVP3V3ViewUserCellUI::kEmpty);
            (*cell)->Object().SetActive(true);
        }
    }
}

void PVP3V3ViewTeamListCellUI::Uix_OnJoinTeam() {
    // A cell that was never filled has no team to join.
    if (!TeamData) return;
    // Started on the application object, so the request does not hang on this cell, which the next
    // search may hide or refill with another team.
    API().StartRoutine(
        API().GameEventMgr->OnJoinPVPTeam(TeamData->TeamID, TeamData->AwardID, TeamData->CalcPartAwardCount(2)));
}

// ---- Opening a team

int PVP3V3ViewCreateTeamPanel::ShownStakeCount(std::string_view tier, int count) {
    if (tier != kTier2) return count;
    float share = Tables().GetParameter<float>(kSystemShare);
    if (!(share > 0)) share = kDefaultSystemShare;
    return count - static_cast<int>(std::round(share * static_cast<float>(count)));
}

void PVP3V3ViewCreateTeamPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(PrefabTeamCell, RTFTeamList, ObjNoTeam, ObjSearching, ToggleOne, ToggleTwo, ToggleThree, Obj1V1Box,
           FightText, RTFItemRoot, TextCount);
    HANDLERS(Uix_OnClickToggle);
}

void PVP3V3ViewCreateTeamPanel::SetShow(bool show) {
    // The reset comes before the panel appears, so each showing starts on the first toggle with
    // its stake already in place.
    if (show) OnInitPanel();
    QZUIPanel::SetShow(show);
}

// The third tier is the remaining case: it is returned when neither of the first two toggles is
// on, without looking at ToggleThree. The search and the creation of a team both take their tier
// from here.
std::pair<std::string, int> PVP3V3ViewCreateTeamPanel::GetCurTeamFilter() const {
    if (ToggleOne->IsOn()) return {kTier2, 1};
    if (ToggleTwo->IsOn()) return {kTier3, 1};
    return {kTier4, 1};
}

void PVP3V3ViewCreateTeamPanel::OnInitPanel() {
    ItemCellIn(mItemCell, RTFItemRoot);
    // Set again without listeners, so that the reset itself plays no sound.
    for (const auto* toggle : {&ToggleOne, &ToggleTwo, &ToggleThree}) (*toggle)->OnChange.Clear();
    for (const auto* toggle : {&ToggleOne, &ToggleTwo, &ToggleThree}) (*toggle)->SetOn(false, platform::Notify::No);
    ToggleOne->SetOn(true, platform::Notify::No);
    // Added after the toggles are set. As the list was cleared above, showing the panel again does
    // not pile up listeners and play the sound several times.
    for (const auto* toggle : {&ToggleOne, &ToggleTwo, &ToggleThree})
        (*toggle)->OnChange.Add(this, [this](bool isOn) { Uix_OnClickToggle(isOn); });
    // The silent reset called no listener, so the stake of the first toggle has to be shown
    // directly.
    Set1V1BoxState();
}

void PVP3V3ViewCreateTeamPanel::Set1V1BoxState() {
    Obj1V1Box->SetActive(true);
    Lan::Show(FightText, "开启赏金");
    ShowStake(GetCurTeamFilter().first);
}

void PVP3V3ViewCreateTeamPanel::Uix_OnClickToggle(bool isOn) {
    // A toggle going off is ignored, so that moving from one toggle to another gives one sound and
    // one refresh.
    if (!isOn) return;
    PlayEffect(kToggleSound);
    Set1V1BoxState();
}

void PVP3V3ViewCreateTeamPanel::ShowStake(const std::string& tier) {
    const std::optional<ItemGroupVO> stake = StakeOf(tier);
    if (!stake) return;
    ShowItem(mItemCell, stake->ID);
    TextCount->SetText(std::to_string(ShownStakeCount(tier, stake->Count)));
}

void PVP3V3ViewCreateTeamPanel::SetShowSearch() {
    ObjSearching->SetActive(true);
    ObjNoTeam->SetActive(false);
    RTFTeamList->SetActive(false);
}

// The cells are kept and filled again in place; those beyond the list hide.
void PVP3V3ViewCreateTeamPanel::RefreshTeamListShow(const PVPTeamList* list) {
    ObjSearching->SetActive(false);
    std::vector<Ref<PVP3V3ViewTeamListCellUI>> cells;
    // Children without the cell component are passed over, so an index counts cells and not
    // children.
    for (const Ref<SceneObject>& child : RTFTeamList->Children()) {
        if (const auto cell = child->Get<PVP3V3ViewTeamListCellUI>()) cells.push_back(cell);
    }
    if (!list) {
        for (const auto& cell : cells) cell->Object().SetActive(false);
        ObjNoTeam->SetActive(true);
        return;
    }
    for (std::size_t i = 0; i < list->TeamList.size(); ++i) {
        if (i == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<PVP3V3ViewTeamListCellUI>(RTFTeamList, PrefabTeamCell);
            // Without a new cell the rest of the list cannot be shown; the teams placed so far
            // stay.
            if (!made) break;
            cells.push_back(made);
        }
        cells[i]->SetTeamInfo(list->TeamList[i]);
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = list->TeamList.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
    RTFTeamList->SetActive(true);
    ObjNoTeam->SetActive(list->TeamList.empty());
}

// ---- The player's own team

std::optional<std::string> PVP3V3ViewMyTeamPanel::ComposeFightLog(const std::string& teamId,
                                                                  const std::vector<PVPFightResultInfo>& fights) {
    std::string text;
    // Walks from the back, so the entry at the front of `fights` ends up as the bottom line of the
    // text.
    for (auto fight = fights.rbegin(); fight != fights.rend(); ++fight) {
        const bool challenged = fight->UteamId == teamId;
        // One fight in which the team is on neither side drops the whole log, not just that line.
        if (!challenged && fight->OteamId != teamId) return std::nullopt;
        const std::string& other = challenged ? fight->ONick : fight->UNick;
        // FightResult is read from the side of UteamId, where 0 is a win. For the defending team
        // the same 0 is a loss, and so it gets the line about the lost pool.
        const bool won = challenged ? fight->FightResult == 0 : fight->FightResult != 0;
        const char* line = challenged ? (won ? "<color=#F3F1D7>你打败了%Nick%，奖池增加了%Count%%ShowName%</color>"
                                             : "<color=#FF0000>你挑战%Nick%失败了，但不损失金币</color>")
                                      : (won ? "<color=#F3F1D7>你防守%Nick%成功</color>"
                                             : "<color=#FF0000>你防守%Nick%失败，奖池损失了%Count%%ShowName%</color>");
        const std::string item =
            Lan::Translated(TableDef::GetTableString(TableDef::ITEM, fight->AwardId, TABItem::ShowName));
        text += Lan::Marked(line, {{"%Nick%", other}, {"%Count%", fight->AwardCount}, {"%ShowName%", item}}) + "\r\n";
    }
    return text;
}

void PVP3V3ViewMyTeamPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextAwardCount, RTFItemRoot, TextState, TextAtkCount, TextDefCount, PrefabCell, RTFMyCellRoot,
           RTFOtherCellRoot, ObjFightTipText, TextFightResultInfo);
}

void PVP3V3ViewMyTeamPanel::OnInitMyTeamInfo(const GameEventPVPTeam& team) {
    TextFightResultInfo->SetText("");
    ShowItem(ItemCellIn(Item, RTFItemRoot), team.AwardID);
    // Set before the switch below, because ReadFightLog takes the team from this field and ends at
    // once when it is empty.
    mTeamID = team.TeamID;
    TextAwardCount->SetText(std::to_string(team.AwardCount));

    switch (team.State) {
        case 0:
            Lan::Show(TextState, "未开战");
            ObjFightTipText->SetActive(false);
            break;
        case 1:
        case 3:
            Lan::Show(TextState, "战斗中");
            API().StartRoutine(ReadFightLog());
            ObjFightTipText->SetActive(true);
            break;
        case 4: {
            Lan::Show(TextState, "已胜利");
            const std::string& cached = API().MyUser->FightResultInfo;
            // After a win the log stored on the user is preferred. The flag is cleared before the
            // read starts, so an answer that leaves the store empty does not cause another read at
            // the next refresh.
            if (cached.empty() && mIsFirstFightWin) {
                mIsFirstFightWin = false;
                API().StartRoutine(ReadFightLog());
            } else {
                TextFightResultInfo->SetText(cached);
            }
            ObjFightTipText->SetActive(true);
            break;
        }
        default:
            TextState->SetText("");
            break;
    }
    // Losses are derived: 5 attacks with 3 wins show as 3 and 2. The defence line below works the
    // same way.
    TextAtkCount->SetText(
        Lan::Marked("挑战：$w$胜 $l$败", {{"$w$", team.AtkWinCount}, {"$l$", team.AtkCount - team.AtkWinCount}}));
    TextDefCount->SetText(
        Lan::Marked("防守：$w$胜 $l$败", {{"$w$", team.DefWinCount}, {"$l$", team.DefCount - team.DefWinCount}}));

    if (!MyCell && (MyCell = MakeCell(PrefabCell, RTFMyCellRoot))) MyCell->Object().SetAnchoredPosition({0, 0});
    for (auto* cell : {&Cell1, &Cell2}) {
        if (!*cell && (*cell = MakeCell(PrefabCell, RTFOtherCellRoot))) (*cell)->Object().SetActive(false);
    }
    // Counts the places still to be filled. With OpenUCount 3, the player and one mate bring it to
    // 1, so one further cell shows as an empty place and none is left over.
    int open = team.OpenUCount;
    std::vector<Ref<PVP3V3ViewUserCellUI>> free{Cell1, Cell2};
    // Cells that could not be made are dropped here, so the loops below can use the rest without a
    // check.
    std::erase_if(free, [](const auto& cell) { return !cell; });
    // All places hide first, since the team may hold fewer members than at the last refresh and
    // need not include the player.
    for (const auto& cell : free) cell->Object().SetActive(false);
    if (MyCell) MyCell->Object().SetActive(false);
    std::size_t nextFree = 0;
    for (const GameEventPVPUser* member : MembersOf(team)) {
        // The player is told apart by UID and goes to the separate cell, wherever the team lists
        // them. The others take the free cells in order.
        if (member->UID == API().MyUser->UID) {
            if (MyCell) MyCell->SetPlayer(*member);
            --open;
        } else if (nextFree < free.size()) {
            free[nextFree++]->SetPlayer(*member);
            --open;
        }
    }
    for (; nextFree < free.size(); ++nextFree) {
        const auto& cell = free[nextFree];
        if (open <= 0) {
            cell->Object().SetActive(false);
            continue;
        }
        cell->SetShowState(PVP3V3ViewUserCellUI::kEmpty);
        cell->Object().SetActive(true);
        --open;
        // Comes after SetShowState, which activates the add mark and writes the waiting text. In a
        // team whose state is not 0 an open place is shown as one that a player left.
        cell->SetEmptyAddText(team.State != 0 ? PVP3V3ViewUserCellUI::kLeft : PVP3V3ViewUserCellUI::kWaiting);
    }
    // Read after the loops have settled both cells. An empty but visible place counts as well, so
    // the player's cell moves aside for it and otherwise stands at 0.
    const bool mates = (Cell1 && Cell1->Object().IsActive()) || (Cell2 && Cell2->Object().IsActive());
    RTFMyCellRoot->SetAnchoredPosition({mates ? kBesideMates : 0, RTFMyCellRoot->AnchoredPosition().y});
}

void PVP3V3ViewMyTeamPanel::OnClearShow() {
    ObjFightTipText->SetActive(false);
    for (const auto* text : {&TextAwardCount, &TextState, &TextAtkCount, &TextDefCount, &TextFightResultInfo})
        (*text)->SetText("");
    for (const auto* cell : {&MyCell, &Cell1, &Cell2}) {
        if (*cell) (*cell)->Object().SetActive(false);
    }
    if (Item) Item->Object().SetActive(false);
    RTFMyCellRoot->SetAnchoredPosition({kBesideMates, RTFMyCellRoot->AnchoredPosition().y});
}

// On the application object, as the panel may be read before it shows; a log that comes once the panel is gone is
// not shown.
Routine PVP3V3ViewMyTeamPanel::ReadFightLog() {
    if (mTeamID.empty()) co_return;
    const Ref<PVP3V3ViewMyTeamPanel> self = this;
    // A copy, since mTeamID can change while the request runs; comparing the two afterwards tells
    // whether the answer still belongs to the team shown.
    const std::string teamId = mTeamID;
    std::vector<PVPFightResultInfo> fights;
    co_await API().GameEventMgr->GetPVPFightResultInfo(
        teamId, [&fights](const std::vector<PVPFightResultInfo>& got) { fights = got; });
    // The panel is tested first, because mTeamID can be read only while it exists. An empty answer
    // leaves the stored log and the text untouched.
    if (!self || fights.empty() || teamId != mTeamID) co_return;
    const std::optional<std::string> text = ComposeFightLog(mTeamID, fights);
    if (!text) co_return;
    const auto& last = fights.front();
    // The front entry decides the outcome and the opponent's name, by the same rule for the two
    // sides as in ComposeFightLog.
    mIsWin = last.UteamId == mTeamID ? last.FightResult == 0 : last.FightResult != 0;
    mONick = last.UteamId == mTeamID ? last.ONick : last.UNick;
    // Stored on the user as well, where OnInitMyTeamInfo looks for it once the team has won.
    API().MyUser->FightResultInfo = *text;
    TextFightResultInfo->SetText(*text);
}

// ---- The steppers

void PVP3V3ViewAwardSelectUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCount, RTFItemRoot);
    HANDLERS(Uix_SubCount, Uix_AddCount);
}

void PVP3V3ViewAwardSelectUI::OnInitAwardKinds() {
    ItemCellIn(ItemCell, RTFItemRoot);
    // The table is walked only while the list is empty. A row counts when it has exactly five
    // cells and its key begins with the tier prefix; the list keeps the order of the walk.
    if (AllSKeyList.empty()) {
        constexpr int kCells = 5;
        Tables().ForAllTable(TableDef::ITEMGROUP, [this](int, const TabRow& row) {
            const std::string key = CellToString(CellAt(row, TABItemGroup::SKey));
            if (std::ssize(row) == kCells && key.starts_with(kTierPrefix)) AllSKeyList.push_back(key);
        });
        std::erase(AllSKeyList, kAutoTier);
    }
    // With no valid selection yet, Uix_SubCount does not find the key and picks the first tier.
    if (mCurSelSKey.empty()) Uix_SubCount();
}

void PVP3V3ViewAwardSelectUI::Uix_SubCount() {
    const auto at = std::ranges::find(AllSKeyList, mCurSelSKey);
    if (at == AllSKeyList.end()) {
        if (!AllSKeyList.empty()) Select(AllSKeyList.front());
        return;
    }
    // At the first tier the button does nothing; the steps do not wrap around.
    if (at != AllSKeyList.begin()) Select(*(at - 1));
}

void PVP3V3ViewAwardSelectUI::Uix_AddCount() {
    const auto at = std::ranges::find(AllSKeyList, mCurSelSKey);
    // The end is tested before `at + 1` is formed, as stepping past the end would be invalid.
    if (at == AllSKeyList.end() || at + 1 == AllSKeyList.end()) return;
    Select(*(at + 1));
}

// Takes its own copy of the key, so moving it into the field leaves the list entry whole. Choosing
// the current tier again changes nothing and calls no listener.
void PVP3V3ViewAwardSelectUI::Select(std::string key) {
    if (key == mCurSelSKey) return;
    mCurSelSKey = std::move(key);
    if (const std::optional<ItemGroupVO> stake = StakeOf(mCurSelSKey)) {
        ShowItem(ItemCell, stake->ID);
        TextCount->SetText(std::to_string(stake->Count));
    }
    // Called after the field is set, so a listener that asks for the selection gets the new key.
    ActionSelChange();
}

void PVP3V3ViewUserCountSelectUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCount);
    HANDLERS(Uix_SubCount, Uix_AddCount);
}

void PVP3V3ViewUserCountSelectUI::OnInit() {
    // Sets the start value once; a count chosen earlier survives another call.
    if (mCurSelUserCount < 1) Set(1);
}

void PVP3V3ViewUserCountSelectUI::Uix_SubCount() {
    if (mCurSelUserCount == 1) return;
    Set(std::max(mCurSelUserCount - 1, 1));
}

// Together with Uix_SubCount this keeps the count from 1 to 3: 2 still goes up to 3, and 3 stays.
void PVP3V3ViewUserCountSelectUI::Uix_AddCount() {
    if (mCurSelUserCount > 2) return;
    Set(mCurSelUserCount + 1);
}

void PVP3V3ViewUserCountSelectUI::Set(int count) {
    mCurSelUserCount = count;
    TextCount->SetText(std::to_string(count));
    ActionSelChange();
}

// ---- The screen

void PVP3V3View::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, CreatePanel, LoadingPanel, TextRule);
    HANDLERS(Uix_OnCreateTeam, Uix_OnSearchTeam, Uix_OnClick3V3Btn, Uix_OnClick1V1Btn, Uix_OnRefreshMyTeam,
             Uix_OnQuitCurTeam);
}

// Both registrations have their counterpart in OnHideParams and must be changed in pairs, or a
// hidden screen would go on receiving the notifications.
void PVP3V3View::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnGameEventChgPVPTeam, {this, &PVP3V3View::OnTeamChanged});
    API().NotifyMgr->Reg(NotifyKeys::OnPVP3V3ViewOnChgSearchTeam, {this, &PVP3V3View::StartSearch});
    OnTeamChanged();
    TextRule->SetText(ReplaceAll(API().TranslateMgr->GetTabDesByPartSkey("对战规则"), "$rn$", "\n"));
}

void PVP3V3View::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnGameEventChgPVPTeam, {this, &PVP3V3View::OnTeamChanged});
    API().NotifyMgr->UnReg(NotifyKeys::OnPVP3V3ViewOnChgSearchTeam, {this, &PVP3V3View::StartSearch});
    StopSearch();
}

void PVP3V3View::OnTeamChanged() {
    LoadingPanel->SetShow(true);
    StartRoutine(ReloadMyTeam(kReloadDelay));
}

// Clears the old team before waiting, so that it is not on view while the new one is fetched. A
// delay of 0 skips the pause and asks at once, as the refresh button does.
Routine PVP3V3View::ReloadMyTeam(float delay) {
    MainPanel->OnClearShow();
    if (delay > 0) co_await platform::Seconds{delay};
    co_await API().GameEventMgr->OnPVP3V3GetMyTeamInfo(
        {this, [this](const std::optional<GameEventPVPTeam>& team) { mMyTeam = team; }});
    if (mMyTeam) {
        MainPanel->OnInitMyTeamInfo(*mMyTeam);
        MainPanel->SetShow(true);
    } else {
        CreatePanel->SetShow(true);
    }
}

// Stopping the routine also keeps a late result from filling the list. The null list then takes
// away the searching notice that SetShowSearch put up.
void PVP3V3View::StopSearch() {
    mSearch.Stop();
    mSearch = {};
    CreatePanel->RefreshTeamListShow(nullptr);
}

void PVP3V3View::StartSearch() {
    StopSearch();
    mSearch = StartRoutine(SearchTeams());
}

Routine PVP3V3View::SearchTeams() {
    CreatePanel->SetShowSearch();
    co_await platform::Seconds{kSearchPause};
    // Read after the pause, so a toggle changed during that second still counts for this search.
    const auto [tier, places] = CreatePanel->GetCurTeamFilter();
    PVPTeamList found;
    co_await API().GameEventMgr->OnPVP3V3RandomTeamList(tier, places,
                                                        {this, [&found](const PVPTeamList& list) { found = list; }});
    // `found` stays empty when no list came, which shows the notice for no teams.
    CreatePanel->RefreshTeamListShow(&found);
    mSearch = {};
}

Routine PVP3V3View::CreateTeam() {
    const auto [tier, places] = CreatePanel->GetCurTeamFilter();
    // This routine runs on the application object and can outlast the screen, so the screen is
    // tested after the wait before any field is touched.
    const Ref<PVP3V3View> self = this;
    std::optional<GameEventPVPTeam> created;
    co_await API().GameEventMgr->OnCreatePVPTeam(
        tier, places, {this, [&created](const std::optional<GameEventPVPTeam>& team) { created = team; }});
    if (!self) co_return;
    mMyTeam = created;
    // Without a created team the current panel stays as it is.
    if (mMyTeam) MainPanel->SetShow(true);
}

void PVP3V3View::Uix_OnCreateTeam() {
    // Stopped first, so that a search result does not arrive while the team is being opened.
    StopSearch();
    // On the application object: the stake is paid whether the screen stays or not.
    API().StartRoutine(CreateTeam());
}

void PVP3V3View::Uix_OnSearchTeam() { StartSearch(); }

void PVP3V3View::Uix_OnClick3V3Btn() { StartSearch(); }

void PVP3V3View::Uix_OnClick1V1Btn() { CreatePanel->Set1V1BoxState(); }

void PVP3V3View::Uix_OnRefreshMyTeam() { StartRoutine(ReloadMyTeam(0)); }

void PVP3V3View::Uix_OnQuitCurTeam() { API().StartRoutine(API().GameEventMgr->OnQuitPVPTeam()); }

}  // namespace QZ::Game
