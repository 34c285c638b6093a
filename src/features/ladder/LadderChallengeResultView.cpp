/*
 * Presents the end of a ladder battle from the one result record handed over at opening. The view
 * passes the record to its panel, which fills in names, heads, awards and scores, and chooses
 * marks, sound and effect by whether the battle was won. The view's close and the panel's confirm
 * button both quit the battle through the dungeon manager. The effect lasts no longer than the
 * opening, since hiding the view destroys it.
 */
#include "features/ladder/LadderChallengeResultView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(LadderChallengeResultView);
REGISTER_COMPONENT(LadderChallengeMainPanel);

namespace {

constexpr int kAllOpponentsDead = 3;
constexpr char kEffect[] = "ttsl";
constexpr int kEffectLife = 6000;
constexpr char kWinSound[] = "动画音效_05天梯胜利";
constexpr char kLossSound[] = "动画音效_10战斗失败";
constexpr char kMedal[] = "通用物品_社交_挑战勋章";
constexpr char kCorn[] = "通用物品_体力_玉米";
constexpr float kLoseDelay = 6;

// Any other kind of ending counts as a loss. Marks, sound, effect, corn and the signs of the
// scores all follow from this one test.
bool Won(const LadderDungeonResult& result) { return result.OverKind == kAllOpponentsDead; }

// The head is stored through the reference, so the panel's field keeps it and the next result uses
// it again. With neither a head nor a parent the answer is null, and the callers leave that head
// out.
Ref<CommonHeadItem> HeadIn(Ref<CommonHeadItem>& head, const Ref<SceneObject>& parent) {
    if (!head && parent) head = API().LoadMgr->Instantiate<CommonHeadItem>(parent);
    return head;
}

}  // namespace

// CheScore is the player's own change and carries its sign. A loss adds none, because the number
// brings its minus: 1200 with a change of -12 ends in 1200(-12).
std::string LadderChallengeResultView::PersonScore(const LadderDungeonResult& result) {
    return Lan::Format("积分{0}", result.MyOldScore) + (Won(result) ? "(+" : "(") + std::to_string(result.CheScore) +
           ")";
}

// The opponent gets the player's change turned round: a CheScore of 15 shows as (-15), and one of
// -12 as (+12).
std::string LadderChallengeResultView::OpponentScore(const LadderDungeonResult& result) {
    return Lan::Format("积分{0}", result.OtherOldScore) + (Won(result) ? "(" : "(+") +
           std::to_string(-result.CheScore) + ")";
}

void LadderChallengeResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(LadderChallengeMainPanelUI);
    HANDLERS(Uix_OnCloseThisView);
}

// Without a result record the panel is left as it stands.
void LadderChallengeResultView::OnParams(const ViewParams& vp) {
    if (const auto* result = vp.GetData<LadderDungeonResult>())
        LadderChallengeMainPanelUI->InitChallengeOverPanel(*result);
}

void LadderChallengeResultView::OnHideParams(const ViewParams&) { LadderChallengeMainPanelUI->DestroyEffOnViewClose(); }

// Leaving the ladder's battle brings back the ladder screen.
void LadderChallengeResultView::Uix_OnCloseThisView() { API().DungeonMgr->QuitGameInScene(0); }

// ---- The panel

void LadderChallengeMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextPersonName, TextOpponentName, TextPersonScore, TextOpponentScore, ObjChallengeWin, ObjChallengeLose,
           ObjPersonWinLine, ObjOpponentWinLine, awradItem1, awradItem2, EffectRoot, myHeadParent, enemyHeadParent);
    HANDLERS(Uix_OnClickConfirmBtn);
}

// After a loss there is no effect object, yet the manager is still told to drop the effect by its
// key. Clearing the reference keeps the next result from destroying the same object twice.
void LadderChallengeMainPanel::DestroyEffOnViewClose() {
    if (mEffect) mEffect->DestroyNow();
    mEffect = {};
    API().UIEffMgr->DestroyEffectAndPrefab({kEffect});
}

void LadderChallengeMainPanel::InitChallengeOverPanel(const LadderDungeonResult& result) {
    const MyUserData& me = *API().MyUser;
    TextPersonName->SetText(me.Nick);
    TextOpponentName->SetText(result.ONick);

    const bool won = Won(result);
    if (awradItem1) {
        awradItem1->SetDataDropResult({DropKind::Item, QZBase::StringEx::ToInt(kMedal), result.ItemCount});
        awradItem1->Object().SetActive(true);
    }
    if (awradItem2) {
        // The corn depends on the outcome alone, 10 for a win and 4 for a loss, while the count of
        // the first award comes from the record.
        awradItem2->SetDataDropResult(
            {DropKind::Item, QZBase::StringEx::ToInt(kCorn),
             won ? LadderChallengeResultView::kWinCorn : LadderChallengeResultView::kLossCorn});
        awradItem2->Object().SetActive(true);
    }
    if (const auto head = HeadIn(myHeadItem, myHeadParent))
        head->SetHeadInfo(static_cast<int>(me.Work), me.HeadIcon, me.HeadFrame);
    if (const auto head = HeadIn(enemyHeadItem, enemyHeadParent))
        head->SetHeadInfo(result.OWork, result.OHead, result.OHeadFrame);

    // Background music, such as the fight music that LadderManager::EnterChallenge starts, ends
    // before the sound of the result begins.
    API().AudioMgr->StopBackGround();
    PlayEffect(won ? kWinSound : kLossSound);
    // The field holds one effect, so one left from an earlier result goes before a new one is
    // loaded. After a loss it stays empty.
    if (mEffect) mEffect->DestroyNow();
    mEffect = {};
    if (won && EffectRoot) mEffect = API().UIEffMgr->LoadEffect(kEffect, EffectRoot, true, kEffectLife);
    // Both marks of each pair are set every time, so a panel filled again keeps nothing of the
    // previous outcome.
    if (ObjChallengeWin) ObjChallengeWin->SetActive(won);
    if (ObjChallengeLose) ObjChallengeLose->SetActive(!won);
    if (ObjPersonWinLine) ObjPersonWinLine->SetActive(won);
    if (ObjOpponentWinLine) ObjOpponentWinLine->SetActive(!won);
    TextPersonScore->SetText(LadderChallengeResultView::PersonScore(result));
    TextOpponentScore->SetText(LadderChallengeResultView::OpponentScore(result));
}

Routine LadderChallengeMainPanel::SetLoseShow() {
    co_await Seconds{kLoseDelay};
    if (ObjChallengeLose) ObjChallengeLose->SetActive(true);
}

void LadderChallengeMainPanel::Uix_OnClickConfirmBtn() { API().DungeonMgr->QuitGameInScene(0); }

}  // namespace QZ::Game
