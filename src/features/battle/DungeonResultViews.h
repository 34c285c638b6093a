// The screens that close a battle or a sweep: victory with its awards, defeat with the ways to grow stronger, and
// the short victory banner. Their leave actions take the player out of the battle scene, to the screen that the
// return key names.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/records/DungeonResultRecords.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class QZUIEffect;
class VictoryStage;
struct HelperItem;

// "战斗胜利" flying in along one of three paths, held a second and flying out.
class DungeonResultViewAutoWinPanel : public QZUIPanel {
public:
    void Declare(Fields& fields) override;
    void ResetToBegin();
    Routine Play();
    int PathType() const { return mType; }

    Ref<SceneObject> resoultBgRT;
    Ref<Text> resoultText;
    Ref<SceneObject> RTFImg;

private:
    void OnStart() override;
    // One stage: each frame the value moves `share` of the way to `target`, until `done` holds.
    Routine MoveStage(Vec2 target, float share, std::function<bool(Vec2)> done);
    Routine ScaleStage(float target, float share, std::function<bool(float)> done);

    int mType = 0;
};

class DungeonResultViewWinPanel : public QZUIPanel {
public:
    void Declare(Fields& fields) override;
    void SetTitle(const std::string& title);
    void Init(const DungeonResultData* data);
    bool IsSweepEndResoult() const;

    Ref<Text> TextTitle;

private:
    void OnPanelShow(bool show) override;
    void OnEffect(Ref<QZUIEffect> effect);

    Ref<QZUIEffect> mSuccessEffect;
};

class DungeonResultViewLostPanel : public QZUIPanel {
private:
    void OnPanelShow(bool show) override;
    void OnEffect(Ref<QZUIEffect> effect);

    Ref<QZUIEffect> mFailEffect;
};

class DungeonResultView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Uix_OnQuitDungeon();
    // Quality 6 gets the gold sparkle, higher the brighter one, lower none.
    static std::string GetEffectNameByQuality(int quality);
    // The way out keeps this far under the panel (and `FittedBox::kFoot` above the screen's foot).
    static constexpr float kLeaveGap = 24;

    Ref<DungeonResultViewWinPanel> WinPanel;
    Ref<SceneObject> RTFList, RTFList2, RTFHelperList;
    Ref<Text> TextGold, TextExp;
    Ref<SceneObject> ObjBackGround;
    Ref<VictoryStage> Stage;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    // A gain of nothing shows no "+ 0": its amount goes, and the row with both.
    void ShowGains(const AwardResultData& award);
    // The screen opens regardless.
    static void CheckBagFull();
    void OnShowItems(const AwardResultData& award);
    void FitBody();
    Routine AutoClose();
    Routine WaitForCheckUpdateTask();

    RoutineHandle mAutoClose;
    bool mOpened = false;
    // Where the template puts the way out.
    std::optional<float> mLeaveY;
    std::optional<DungeonResultData> Data;
    std::vector<Ref<QZUIEffect>> mEffectList;
    std::vector<std::shared_ptr<HelperItem>> mHelperItemList;
};

class DungeonResultLostView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_OnQuitDungeon();
    void Uix_OnClickUpgradeHelper();
    void Uix_OnClickUpgradeEquip();
    void Uix_OnClickBuyHelper();

    Ref<DungeonResultViewLostPanel> LostPanel;
    Ref<SceneObject> ObjBackGround;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine AutoClose();

    std::optional<DungeonResultData> Data;
    RoutineHandle mAutoClose;
};

class DungeonResultAutoView : public BaseView {
public:
    void Declare(Fields& fields) override;
    float DestroyReleaseDelay() const override { return 60; }
    void Uix_OnQuitDungeon();
    void OnResetToAutoWinPanel();

    Ref<DungeonResultViewAutoWinPanel> AutoWinPanel;

private:
    void OnParams(const ViewParams& vp) override;
    Routine PlayAndQuit();

    std::optional<DungeonResultData> Data;
};

}  // namespace QZ::Game
