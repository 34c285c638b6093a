// The screen over a running battle: companion skills, the markers of lane moves and focus fire, battle-effect
// banners, the count of enemies left, the automatic-fighting sign and the swipes that command the player's camp.
#pragma once

#include <optional>
#include <utility>

#include "features/battle/DungeonViewPanels.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class DamageText;
class DunActorUIInfo;
class GameInActor;
class NotifyParams;
class UixObjectPool;

// The swipe thresholds: distances in screen units, angles in degrees from straight up.
struct DungeonViewJiHuoConfig {
    using Range = std::pair<int, int>;

    int MinDis = 150;
    int JHMinX = 150;
    int MoveMaxX = 150;
    Range MoveUpAngle{-70, 70};
    Range MoveDownAngle{110, 250};
    Range JHUpAngle{0, 70};
    Range JHCenterAngle{70, 110};
    Range JHDownAngle{110, 180};

    // Each threshold that the parameter table has replaces the default.
    void InitConfig();
};

// `NULL_` stands for the empty kind, whose own name the preprocessor takes.
enum class DragType {
    NULL_ = 0,
    向上切换位置 = 1,
    向下切换位置 = 2,
    选中上路目标 = 11,
    选中中路目标 = 12,
    选中下路目标 = 13
};

DragType CalcDragType(Vec2 begin, Vec2 current, const DungeonViewJiHuoConfig& config);

class DungeonViewClickStopAutoFight : public QZVelk, public platform::ClickListener {
public:
    Handler<> ActionRefreshUI;

private:
    void OnEnable() override { mClicks.Reset(); }
    void OnPointerClick(const platform::PointerEvent&) override;

    DoubleClickCounter mClicks;
};

class DungeonView : public BaseView, public platform::DragListener {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    void Uix_ExitDungeon();
    void ClickMoveUp();
    void ClickMoveDown();
    void RefrashAutoFightShow();
    DragType CurDragType() const { return mDragType; }
    const DungeonViewJiHuoConfig& Config() const { return mJiHuoConfig; }

    Ref<SceneObject> UIInfoPrefab, OUIInfoPrefab, UIInfoRoot;
    Ref<UixObjectPool> DmgTextPool;
    Ref<SceneObject> DmgPrefab, DmgRTFRoot;
    Ref<SceneObject> SkillPrefab, UISkillRoot;
    Ref<DungeonViewHelperSkillPanel> SkillBtnPanel;
    Ref<Text> TextLeftCount;
    Ref<DungeonViewClickStopAutoFight> StopAutoFight;
    Ref<SceneObject> ObjAutoFight;
    Ref<SceneObject> RTFImgOne, RTFImgTwo, RTFImgThree, RTFImgParent;
    Ref<SceneObject> RTFArrowImage, RTFTargetImage;
    Ref<DungeonViewTargetFlagUI> TargetFlagForA, TargetFlagForB;
    Ref<DungeonViewMoveFlagUI> MoveFlagForA, MoveFlagForB;
    Ref<DungeonViewEffectShowUI> EffectShow;
    Ref<SceneObject> ObjBtnExit;
    Ref<SceneObject> skillToggleObj;
    Ref<Text> moveText1, moveText2;

private:
    void OnStart() override;
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    // The names, bars and skill icons made for the fighters.
    void DestroyFightersPanels();
    void OnUpdate() override;

    void OnBeginDrag(const platform::PointerEvent& e) override;
    void OnDrag(const platform::PointerEvent& e) override;
    void OnEndDrag(const platform::PointerEvent& e) override;
    void OnHandleDragOver(Vec2 begin, Vec2 end);
    void ShowDragHint(Vec2 begin, Vec2 current);
    void HideDragHints();

    void OnCreateActorOK(const NotifyParams& params);
    void BuildActorUIInfo(const Ref<GameInActor>& actor);
    std::optional<float> UIInfoCeiling(const DunActorUIInfo& info) const;
    void OnDamageTextOver(DamageText& label);
    void OnShowDamageText(const NotifyParams& params);
    void GameInOnSetSkillCD(const NotifyParams& params);
    void GameInLeftAliveCount();
    void GameInPlayerDie();
    void DungeonPointTarget(const NotifyParams& params);
    void KeepClearOfFighters(DungeonViewTargetFlagUI& flag) const;
    void DungeonSwitchPosition(const NotifyParams& params);
    void DungeonEffectShow(const NotifyParams& params);
    void OnOperationGuide(const NotifyParams& params);
    void RegNotifies(bool on);
    Routine AutoFightAnim();

    Ref<SceneObject> mObjArrowImage, mObjTargetImage;
    Vec2 mPosBeginDrag{};
    std::vector<Ref<GameInActor>> mActorList;
    std::vector<Ref<SceneObject>> mCreatedObjectList;
    RoutineHandle mAutoFightRoutine;
    DungeonViewJiHuoConfig mJiHuoConfig;
    int mExitTime = 60;
    float mStartTime = 0;
    bool mIsShowExitBtn = false;
    DragType mDragType = DragType::NULL_;
};

}  // namespace QZ::Game
