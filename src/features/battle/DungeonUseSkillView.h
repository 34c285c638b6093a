// The cut-in of a companion skill: its name slides in on a bar and, below a level gate, a full-screen effect plays.
// Cut-ins that come while one plays wait their turn.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/routines/Routine.h"
#include "ui/text/Lan.h"
#include "ui/views/BaseView.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace QZ::Game {

class FlagNotify;

struct UseSkillViewParam {
    std::string ActorKey;
    int SkillID = 0;
    std::string PrefabPath;

    // None when the skill has no cut-in.
    static std::optional<UseSkillViewParam> TryGetParam(std::string actorKey, int skillId);
    // From the skill's cut-in text: its part before the first ':' names the effect.
    bool OnInit(std::string_view text);
};

class DungeonUseSkillView : public BaseView {
public:
    static constexpr Vec2 kNameRest{-1288, -516};
    static constexpr float kNameShownX = -530;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void PlayOverReset();
    // The name as the bar shows it: in English only what follows the first ':'.
    static std::string ShownName(const std::string& rendered, Language language);
    std::size_t QueuedNames() const { return mParamQueue.size(); }
    std::size_t QueuedEffects() const { return senondQueue.size(); }

    Ref<SceneObject> SkillRoot;
    Ref<Text> TextName;
    Ref<SceneObject> RectName;

private:
    void OnParams(const ViewParams& vp) override;
    void OnViewActive() override;
    void OnHideParams(const ViewParams& vp) override;
    void OnCurFlagChange(int fromFlag, int toFlag, FlagNotify& flag);
    Routine PlaySkillNameShowAnim(bool reachedGate);
    Routine PlayCurUseSkillEffect();
    Routine LoadResources(UseSkillViewParam param);
    void CloseThis();

    Ref<Animator> CurAnim;
    Ref<FlagNotify> CurFlag;
    RoutineHandle mNameRoutine;
    RoutineHandle mEffectRoutine;
    bool mNameStarted = false;
    bool mEffectStarted = false;
    std::deque<UseSkillViewParam> mParamQueue;
    std::deque<UseSkillViewParam> senondQueue;
    bool mCurEnd = true;
};

}  // namespace QZ::Game
