/*
 * Builds the month card pages from a configured list and keeps the chosen page in step with the
 * player's cards. InitBuyItemBox fills the list and starts DefaultPage, which fetches the cards if
 * they are not from the current server day and then opens page 0. Page changes go through
 * OnSwitchPage, which redraws the icons, the texts and the awards and ends in ShowState. ShowState
 * needs cards of the current day and otherwise starts a fetch that calls it again. The routines
 * outlive the box, so they check a reference to it after waiting.
 */
#include "features/shops/MonthCardBox.h"

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(ShopviewMonthCardBoxUI);

namespace {

constexpr int kSelected = 2;
constexpr int kUnselected = 1;
constexpr float kAwardStep = 170;
// Opening tags only; UpdateMonthCardShow appends the closing one. Page 0 takes the first.
constexpr std::array<const char*, 3> kPageColours{"<color=#f9db13>", "<color=#fa6e12>", "<color=#e500fb>"};

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(const Ref<Text>& text, bool shown) {
    if (text) text->Object().SetActive(shown);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are different days.
bool SameDay(QZBase::DateTime a, QZBase::DateTime b) { return a.Date() == b.Date(); }

// Gives none both when no cards have been fetched and when the player has no card of this kind.
std::optional<UserMonthCard> CardOf(MonthCardKind kind) {
    const auto& cards = API().MyUser->UAMCard;
    return cards ? cards->GetCard(kind) : std::nullopt;
}

}  // namespace

// Decides the look from the card and the time passed in, without touching the page. A Card1 that
// is available with 12 days left, last claimed yesterday, gives the days text and the button;
// claimed today, it gives the days text and "今日已领取" instead.
MonthCardPageLook MonthCardLook(MonthCardKind kind, const std::optional<UserMonthCard>& card, QZBase::DateTime now) {
    if (!card || card->State != UserMonthCard::STATE_AVAILABLE) {
        // An inactive first card keeps its line for the days, empty.
        return {.DaysLeft = card && kind == MonthCardKind::Card1};
    }
    // The other kinds have no claim and no days to show, just the note that they are owned.
    if (kind != MonthCardKind::Card1) return {.GotText = "已拥有"};
    MonthCardPageLook look{.DaysLeft = true, .DaysText = Lan::Marked("剩余：%D%天", "%D%", card->ResiduceDay)};
    // GetYMD holds the day of the last claim in the form that ToYMD makes, so equality means that
    // today's award is taken.
    if (card->GetYMD == UserMonthCard::ToYMD(now)) {
        look.GotText = "今日已领取";
    } else {
        look.Button = true;
    }
    return look;
}

void ShopviewMonthCardBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextMonthCardName, TextDes, RTFAwardsRoot, TextResiduceTime, ObjBtn, TextBtn, haveGetText,
           IconBtn1, IconBtn2, IconBtn3);
    HANDLERS(OnClickLeftBtn, OnClickRightBtn, Uix_OnClickGetAwardBtn);
}

void ShopviewMonthCardBoxUI::InitBuyItemBox(const std::string& showname, const std::string& syskey) {
    mInitialised = true;
    Lan::Show(TextTitle, showname);
    mMonthCardList.clear();
    // A missing parameter becomes an empty list; OnSwitchPage then returns at once and no page is
    // drawn.
    const auto entries = Tables().GetParameter<STPRechargeConfig::Value>(syskey).value_or(STPRechargeConfig::Value{});
    for (const RechargeConfigVO& entry : entries) {
        // The configured name is the row number as text: "12" reads row 12 of the recharge table.
        const int row = QZBase::StringEx::ToInt(entry.RecSysName);
        mMonthCardList.push_back({
            .RecSysName = entry.RecSysName,
            .Icon = entry.Icon,
            .Title = TableDef::GetTableString(TableDef::RECHARGE, row, TABRecharge::ShowName),
            .DailyAward = TableDef::GetTableString(TableDef::RECHARGE, row, TABRecharge::DailyAward),
            .Des = TableDef::GetTableString(TableDef::RECHARGE, row, TABRecharge::Des),
            .MCKind = UserMonthCard::GetMonthCardKind(entry.RecSysName).value_or(MonthCardKind{}),
        });
    }
    API().StartRoutine(DefaultPage());
}

// Only the kinds are looked up again; titles, icons and awards stay as InitBuyItemBox read them.
// The box returns to page 0.
void ShopviewMonthCardBoxUI::RefrashMonthCardBox() {
    for (MonthCardConfig& config : mMonthCardList)
        config.MCKind = UserMonthCard::GetMonthCardKind(config.RecSysName).value_or(MonthCardKind{});
    API().StartRoutine(DefaultPage());
}

// Runs on the application object; the shop may have closed before the cards arrive.
Routine ShopviewMonthCardBoxUI::DefaultPage() {
    const Ref<ShopviewMonthCardBoxUI> self = this;
    // Cards already fetched on this server day are used as they are, without a request.
    if (!SameDay(API().MyUser->LastGetMCardTime, API().GetSvrTime())) co_await API().MyUser->GetMonthCardInfo();
    if (!self) co_return;
    OnSwitchPage(0);
    if (IconBtn1) IconBtn1->SetRedSpotShow();
}

void ShopviewMonthCardBoxUI::OnSwitchPage(int index) {
    if (mMonthCardList.empty()) return;
    // The index is clamped to the cards present: with two cards, a request for page 2 opens page
    // 1.
    mCurSelIndex = std::clamp(index, 0, static_cast<int>(mMonthCardList.size()) - 1);
    const std::array buttons{IconBtn1, IconBtn2, IconBtn3};
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        const auto& button = buttons[k];
        if (!button) continue;
        // Icons without a card get state 0 and no click handler here.
        if (k >= static_cast<int>(mMonthCardList.size())) {
            button->SetShowState(0);
            continue;
        }
        // The icon hands its own index back to this method, so icons and arrows share one path.
        button->OnInit(k, mMonthCardList[k].Icon, [this](int id) { OnSwitchPage(id); });
        button->SetShowState(k == mCurSelIndex ? kSelected : kUnselected);
        button->SetRedSpotShow();
    }
    UpdateMonthCardShow();
}

// The arrows wrap over three pages: left from 0 asks for 2, right from 2 asks for 0.
void ShopviewMonthCardBoxUI::OnClickLeftBtn() { OnSwitchPage(mCurSelIndex <= 0 ? 2 : mCurSelIndex - 1); }
void ShopviewMonthCardBoxUI::OnClickRightBtn() { OnSwitchPage(mCurSelIndex >= 2 ? 0 : mCurSelIndex + 1); }

void ShopviewMonthCardBoxUI::UpdateMonthCardShow() {
    // The index is -1 until OnSwitchPage has first run, so an early call draws nothing.
    if (mCurSelIndex < 0 || mCurSelIndex >= static_cast<int>(mMonthCardList.size())) return;
    const MonthCardConfig& config = mMonthCardList[mCurSelIndex];
    if (TextMonthCardName)
        TextMonthCardName->SetText(
            fmt::format("{}{}</color>", kPageColours[mCurSelIndex % 3], Lan::Translated(config.Title)));
    // The table text marks its line breaks with "$rn$".
    if (TextDes)
        TextDes->SetText(platform::ReplaceAll(API().TranslateMgr->GetTabDesByPartSkey(config.Des), "$rn$", "\n"));
    ShowAwards(config);
    ShowState();
}

// The group's first entry is never a cell, and the root's own first cell stays as the template left it.
void ShopviewMonthCardBoxUI::ShowAwards(const MonthCardConfig& config) {
    if (!RTFAwardsRoot) return;
    const auto& entries = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(config.DailyAward)).ItemList;
    std::vector<Ref<QZAwardItem>> cells;
    // Children without an award cell are skipped, so positions in this list can differ from
    // positions among the children.
    for (const Ref<SceneObject>& child : RTFAwardsRoot->Children())
        if (const auto cell = child->Get<QZAwardItem>()) cells.push_back(cell);
    for (std::size_t k = 1; k < entries.size(); ++k) {
        // Adds cells until position k exists. A failed creation is added as an empty reference,
        // which lets the loop end and keeps later positions aligned; the check below skips it.
        while (cells.size() <= k) {
            Ref<QZAwardItem> made = API().LoadMgr->Instantiate<QZAwardItem>(RTFAwardsRoot);
            if (made) {
                made->Object().SetAnchors({0, 0.5f}, {0, 0.5f});
                made->Object().SetPivot({0, 0.5f});
                made->Object().SetLocalScale(1.0f);
            }
            cells.push_back(made);
        }
        const auto& cell = cells[k];
        if (!cell) continue;
        // Entry 1 stands at 0, entry 2 at 170 and entry 3 at 340.
        cell->Object().SetAnchoredPosition({kAwardStep * static_cast<float>(k) - kAwardStep, 0});
        cell->SetDataDropResult(
            {.Kind = static_cast<DropKind>(entries[k].Kind), .ID = entries[k].ID, .Count = entries[k].Count});
        cell->Object().SetActive(true);
    }
    // Hides cells left over from a page with more awards. Starting at 1 or later spares the first
    // cell even when the group is empty.
    for (std::size_t k = std::max<std::size_t>(entries.size(), 1); k < cells.size(); ++k)
        if (cells[k]) cells[k]->Object().SetActive(false);
}

void ShopviewMonthCardBoxUI::ShowState() {
    const QZBase::DateTime now = API().GetSvrTime();
    // Cards of another day would give a wrong claim state, so nothing is drawn until they are
    // fetched. The flag keeps repeated calls from starting a second fetch.
    if (!SameDay(API().MyUser->LastGetMCardTime, now)) {
        if (!mFetching) API().StartRoutine(FetchAndShow());
        return;
    }
    const MonthCardKind kind = mMonthCardList[mCurSelIndex].MCKind;
    const MonthCardPageLook look = MonthCardLook(kind, CardOf(kind), now);
    Show(ObjBtn, look.Button);
    if (look.Button) Lan::Show(TextBtn, "领  取");
    Show(TextResiduceTime, look.DaysLeft);
    // The text is empty for an inactive first card, which clears the days of the page shown
    // before.
    if (TextResiduceTime) TextResiduceTime->SetText(look.DaysText);
    Show(haveGetText, !look.GotText.empty());
    if (!look.GotText.empty()) Lan::Show(haveGetText, look.GotText);
}

// The fetch does not answer a failure: the page then keeps what it showed.
Routine ShopviewMonthCardBoxUI::FetchAndShow() {
    const Ref<ShopviewMonthCardBoxUI> self = this;
    mFetching = true;
    bool answered = false;
    co_await API().MyUser->GetMonthCardInfo([&answered](const UserALLMonthCard&) { answered = true; });
    if (!self) co_return;
    // Cleared before ShowState, which could otherwise not start another fetch.
    mFetching = false;
    if (answered && mCurSelIndex >= 0) ShowState();
}

void ShopviewMonthCardBoxUI::Uix_OnClickGetAwardBtn() {
    if (mCurSelIndex < 0 || mCurSelIndex >= static_cast<int>(mMonthCardList.size())) return;
    // Checked against the stored card, so a click on a page without an available card sends no
    // request.
    const auto card = CardOf(mMonthCardList[mCurSelIndex].MCKind);
    if (!card || card->State != UserMonthCard::STATE_AVAILABLE) return;
    API().StartRoutine(Claim());
}

// Runs on the application object. A failed claim is told by the request and changes nothing here.
Routine ShopviewMonthCardBoxUI::Claim() {
    const Ref<ShopviewMonthCardBoxUI> self = this;
    // Relies on the click handler's range check for the index.
    const auto card = CardOf(mMonthCardList[mCurSelIndex].MCKind);
    if (!card || card->State != UserMonthCard::STATE_AVAILABLE) co_return;
    bool claimed = false;
    // Hidden before the request, so a second click cannot send the same claim while the first is
    // waiting.
    Show(ObjBtn, false);
    co_await API().MyUser->OnGiveTodayMonthCard(card->IKind, [&claimed](bool ok) { claimed = ok; });
    if (!claimed) {
        // Draws the page from the stored card again, which brings the button back if the claim is
        // still open.
        if (self) ShowState();
        co_return;
    }
    if (self) {
        Show(haveGetText, true);
        Lan::Show(haveGetText, "今日已领取");
        Show(ObjBtn, false);
    }
    // The message and the red point do not depend on the box and follow a successful claim even
    // after it has closed.
    API().SysMessage_Green("领取成功");
    API().NotifyMgr->Notify(NotifyKeys::OnRefreshShopRedPoint);
}

}  // namespace QZ::Game
