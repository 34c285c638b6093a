/*
 * Runs the mail screen: a paged list, the detail of one mail, and the claiming and deleting of
 * mail. Opening the screen loads the first page and clones a row for each new mail; a click on a
 * row fetches the text and swaps the list for the detail. List, row and detail share one record
 * per mail, and its Ins points back to the row, so a claim can redraw both. A single busy flag,
 * taken with Lock and freed with Unlock, turns new actions away while it is held. The counter
 * mOpening marks replies that belong to an earlier opening of the list.
 */
#include "features/mail/EmailView.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Mail.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(EmailAwardViewUI);
REGISTER_COMPONENT(EmailViewListBut);
REGISTER_COMPONENT(EmailViewPanelUI);
REGISTER_COMPONENT(EmailViewInfoPanelUI);
REGISTER_COMPONENT(EmailView);

namespace {

using QZBase::DateTime;
using QZBase::TimeSpan;
using QZBase::StringEx::ToInt;
using namespace std::chrono_literals;

constexpr int kRowShowMax = 3;
// Seconds that must pass between two page requests made by scrolling.
constexpr float kPagePause = 2;
// Fewer rows than this after a delete fill the list up from the next page.
constexpr std::size_t kFillUpRows = 9;
constexpr float kOutline = 2;
constexpr std::string_view kNamePlaceholder = "$Name$";
constexpr std::string_view kClaimSound = "事件音效_12获得物品_领取邮件音效";

const Color kLightTitle = Color::FromBytes(239, 205, 151);
const Color kDimTitle = Color::FromBytes(158, 140, 110);
const Color kLightPubDate = Color::FromBytes(239, 205, 151);
const Color kDimPubDate = Color::FromBytes(123, 113, 98);
const Color kLightCloseDate = Color::FromBytes(165, 111, 53);
const Color kDimCloseDate = Color::FromBytes(90, 83, 75);

DateTime Now() { return API().GetSvrTime(); }

int MyWork() { return static_cast<int>(API().MyUser->Work); }

// "%N" of the pattern, translated, becomes the whole number; one of a unit reads as its own text, which a language
// with a singular words apart.
std::string WithAmount(std::string_view pattern, std::string_view one, double amount) {
    // The fraction is cut off before the test for one: 1.9 days count as 1 and take the singular
    // text, 2.0 days take the pattern with 2.
    const auto whole = static_cast<long long>(amount);
    if (whole == 1) return Lan::Translated(one);
    return Lan::Marked(pattern, "%N", whole);
}

// What a claim that succeeded shows and plays, for one mail or all.
void ClaimDone(const Ref<EmailView>& view, const std::optional<AwardResultData>& award) {
    // The view may have gone while the call was under way; the sound and the check of the mail dot
    // do not depend on it.
    if (view) view->GetItemOk(award);
    PlayEffect(kClaimSound);
    API().EmailMgr->CheckUpdateMailRedState();
}

}  // namespace

// ---- Attachment strip

void EmailAwardViewUI::Declare(Fields& fields) { AwardStripUI::Declare(fields); }

// Returns the number of items for the player's class, not the number drawn, so that a row can tell
// whether some were left out. A showMax of zero or less keeps the strip's current limit.
int EmailAwardViewUI::SetEmailAwardShow(const EmailData& data, int showMax) {
    if (showMax > 0) ShowMax = showMax;
    const auto list = data.GetItemByMyWork(MyWork());
    OnShowItems(list);
    return static_cast<int>(list.size());
}

// ---- Row

void EmailViewListBut::Declare(Fields& fields) {
    FIELDS(TitleTxt, PubDateTxt, CloseDateTxt, ReadIcon, NotReadIcon, ItemView, GetOKIcon, MoreIcon);
    HANDLERS(Uix_OnClickEmail);
}

// The limits are exclusive, so a value on the limit takes the smaller unit: 86400 seconds read as
// 24 hours, 90000 seconds as one day. A publishing time ahead of the server's clock gives a
// negative span and reads as just published.
std::string EmailViewListBut::GetPubShowTime(TimeSpan ts) {
    const double seconds = QZBase::TotalSeconds(ts);
    if (seconds > 86400) return WithAmount("%N天前发布", "1天前发布", seconds / 86400);
    if (seconds > 3600) return WithAmount("%N小时前发布", "1小时前发布", seconds / 3600);
    if (seconds > 60) return WithAmount("%N分钟前发布", "1分钟前发布", seconds / 60);
    return Lan::Translated("刚刚发布");
}

// Takes the time that is left. From just above 0 up to 60 seconds the mail is about to expire; at
// zero or below it has expired.
std::string EmailViewListBut::GetCloseShowTime(TimeSpan ts) {
    const double seconds = QZBase::TotalSeconds(ts);
    if (seconds > 86400) return WithAmount("%N天后过期", "1天后过期", seconds / 86400);
    if (seconds > 3600) return WithAmount("%N小时后过期", "1小时后过期", seconds / 3600);
    if (seconds > 60) return WithAmount("%N分钟后过期", "1分钟后过期", seconds / 60);
    if (seconds > 0) return Lan::Translated("即将过期");
    return Lan::Translated("已过期");
}

// A date that cannot be parsed is shown as the service sent it.
std::string EmailViewListBut::PubText(const EmailData& data, DateTime now) {
    const auto date = DateTime::Parse(data.PubDate);
    return date ? GetPubShowTime(now - *date) : data.PubDate;
}

std::string EmailViewListBut::CloseText(const EmailData& data, DateTime now) {
    const auto date = DateTime::Parse(data.CloseDate);
    return date ? GetCloseShowTime(*date - now) : data.CloseDate;
}

// Serves both the row, which passes no content text, and the detail. Title and body go through the
// table texts first, then the placeholders are filled with translated values. Only the name
// placeholder is replaced in the title; the body takes all the pairs.
void EmailViewListBut::SetEmailTitleContent(const EmailData& data, const Ref<Text>& titleText,
                                            const Ref<Text>& contentText) {
    const TranslateManager& translate = *API().TranslateMgr;
    std::string title = translate.GetTabelDesByID(data.Title);
    std::string body = contentText ? translate.GetTabelDesByID(data.Info) : "";
    for (const auto& [key, value] : ParseReplaceDic(data.ReplaceDicStr)) {
        const std::string shown = Lan::Translated(value);
        if (key == kNamePlaceholder) title = platform::ReplaceAll(title, key, shown);
        body = platform::ReplaceAll(body, key, shown);
    }
    if (titleText) titleText->SetText(title);
    if (contentText) contentText->SetText(body);
}

void EmailViewListBut::SetTextColor(bool showAsLight) const {
    TitleTxt->SetColor(showAsLight ? kLightTitle : kDimTitle);
    PubDateTxt->SetColor(showAsLight ? kLightPubDate : kDimPubDate);
    CloseDateTxt->SetColor(showAsLight ? kLightCloseDate : kDimCloseDate);
    TitleTxt->SetOutlineWidth(showAsLight ? kOutline : 0);
    PubDateTxt->SetOutlineWidth(showAsLight ? 0 : kOutline);
}

void EmailViewListBut::SetReadIcons() const {
    NotReadIcon->SetActive(mCurEmailData->IsRead == 0);
    ReadIcon->SetActive(mCurEmailData->IsRead != 0);
}

// A null argument keeps what the row already has, so OnInit(nullptr, nullptr) redraws the row from
// its record after a claim has changed it.
void EmailViewListBut::OnInit(Ref<EmailView> view, Mail data) {
    if (view) CallView = view;
    if (data) mCurEmailData = std::move(data);
    if (!mCurEmailData) return;
    const EmailData& mail = *mCurEmailData;
    const DateTime now = Now();
    SetEmailTitleContent(mail, TitleTxt, nullptr);
    PubDateTxt->SetText(PubText(mail, now));
    SetReadIcons();
    bool isTimeOver = false;
    // CanGetItem also fills isTimeOver, so it has to run before the colour is chosen.
    const bool canGet = mail.CanGetItem(now, isTimeOver);
    SetTextColor(mail.IsHasItem() ? isTimeOver : mail.IsRead != 0);
    CloseDateTxt->SetText(CloseText(mail, now));
    if (mail.IsHasItem() && canGet) {
        ItemView->Object().SetActive(true);
        const int count = ItemView->SetEmailAwardShow(mail, kRowShowMax);
        // The strip draws up to three items but returns the full count: with five items the mark
        // for more is shown, with exactly three it is not.
        MoreIcon->SetActive(count > kRowShowMax);
        GetOKIcon->SetActive(false);
        return;
    }
    ItemView->ClearItems();
    ItemView->Object().SetActive(false);
    MoreIcon->SetActive(false);
    GetOKIcon->SetActive(mail.IsHasItem() || mail.IsRead != 0);
}

void EmailViewListBut::Uix_OnClickEmail() {
    // Lock comes last because it takes the busy flag when it succeeds; a check that failed after
    // it would leave the screen busy.
    if (!mCurEmailData || !CallView || !CallView->Lock()) return;
    API().StartRoutine(ShowEmail(mCurEmailData));
}

Routine EmailViewListBut::ShowEmail(Mail mail) {
    const Ref<EmailViewListBut> self = this;
    co_await API().EmailMgr->GetEmailInfo(mail);
    // The row can be destroyed during the wait, for instance when the screen closes. Hiding the
    // screen frees the flag itself, so nothing is unlocked here.
    if (!self || !CallView) co_return;
    CallView->Unlock();
    SetReadIcons();
    // The detail opens even if the text could not be fetched, and then shows what the record
    // holds.
    CallView->ShowEmail(mail);
}

// ---- List panel

void EmailViewPanelUI::Declare(Fields& fields) {
    FIELDS(PreEmail, EmailPfObj, EmailView, ViewScroll, ViewScrollObj, Grid, emptyTextObj, emptyImageObj);
    HANDLERS(OnValueChg, Uix_OnClickGet, Uix_OnClickDelete);
}

void EmailViewPanelUI::OnInit() {
    emptyTextObj->SetActive(false);
    emptyImageObj->SetActive(false);
    API().StartRoutine(GetEmailList(nullptr));
}

void EmailViewPanelUI::OnClear() {
    // Loads and deletes still waiting compare this counter with the value they started from, and
    // drop their result when it has moved on.
    ++mOpening;
    for (const Ref<EmailViewListBut>& row : mEmailObj) {
        if (row) row->Object().DestroyNow();
    }
    mEmailObj.clear();
    // A running claim can still hold the record and would otherwise reach for the destroyed row
    // through Ins.
    for (const Mail& mail : mEmailList) mail->Ins = nullptr;
    mEmailList.clear();
    mGetALL = false;
}

EmailManager::Mail EmailViewPanelUI::Find(int sysid, int emailid) const {
    const auto found = std::ranges::find_if(mEmailList, [&](const Mail& mail) { return mail->IsThis(sysid, emailid); });
    return found != mEmailList.end() ? *found : nullptr;
}

void EmailViewPanelUI::ShowEmptyMarkers() {
    emptyTextObj->SetActive(mEmailList.empty());
    emptyImageObj->SetActive(mEmailList.empty());
}

Routine EmailViewPanelUI::GetEmailList(Mail data) {
    // The test for a complete list stands before Lock, so that a list with nothing more to load
    // does not take the flag and keep it.
    if (mGetALL || !EmailView->Lock()) co_return;
    const Ref<EmailViewPanelUI> self = this;
    const int opening = mOpening;
    std::vector<Mail> kept;
    bool loaded = false;
    co_await API().EmailMgr->GetMoreEmailData(data, {this, [&](const EmailManager::Page& page) {
                                                         if (!page) return;
                                                         loaded = true;
                                                         for (const Mail& mail : *page) {
                                                             // A mail that is already listed is dropped, so a
                                                             // page that overlaps the rows adds no second row for
                                                             // it.
                                                             if (!Find(mail->SysID, mail->EmailID))
                                                                 kept.push_back(mail);
                                                         }
                                                     }});
    // A page that an earlier opening asked for belongs to rows that are gone.
    if (!self || opening != mOpening) co_return;
    // Only after the check above: by then the flag could belong to a newer opening, which must not
    // be unlocked from here.
    EmailView->Unlock();
    if (kept.empty()) {
        // Paging ends when a request brings no new mail; further calls return at once until
        // OnClear resets the flag.
        mGetALL = true;
    } else {
        for (const Mail& mail : kept) {
            const Ref<SceneObject> copy = PreEmail->Clone(EmailPfObj);
            copy->SetLocalScale(1);
            copy->SetActive(true);
            const Ref<EmailViewListBut> row = copy->Get<EmailViewListBut>();
            row->OnInit(EmailView, mail);
            // Record and row are linked here and stored in both lists; deleting relies on Ins to
            // find the row that goes with a mail.
            mail->Ins = row;
            mEmailList.push_back(mail);
            mEmailObj.push_back(row);
        }
        ReSize();
    }
    // Only a page that arrived can show that the mailbox is empty; a failed request leaves the
    // markers alone.
    if (loaded) ShowEmptyMarkers();
}

void EmailViewPanelUI::ReSize() const {
    const float n = static_cast<float>(mEmailObj.size());
    const float h = Grid->CellSize.y;
    const float s = Grid->Spacing.y;
    // Scrolling is on only when the rows are taller than the window. Five rows of height 100 with
    // a spacing of 10 need 10 * 4 + 100 * 5 = 540, so a window of 500 scrolls and one of 540 does
    // not.
    ViewScroll->Vertical = ViewScrollObj->Size().y < s * (n - 1) + h * n;
}

void EmailViewPanelUI::OnValueChg(Vec2 v) {
    // Only a negative y asks for the next page, and an empty list has no last mail to continue
    // from.
    if (v.y >= 0 || mEmailObj.empty()) return;
    const float now = platform::Time::Now();
    if (now - mLastTime < kPagePause) return;
    mLastTime = now;
    API().StartRoutine(GetEmailList(LastMail()));
}

void EmailViewPanelUI::RefListWithGet(const std::string& abortid) {
    // The parsed pairs hold the mail id first, while Find takes the system id first. Ids of mails
    // that have not been loaded into the list are skipped.
    for (const auto& [emailid, sysid] : ParseEmailNames(abortid)) {
        const Mail mail = Find(sysid, emailid);
        if (!mail) continue;
        mail->IsRead = 1;
        mail->Getting = 1;
        if (mail->Ins) mail->Ins->OnInit(nullptr, nullptr);
    }
}

void EmailViewPanelUI::Uix_OnClickGet() {
    if (!EmailView->Lock()) return;
    API().StartRoutine(OnClickGetAll());
}

Routine EmailViewPanelUI::OnClickGetAll() {
    const Ref<EmailViewPanelUI> self = this;
    // Held apart from the panel, so that the flag can be released even if the panel is gone when
    // the reply comes. The type needs its namespace because the field EmailView hides the name.
    const Ref<Game::EmailView> view = EmailView;
    using Call = Calls::OnGetItemFromEmails;
    co_await Ask(Call{}, [&](const GNetMessage& reply) {
        if (reply.Result() == Call::kNothingToClaim) return API().SysMessage_Red(Lan::Str("没有物品可以领取"));
        if (reply.Result() != 1) return API().SysMessage_Red(Lan::Str("领取失败"));
        const Call::Reply claimed = Calls::ReplyOf<Call>(reply);
        if (self) RefListWithGet(claimed.abortid);
        ClaimDone(view, claimed.itemobj);
    });
    if (view) view->Unlock();
}

void EmailViewPanelUI::Uix_OnClickDelete() {
    if (!EmailView->Lock()) return;
    API().StartRoutine(OnClickDelete());
}

Routine EmailViewPanelUI::OnClickDelete() {
    const Ref<EmailViewPanelUI> self = this;
    const std::size_t rows = mEmailObj.size();
    // A reply after the screen was closed and opened again must not touch the new rows or free the
    // flag of the new load.
    const int opening = mOpening;
    bool deleted = false;
    co_await API().EmailMgr->CallEmailSvr(Calls::OnDeleteEmail{}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1 || !self || opening != mOpening) return;
        deleted = true;
        const std::string abortid = Calls::ReplyOf<Calls::OnDeleteEmail>(reply).abortid;
        for (const auto& [emailid, sysid] : ParseEmailNames(abortid)) {
            // Searched here rather than with Find, because the erase below needs the position.
            const auto found =
                std::ranges::find_if(mEmailList, [&](const Mail& mail) { return mail->IsThis(sysid, emailid); });
            if (found == mEmailList.end()) continue;
            const Mail mail = *found;
            // Marks the record itself, for a holder that keeps it after it has left the list.
            mail->IsValid = 0;
            const auto row = std::ranges::find(mEmailObj, mail->Ins);
            if (row != mEmailObj.end()) {
                if (*row) (*row)->Object().DestroyNow();
                mEmailObj.erase(row);
            }
            mail->Ins = nullptr;
            mEmailList.erase(found);
        }
    });
    if (!self || opening != mOpening) co_return;
    if (mEmailObj.size() != rows) ReSize();
    // Must come before the fill-up below, since GetEmailList takes the flag itself and would
    // return without loading.
    EmailView->Unlock();
    EmailPfObj->SetAnchoredPosition({0, 0});
    if (deleted) ShowEmptyMarkers();
    // Twelve mails less four leave eight, so the next page is requested; exactly nine still do so,
    // ten do not. If the list is already complete, the call ends at once.
    if (mEmailList.size() <= kFillUpRows) API().StartRoutine(GetEmailList(LastMail()));
}

// ---- Detail

void EmailViewInfoPanelUI::Declare(Fields& fields) {
    FIELDS(mEmailView, TitleTxt, InfoTxt, InfoScroll, PubDateTxt, CloseDateTxt, ItemView, GetBut, CloseTxt);
    HANDLERS(Uix_OnClickHide);
}

void EmailViewInfoPanelUI::ClearItem() const { ItemView->ClearItems(); }

void EmailViewInfoPanelUI::OnInit(Mail data) {
    // Read before the move below, which leaves data null. A call without a mail redraws the
    // current one.
    const bool fresh = data != nullptr;
    if (fresh) {
        Object().SetActive(true);
        mCurEmailData = std::move(data);
    }
    if (!mCurEmailData) return;
    const EmailData& mail = *mCurEmailData;
    const DateTime now = Now();
    ClearItem();
    EmailViewListBut::SetEmailTitleContent(mail, TitleTxt, InfoTxt);
    // The height follows the text just set, so it has to be measured after SetEmailTitleContent
    // and before the scroll position is reset.
    InfoTxt->Object().SetHeight(InfoTxt->PreferredHeight());
    // A new mail is read from its start; a redraw keeps the place.
    if (fresh) InfoScroll->ScrollToStart();
    PubDateTxt->SetText(EmailViewListBut::PubText(mail, now));
    CloseDateTxt->SetText(EmailViewListBut::CloseText(mail, now));
    // Cleared on each draw, because the handler is added again below; otherwise a redraw would
    // leave two handlers and one click would claim twice.
    GetBut->OnClick.Clear();
    if (!mail.IsHasItem()) {
        ItemView->Object().SetActive(false);
        GetBut->Object().SetActive(false);
        Lan::Show(CloseTxt, "确认");
        return;
    }
    // A negative limit leaves the strip's own maximum in place instead of the three that a row
    // sets.
    ItemView->SetEmailAwardShow(mail, -1);
    ItemView->Object().SetActive(true);
    bool isTimeOver = false;
    if (mail.CanGetItem(now, isTimeOver)) {
        GetBut->Object().SetActive(true);
        GetBut->OnClick.Add(this, &EmailViewInfoPanelUI::Uix_OnClickEmail);
        Lan::Show(CloseTxt, "关闭");
    } else {
        GetBut->Object().SetActive(false);
        Lan::Show(CloseTxt, isTimeOver ? "已失效" : "已领取");
    }
    ItemView->SetGrayUI(mail.Getting != 0);
}

// Dropping the mail here keeps the reply of a claim still under way from redrawing a hidden panel,
// since ClaimEmail compares the record first. It also frees the busy flag, whoever took it.
void EmailViewInfoPanelUI::Uix_OnClickHide() {
    ClearItem();
    GetBut->OnClick.Clear();
    mCurEmailData = nullptr;
    Object().SetActive(false);
    if (mEmailView) mEmailView->Unlock();
}

void EmailViewInfoPanelUI::Uix_OnClickEmail() {
    if (!mCurEmailData) return;
    // The claim is addressed by the mail's own id, which a system mail gets only from a successful
    // GetEmailInfo.
    if (mCurEmailData->EmailID == 0) return GameLog("Email miss Emailid");
    if (!mEmailView->Lock()) return;
    API().StartRoutine(ClaimEmail(mCurEmailData));
}

// The mail is taken by value, so the shared record lives until the reply even if the list has been
// cleared. A refused claim leaves it unchanged, and the button can be used again once the flag is
// free.
Routine EmailViewInfoPanelUI::ClaimEmail(Mail mail) {
    const Ref<EmailViewInfoPanelUI> self = this;
    const Ref<Game::EmailView> view = mEmailView;
    using Call = Calls::OnGetItemFromEmail;
    co_await Ask(Call{.sysid = mail->SysID, .emailid = mail->EmailID}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return API().SysMessage_Red(Lan::Str("领取失败"));
        mail->Getting = 1;
        mail->IsRead = 1;
        // A reply after the detail was hidden still redraws the mail's row.
        if (self && mCurEmailData == mail) OnInit();
        if (mail->Ins) mail->Ins->OnInit(nullptr, nullptr);
        ClaimDone(view, Calls::ReplyOf<Call>(reply).itemobj);
    });
    if (view) view->Unlock();
}

// ---- Screen

void EmailView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(mEmailViewPanelUI, mEmailViewInfoPanelUI);
    HANDLERS(Uix_OnCloseView);
}

// Returns true only to the caller that took the flag, and that caller must see to its release. It
// is a plain flag, not a count: one Unlock frees it whoever calls.
bool EmailView::Lock() {
    if (bLock) return false;
    bLock = true;
    return true;
}

// The detail is hidden before the first page is asked for, so that hiding it does not free the busy flag that the
// loading holds.
void EmailView::OnParams(const ViewParams&) {
    mEmailViewInfoPanelUI->Uix_OnClickHide();
    mEmailViewPanelUI->Object().SetActive(true);
    mEmailViewPanelUI->OnInit();
}

void EmailView::OnHideParams(const ViewParams&) {
    // Waiting list loads, row clicks and deletes return without unlocking once their rows are
    // gone, so the flag is freed here for the next opening.
    Unlock();
    mEmailViewPanelUI->OnClear();
    // Reading mail changes the answer too, and the bars stay open meanwhile.
    API().EmailMgr->CheckUpdateMailRedState();
}

void EmailView::ShowEmail(const Mail& data) {
    mEmailViewInfoPanelUI->OnInit(data);
    mEmailViewPanelUI->Object().SetActive(false);
}

void EmailView::GetItemOk(const std::optional<AwardResultData>&) const { API().SysMessage_Green(Lan::Str("领取成功")); }

// Closing goes in two steps: from the detail it returns to the list, and only from the list does
// it close the screen.
void EmailView::Uix_OnCloseView() {
    if (mEmailViewInfoPanelUI->Object().IsActive()) {
        mEmailViewInfoPanelUI->Uix_OnClickHide();
        mEmailViewPanelUI->Object().SetActive(true);
        return;
    }
    Unlock();
    Uix_OnCloseThisView();
}

}  // namespace QZ::Game
