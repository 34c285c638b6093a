/*
 * Leads the player from the received cards through the duplicates and out of the screen. Opening
 * registers for the list of duplicates, then fills the panel for one card or for several. After
 * that Uix_OnClickCloseCurView drives everything: each press looks at which panel is active and
 * opens the next decision or leaves. A single card carries its decision in its own ReplaceInfo,
 * while several rely on the list that arrives by notification. In an automatic fight a timer makes
 * the first press.
 */
#include "features/companions/GetHelperTipView.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "features/battle/DungeonManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

REGISTER_COMPONENT(GetHelperTipView);

void GetHelperTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(DrawCardOverViewTenCard, DrawCardOverViewRelpacePanel, TenCardPanel, ReplacePanel);
    HANDLERS(Uix_OnClickCloseCurView);
}

void GetHelperTipView::OnParams(const ViewParams& vp) {
    // A kept screen starts each opening without the duplicates of the last.
    mCanReplaceList = nullptr;
    mReplaceIndex = 0;
    // Registered before the panel is filled below, so a list announced during that fill is not
    // missed. OnHideParams takes the same pair of object and method off again.
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardViewGetRelpaceList,
                         {this, &GetHelperTipView::OnDrawCardViewGetRelpaceList});
    const auto* list = vp.GetData<HelperList>();
    if (!list || list->empty()) return;
    if (API().ViewMgr->IsViewOpen(ViewList::HelperTokenTipView))
        API().ViewMgr->Close(ViewList::HelperTokenTipView, ViewParams::NotCloseOher());
    mHelperItemList = *list;
    mIsOneCard = mHelperItemList.size() == 1;
    if (DrawCardOverViewTenCard) {
        if (mIsOneCard)
            DrawCardOverViewTenCard->SetOneCardPanel(mHelperItemList.front());
        else
            DrawCardOverViewTenCard->SetTenCardPanel(mHelperItemList);
    }
    API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
    // The timer of an earlier opening must not close this one.
    mAutoClose.Stop();
    if (API().SetMgr->IsAutoFight() && GameSceneManager::IsInMatch()) mAutoClose = API().StartRoutine(DelayAutoClose());
}

void GetHelperTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardViewGetRelpaceList,
                           {this, &GetHelperTipView::OnDrawCardViewGetRelpaceList});
    mAutoClose.Stop();
}

void GetHelperTipView::OnDrawCardViewGetRelpaceList(const NotifyParams& params) {
    // A notification without a list leaves null, which the close button treats as no duplicates.
    mCanReplaceList = params.GetData<std::shared_ptr<HelperList>>().value_or(nullptr);
}

// Does what a press of the close button does, once. If a duplicate waits, this opens its panel
// instead of closing, and the decision is then left to the player.
Routine GetHelperTipView::DelayAutoClose() {
    co_await Seconds{1.5f};
    if (IsShow) Uix_OnClickCloseCurView();
}

void GetHelperTipView::Uix_OnClickCloseCurView() {
    if (TenCardPanel && TenCardPanel->Object().IsActive()) {
        if (mIsOneCard) {
            // Because one branch is nullptr, the expression yields a shared pointer of its own,
            // which the reference keeps alive to the end of the block.
            const auto& item = mHelperItemList.empty() ? nullptr : mHelperItemList.front();
            // A key of 0 means there is nothing to decide, and the press goes on to leave.
            if (item && item->ReplaceInfo && item->ReplaceInfo->ReplaceKey != 0) {
                if (const auto owned = OwnedHelper(item->HelperID); owned && DrawCardOverViewRelpacePanel)
                    return DrawCardOverViewRelpacePanel->SetReplacePanel(item, owned, item->ReplaceInfo->ReplaceKey);
            }
        } else if (mCanReplaceList && !mCanReplaceList->empty()) {
            return OpenReplacePanel(0);
        }
    } else if (ReplacePanel && ReplacePanel->Object().IsActive() && mCanReplaceList) {
        // Moves to the next duplicate. With three in the list the panels show indices 0, 1 and 2;
        // the following press reaches 3, sets the index back and leaves.
        ++mReplaceIndex;
        if (mReplaceIndex < static_cast<int>(mCanReplaceList->size())) return OpenReplacePanel(mReplaceIndex);
        mReplaceIndex = 0;
    }
    QuitSceneOrCloseView();
}

void GetHelperTipView::OpenReplacePanel(int index) {
    if (mCanReplaceList && index >= 0 && index < static_cast<int>(mCanReplaceList->size())) {
        const auto& item = (*mCanReplaceList)[index];
        // The owned companion is looked up when its panel opens, not when the list arrives, since
        // an earlier decision may have changed the bag.
        const auto owned = item && item->ReplaceInfo ? OwnedHelper(item->HelperID) : nullptr;
        if (owned && DrawCardOverViewRelpacePanel)
            return DrawCardOverViewRelpacePanel->SetReplacePanel(item, owned, item->ReplaceInfo->ReplaceKey);
    }
    QuitSceneOrCloseView();
}

void GetHelperTipView::QuitSceneOrCloseView() {
    if (GameSceneManager::IsInMatch()) return API().DungeonMgr->QuitGameInScene(DungeonManager::kToMain);
    API().ViewMgr->Close(ViewList::GetHelperTipView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
