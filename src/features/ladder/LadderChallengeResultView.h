// The outcome of one ladder battle: both players with their heads, who won, both scores before the battle with the
// change, and the battle's two awards. Closing it leaves the battle for the ladder screen.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "player/records/LadderFightRecords.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;
class QZAwardItem;
class QZUIEffect;

// The result's panel: both sides with their heads, names and scores, the winner's marks and effect, and the awards.
class LadderChallengeMainPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitChallengeOverPanel(const LadderDungeonResult& result);
    void DestroyEffOnViewClose();
    void Uix_OnClickConfirmBtn();
    // Shows the defeat mark after 6 seconds; nothing starts it.
    Routine SetLoseShow();

    Ref<Text> TextPersonName;
    Ref<Text> TextOpponentName;
    Ref<Text> TextPersonScore;
    Ref<Text> TextOpponentScore;
    Ref<SceneObject> ObjChallengeWin;
    Ref<SceneObject> ObjChallengeLose;
    Ref<SceneObject> ObjPersonWinLine;
    Ref<SceneObject> ObjOpponentWinLine;
    Ref<QZAwardItem> awradItem1;
    Ref<QZAwardItem> awradItem2;
    Ref<SceneObject> EffectRoot;
    Ref<SceneObject> myHeadParent;
    Ref<SceneObject> enemyHeadParent;

private:
    Ref<QZUIEffect> mEffect;
    Ref<CommonHeadItem> myHeadItem;
    Ref<CommonHeadItem> enemyHeadItem;
};

class LadderChallengeResultView : public BaseView {
public:
    static constexpr int kWinCorn = 10;
    static constexpr int kLossCorn = 4;

    // "积分1200(+15)": the label, the score before, the change with its sign.
    static std::string PersonScore(const LadderDungeonResult& result);
    static std::string OpponentScore(const LadderDungeonResult& result);

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Uix_OnCloseThisView() override;

    Ref<LadderChallengeMainPanel> LadderChallengeMainPanelUI;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
