// The screen of the pick-a-card events: face-down cards, one of which the player turns over and takes. A duplicate of
// an owned companion is settled on the replace panel before the screen returns to the main screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "player/records/AwardResultData.h"
#include "player/records/UserGameEventData.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class DrawCardOverViewRelpacePanelUI;
class NotifyParams;
class QZHelperBagItem;
class QZUIEffect;
class QZUIPanel;

// One card of the event. It holds its own pick state, reads that of its siblings, and carries the
// award from the server's reply through the turn.
class DrawCardEventViewCardItemUI : public QZVelk {
public:
    // Click is the zero value, so a card's state must be set to NotClick explicitly, as the member
    // initializer and SetCardItem do.
    enum class ClickState { Click = 0, NotClick = 1 };
    using AwardList = std::vector<std::optional<AwardResultDataSingle>>;

    static std::string GetIconpath(int quality);

    void SetCardItem(const std::optional<UserGameEventData>& record, int index);
    // Only a turned card goes.
    void DestroySelf();
    void OnCardClick();
    // Does nothing until a reply has been stored by OnSelected.
    void RefrashCardItem();

    ClickState CardClickState() const { return mClickState; }
    // True from the middle of the turn, once the face has replaced the back, until the card is
    // dealt again.
    bool IsTurned() const { return mIsCanDes; }
    int Index() const { return mIndex; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjCardBehind;
    Ref<Image> ImgCardBehind;
    Ref<QZHelperBagItem> AwardItem;
    // The cards whose state OnCardClick checks before it accepts a pick; it looks at the first
    // two.
    std::vector<Ref<DrawCardEventViewCardItemUI>> DrawCardEventViewCardItems;

private:
    Routine TryOnSpecialEventSelect();
    void OnSelected(const AwardList& awards) { mAwardResultList = awards; }
    Routine SetItemReversalEffect(int id, int count, int quality, int dropkind);
    Routine SetHelperItemReversalEffect(HelperItem helperItem, int dropkind);
    void StartTurn(int dropkind);
    void StartTurnRoutine(Routine turn) const;

    std::optional<UserGameEventData> mUed;
    int mIndex = 0;
    // No value means that no reply has come. An empty list is a reply without awards, which makes
    // the screen leave instead of freeing the card for another pick.
    std::optional<AwardList> mAwardResultList;
    std::string mIconPath;
    bool mIsCanDes = false;
    ClickState mClickState = ClickState::NotClick;
    Ref<QZUIEffect> mUIEffect;
};

class DrawCardEventViewMainPanelUI : public QZVelk {
public:
    void SetMainPanelShow(const std::optional<UserGameEventData>& record) const;
    void DestroyCard() const;

    void Declare(Fields& fields) override;

    // The order matters: a card's place here is the index it is dealt, picks with and reads its
    // award by.
    std::vector<Ref<DrawCardEventViewCardItemUI>> CardItemList;
};

class DrawCardEventView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    // Ignored until the delay after a turn has passed.
    void Uix_OnClickAnyPos();
    bool IsCanOnClick() const { return mIsCanOnClick; }
    // Back to the main screen after a while, or, on a trip, only away from this screen.
    Routine CloseCurView();

    void Declare(Fields& fields) override;

    Ref<QZUIPanel> MainPanel;
    Ref<DrawCardEventViewMainPanelUI> DrawCardEventViewMainPanel;
    Ref<DrawCardOverViewRelpacePanelUI> DrawCardOverViewRelpacePanel;
    Ref<SceneObject> ObjBigBtn;
    Ref<Text> TextTip;
    Ref<SceneObject> RTFAwardPanel;
    Ref<SceneObject> RTFMaterialTarget, RTFHelperTarget;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnDrawCardEventViewTurnCardOver(const NotifyParams& params);
    void OnDrawCardEventSetReplacePanel(const NotifyParams& params);
    Routine AllowContinue();
    Routine OpenReplacePanel();
    void FlyAward(const char* target) const;

    std::optional<UserGameEventData> mUserGameEventData;
    bool mIsCanOnClick = false;
    // One of 1, 2, 3 or 5 after a turn. The initial 0 matches no case in Uix_OnClickAnyPos, so
    // such a click has no effect.
    int mDropKind = 0;
    Vec3 mPos{0};
    std::string mIconPath;
    // The drawn companion and the owned one it duplicates, filled together with the key below by a
    // single message.
    std::shared_ptr<HelperItem> mNewHelperItem, mBagHelperItem;
    int mReplaceKey = 0;
    // Raised by the replace message, lowered by the next accepted click or by reopening the
    // screen.
    bool mIsOpenReplacePanel = false;
};

}  // namespace QZ::Game
