/*
 * Shows a range of chapters as one list of banner cells and sends the main screen to the one that
 * is clicked. The title id does double duty: it is the caption, and it decides whether the cells
 * are gated by player level or by story task. Chapter data is built afresh on each refresh, while
 * the cells are kept in a pool, cloned when it runs short and hidden when not needed. Each cell
 * loads its picture in a routine of its own.
 */
#include "features/chapters/MainSingleLevelView.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "features/chapters/ChapterLocks.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainSingleLevelItem);
REGISTER_COMPONENT(MainSingleLevelView);

namespace {

// Travels as a plain int in the Type of each chapter's data, from BuildAllChapterData to the cell.
enum GateType { kByLevel = 0, kByTask = 1 };

}  // namespace

// Null only hides the cell. The type and area are stored before ShowAwards because GetIsUnlock
// reads them.
void MainSingleLevelItem::SetChatperData(const ChapterListGroup::VO* vo) {
    if (!vo) return SetShow(false);
    mType = vo->Type;
    mAreaIndex = vo->AreaIndex;
    ImgBtn->Object().SetActive(false);
    // Cells are reused, so a load still running for the previous chapter must not put its picture
    // on this one.
    StopLoadBackground();
    mLoadBackground = API().StartRoutine(LoadBackground(vo->ButtonBks));
    ChapterCellBtn::SetChatperData(vo);
    ShowAwards(GetIsUnlock());
    API().StartRoutine(WaitForRefreshBg());
}

bool MainSingleLevelItem::GetIsUnlock() const {
    if (mType != kByLevel) return ChapterLocks::IsTaskReached(ChapterLocks::ChapterTask(mChapterID));
    return API().MyUser->Level >= ChapterLocks::RegionUnlockLevel(mAreaIndex);
}

void MainSingleLevelItem::Uix_OnClickCell() {
    if (mType != kByLevel && !GetIsUnlock())
        return API().SysMessage_Red(ChapterLocks::LockedMessage(ChapterLocks::ChapterTask(mChapterID)));
    if (mType == kByLevel) {
        // With an unlock level of 30, a player at 29 gets "30级解锁" and the list stays open.
        const int level = ChapterLocks::RegionUnlockLevel(mAreaIndex);
        if (API().MyUser->Level < level) return API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", level));
    }
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewSelectChapterID, "ChapterID", mChapterID);
    API().ViewMgr->Close(ViewList::MainSingleLevelView);
}

// The whole picture text names the picture here, ":" and all.
Routine MainSingleLevelItem::LoadBackground(std::string bgname) {
    const Ref<MainSingleLevelItem> self = this;
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(
        "imgs/halfbody/" + bgname, [&picture](std::shared_ptr<Sprite> loaded) { picture = std::move(loaded); });
    // The cell may have gone while the picture was loading.
    if (!self) co_return;
    ImageEx::SetHalfBodySprite(ImgBtn, picture);
    ImgBtn->Object().SetActive(true);
}

void MainSingleLevelItem::StopLoadBackground() {
    mLoadBackground.Stop();
    mLoadBackground = {};
}

void MainSingleLevelView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(titleText, PrefabItem, itemParent);
    HANDLERS(ClickClose);
}

void MainSingleLevelView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<MainSingleLevelParams>();
    if (!params) return;
    // Both the title and the gate type come from showNameId, so it is set before the list is
    // refreshed.
    paramData = *params;
    showNameId = params->shownameid;
    RefreshList(params->startchapter, params->endchapter);
}

void MainSingleLevelView::RefreshList(int startchapter, int endchapter) {
    SetTitleText(showNameId);
    HideAllItem();
    std::size_t k = 0;
    for (const SingleLevelDataGroup& group : BuildAllChapterData(startchapter, endchapter)) {
        for (const SingleLevelDataGroup::VO& vo : group.ChapterIDList) {
            // k runs on across the groups. With 5 pooled cells and 7 chapters, two are cloned; a
            // later refresh with 3 chapters leaves four hidden.
            if (k == mAllCell.size()) mAllCell.push_back(Clone(*PrefabItem, itemParent));
            const Ref<MainSingleLevelItem>& item = mAllCell[k++];
            item->SetShow(true);
            item->SetChatperData(&vo);
        }
    }
    FitToWholeBanners();
}

// The list shows whole banners and the top of the next, wherever the screen's height would have put its edge, and the
// frame ends under it, with 返回.
void MainSingleLevelView::FitToWholeBanners() {
    const Ref<SceneObject> list = itemParent ? itemParent->Parent() : nullptr;
    if (list) mFit.FitColumn(itemParent, {}, list->Parent());
}

void MainSingleLevelView::SetTitleText(const std::string& showname) const {
    // A leading "@" marks a table id, looked up without the "@"; "@a", only two units long, is
    // shown as it stands.
    if (Utf16Length(showname) >= 3 && showname.starts_with('@')) {
        titleText->SetText(API().TranslateMgr->GetTabelDesByID(showname.substr(1)));
    } else {
        titleText->SetText(showname);
    }
}

void MainSingleLevelView::HideAllItem() const {
    for (const auto& item : mAllCell) item->SetShow(false);
}

std::vector<SingleLevelDataGroup> MainSingleLevelView::BuildAllChapterData(int startchapter, int endchapter) const {
    std::vector<SingleLevelDataGroup> groups = BuildChapterGroups(startchapter, endchapter);
    const int type = showNameId == kRegionEntrance ? kByLevel : kByTask;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (SingleLevelDataGroup::VO& vo : groups[i].ChapterIDList) {
            vo.Type = type;
            vo.AreaIndex = static_cast<int>(i) + 1;
        }
    }
    return groups;
}

void MainSingleLevelView::ClickClose() { API().ViewMgr->Close(ViewList::MainSingleLevelView); }

}  // namespace QZ::Game
