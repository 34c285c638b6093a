// The panels of the battle screen: the companion skill bar and its buttons, the double tap that ends automatic
// fighting, the lane-move and focus-fire markers of both camps, and the column of battle-effect banners.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "battle/records/DungeonSetupRecords.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "ui/widgets/DoubleClickCounter.h"

namespace platform {
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class DungeonViewHelperSkillBtnUI : public QZVelk {
public:
    void Declare(Fields& fields) override;

    void BuildSkillUI(const GameDungeonActorSkill* skill);
    void Clear();
    // Milliseconds left, and of the full cooldown.
    void SetCD(int sec, int tsec);
    void SetFillAmount(float amount);
    void SetAsDie(bool isdie);
    void Uix_OnClickToUseSkill();

    int SkillID = 0;
    int HelperID = 0;
    bool IsPlayerDie = false;
    bool IsCDOver() const { return mCDOver; }
    float MaxSec() const { return mMaxSec; }

    Ref<Image> ImgIcon;
    Ref<SceneObject> TFIcon;
    Ref<Image> ImgCDMask;

private:
    void OnFixedUpdate() override;
    Routine OnTestUseSkill();
    void OnUsed(bool ok);

    float mMaxSec = 1;
    float mSec = 1;
    bool mCDOver = false;
    float mIconMoveR = 0;
    float mClickTimer = 20;
    float mInternalTime = 0.2f;
};

class DungeonViewClickStopAutoSkillUI : public QZVelk, public platform::ClickListener {
public:
    Handler<> ActionRefrashAutoFight;
    Handler<> ActionRefreshUI;
    const DoubleClickCounter& Clicks() const { return mClicks; }

private:
    void OnEnable() override { mClicks.Reset(); }
    void OnPointerClick(const platform::PointerEvent&) override;

    DoubleClickCounter mClicks;
};

class DungeonViewHelperSkillPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;

    void RefreshAllSkill();
    void Clear();
    void ResetAllSkillCD();
    void SetSkillCD(int skillid, int cd);
    void SetHideAndDelayShow();
    void OnCheckRefreshPlayerDie();
    void Uix_OnClickAutoSkill(bool on);
    void RefreshSkillState();

    std::vector<Ref<DungeonViewHelperSkillBtnUI>> Buttons() const { return {Skill1, Skill2, Skill3, Skill4}; }
    const std::vector<GameDungeonActorSkill>& SkillList() const { return mSkillList; }

    Ref<DungeonViewHelperSkillBtnUI> Skill1, Skill2, Skill3, Skill4;
    Ref<DungeonViewClickStopAutoSkillUI> AutoSkill;
    Ref<Toggle> AutoSkillToggle;

private:
    void OnStart() override;
    void ShowAutoSkillArea(bool show) const;
    // Tells the guide where the first button stands, once the row has laid it out.
    Routine GuideAtFirstButton();

    bool mIsGuide = false;
    std::vector<GameDungeonActorSkill> mSkillList;
    bool skillToggleStateInit = false;
};

// The six places of a marker, by side and lane.
struct FlagPositions {
    Vec2 PosLeftUp, PosLeftCenter, PosLeftDown, PosRightUp, PosRightCenter, PosRightDown;
    // Lane 0, 1, 2 of one side; the origin for a lane beyond them.
    Vec2 Left(int index) const;
    Vec2 Right(int index) const;
};

class DungeonViewMoveFlagUI : public QZVelk {
public:
    static constexpr FlagPositions kPos{{-165, 415}, {-90, 70}, {-150, -325}, {165, 415}, {90, 70}, {150, -325}};

    void Declare(Fields& fields) override;
    // Move type 1 is up, 2 down.
    void InitShow(int index, int movetype, float time, float maxtime);
    void ClearShow();
    // Whether the arrow of that move points up.
    static bool PointsUp(int index, int movetype) {
        return (movetype == 1 && index >= 1) || (movetype == 2 && index == 2);
    }

    Ref<SceneObject> RTFFlag;
    std::shared_ptr<platform::Sprite> SpriteUp, SpriteDown;
    Ref<Image> ImageTime;
    Ref<SceneObject> ImageTimeBK;

private:
    void OnUpdate() override;

    float mTime = 0;
    float mMaxTime = 1;
};

class DungeonViewTargetFlagUI : public QZVelk {
public:
    static constexpr FlagPositions kPos{{-395, 410}, {-376, 125}, {-325, -315}, {395, 410}, {445, 35}, {325, -315}};

    void Declare(Fields& fields) override;
    void InitShow(int index, float time, float maxtime, float cd, float maxcd);
    void ClearShow();

    Ref<SceneObject> RTFFlag;
    Ref<Image> ImageTime;
    Ref<Image> ImageCD;
    // The fixed position of the focused lane, from which the screen moves the marker clear of the fighters' names.
    Vec2 LanePos{};

private:
    void OnUpdate() override;

    float mTime = 0, mMaxTime = 1, mCD = 0, mMaxCD = 1;
};

class DungeonViewEffectCell : public QZVelk {
public:
    static constexpr float kRestX = -500;

    void Declare(Fields& fields) override;
    void PlayEffect(const std::string& icon, const std::string& showname);
    Routine PlayMove();
    void SetCurPosX(float x);
    void DestroyThis();

    Ref<Image> ImgIcon;
    Ref<Text> TextName;
    bool IsMoveing = false;

private:
    float mMoveX = kRestX;
};

class DungeonViewEffectShowUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void AddEffectShow(const std::string& effsys);
    Ref<DungeonViewEffectCell> NewCell();
    const std::vector<Ref<DungeonViewEffectCell>>& AllCells() const { return mAllCell; }

    Ref<DungeonViewEffectCell> CellTemplate;
    Ref<SceneObject> RTFBoxRoot;

private:
    std::vector<Ref<DungeonViewEffectCell>> mAllCell;
};

}  // namespace QZ::Game
