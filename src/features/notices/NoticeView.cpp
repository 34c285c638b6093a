/*
 * Shows notices newest first, one button each, with the chosen one's title, date and body beside
 * them. The screen takes the list from the reply in its parameters, sorts it and hands it to the
 * panel when it becomes active. Selecting a notice shows its body from OldNotice, or requests it
 * first and then selects again. LockClick lets one request run at a time, while CurSelId keeps the
 * latest choice.
 */
#include "features/notices/NoticeView.h"

#include <algorithm>
#include <ranges>

#include "app/GlobalAPI.h"
#include "foundation/util/DateTime.h"
#include "network/calls/GNetMessage.h"
#include "platform/scene/Fields.h"
#include "player/requests/UserRequest.h"
#include "protocol/Notices.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(NoticeViewPanelUI);
REGISTER_COMPONENT(NoticeView);

namespace {

constexpr char kInfoFailed[] = "获取公告详情失败";

// The date that the detail shows: the text before the first blank.
std::string ShownDate(const std::string& pubDate) { return pubDate.substr(0, pubDate.find(' ')); }

// Notices are written in Chinese; the language pack may translate a body line by line.
std::string TranslatedLines(std::string_view body) {
    std::string shown;
    for (const auto line : std::views::split(body, '\n')) {
        if (!shown.empty()) shown += '\n';
        shown += Lan::Translated(std::string_view(line.begin(), line.end()));
    }
    return shown;
}

}  // namespace

// Dates that fail to parse go last. Two such dates compare as equal, which keeps the ordering
// valid for the sort and leaves them in their incoming order.
bool ComparerNoticeDate(const NoticeData& a, const NoticeData& b) {
    const auto left = QZBase::DateTime::Parse(a.NoticePubDate);
    const auto right = QZBase::DateTime::Parse(b.NoticePubDate);
    if (!left || !right) return left.has_value() && !right.has_value();
    return *left > *right;
}

void SortNoticesByDate(std::vector<NoticeData>& list) { std::ranges::stable_sort(list, ComparerNoticeDate); }

// ---- The panel

void NoticeViewPanelUI::Declare(Fields& fields) {
    FIELDS(BtnPref, BtnParent, NoticeTitle, NoticePubDate, NoticeInfo, RTFTopPart);
    HANDLERS(Uix_OnClickNotice);
}

void NoticeViewPanelUI::FormatButton(const std::vector<NoticeData>& list) {
    NoticeList = list;
    // Returns before Clear, so the earlier buttons and texts stay; NoticeView clears the panel
    // itself for an empty list.
    if (list.empty()) return;
    Clear();
    // A single notice needs no choice, so its button stays hidden.
    if (list.size() == 1) return Uix_OnClickNotice(list.front().NoticeID);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Buttons are reused: with 3 made earlier and 5 notices, only indexes 3 and 4 are cloned.
        if (i == AllBtn.size()) {
            const Ref<SceneObject> copy = BtnPref->Object().Clone(BtnParent);
            copy->SetLocalScale(1);
            AllBtn.push_back(copy->Get<Button>());
        }
        const Ref<Button>& button = AllBtn[i];
        const int msgid = list[i].NoticeID;
        button->Object().SetActive(true);
        Lan::Show(button->Object().FindDescendant("Text")->Get<Text>(), list[i].NoticeTitle);
        button->OnClick.Add(this, [this, msgid] { Uix_OnClickNotice(msgid); });
    }
    Uix_OnClickNotice(list.front().NoticeID);
}

// The buttons beyond a shorter list stay hidden, so none of them selects a notice that is gone.
void NoticeViewPanelUI::Clear() {
    for (const Ref<Button>& button : AllBtn) {
        button->OnClick.Clear();
        button->Object().SetActive(false);
    }
    NoticeTitle->SetText("");
    NoticePubDate->SetText("");
    NoticeInfo->SetText("");
}

void NoticeViewPanelUI::Uix_OnClickNotice(int msgid) {
    CurSelId = msgid;
    if (OldNotice.contains(msgid)) {
        ShowNotice(msgid);
    } else {
        // Forgets the last failure, so selecting that notice again sends a new request.
        mFailedId = 0;
        API().StartRoutine(GetNoticeInfo(msgid));
    }
    RTFTopPart->SetAnchoredPosition({RTFTopPart->AnchoredPosition().x, 0});
}

void NoticeViewPanelUI::ShowNotice(int msgid) {
    const auto notice = std::ranges::find(NoticeList, msgid, &NoticeData::NoticeID);
    // Bodies outlive a change of list, so a cached id may be missing from the current one.
    if (notice == NoticeList.end()) return;
    Lan::Show(NoticeTitle, notice->NoticeTitle);
    NoticePubDate->SetText(ShownDate(notice->NoticePubDate));
    NoticeInfo->SetText(TranslatedLines(OldNotice.at(msgid)));
    // Measured only after the text is set, because the height depends on it.
    NoticeInfo->Object().SetHeight(NoticeInfo->PreferredHeight());
}

Routine NoticeViewPanelUI::GetNoticeInfo(int msgid) {
    // A selection made during a request ends here but has already set CurSelId. If 7 is chosen
    // while 5 loads, the end of 5's request selects 7 and fetches it.
    if (LockClick) co_return;
    // The panel may be destroyed while the request waits, so self is tested before members are
    // touched.
    const Ref<NoticeViewPanelUI> self = this;
    LockClick = true;
    bool failed = true;
    using Call = Calls::OnGetNoticeInfo;
    co_await Ask(Call{.msgid = msgid}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return API().SysMessage_Red(Lan::Str(kInfoFailed));
        failed = false;
        if (self) self->OldNotice.try_emplace(msgid, Calls::ReplyOf<Call>(reply).info);
    });
    if (!self) co_return;
    LockClick = false;
    if (failed) mFailedId = msgid;
    // A body that failed is not asked for again until the player selects its notice anew.
    if (CurSelId == mFailedId) co_return;
    Uix_OnClickNotice(CurSelId);
}

// ---- The screen

void NoticeView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(NoticeViewPanel);
}

void NoticeView::OnParams(const ViewParams& vp) {
    const auto* reply = vp.GetData<GNetMessage>();
    // Without usable data the previous list is kept.
    if (!reply) return;
    const auto notices = reply->Get<Game::NoticeList>("data");
    if (!notices) return;
    NoticeList.clear();
    for (int key = 0; key < notices->Count; ++key) {
        if (auto notice = notices->NoticeDic.Get<NoticeData>(key)) NoticeList.push_back(std::move(*notice));
    }
    SortNoticesByDate(NoticeList);
}

void NoticeView::OnViewActive() {
    if (NoticeList.empty()) NoticeViewPanel->Clear();
    NoticeViewPanel->FormatButton(NoticeList);
}

}  // namespace QZ::Game
