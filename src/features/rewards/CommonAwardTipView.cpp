/*
 * Shows an award as cells revealed in turn, then flies them off when the player confirms. Opening
 * the screen plays a sound and hands the parameters to the panel, which stops what an earlier
 * showing left running, fits the frame to the number of entries and starts the reveal with the
 * mask up. Confirming animates the revealed cells, waits for the flight and closes the screen.
 */
#include "features/rewards/CommonAwardTipView.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CommonAwardMainPanel);
REGISTER_COMPONENT(CommonAwardTipView);

namespace {

constexpr char kOpenSound[] = "动画音效_04任务完成";

}  // namespace

void CommonAwardMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AwardCellTemplate, AwardRoot, ObjGetAward, ObjMask, TextTitle);
    HANDLERS(Uix_OnClickConfirmBtn);
}

void CommonAwardMainPanel::SetMainPanel(const CommonAwardTipParams& cp) {
    if (TextTitle) TextTitle->SetText(cp.TitleStr);
    // Both routines stop before anything new is shown: an old reveal would go on adding cells, and
    // an old flight would close the screen under the new award.
    mReveal.Stop();
    mFly.Stop();
    if (!cp.Awards) {
        Clear();
        return;
    }
    if (ObjGetAward) ObjGetAward->SetActive(true);
    if (ObjMask) ObjMask->SetActive(true);
    // The count comes from the same Entries call that feeds the reveal, so the frame is sized for
    // the cells that will appear.
    FitFrame(static_cast<int>(RevealedAwardCell::Entries(*cp.Awards).size()));
    mReveal = API().StartRoutine(Reveal(*cp.Awards));
}

// The box hangs under where the gains of a new level set out and is as high as the whole rows of what it will show,
// no more of them than leave the confirm button above the screen's foot; the others scroll.
void CommonAwardMainPanel::FitFrame(int cells) {
    // The frame is found by position in the scene, two levels above AwardRoot. If a piece is
    // missing, the size stays as it is.
    const auto* grid = AwardRoot ? AwardRoot->Peek<platform::GridLayout>() : nullptr;
    const Ref<SceneObject> room = AwardRoot ? AwardRoot->Parent() : nullptr;
    const Ref<SceneObject> frame = room ? room->Parent() : nullptr;
    const Ref<SceneObject> confirm = ObjGetAward ? ObjGetAward->Find("Confirm") : nullptr;
    if (!grid || !frame || !confirm) return;
    mFrame.FitWholeRows(frame, room, *grid, cells, FittedBox::kFoot - Object().Size().y / 2, {ObjMask}, {confirm});
}

std::vector<Ref<LuckyAwardItem>> CommonAwardMainPanel::Clear() const { return HideCells<LuckyAwardItem>(AwardRoot); }

Routine CommonAwardMainPanel::Reveal(AwardResultData awards) {
    const Ref<CommonAwardMainPanel> self = this;
    // The cells of the last showing come back from Clear for reuse, while mAllCell starts empty so
    // that the flight takes only this award's cells.
    const std::vector<Ref<LuckyAwardItem>> reuse = Clear();
    mAllCell.clear();
    co_await RevealCellsInTurn(self, &CommonAwardMainPanel::mAllCell, AwardCellTemplate, AwardRoot, reuse,
                               RevealedAwardCell::Entries(std::move(awards)));
    if (self && ObjMask) ObjMask->SetActive(false);
}

void CommonAwardMainPanel::Uix_OnClickConfirmBtn() {
    // A second tap during the flight is ignored, so the screen is closed once per confirmation.
    if (!mFly.IsDone()) return;
    mFly = API().StartRoutine(FlyAwards());
}

Routine CommonAwardMainPanel::FlyAwards() {
    if (ObjGetAward) ObjGetAward->SetActive(false);
    const std::vector<Ref<LuckyAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (cell) cell->PlayFlyHeadAnim();
    }
    // With no cells there is no flight to watch, so the wait is 0 seconds.
    co_await Seconds{cells.empty() ? 0.0f : kFlySeconds};
    API().ViewMgr->Close(ViewList::CommonAwardTipView, ViewParams::NotCloseOher());
}

void CommonAwardTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
}

void CommonAwardTipView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<CommonAwardTipParams>();
    // Checked before the sound, so an opening without awards stays silent and leaves the panel
    // untouched.
    if (!params || !params->Awards || !MainPanel) return;
    PlayEffect(kOpenSound);
    MainPanel->SetMainPanel(*params);
}

void CommonAwardTipView::OnHideParams(const ViewParams&) {
    if (MainPanel) MainPanel->StopReveal();
}

}  // namespace QZ::Game
