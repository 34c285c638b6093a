/*
 * Shows the stamina bar for the current chapter and turns clicks on its icons into a view or a
 * jump. SetMagickaShow has to run first for a chapter: it stores the id that the boss click later
 * uses, decides whether the bar is visible, and draws value, sign and flash from the player's
 * data. The boss click maps that id through the table built in the constructor and announces a
 * jump event.
 */
#include "features/adventure/MainViewMagickaUI.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/SmallAnimations.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewMagickaUI);

MainViewMagickaUI::MainViewMagickaUI() {
    for (const auto& [chapter, boss] : {
             std::pair{"主事件_300秘境_第300章_01区", "魔神事件_01区_伊瑟拉"},
             std::pair{"主事件_300秘境_第310章_02区", "魔神事件_02区_石翼龙"},
             std::pair{"主事件_300秘境_第320章_03区", "魔神事件_03区_菲尼克斯"},
             std::pair{"主事件_300秘境_第330章_04区", "魔神事件_04区_亡"},
             std::pair{"主事件_300秘境_第340章_05区", "魔神事件_05区_应龙"},
         })
        bossIdDic[StringEx::ToInt(chapter)] = boss;
}

void MainViewMagickaUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SliderMagicka, ImgFull, TextCurValue, ObjHandelArea, AnimFlash);
    OPTIONAL_FIELDS(imgAnimator);
    HANDLERS(Uix_OnClickMagickaIcon, Uix_OnClickBossIcon);
}

std::string MainViewMagickaUI::BossEventOf(int chapterid) const {
    const auto found = bossIdDic.find(chapterid);
    return found == bossIdDic.end() ? "" : found->second;
}

void MainViewMagickaUI::SetMagickaShow(int chapterid, GameEventKind kind) {
    curChapterId = chapterid;
    // The bar belongs to secret-realm chapters and is hidden on a boss event even there. The
    // chapter id is already stored by then.
    if (TableDef::GetTableString(TableDef::CHAPTER, chapterid, TABChapter::TypeFlag) != kSecretRealm ||
        kind == GameEventKind::BOSS) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    // Off by default; only the low-level branch further down may turn it on again.
    AnimFlash->Object().SetActive(false);
    // Read from the table on the first showing and then kept; a value below 1 is replaced by 17.
    if (mLimitLv == 0) {
        mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_魔王出现提示");
        if (mLimitLv < 1) mLimitLv = 17;
    }
    const MyUserData& user = *API().MyUser;
    const int cur = user.CurPhysical;
    const int threshold = Tables().GetParameter<int>("魔能_恶魔解锁");
    SliderMagicka->SetRange(0, static_cast<float>(user.MaxPhysical()));
    SliderMagicka->SetValue(static_cast<float>(cur));
    TextCurValue->SetText(DEFCurrency::MakeShortCountStr(cur));
    if (imgAnimator) {
        const bool moving = cur < kStillFrom;
        imgAnimator->SetEnabled(moving);
        // A stopped animator would leave the picture in the middle of its movement, so scale,
        // position and rotation are put back to rest. At 999 it moves, at 1000 it stands still.
        if (!moving) {
            SceneObject& image = imgAnimator->Object();
            image.SetLocalScale(1);
            image.SetLocalPosition(Vec3(0));
            image.SetLocalRotation(Vec3(0));
        }
    }
    // Reaching the threshold exactly is enough: the sign changes and the handle area disappears.
    const bool ready = cur >= threshold;
    ImgFull->SetSprite(API().IconMgr->GetComAtlasImg(ready ? kDemonReady : kBelowDemon));
    ObjHandelArea->SetActive(!ready);
    // The flash is a hint for players below the limit level; from that level on it stays off even
    // when the boss is ready.
    if (user.Level < mLimitLv) {
        AnimFlash->Object().SetActive(ready);
        if (ready) {
            AnimFlash->Reset(1, true);
        } else {
            AnimFlash->ResetAndStop(1);
        }
    }
    // Comes after SetSprite, since the size is taken from the sprite just chosen.
    ImgFull->SetNativeSize();
}

void MainViewMagickaUI::Uix_OnClickMagickaIcon() {
    API().ViewMgr->Open(ViewList::AddPhysicalView, ViewParams::NotCloseOher());
}

void MainViewMagickaUI::Uix_OnClickBossIcon() {
    const auto data = API().GameEventMgr->MakeEventDataByChapterAndEvent(curChapterId, BossEventOf(curChapterId));
    // Without event data the jump is still announced, just without the "EventData" entry.
    if (data) {
        API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 0, "EventData", *data);
    } else {
        API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 0);
    }
}

}  // namespace QZ::Game
