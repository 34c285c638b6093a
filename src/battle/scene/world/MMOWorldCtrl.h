// Runs the world scene behind the world view: the player's own duel, the duels of other players, the idle-award pile
// with its coins, the empire war's live fights, and the effects that the world's show skills play.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZ3DVelk.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/util/DateTime.h"
#include "platform/base/Signal.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/WorldRecords.h"
#include "tables/codecs/SkillCodecs.h"

namespace platform {
class Camera;
}

namespace platform {
class Text;
}

namespace QZ::Game {

class FlagNotify;
class GameInEffect;
class GameInSceneBackGround;
class MMOActor;
class MMOActorShadow;
class MMOWorldFightGroup;
class MMOWorldMyFightGroup;
class MMOWorldOnHookAward;
class ObjectPoolByName;
struct MMOWorldFightGroupData;

enum class MMOWorldKind { MMOWorld = 1, CountryWar = 2 };
// The words go by value, counted from 0: "None" fills the place of 0, which has no enumerator, so
// 1 reads MMOWorld and 2 reads CountryWar. A new kind needs its word at the matching place.
constexpr std::string_view EnumNames(MMOWorldKind) { return "None MMOWorld CountryWar"; }

class MMOWorldCtrl : public QZ3DVelk {
public:
    static constexpr int maxGroupCountOnScreen = 7;
    static constexpr int kMostOtherGroups = 6;

    Routine OnInit();
    void OnSetCtrlShow(bool show);
    void CheckRefreshAward(bool immediately);
    void RefrashAwardShow();
    // Minutes of idling; 0 or less works them out from the start text.
    void SetOnHookAwardShow(double minutes);
    void OnMMOWorldViewAwardState(const NotifyParams& params);
    void OnCountryWarFight(const std::optional<CountryWarFightGroup>& fight);
    void OnCountryWarFightOver(int fightKey, int winUid);
    Ref<MMOActorShadow> CreateNewShadow(SceneObject& parent);
    int CountFightGroup() const;
    void ClearAllFightGroup();
    void OnLeaveSceneOfMMOWorld() {}

    // The effects of the show skills.
    Routine PlaySkillEffect(int skillId, GSDBSkillActionPlay::Data data, Ref<MMOActor> actor, Ref<MMOActor> target);
    // `delay` is in milliseconds and passes before both the reaction and the effect. An empty
    // `action` plays no reaction; an empty `effname` plays no effect but still lets the reaction
    // play.
    Routine PlayActorSkillEffect(std::string effname, Ref<MMOActor> actor, int delay, std::string action);
    // The effect is turned towards the target once, as it starts, and does not track it
    // afterwards. Without a target it plays unturned.
    Routine PlayActorPointerSkillEffect(std::string effname, Ref<MMOActor> actor, Ref<MMOActor> target);
    // Starts the effect at the parent's place and then cuts it loose, so a fighter who moves on
    // leaves it behind.
    Routine LoadAndPlayEffectFixedPosOfActor(std::string effname, Ref<SceneObject> parent);
    Routine PlayFullScreenEffect(std::string effname, bool mirrored);
    // `pos` is a world position and counts only when `parent` is null; otherwise the parent gives
    // the place. `callback` gets the effect once it is active, and is not called when the name is
    // empty, the load brings nothing or this controller has gone meanwhile.
    Routine LoadAndPlayEffect(std::string effname, Ref<SceneObject> parent, Vec3 pos,
                              Handler<const Ref<SceneObject>&> callback);
    // Gives an effect back to the pool when its own flag turns to 1; OnDestroyEffect is the other
    // way back.
    void OnEffectFlagNotify(int from, int to, FlagNotify& flagNotify);
    void OnDestroyEffect(const Ref<GameInEffect>& effect);

    int CurAwardLevel() const { return mCurAwardLv; }
    // This getter and the next hand out the live container, not a copy, so a caller must not add
    // or remove groups while looping over it.
    const std::map<int, Ref<MMOWorldFightGroup>>& WarGroups() const { return mFightGroupDic; }
    const std::vector<Ref<MMOWorldFightGroup>>& OtherGroups() const { return otherFightGroupList; }

    void Declare(Fields& fields) override;

    // Scene settings.
    Ref<Camera> mainCamera;
    Ref<GameInSceneBackGround> BackGround;
    Ref<SceneObject> TFModelRoot;
    // The parent of effects that are given none, and the new parent of those that must not follow
    // their fighter.
    Ref<SceneObject> EffectRoot;
    // May be unset: effects are then loaded anew each time, and the two handlers above put nothing
    // back.
    Ref<ObjectPoolByName> EfectPool;
    Ref<SceneObject> FightGroupTemplate;
    Ref<SceneObject> ShadowTemplate;
    float ComShadowYPos = 0;  // 阴影高度
    Ref<MMOWorldOnHookAward> MyAward;
    MMOWorldKind WorldKind = MMOWorldKind::MMOWorld;
    Ref<MMOWorldMyFightGroup> MyGroup;
    Ref<SceneObject> CoinTemplate;
    Ref<SceneObject> DropRoot;
    Ref<SceneObject> DropMoveEndPos;

    // Set while one fight group fetches another player; the others wait their turn.
    bool GettingMMOInfo = false;
    float fightGroupIntervalTime = 120;
    float awardIntervalTime = 7200;

private:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void LoadTemplates();
    void FitCamera();
    Routine OnInitOfMMOWorld();
    Routine OnInitOfCountryWar();
    void CheckRefreshOtherFightGroup();
    void KeepNamesApart();
    static void StepAside(Text& nick, const MMOWorldFightGroup& group,
                          const std::vector<std::pair<const MMOWorldFightGroup*, Rect>>& figures, Rect screen);
    Routine RefreshOtherListOfMMOWorld();
    Routine TryRefreshOtherGroup();
    Routine RefreshOtherGroupByDataList(std::vector<MMOWorldFightGroupData> records);
    Routine RefreshOtherListOfCountryWar();
    Routine TryGetOnHookST();
    Routine PlayDropAnim();
    Routine SetCoinAnim(Vec3 from);
    void StartCoins();
    bool ParseOnHookStart();
    static Routine OnQuitCountryWarWorld();
    Ref<MMOWorldFightGroup> NewGroup();

    std::map<int, Ref<MMOWorldFightGroup>> mFightGroupDic;
    std::vector<Ref<MMOWorldFightGroup>> otherFightGroupList;
    // This time and the two below start at the moment the controller is made, so an interval
    // measured from them first runs out a full interval later.
    DateTime mWorldLastRFDT = DateTime::Now();
    DateTime mCountryWarLastRFDT = DateTime::Now();
    DateTime mAwardLastRFDT = DateTime::Now();
    MMOUserBaseInfo mMyBaseInfo;
    std::vector<MMOUserFightLog> mOtherList;
    std::string mOnHookSt;
    std::optional<DateTime> mDtStime;
    int mCurAwardLv = 0;
    float mNamesKeptAt = -1;
    RoutineHandle mDropAnim;
    std::vector<CountryWarFightGroup> mFightGroupList;
};

}  // namespace QZ::Game
