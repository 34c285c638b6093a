/*
 * Fills a ranking screen from one list: three prepared top rows, then further rows created on
 * demand. An opening hides the top rows and starts a routine that takes the list from the copy in
 * the user data or asks the country manager for it, and ShowRanking then draws it. A top row
 * starts a routine of its own that builds a figure under a camera rig; the camera renders into a
 * texture, which the row's raw image shows. Hiding the screen stops its routines and removes the
 * event handler that the opening registered, so OnParams and OnHideParams must stay a pair.
 */
#include "features/ladder/HireRankView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/empires/CountryManager.h"
#include "features/ladder/LadderView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/device/Engine.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/BossParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HireRankView);
REGISTER_COMPONENT(HireRankItem);
REGISTER_COMPONENT(HireRankShowPlayerPanel);

namespace {

constexpr char kCameraRig[] = "prefibs/HireRankViewCamera";
// Far below the world, each camera apart from the others, so that none sees another's figure.
constexpr float kCameraDepth = -6000;
// Multiplied by the index to give the camera's x, so places 1, 2 and 3 stand at 0, 10 and 20.
constexpr float kCameraSpacing = 10;
constexpr Vec3 kFigurePosition{0, 0.3f, 0};
constexpr float kFigureScale = 0.15f;

}  // namespace

// ---- A figure

void HireRankShowPlayerPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RawImgRole);
}

// The rig is loaded without a parent, so the end of the row would not take it along. The figure
// hangs under the rig and goes first; with both references empty, a later load would build them
// anew.
void HireRankShowPlayerPanel::OnDestroy() {
    if (skeloPlayerobj) skeloPlayerobj->DestroyNow();
    if (ObjPlayerCamera) ObjPlayerCamera->DestroyNow();
    skeloPlayerobj = {};
    ObjPlayerCamera = {};
}

// The first call builds the rig and the figure, and later calls reuse them. When either fails to
// load, the call ends with that reference still empty, so the next call tries again.
void HireRankShowPlayerPanel::LoadPlayerModel(int index, int work, int weapon, int cloth) {
    mCurShowWork = work;
    curShowWeapon = weapon;
    curShowCloth = cloth;
    if (!ObjPlayerCamera) {
        ObjPlayerCamera = LoadManager::LoadSceneobj(kCameraRig, {});
        if (!ObjPlayerCamera) return;
        ObjPlayerCamera->SetPosition({static_cast<float>(index) * kCameraSpacing, kCameraDepth, 0});
        const auto texture = std::make_shared<RenderTexture>(kTextureSize, kTextureSize);
        texture->Name = "HireRankTexture" + std::to_string(index);
        if (const auto camera = ObjPlayerCamera->GetInChildren<Camera>()) camera->SetTarget(texture);
        if (RawImgRole) {
            // The texture has to be set before the native size, which is taken from it.
            RawImgRole->SetTexture(texture);
            RawImgRole->SetNativeSize();
        }
    }
    const Ref<SceneObject> model = ObjPlayerCamera->Find("Model");
    if (!model) return;
    if (RawImgRole) RawImgRole->Object().SetActive(true);
    if (!skeloPlayerobj) {
        skeloPlayerobj = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(work), model);
        if (!skeloPlayerobj) return;
        skeloPlayerobj->SetLocalPosition(kFigurePosition);
        skeloPlayerobj->SetLocalScale(kFigureScale);
        skeloPlayerobj->SetActive(true);
    }
    if (const auto figure = skeloPlayerobj->Peek<UISkeloChange>()) {
        const auto kind = static_cast<UserWork>(work);
        // A 0 stands for no piece of that sort, and the default of the class is worn instead:
        // weapon 0 with cloth 7 gives the default weapon and cloth 7.
        figure->CombineSkelo(SuitType::Weapon, weapon != 0 ? weapon : SkeloManager::GetDefaultWeapon(kind),
                             SuitType::Body, cloth != 0 ? cloth : SkeloManager::GetDefaultCloth(kind), figure->isZheng);
    }
}

void HireRankShowPlayerPanel::SetCameraShow(bool show) {
    if (ObjPlayerCamera) ObjPlayerCamera->SetActive(show);
}

// ---- A row

void HireRankItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(rankText, nameText, powerText, valueText, valueTitleText, workIcon, headParent);
    // The rows below the first three have no figure.
    OPTIONAL_FIELDS(showPlayerPanel, skeloParentObj);
}

// Stopping the routine keeps a waiting LoadModel from waking up on a destroyed row.
void HireRankItem::OnDestroy() {
    mLoad.Stop();
    curData.reset();
}

void HireRankItem::SetData(const HireRankData& data, bool showModel) {
    curData = data;
    rankText->SetText(std::to_string(data.rank));
    nameText->SetText(data.name);
    powerText->SetText(std::to_string(data.power));
    valueText->SetText(std::to_string(data.hireValue));
    if (valueTitleText) Lan::Show(valueTitleText, "人气值");
    // The head is created once and kept, so filling the row again only changes what it shows.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(data.work, data.head, data.headFrame);
    LadderCommonMethod::SetWorkImage(workIcon, data.work);
    // A load still waiting for an earlier record ends here, so a row has at most one pending, and
    // none can bring up a figure after its parent is hidden below.
    mLoad.Stop();
    if (showModel && showPlayerPanel) {
        if (skeloParentObj) skeloParentObj->SetActive(true);
        mLoad = StartRoutine(LoadModel());
    } else if (skeloParentObj) {
        skeloParentObj->SetActive(false);
    }
}

// One frame for each place, so that the three figures do not load in the same frame.
Routine HireRankItem::LoadModel() {
    const int rank = curData ? curData->rank : 1;
    // At a target of 60 frames a second, place 1 waits 1/60 of a second and place 3 waits 3/60,
    // which is 0.05.
    co_await Seconds{static_cast<float>(rank) / static_cast<float>(platform::Engine::TargetFrameRate())};
    if (!curData || !showPlayerPanel) co_return;
    // The record is read after the wait, not before it. The index is the place less one, so place
    // 1 gets index 0, the camera at x 0 and the texture HireRankTexture0.
    showPlayerPanel->LoadPlayerModel(curData->rank - 1, curData->work, curData->weapon, curData->cloth);
}

// ---- The screen

void HireRankView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(rankItem1, rankItem2, rankItem3, itemParent, emptyTextObj, emptyImageObj, noRankTextObj, haveRankParentObj,
           myRankText, myHireValueText, ObjHireAwardRedSpot);
    HANDLERS(Uix_OnClickGetAwardBtn, Uix_OnClickDescriptionBtn);
}

void HireRankView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnCloseHireEventRedPoint, {this, &HireRankView::OnCloseHireEventRedPoint});
    // ShowRanking only switches top rows on, so a list of two players relies on this to leave the
    // third row hidden.
    for (const auto& row : {rankItem1, rankItem2, rankItem3})
        if (row) row->Object().SetActive(false);
    couldClickAward = true;
    // Without a payload the red spot keeps the state it had. With one, it shows only for award
    // state 0.
    if (vp.Payload.has_value() && ObjHireAwardRedSpot) {
        const auto* data = vp.GetData<HireRankViewParamData>();
        ObjHireAwardRedSpot->SetActive(data && data->awardState == 0);
    }
    mLoad.Stop();
    mLoad = StartRoutine(LoadRanking());
}

void HireRankView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnCloseHireEventRedPoint, {this, &HireRankView::OnCloseHireEventRedPoint});
    mLoad.Stop();
    mAward.Stop();
    // The routine stopped above may not have reached the point where it frees the button, so the
    // flag is set by hand.
    couldClickAward = true;
}

void HireRankView::OnCloseHireEventRedPoint() {
    if (ObjHireAwardRedSpot) ObjHireAwardRedSpot->SetActive(false);
}

Routine HireRankView::LoadRanking() {
    MyUserData& user = *API().MyUser;
    if (!user.NeedRequestHireRankData()) {
        ShowRanking(user.GetHireRankData(), user.GetMyHireValue());
        co_return;
    }
    // Stays empty unless the handler below runs, which is how a missing answer is noticed after
    // the wait.
    std::optional<std::pair<std::vector<HireRankData>, int>> got;
    co_await API().CountryMgr->GetHireRankListData([&got](const std::vector<HireRankData>& list, int mine) {
        // The time and the list are stored together, so that a later opening can draw the stored
        // list for as long as NeedRequestHireRankData says no.
        API().MyUser->SetLastRequestHireRankDataTime(platform::Time::Real());
        API().MyUser->SetHireRankData(list, mine);
        got.emplace(list, mine);
    });
    if (got) {
        ShowRanking(got->first, got->second);
    } else {
        // The screen is drawn without an answer too: the empty marks appear, and place and
        // popularity read 0.
        ShowRanking({}, 0);
    }
}

// The rows of a former opening go, so that an opening shows only its own.
void HireRankView::ShowRanking(const std::vector<HireRankData>& list, int myHireValue) {
    for (const auto& row : mRows)
        if (row) row->Object().DestroyNow();
    mRows.clear();
    const bool empty = list.empty();
    if (emptyTextObj) emptyTextObj->SetActive(empty);
    if (emptyImageObj) emptyImageObj->SetActive(empty);
    const Ref<HireRankItem> top[kTopRows] = {rankItem1, rankItem2, rankItem3};
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < kTopRows) {
            if (!top[i]) continue;
            top[i]->Object().SetActive(true);
            top[i]->SetData(list[i], true);
        } else if (itemParent) {
            const Ref<HireRankItem> row = API().LoadMgr->Instantiate<HireRankItem>(itemParent);
            if (!row) continue;
            row->Object().SetActive(true);
            row->SetData(list[i], false);
            // Only created rows are remembered for destruction; the three top rows belong to the
            // screen and are used again.
            mRows.push_back(row);
        }
    }
    const int uid = API().MyUser->UID;
    const auto mine = std::ranges::find(list, uid, &HireRankData::uid);
    // An entry with place 0 counts as unranked. The popularity then comes from myHireValue instead
    // of the entry, as it does for a player who is not in the list.
    const bool ranked = mine != list.end() && mine->rank != 0;
    if (haveRankParentObj) haveRankParentObj->SetActive(ranked);
    if (noRankTextObj) noRankTextObj->SetActive(!ranked);
    myRankText->SetText(std::to_string(mine != list.end() ? mine->rank : 0));
    myHireValueText->SetText(std::to_string(ranked ? mine->hireValue : myHireValue));
}

void HireRankView::Uix_OnClickGetAwardBtn() {
    if (!couldClickAward) return;
    // Blocks a second press until the award handler runs, or until the screen is hidden or opened
    // again.
    couldClickAward = false;
    mAward = StartRoutine(GetAward());
}

Routine HireRankView::GetAward() {
    co_await API().CountryMgr->GetEventBossAward([this] {
        couldClickAward = true;
        // The red spot goes out by way of the event, so other listeners to this key hear of it as
        // well as this screen.
        API().NotifyMgr->Notify(NotifyKeys::OnCloseHireEventRedPoint);
    });
}

void HireRankView::Uix_OnClickDescriptionBtn() { RuleTipsView::ShowRules("雇佣说明", "雇佣说明"); }

void HireRankView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("notchg")));
}

}  // namespace QZ::Game
