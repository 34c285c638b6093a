/*
 * Lists the activities as banners on two pages and opens the view that belongs to a clicked one; a
 * separate pop-up shows an activity's strategy text. The list view takes the activities whose type
 * equals the current page and hands each to a pooled banner, which keeps a copy and loads its
 * pictures in the background. On OnRefreshActivityRedState the view updates the tab dots and gives
 * the visible banners fresh copies. A banner's end state is worked out in SetData and decides
 * later what a click may do.
 */
#include "features/activities/ActivityWealView.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ActivityWealItem);
REGISTER_COMPONENT(ActivityWealView);
REGISTER_COMPONENT(ActivityTipsView);

namespace {

constexpr platform::Color kLightText = platform::Color::FromBytes(255, 245, 199);
constexpr platform::Color kLightOutline = platform::Color::FromBytes(37, 4, 4);
constexpr platform::Color kGreyText = platform::Color::FromBytes(156, 142, 80);
constexpr platform::Color kGreyOutline = platform::Color::FromBytes(0, 0, 0);
constexpr char kHalfBody[] = "imgs/halfbody/";

void SetLabel(const Ref<Text>& label, bool lit) {
    if (!label) return;
    label->SetColor(lit ? kLightText : kGreyText);
    label->SetOutlineColor(lit ? kLightOutline : kGreyOutline);
}

}  // namespace

// Takes its arguments by value because the routine outlives the call that started it; a reference
// to a caller's temporary would dangle after the wait.
Routine LoadActivityPicture(Ref<Image> image, std::string name) {
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(kHalfBody + name,
                                            [&picture](std::shared_ptr<Sprite> got) { picture = got; });
    // The banner may have been destroyed during the load.
    if (!image) co_return;
    ImageEx::SetHalfBodySprite(image, picture);
    image->Object().SetActive(true);
}

// ---- A banner

void ActivityWealItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(titleBgObj, redSpotObj, endObj, titleText, endText, backImg, foreImg);
    HANDLERS(ClickItem);
}

// Also serves as the refresh of a banner already on show, so each part is set or hidden again. The
// position argument is not used.
void ActivityWealItem::SetData(const ActivityData& data, int, int enterType) {
    curData = data;
    curEnterType = enterType;
    SetRedSpot();
    if (titleBgObj) titleBgObj->SetActive(!data.title.empty());
    if (!data.title.empty()) Lan::Show(titleText, data.title);
    // A reused banner may still be loading its former pictures. Unstopped, a late one would
    // replace the new picture, or switch a foreground back on that is hidden below.
    mBackLoad.Stop();
    mForeLoad.Stop();
    // An activity without a background of its own gets activity_bg_1.
    mBackLoad = StartRoutine(LoadActivityPicture(backImg, data.background.empty() ? "activity_bg_1" : data.background));
    if (data.foreground.empty()) {
        if (foreImg) foreImg->Object().SetActive(false);
    } else {
        mForeLoad = StartRoutine(LoadActivityPicture(foreImg, data.foreground));
    }
    SetEndState();
}

// Reads the banner's copy, so curData has to be assigned first.
void ActivityWealItem::SetRedSpot() {
    if (redSpotObj) redSpotObj->SetActive(curData.isShowRedPoint);
}

// Stores isEnd for ClickItem, so the click follows the state the banner last showed and does not
// ask the manager again.
void ActivityWealItem::SetEndState() {
    isEnd = API().ActivityMgr->GetActivityIsEnd(curData.id);
    if (endObj) endObj->SetActive(isEnd);
    if (!isEnd || !endText) return;
    const auto id = static_cast<ActivityId>(curData.id);
    // The first two end with the event itself, the other two when every reward has been taken. Any
    // other id leaves the text as it was.
    if (id == ActivityId::SevenDay || id == ActivityId::GrowthRoad) Lan::Show(endText, "活动已结束");
    if (id == ActivityId::LevelUpgrade || id == ActivityId::FightPower) Lan::Show(endText, "已全部领取");
}

void ActivityWealItem::ClickItem() {
    GameLog("点击活动: {}", curData.title);
    const auto id = static_cast<ActivityId>(curData.id);
    // LevelUpgrade and FightPower still open once ended, since for them the end only means that
    // all is claimed.
    if (isEnd && id != ActivityId::LevelUpgrade && id != ActivityId::FightPower)
        return API().SysMessage_Red(Lan::Str("活动已结束"));
    ViewManager& views = *API().ViewMgr;
    switch (id) {
        case ActivityId::SevenDay: {
            // A negative limit is raised to 0, which sets no bar.
            const int level = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_七日签到"), 0);
            // The switch must be exactly 1: a missing parameter compares unequal as well, and the
            // click then does nothing, without a message.
            if (Tables().GetParameter<int>("02功能开关_七日签到开关") != 1 || API().MyUser->Level < level) return;
            views.Open(ViewList::SevenDaysView, ViewParams::NotCloseOher());
            return;
        }
        case ActivityId::RechargeScore:
            // The entry type goes along, so the opened view is told how the player came in.
            views.Open(ViewList::RechargeGiftView, ViewParams::CloseOther(ActivityEnterType{curEnterType}));
            return;
        case ActivityId::GrowthRoad:
            views.Open(ViewList::ActivityGrowthRoadView, ViewParams::CloseOther(ActivityEnterType{curEnterType}));
            return;
        case ActivityId::LevelUpgrade:
            views.Open(ViewList::ActivityLevelView, ViewParams::NotCloseOher());
            return;
        case ActivityId::FightPower:
            views.Open(ViewList::ActivityPowerView, ViewParams::NotCloseOher());
            return;
        default:
            API().SysMessage_Green(Lan::Str("敬请期待！！！"));
    }
}

// ---- The list

void ActivityWealView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(titleText, leftBtnText, rightBtnText, itemParent, leftSelectImg, rightSelectImg, leftRedPointObj,
           rightRedPointObj);
    HANDLERS(Uix_OnClickLeftBtn, Uix_OnClickRightBtn, Uix_OnCloseThisView);
}

void ActivityWealView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnRefreshActivityRedState, {this, &ActivityWealView::RefreshRedState});
    if (const auto* params = vp.GetData<ActivityWealViewParams>()) {
        curParams = *params;
        // Any value but 2 falls back to the first page: 0 and 3 both open page 1.
        currentPage = params->openPage == 2 ? 2 : 1;
    } else {
        currentPage = 1;
    }
    SetPageButtons();
    RefreshList();
    // Comes after RefreshList, because it goes through the banners that are now visible.
    RefreshRedState();
}

void ActivityWealView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnRefreshActivityRedState, {this, &ActivityWealView::RefreshRedState});
}

void ActivityWealView::OnDestroy() {
    mAllCell.clear();
    BaseView::OnDestroy();
}

void ActivityWealView::Uix_OnClickLeftBtn() { SelectPage(1); }
void ActivityWealView::Uix_OnClickRightBtn() { SelectPage(2); }

// The tab dots depend on the activity types and not on the page shown, so changing pages leaves
// them alone. A click on the current tab returns early and spares the reload of the pictures.
void ActivityWealView::SelectPage(int page) {
    if (page == currentPage) return;
    currentPage = page;
    SetPageButtons();
    RefreshList();
}

void ActivityWealView::SetPageButtons() {
    Lan::Show(titleText, currentPage == 1 ? "成长福利" : "冒险丰碑");
    if (leftSelectImg) leftSelectImg->SetActive(currentPage == 1);
    if (rightSelectImg) rightSelectImg->SetActive(currentPage == 2);
    SetLabel(leftBtnText, currentPage == 1);
    SetLabel(rightBtnText, currentPage == 2);
}

// Cells are handed out in list order to matching activities only: with types 1, 2, 1 on page 1,
// the first and third activity take cells 0 and 1.
void ActivityWealView::RefreshList() {
    for (const auto& cell : mAllCell)
        if (cell) cell->Object().SetActive(false);
    // The entry type is 1 if the view has never been given params.
    const int enterType = curParams ? curParams->type : 1;
    std::size_t shown = 0;
    for (const ActivityData& data : API().ActivityMgr->GetActivityList()) {
        if (data.type != currentPage) continue;
        if (shown == mAllCell.size()) mAllCell.push_back(API().LoadMgr->Instantiate<ActivityWealItem>(itemParent));
        const Ref<ActivityWealItem>& cell = mAllCell[shown];
        // Counted before the null check, so a cell that could not be made still uses up its slot
        // and the next activity moves on to the next one.
        ++shown;
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(data, static_cast<int>(shown - 1), enterType);
    }
    if (itemParent) platform::Layout::RebuildNow(*itemParent);
}

void ActivityWealView::RefreshRedState() {
    ActivityManager& activities = *API().ActivityMgr;
    if (leftRedPointObj) leftRedPointObj->SetActive(activities.GetRedStateByType(1));
    if (rightRedPointObj) rightRedPointObj->SetActive(activities.GetRedStateByType(2));
    const auto& list = activities.GetActivityList();
    for (const auto& cell : mAllCell) {
        // Hidden cells still hold the data of an earlier page and must not be matched.
        if (!cell || !cell->Object().IsActive()) continue;
        for (const ActivityData& data : list) {
            if (data.id != cell->Data().id) continue;
            // The banner keeps its own copy; the registry's flag is the one that changed.
            cell->SetData(data, 0, curParams ? curParams->type : 1);
        }
    }
}

// ---- The strategy pop-up

void ActivityTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextActiveTitle, contentText, ImgActiveBg, ContentRoot);
    HANDLERS(Uix_OnCloseThisView);
}

void ActivityTipsView::OnParams(const ViewParams&) { InitAvtivityShow(); }

void ActivityTipsView::InitAvtivityShow() {
    // The row number is kept as text and converted here; an unknown row leaves the pop-up
    // unchanged.
    const int row = QZBase::StringEx::ToInt(mActiveSys);
    if (!Tables().HasTab(TableDef::Activity, row)) return;
    Lan::SetLanguageText(TextActiveTitle, TableDef::GetTableString(TableDef::Activity, row, TABActivity::ShowName));
    // Made transparent until the picture is there, so the title and text can appear without
    // waiting for it.
    if (ImgActiveBg) ImgActiveBg->SetColor(platform::Color{1, 1, 1, 0});
    ShowPicture(TableDef::GetTableString(TableDef::Activity, row, TABActivity::ActiveBg));
    if (contentText) contentText->SetText(API().TranslateMgr->GetTabDesByPartSkey("活动_攻略内容"));
    if (ContentRoot) platform::Layout::RebuildNow(*ContentRoot);
}

void ActivityTipsView::ShowPicture(const std::string& path) {
    if (path.empty() || !ImgActiveBg) return;
    // The picture was already requested by an earlier opening, so only the opacity that
    // InitAvtivityShow just took away is given back.
    if (path == mImgActiveBgPath) return ImgActiveBg->SetColor(platform::Color{1, 1, 1, 1});
    mImgActiveBgPath = path;
    const Ref<Image> image = ImgActiveBg;
    // The lambda captures nothing and receives image and path as parameters: these are copied into
    // the routine's frame, whereas captures would die with the temporary lambda at the first wait.
    StartRoutine([](Ref<Image> image, std::string path) -> Routine {
        std::shared_ptr<Sprite> picture;
        co_await LoadManager::AsyncLoadHalfBody(kHalfBody + path,
                                                [&picture](std::shared_ptr<Sprite> got) { picture = got; });
        if (!image) co_return;
        ImageEx::SetHalfBodySprite(image, picture);
        // A failed load leaves the image transparent, and its size is then not touched either.
        image->SetColor(platform::Color{1, 1, 1, picture ? 1.0f : 0.0f});
        if (picture) image->SetNativeSize();
    }(image, path));
}

}  // namespace QZ::Game
