/*
 * Draws the empire membership screens and runs the requests behind their buttons. The offer screen
 * checks locally whether the player may join and then asks the manager; the own-empire screen
 * loads the empire with its first member page and adds further pages as the list is dragged. The
 * award screen works from the player's own record and table parameters without a request of its
 * own. Member cells are pooled: hiding the own-empire screen puts them on a hidden list, and
 * GetObj takes them from there before it builds new ones. Routines that touch their screen after a
 * wait first check that it still exists.
 */
#include "features/empires/CountryMemberViews.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/empires/CountryBusiViews.h"
#include "features/empires/CountryManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryUserHeadUI);
REGISTER_COMPONENT(CountryJoinView);
REGISTER_COMPONENT(CountrySelfView);
REGISTER_COMPONENT(CountryWeekAwardView);

namespace {

constexpr char kTooFast[] = "点击过快了，慢点呦~";

CountryManager& Empire() { return *API().CountryMgr; }

std::string CountryCell(int countryid, TabColumn column) {
    return TableDef::GetTableString(TableDef::Country, countryid, column);
}

// The empire of the screen's parameter, when table "country" has it; 0 otherwise.
int CountryOf(const ViewParams& vp) {
    const int* id = vp.GetData<int>();
    return id ? TableDef::GetTableInt(TableDef::Country, *id, TABCountry::IKey) : 0;
}

void ShowEmblem(const Ref<Image>& image, int countryid) {
    const std::string icon = CountryCell(countryid, TABCountry::Icon);
    // Without an icon in the table the image keeps the sprite it had.
    if (icon.empty()) return;
    image->SetSprite(API().IconMgr->GetComAtlasImg("countryicon:" + icon));
    image->SetNativeSize();
}

void ShowWork(const Ref<Image>& image, int work) {
    if (!image) return;
    const std::string picture = DEFUserWork::GetWorkImg(work);
    // A picture has to read as two parts joined by a colon to be looked up. Anything else sets a
    // null sprite, which clears the image, so a reused cell does not keep the former member's
    // picture.
    const auto sprite = platform::Split(picture, ":").size() >= 2 ? API().IconMgr->GetComAtlasImg(picture) : nullptr;
    image->SetSprite(sprite);
}

std::string RankName(int joinLv) {
    const std::string_view name = CountryUserData::GetJoinName(joinLv);
    return name == "??" ? std::string(name) : Lan::Translated(name);
}

}  // namespace

// ---- A member

void CountryUserHeadUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(HeadImgBk, HeadImg, WorkIcon, Nick, JoinLv, Power, CostNum, JobPt, JobColor, headParent);
}

// Runs on new and on reused cells alike, so it writes the texts anew each time. It also keeps its
// own copy of the record, which Member() hands out.
void CountryUserHeadUI::SetPlayer(const CountryUserData& userData) {
    mData = userData;
    Nick->SetText(userData.Nick);
    Nick->SetColor(userData.UID == API().MyUser->UID ? Color::FromBytes(255, 255, 0) : Color::FromBytes(255, 255, 255));
    Power->SetText(std::to_string(userData.Power));
    SetHeadInfo(userData);
    JoinLv->SetText(RankName(userData.JoinLv));
    JoinLv->SetColor(CountryUserData::GetJobColor(userData.JoinLv));
    CostNum->SetText(std::to_string(userData.TotalCost));
    ShowWork(WorkIcon, userData.Work);
    ShowJobLvWithBackGround(userData.JoinLv);
}

void CountryUserHeadUI::SetHeadInfo(const CountryUserData& userData) {
    // The head item is built once per cell and then refilled; building it on each call would stack
    // further heads under headParent when a cell is reused.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(userData.Work, userData.HeadIcon, userData.HeadFrameIcon);
}

void CountryUserHeadUI::ShowJobLvWithBackGround(int joblv) {
    if (joblv <= 0) return;
    if (JobPt) {
        const auto pips = JobPt->Children();
        // Ranks count from 1 and children from 0, so rank 3 lights the child at index 2 and turns
        // the others off.
        for (std::size_t i = 0; i < pips.size(); ++i) pips[i]->SetActive(static_cast<int>(i) + 1 == joblv);
    }
    if (JobColor) JobColor->SetColor(CountryUserData::GetJobColor(joblv));
}

void CountryUserHeadUI::SetOnline(bool isOnline) {
    for (const auto& image : {HeadImg, HeadImgBk}) {
        // Offline portraits take the shared gray material; null drops it again, so a cell can
        // switch both ways.
        if (image) image->SetMaterial(isOnline ? nullptr : CountryAcceptBusiInfoUI::GrayMaterial());
    }
}

// ---- The offer of an empire

void CountryJoinView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CountryName, CountryIcon, CountryInfo, CountryPlayer);
    HANDLERS(Uix_OnClickJoinCountry);
}

void CountryJoinView::OnParams(const ViewParams& vp) {
    mCountryId = CountryOf(vp);
    // With no valid empire the texts stay as they are, and the id of 0 makes the join button
    // refuse later.
    if (mCountryId == 0) return;
    Lan::Show(CountryName, CountryCell(mCountryId, TABCountry::ShowName));
    Lan::Show(CountryInfo, CountryCell(mCountryId, TABCountry::Info));
    ShowEmblem(CountryIcon, mCountryId);
}

void CountryJoinView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    CountryPlayer->SetText("");
}

void CountryJoinView::Uix_OnClickJoinCountry() {
    if (mCountryId == 0) return GameLog("miss mCountryId");
    if (Empire().InCountry(mCountryId)) return API().SysMessage_Red(Lan::Translated("您已经加入了该帝国"));
    // Asking for empire 0 tests whether the player is in none. This comes after the test for the
    // offered empire, since a member of that one would fail here too and get the wrong message.
    if (!Empire().InCountry(0)) return API().SysMessage_Red(Lan::Translated("您已经加入了其他帝国"));
    StartRoutine(Join());
}

Routine CountryJoinView::Join() {
    // The lock refuses a second press while the first request is still waiting. It is given back
    // after the reply, whether or not the player joined, so that a refused request can be tried
    // again.
    if (!CheckSetLock("TryJoinCountry")) {
        API().SysMessage_Green(Lan::Translated(kTooFast));
        co_return;
    }
    const Ref<CountryJoinView> self = this;
    bool joined = false;
    // The callback writes to a local of this routine, which stays alive because the routine is
    // suspended until the call ends.
    co_await Empire().TryJoinCountry(mCountryId, [&joined](bool ok) { joined = ok; });
    if (!self) co_return;
    ReleaseLock("TryJoinCountry");
    if (joined) Uix_OnCloseThisView();
}

// ---- The own empire

void CountrySelfView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CountryName, CountryIcon, CountryEmeny, CountryBusi, CountryPlayer, CountryCost, PlayerPr, PlayerPref,
           PrefabEmptyObj, PlayerScroll);
    HANDLERS(Uix_OnClickOutCountry, Uix_OpenWeekAward, Uix_BackCountry, Uix_OnClickRuleTip);
}

void CountrySelfView::OnParams(const ViewParams& vp) {
    // OnParams can run again on the same screen, and mListening keeps the scroll handler from
    // being added a second time.
    if (!mListening && PlayerScroll) {
        PlayerScroll->OnScroll.Add(this, &CountrySelfView::Uix_OnValueChg);
        mListening = true;
    }
    // OnHideParams empties mUserList, so an empty list here marks a fresh opening, for which the
    // end of the list is unknown again.
    if (mUserList.empty()) mGetAll = false;
    mCountryId = CountryOf(vp);
    if (mCountryId == 0) return;
    Lan::Show(CountryName, CountryCell(mCountryId, TABCountry::ShowName));
    ShowEmblem(CountryIcon, mCountryId);
    // Both emblems stay hidden until LoadData has the ids to draw, so that the pictures of an
    // earlier empire do not show meanwhile.
    CountryEmeny->Object().SetActive(false);
    CountryBusi->Object().SetActive(false);
    API().StartRoutine(LoadData());
}

Routine CountrySelfView::LoadData() {
    if (mCountryId == 0) co_return;
    const Ref<CountrySelfView> self = this;
    // Until the new data arrives mData is empty, and the leave button refuses to go on without it.
    mData.reset();
    mPage = 1;
    std::optional<CountryData> data;
    std::optional<Game::CountryPlayer> page;
    co_await Empire().GetCountryDataAndPlayer(
        mCountryId, 1, [&](const std::optional<CountryData>& d, const std::optional<Game::CountryPlayer>& p) {
            data = d;
            page = p;
        });
    // The screen may have been destroyed meanwhile.
    if (!self) co_return;
    mData = data;
    if (mData) {
        CountryPlayer->SetText(
            Lan::Marked("成员: %MIN/%MAX", {{"%MIN", mData->CurPlayer}, {"%MAX", mData->MaxPlayer}}));
        CountryCost->SetText(Lan::Marked("贡献度：$v$", "$v$", mData->Exp));
        // An enemy id of 0 means there is none, and the emblem stays hidden.
        if (mData->EnemyCountry != 0) {
            ShowEmblem(CountryEmeny, mData->EnemyCountry);
            CountryEmeny->Object().SetActive(true);
        }
        ShowEmblem(CountryBusi, mData->BusiCountry);
        CountryBusi->Object().SetActive(true);
    }
    // The own cell is made first and so heads the list. It is made even when the request brought
    // nothing; the members follow if their page came.
    CreatePlayerWithMe();
    if (page) CreatePlayer(*page);
}

Ref<CountryUserHeadUI> CountrySelfView::GetObj() {
    const Ref<CountryUserHeadUI> cell = TakeRow(mHideList, RowOrder::Newest, [this] {
        return API().LoadMgr->Instantiate<CountryUserHeadUI>(PlayerPr, PlayerPref);
    });
    if (!cell) return nullptr;
    // A cell from the hidden list still has its old place among its siblings. Moving it to the end
    // keeps the order on screen equal to the order in mShowList.
    cell->Object().SetAsLastSibling();
    mShowList.push_back(cell);
    return cell;
}

void CountrySelfView::CreatePlayerWithMe() {
    const auto& me = Empire().UserData();
    const Ref<CountryUserHeadUI> cell = GetObj();
    if (!cell) return;
    if (me) cell->SetPlayer(*me);
    // The own cell opens the weekly award of the rank.
    Ref<Button> button = cell->Object().Get<Button>();
    // The button is added just to the own cell. OnHideParams clears and removes it, because the
    // same cell may stand for another member next time and must not open the award then.
    if (!button) button = cell->Object().Add<Button>();
    button->OnClick.Add(this, &CountrySelfView::Uix_OpenWeekAward);
}

// Appends one page below the cells already shown. It serves both the first page from LoadData and
// the later ones from LoadPage, so it must not assume an empty list.
void CountrySelfView::CreatePlayer(const Game::CountryPlayer& page) {
    // A short page is the last one: 7 members against a page size of 10 ends the loading. If the
    // last page is exactly full, one more request is needed, which comes back with fewer and sets
    // the flag.
    if (page.Count < kPageSize) mGetAll = true;
    const int me = API().MyUser->UID;
    for (int i = 0; i < page.Count; ++i) {
        const auto member = page.PlayerDic.Get<CountryUserData>(i);
        // The player has a cell from CreatePlayerWithMe already, so the own entry is skipped here,
        // as is an entry that cannot be read.
        if (!member || member->UID == me) continue;
        // Members can shift between pages from one request to the next, so the same UID may come
        // twice; the second one is dropped.
        if (std::ranges::find(mUserList, member->UID, &CountryUserData::UID) != mUserList.end()) continue;
        const Ref<CountryUserHeadUI> cell = GetObj();
        if (!cell) break;
        cell->SetPlayer(*member);
        mUserList.push_back(*member);
    }
    // The spacer is cloned once and kept. It is moved to the end after each page, because the new
    // cells were added behind it.
    if (!mEmptyObj && PrefabEmptyObj) {
        mEmptyObj = PrefabEmptyObj->Clone(PlayerPr);
        mEmptyObj->SetName("Spacer");
    }
    if (mEmptyObj) {
        mEmptyObj->SetActive(true);
        mEmptyObj->SetAsLastSibling();
    }
}

void CountrySelfView::Uix_OnValueChg(Vec2 position) {
    // Loading needs a position below 0, pages left to fetch, and kPagePause seconds since the last
    // request. The time is stored before the routine starts, so the many scroll events of one drag
    // start one request.
    if (position.y >= 0 || mGetAll || platform::Time::Now() - mLastTime < kPagePause) return;
    mLastTime = platform::Time::Now();
    API().StartRoutine(LoadPage());
}

Routine CountrySelfView::LoadPage() {
    const Ref<CountrySelfView> self = this;
    // The next number is held in a local and written to mPage after the page arrived.
    const int page = mPage + 1;
    std::optional<Game::CountryPlayer> members;
    co_await Empire().GetCountryPlayer(page, [&members](const Game::CountryPlayer& p) { members = p; });
    // A page that did not come is asked for again at the next drag.
    if (!self || !members) co_return;
    mPage = page;
    CreatePlayer(*members);
}

void CountrySelfView::Uix_OnClickOutCountry() {
    if (mCountryId == 0) return GameLog("miss mCountryId");
    if (!mData) return GameLog("miss mData");
    if (!Empire().InCountry(mCountryId)) return API().SysMessage_Red(Lan::Translated("您未加入该帝国"));
    const std::string text = Lan::Marked("脱离帝国后有%N小时不能加入其它帝国,是否要退出帝国?", "%N",
                                         Tables().GetParameter<int>("帝国_脱离冷却"));
    // The box may be answered after this screen is gone, so the callback holds a reference it can
    // test instead of using this directly.
    const Ref<CountrySelfView> self = this;
    API().SysMessageBox(
        text, Lan::Translated("脱离确认"),
        [self](int result) {
            // Result 1 is the leave answer; any other result changes nothing.
            if (result == 1 && self) API().StartRoutine(self->Leave());
        },
        Lan::Translated("我要离开"), Lan::Translated("再想想"));
}

Routine CountrySelfView::Leave() {
    if (!CheckSetLock("TryOutCountry")) {
        API().SysMessage_Green(Lan::Translated(kTooFast));
        co_return;
    }
    const Ref<CountrySelfView> self = this;
    bool left = false;
    co_await Empire().OutCountry(mCountryId, [&left](bool ok) { left = ok; });
    if (self) ReleaseLock("TryOutCountry");
    // The result is held in the routine and not in the screen, so the map opens after leaving even
    // if this screen was destroyed during the wait.
    if (left) API().ViewMgr->Open(ViewList::CountryView, ViewParams::CloseOther());
}

void CountrySelfView::Uix_OpenWeekAward() {
    API().ViewMgr->Open(ViewList::CountryWeekAwardView, ViewParams::NotCloseOher());
}

void CountrySelfView::Uix_BackCountry() { API().ViewMgr->Open(ViewList::CountryView, ViewParams::CloseOther()); }

void CountrySelfView::Uix_OnClickRuleTip() {
    API().ViewMgr->Open(ViewList::RuleTipsView, ViewParams::NotCloseOher(RuleTipParams{
                                                    .TitleStr = Lan::Translated("帝国说明"),
                                                    .RuleStr = API().TranslateMgr->GetTabDesByPartSkey("帝国说明")}));
}

void CountrySelfView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    mUserList.clear();
    // The shown cells move to the hidden list for GetObj to take again. The click handler is
    // cleared and the button removed on the way, which for cells without a button does nothing.
    PutRowsBack(mShowList, mHideList, [](CountryUserHeadUI& cell) {
        cell.Clear();
        if (const auto button = cell.Object().Get<Button>()) {
            button->OnClick.Clear();
            button->Remove();
        }
    });
    CountryPlayer->SetText("");
    mPage = 0;
    // Puts the list's container back at its origin, so the next opening does not start at the old
    // scroll place.
    PlayerPr->SetAnchoredPosition({0, 0});
}

// ---- The weekly award of the rank

void CountryWeekAwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(Nick, JoinLv, BusiPer, AtkPer, WeekTips, AwardItemView, ExpTips, Exp, ExpEx, ObjEmptyAwards, headParent);
}

void CountryWeekAwardView::OnParams(const ViewParams&) {
    // Cleared before anything else because a rank without awards fills in nothing further down,
    // and the former items would stay on show.
    AwardItemView->ClearItems();
    const MyUserData& user = *API().MyUser;
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(static_cast<int>(user.Work), user.HeadIcon, user.HeadFrame);
    Nick->SetText(user.Nick);
    const auto& me = Empire().UserData();
    // Without an empire record the screen is drawn for rank 0 with a contribution of 0.
    const int rank = me ? me->JoinLv : 0;
    const int cost = me ? me->TotalCost : 0;
    const std::string rankName = RankName(rank);
    JoinLv->SetText(rankName);
    JoinLv->SetColor(CountryUserData::GetJobColor(rank));

    WeekTips->SetText(Lan::Marked("本周帝国%S奖励", "%S", rankName));
    std::string awards;
    // The five columns belong to ranks 1 to 5, so rank 3 reads index 2. Outside that range awards
    // stays empty, the array is not indexed, and the notice for no awards appears.
    if (rank >= 1 && rank <= 5 && me) {
        const TabColumn columns[] = {TABCountry::WeekItems1, TABCountry::WeekItems2, TABCountry::WeekItems3,
                                     TABCountry::WeekItems4, TABCountry::WeekItems5};
        awards = CountryCell(me->CountryID, columns[rank - 1]);
        AwardItemView->SetBusiAwardShow(awards, -1);
    }
    ObjEmptyAwards->SetActive(awards.empty());

    // Rank 0, or a list too short for the rank, reads as no bonus.
    const auto at = [](const std::optional<std::vector<int>>& list, int index) {
        return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[index] : 0;
    };
    const auto bonuses = Tables().GetParameter<std::vector<int>>("帝国_职位_任务奖励加成");
    const int bonus = at(bonuses, rank - 1);
    const auto yellow = [](int percent) { return "<color=yellow>" + std::to_string(percent) + "%</color>"; };
    // The bonus comes on top of a full 100 percent: a bonus of 20 shows as 120%.
    BusiPer->SetText(Lan::Marked("通商收益：%N", "%N", yellow(bonus + 100)));
    // The same bonus is added to the table's base percentage here: 20 on a base of 50 shows as
    // 70%.
    AtkPer->SetText(
        Lan::Marked("争夺收益：%N", "%N", yellow(bonus + Tables().GetParameter<int>("帝国_贸易_劫持衰减"))));

    const auto needs = Tables().GetParameter<std::vector<int>>("帝国_职位_升级贡献需求");
    const int size = needs ? static_cast<int>(needs->size()) : 0;
    // needs[rank] is the contribution that leads to the next rank. With 5 entries, ranks 0 to 4
    // have one, and rank 5 is the highest and shows an endless goal. This test must come before
    // the list is indexed below, and it covers a missing list as well, whose size counts as 0.
    if (rank < 0 || size < rank + 1) {
        ExpTips->SetText(Lan::Translated("当前爵位已提升至最高"));
        Exp->SetText(std::to_string(cost) + "/∞");
        ExpEx->Object().SetActive(true);
        ExpEx->SetText(Lan::Marked("%S每周一按贡献进行选举，仅限1位", "%S", rankName));
        return;
    }
    const std::string next = RankName(rank + 1);
    ExpTips->SetText(Lan::Marked("升至%N所需贡献", "%N", next));
    Exp->SetText(std::to_string(cost) + "/" + std::to_string((*needs)[rank]));
    // The seat list starts with rank 1 at index 0, so index rank is the limit of the next rank: at
    // rank 2 it reads the entry for rank 3.
    const int seats = at(Tables().GetParameter<std::vector<int>>("帝国_职位_同级数量限制"), rank);
    // The election line appears once the contribution is reached and the next rank has a seat
    // limit. A limit of 0, or none in the table, hides it.
    if (cost < (*needs)[rank] || seats == 0) {
        ExpEx->Object().SetActive(false);
        return;
    }
    ExpEx->Object().SetActive(true);
    ExpEx->SetText(Lan::Marked("%S每周一按贡献进行选举，仅限%N位", {{"%S", next}, {"%N", seats}}));
}

}  // namespace QZ::Game
