/*
 * Shows the name of each used skill on a sliding bar and, for players below a level gate, a
 * full-screen effect as well. OnParams puts every request into two queues, and OnViewActive starts
 * one routine for names and, below the gate, one for effects, so each works through its own queue
 * at its own pace. Exactly one of them closes the view when its queue runs dry: the effect routine
 * below the gate, the name routine from the gate on. Hiding stops both and empties the queues.
 */
#include "features/battle/DungeonUseSkillView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/behaviours/FlagNotify.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kGateKey[] = "各功能开放等级_隐藏援助动画";
// Used when the table gives a gate below 1.
constexpr int kDefaultGate = 40;
// On the frames' own clock: a finisher plays out while the guide holds the battle still to show a step.
constexpr float kNameSeconds = 1.5f;

}  // namespace

REGISTER_COMPONENT(DungeonUseSkillView);

// Yields nothing when the skill's table entry names no effect, so a returned param has a prefab
// path.
std::optional<UseSkillViewParam> UseSkillViewParam::TryGetParam(std::string actorKey, int skillId) {
    UseSkillViewParam param{.ActorKey = std::move(actorKey), .SkillID = skillId};
    if (!param.OnInit(Tables().GetTableString(TableDef::SKILL, skillId, TABSkill::UseEffect))) return std::nullopt;
    return param;
}

bool UseSkillViewParam::OnInit(std::string_view text) {
    // Only the part before the first colon names the prefab: "slash:3" gives
    // "prefibs/sceneeff/slash". Without a colon the whole text counts; "" and ":3" are refused.
    const std::string_view name = text.substr(0, text.find(':'));
    if (name.empty()) return false;
    PrefabPath = "prefibs/sceneeff/" + std::string(name);
    return true;
}

void DungeonUseSkillView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SkillRoot, TextName, RectName);
}

// In English "Ada: Fire Ball" becomes "Fire Ball", and "Ada:" becomes empty. Other languages and
// names without a colon pass unchanged.
std::string DungeonUseSkillView::ShownName(const std::string& rendered, Language language) {
    if (language != Language::English) return rendered;
    const auto colon = rendered.find(':');
    if (colon == std::string::npos) return rendered;
    const auto start = rendered.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? "" : rendered.substr(start);
}

// A request that arrives while the routines are still looping joins the end of their queues and is
// shown in turn.
void DungeonUseSkillView::OnParams(const ViewParams& vp) {
    if (const auto* param = vp.GetData<UseSkillViewParam>()) {
        mParamQueue.push_back(*param);
        senondQueue.push_back(*param);
    }
}

void DungeonUseSkillView::OnViewActive() {
    // Becoming active again during a showing must not start a second routine on the same queue;
    // OnHideParams clears the mark.
    if (mNameStarted) return;
    int gate = Tables().GetParameter<int>(kGateKey);
    if (gate < 1) gate = kDefaultGate;
    // With a gate of 40, level 39 gets effect and name, level 40 the name alone.
    const bool full = API().MyUser->Level < gate;
    if (RectName) {
        RectName->SetActive(true);
        RectName->SetAnchoredPosition(kNameRest);
    }
    mNameStarted = true;
    mNameRoutine = API().StartRoutine(PlaySkillNameShowAnim(!full));
    if (full && !mEffectStarted) {
        mEffectStarted = true;
        mEffectRoutine = API().StartRoutine(PlayCurUseSkillEffect());
    }
}

Routine DungeonUseSkillView::PlaySkillNameShowAnim(bool reachedGate) {
    while (!mParamQueue.empty()) {
        const UseSkillViewParam param = mParamQueue.front();
        mParamQueue.pop_front();
        // Skill 0 is passed over without spending any display time.
        if (param.SkillID == 0) continue;
        if (RectName) RectName->SetActive(true);
        const std::string name =
            Lan::Translated(Tables().GetTableString(TableDef::SKILL, param.SkillID, TABSkill::ShowName));
        if (TextName) TextName->SetText(ShownName(name, Lan::GetCurUseLanguage()));
        if (RectName) {
            const Ref<SceneObject> bar = RectName;
            // The slide ignores the time scale, like the wait below, so bar and wait stay in step
            // while the game is slowed or paused.
            Tween::To(
                *bar, [bar] { return bar->LocalPosition().x; },
                [bar](float x) { bar->SetLocalPosition({x, bar->LocalPosition().y, bar->LocalPosition().z}); },
                kNameShownX, 0.3f)
                .IgnoreTimeScale();
        }
        co_await RealSeconds{kNameSeconds};
        if (RectName) {
            // Back to rest while hidden, so that the next name slides in from the start again.
            RectName->SetActive(false);
            RectName->SetAnchoredPosition(kNameRest);
        }
    }
    if (TextName) TextName->SetText("");
    // Below the gate the effect routine does the closing; doing it here would cut off an effect
    // still playing.
    if (reachedGate) CloseThis();
}

Routine DungeonUseSkillView::PlayCurUseSkillEffect() {
    while (true) {
        while (!senondQueue.empty() && senondQueue.front().PrefabPath.empty()) senondQueue.pop_front();
        if (senondQueue.empty()) {
            CloseThis();
            co_return;
        }
        const UseSkillViewParam param = senondQueue.front();
        senondQueue.pop_front();
        PlayOverReset();
        // Must follow PlayOverReset, which sets the mark to true; the other way round, the wait
        // below would end at once.
        mCurEnd = false;
        co_await LoadResources(param);
        while (!mCurEnd) co_await EndOfFrame{};
        PlayOverReset();
    }
}

// Takes the param by value, so the routine's own frame holds it across suspensions.
Routine DungeonUseSkillView::LoadResources(UseSkillViewParam param) {
    const Ref<SceneObject> effect = SkillRoot ? LoadManager::LoadSceneobj(param.PrefabPath, SkillRoot) : nullptr;
    if (!effect) {
        GameLogError("加载技能插屏特效失败:{}", param.PrefabPath);
        // Counts a failed load as finished, so the queue moves on to the next effect.
        mCurEnd = true;
        co_return;
    }
    effect->SetName("ScreenSkillEffect");
    CurAnim = effect->Get<Animator>();
    CurFlag = effect->Get<FlagNotify>();
    if (CurFlag) CurFlag->ActionFlag = {this, &DungeonUseSkillView::OnCurFlagChange};
    if (CurAnim) {
        // Lets the animation run on when the game's time scale is lowered or zero.
        CurAnim->unscaled = true;
        CurAnim->Play("idle");
    }
}

void DungeonUseSkillView::OnCurFlagChange(int /*fromFlag*/, int toFlag, FlagNotify& flag) {
    // A positive flag ends the effect, but only from the current one: a late notice from an
    // earlier effect must not cut off its successor.
    if (toFlag > 0 && CurFlag && CurFlag.Get() == &flag) PlayOverReset();
}

// May run several times per effect, from the flag and from the loop; with CurFlag already cleared,
// nothing is destroyed twice.
void DungeonUseSkillView::PlayOverReset() {
    CurAnim = nullptr;
    if (CurFlag) CurFlag->Object().Destroy();
    CurFlag = nullptr;
    mCurEnd = true;
}

void DungeonUseSkillView::CloseThis() {
    if (IsShow) API().ViewMgr->Close(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher());
}

// The routines stop before their queues are emptied, and clearing both marks lets the next
// OnViewActive start afresh.
void DungeonUseSkillView::OnHideParams(const ViewParams&) {
    mNameRoutine.Stop();
    mEffectRoutine.Stop();
    mNameStarted = mEffectStarted = false;
    mParamQueue.clear();
    senondQueue.clear();
}

}  // namespace QZ::Game
