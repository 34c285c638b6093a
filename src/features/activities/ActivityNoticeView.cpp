/*
 * Shows notices on two tabs and lets one be unfolded at a time. Opening the board resets it to the
 * activity tab and starts a fetch; the reply is sorted into dataList, and RefreshList fills pooled
 * items with the notices of the current tab. An item turns the server's bracketed text into rich
 * text and loads its own pictures. A click unfolds or folds the item and sends its index as a
 * notification, on which the board folds the others and lays out the list again.
 */
#include "features/activities/ActivityNoticeView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/activities/ActivityWealView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/MyUserData.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(ActivityNoticeItem);
REGISTER_COMPONENT(ActivityNoticeView);

namespace {

constexpr platform::Color kLightText = platform::Color::FromBytes(255, 245, 199);
constexpr platform::Color kLightOutline = platform::Color::FromBytes(37, 4, 4);
constexpr platform::Color kGreyText = platform::Color::FromBytes(156, 142, 80);
constexpr platform::Color kGreyOutline = platform::Color::FromBytes(0, 0, 0);
constexpr char kLinkColor[] = "#3ba8f4";
constexpr char kItemTemplate[] = "prefibs/ActivityNoticeItem";

void SetLabel(const Ref<Text>& label, bool lit) {
    if (!label) return;
    label->SetColor(lit ? kLightText : kGreyText);
    label->SetOutlineColor(lit ? kLightOutline : kGreyOutline);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Rebuild(const Ref<SceneObject>& root) {
    if (root) platform::Layout::RebuildNow(*root);
}

// The words between the tags, line by line, each translated on its own, so that a link's address needs none.
std::string TranslatedRuns(std::string_view content) {
    std::string text;
    std::size_t at = 0;
    while (at < content.size()) {
        const std::size_t open = content.find('[', at);
        const auto lines =
            platform::Split(content.substr(at, open == std::string_view::npos ? open : open - at), "$rn$");
        for (std::size_t line = 0; line < lines.size(); ++line)
            text += (line == 0 ? "" : "$rn$") + (lines[line].empty() ? std::string() : Lan::Translated(lines[line]));
        if (open == std::string_view::npos) break;
        const std::size_t close = content.find(']', open);
        // A bracket that is not closed ends the parsing: the rest, bracket included, is appended
        // untranslated.
        if (close == std::string_view::npos) {
            text += content.substr(open);
            break;
        }
        text += content.substr(open, close - open + 1);
        at = close + 1;
    }
    return text;
}

// The server writes the tags of its rich text and links with square brackets.
std::string NoticeText(std::string_view content) {
    // The order matters. TranslatedRuns looks for square brackets and "$rn$", so both must still
    // be there when it runs; replacing them first would send the tags to the translation as words.
    std::string text = platform::ReplaceAll(TranslatedRuns(content), "$rn$", "\r\n");
    // This touches every bracket, including those a translation brings in, so translated text
    // cannot show a literal square bracket.
    std::ranges::replace(text, '[', '<');
    std::ranges::replace(text, ']', '>');
    return text;
}

}  // namespace

// ---- A notice

void ActivityNoticeItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(itemParent, titleBgObj, titleText, backImg, foreImg, desText, arrowTF, pointObj_0, pointObj_1);
    HANDLERS(ClickItem);
}

void ActivityNoticeItem::SetData(const ActivityNoticeData& data, int _index) {
    // Items are refilled many times, so mLinked keeps the callback from being registered again on
    // each filling.
    if (!mLinked && desText) {
        desText->RegisterClickCallback({this, &ActivityNoticeItem::OnClickUrlText}, kLinkColor);
        mLinked = true;
    }
    curData = data;
    index = _index;
    // Each filling folds the notice, so a reused item does not inherit the open state of the one
    // it showed before.
    isOpen = false;
    SetActive(titleBgObj, !data.title.empty());
    if (!data.title.empty()) Lan::Show(titleText, data.title);
    if (desText) desText->SetText(NoticeText(data.desContent));
    ShowText(false);
    SetArrowState();
    // Loads still running for the previous notice are stopped first; otherwise a late one could
    // put its picture on this notice.
    mBackLoad.Stop();
    mForeLoad.Stop();
    mBackLoad = StartRoutine(LoadActivityPicture(backImg, data.background.empty() ? "activity_bg_1" : data.background));
    if (data.foreground.empty()) {
        if (foreImg) foreImg->Object().SetActive(false);
    } else {
        mForeLoad = StartRoutine(LoadActivityPicture(foreImg, data.foreground));
    }
}

void ActivityNoticeItem::ShowText(bool open) {
    if (desText) desText->Object().SetActive(open);
}

void ActivityNoticeItem::SetArrowState() {
    // A scale of -1 on the vertical axis turns the arrow upside down, so one picture serves both
    // states.
    if (arrowTF) arrowTF->SetLocalScale(platform::Vec3(1, isOpen ? -1 : 1, 1));
    SetActive(pointObj_0, !isOpen);
    SetActive(pointObj_1, isOpen);
}

void ActivityNoticeItem::ClickItem() {
    isOpen = !isOpen;
    ShowText(isOpen);
    SetArrowState();
    // The item's own layout is rebuilt before the notification, because the board then lays out
    // the list that contains it.
    Rebuild(itemParent);
    API().NotifyMgr->Notify(NotifyKeys::OnActNoticeOpenRefresh, "Index", index);
}

// Sends no notification, unlike ClickItem, so the board can call it while handling one without
// starting a loop. The arrow is not touched here; the caller follows up with SetArrowState.
void ActivityNoticeItem::RefreshOpenState(bool open) {
    if (isOpen == open) return;
    isOpen = open;
    ShowText(open);
    Rebuild(itemParent);
}

// The address goes to the browser as it stands; the device refuses anything but a web address.
void ActivityNoticeItem::OnClickUrlText(const std::string& url, const std::string&) {
    if (url.empty()) return;
    GameLog("打开链接: {}", url);
    platform::Device::OpenUrl(url);
}

// ---- The board

void ActivityNoticeView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(itemParent, activitySelectImg, systemSelectImg, activityText, systemText);
    HANDLERS(Uix_OnClickActivityBtn, Uix_OnClickSystemBtn, Uix_OnCloseThisView);
}

void ActivityNoticeView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnActNoticeOpenRefresh, {this, &ActivityNoticeView::OnActNoticeOpenRefresh});
    currentPage = kActivityPage;
    SetTabButtons();
    // Stops a fetch left from an earlier opening, so that two replies cannot both fill the list.
    mFetch.Stop();
    mFetch = API().StartRoutine(Fetch());
}

void ActivityNoticeView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnActNoticeOpenRefresh, {this, &ActivityNoticeView::OnActNoticeOpenRefresh});
    mFetch.Stop();
}

void ActivityNoticeView::OnDestroy() {
    dataList.clear();
    mAllCell.clear();
    BaseView::OnDestroy();
}

// Runs on the application object, and is stopped when the board hides.
Routine ActivityNoticeView::Fetch() {
    const Ref<ActivityNoticeView> self = this;
    // Starts empty and stays so if the callback does not run; the list is then replaced by an
    // empty one and no notice is shown.
    std::vector<ActivityNoticeData> fetched;
    co_await API().MyUser->OnGetActivityNoticeData(
        [&fetched](const std::vector<ActivityNoticeData>& list) { fetched = list; });
    if (!self) co_return;
    // Groups by type, then orders by sort; being stable, it keeps ties in the order received.
    // Pairs of type and sort (2,1), (1,5), (1,2) become (1,2), (1,5), (2,1).
    std::ranges::stable_sort(fetched, [](const ActivityNoticeData& a, const ActivityNoticeData& b) {
        return a.type != b.type ? a.type < b.type : a.sort < b.sort;
    });
    dataList = std::move(fetched);
    RefreshList();
}

void ActivityNoticeView::Uix_OnClickActivityBtn() { SelectPage(kActivityPage); }
void ActivityNoticeView::Uix_OnClickSystemBtn() { SelectPage(kSystemPage); }

void ActivityNoticeView::SelectPage(int page) {
    // Clicking the current tab does nothing; a refill would fold the notice being read and load
    // its pictures again.
    if (page == currentPage) return;
    currentPage = page;
    SetTabButtons();
    RefreshList();
}

void ActivityNoticeView::SetTabButtons() {
    SetActive(activitySelectImg, currentPage == kActivityPage);
    SetActive(systemSelectImg, currentPage == kSystemPage);
    SetLabel(activityText, currentPage == kActivityPage);
    SetLabel(systemText, currentPage == kSystemPage);
}

// Works on the data already fetched, so changing tabs sends no request. The counter advances for
// shown notices only: if the second and fourth of five match the tab, they take items 0 and 1.
void ActivityNoticeView::RefreshList() {
    for (const auto& item : mAllCell)
        if (item) item->Object().SetActive(false);
    int shown = 0;
    for (const ActivityNoticeData& notice : dataList) {
        if (notice.type != currentPage) continue;
        if (shown == static_cast<int>(mAllCell.size())) {
            const Ref<SceneObject> made = LoadManager::LoadSceneobj(kItemTemplate, itemParent);
            const Ref<ActivityNoticeItem> item = made ? made->Get<ActivityNoticeItem>() : nullptr;
            // A failed load is not stored, so the pool holds no null and the counter stays put;
            // the next matching notice tries the same position again.
            if (!item) continue;
            mAllCell.push_back(item);
        }
        const auto& item = mAllCell[shown];
        item->Object().SetActive(true);
        // The index given here is the item's position in mAllCell, and OnActNoticeOpenRefresh
        // relies on that to tell the clicked item from the rest.
        item->SetData(notice, shown);
        ++shown;
    }
    Rebuild(itemParent);
}

// The sender is skipped whether it was unfolded or folded. With item 1 open and item 3 clicked,
// the index is 3, so item 1 is folded and item 3 keeps its new state.
void ActivityNoticeView::OnActNoticeOpenRefresh(const NotifyParams& params) {
    const auto opened = params.GetParams<int>("Index");
    if (!opened) return;
    for (std::size_t i = 0; i < mAllCell.size(); ++i) {
        const auto& item = mAllCell[i];
        if (!item || static_cast<int>(i) == *opened || !item->IsOpen()) continue;
        item->RefreshOpenState(false);
        item->SetArrowState();
    }
    // Needed even when no other item was open, since the clicked one has changed its height.
    Rebuild(itemParent);
}

}  // namespace QZ::Game
