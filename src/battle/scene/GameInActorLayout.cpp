// Where a fighter's figure, panel and skill icon stand, and where one that strikes it stands: the battle's rules of
// layout, kept together so that no case needs a nudge of its own.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GlobalAPI.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInCtrl.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "ui/overlay/DunActorUIInfo.h"

namespace QZ::Game {
namespace {

GameInCtrl* Ctrl() { return GlobalAPI::Exists() ? API().GameInCtrl().Get() : nullptr; }

// How far over the top of a figure its panel sits, in the fighter's units.
constexpr float kAnchorOverModel = 0.15f;
// The part of a monster's figure that its panel goes over.
constexpr char kHeadPath[] = "Body/Head";
// What is left between a panel and the one of the lane behind it, and between a panel and its skill icon, in the
// battle screen's units.
constexpr float kPanelGap = 12;
// What is left between a striker's figure and its target's, in world units.
constexpr float kStrikeGap = 0.1f;

}  // namespace

// The template's anchors suit a figure of a player's height; a boss stands far taller and a slime far lower, so the
// panel and the skill icon go over the top of what the figure draws, keeping the template's gap between them. They
// go over its head where it has one: a long beast's body reaches under the panels of the lanes beside it.
void GameInActor::PlaceAnchorsOverModel() {
    if (!mObjActor || !HPBarPos) return;
    float top = -std::numeric_limits<float>::max();
    for (const Ref<Graphic>& graphic : mObjActor->GetAllInChildren<Graphic>(Hidden::Skip))
        top = std::max(top, graphic->WorldBounds().Max.y);
    const Vec3 scale = Object().WorldScale();
    if (top == -std::numeric_limits<float>::max() || scale.x == 0 || scale.y <= 0) return;
    const Vec3 origin = Object().Position();
    const float gap = SkillPos ? SkillPos->LocalPosition().y - HPBarPos->LocalPosition().y : 0;
    Vec3 bar = HPBarPos->LocalPosition();
    bar.y = (top - origin.y) / scale.y + kAnchorOverModel;
    if (const Ref<SceneObject> head = mObjActor->Find(kHeadPath); head && head->IsActive()) {
        if (const auto graphic = head->Get<Graphic>()) bar.x = (graphic->WorldBounds().Center().x - origin.x) / scale.x;
    }
    HPBarPos->SetLocalPosition(bar);
    if (!SkillPos) return;
    SkillPos->SetLocalPosition({bar.x, bar.y + gap, SkillPos->LocalPosition().z});
}

// A striker stood where the template puts it, a unit in front of its target, whatever their sizes: a lord's body
// reached far over the heroine. It now stands as far off as keeps the front of each figure clear of the other's.
Vec3 GameInActor::StrikePointFor(const GameInActor& striker) const {
    const float facing = mAtkPos.x >= mOPos.x ? 1.0f : -1.0f;
    const float apart = FrontReach() + striker.FrontReach() + kStrikeGap;
    Vec3 point = mAtkPos;
    if (std::abs(mAtkPos.x - mOPos.x) < apart) point.x = mOPos.x + facing * apart;
    return point;
}

float GameInActor::FrontReach() const {
    if (!mObjActor) return 0;
    const float origin = Object().Position().x;
    const bool facesRight = Object().WorldScale().x >= 0;
    float reach = 0;
    for (const Ref<Graphic>& graphic : mObjActor->GetAllInChildren<Graphic>(Hidden::Skip)) {
        const Rect drawn = graphic->WorldBounds();
        if (drawn.IsEmpty()) continue;
        reach = std::max(reach, facesRight ? drawn.Max.x - origin : origin - drawn.Min.x);
    }
    return reach;
}

Rect GameInActor::FigureOnScreen() const {
    Rect shown = Rect::Nothing();
    GameInCtrl* ctrl = Ctrl();
    if (!mObjActor || !ctrl || !ctrl->GameInCamera) return shown;
    for (const Ref<Graphic>& graphic : mObjActor->GetAllInChildren<Graphic>(Hidden::Skip)) {
        const Rect drawn = graphic->WorldBounds();
        if (drawn.IsEmpty()) continue;
        const float z = graphic->Object().Position().z;
        for (const Vec2& corner : {drawn.Min, drawn.Max})
            shown.Include(Vec2(ctrl->GameInCamera->WorldToScreen(Vec3(corner, z))));
    }
    return shown;
}

Vec3 GameInActor::MapToScreen(const SceneObject& anchor, const Ref<SceneObject>& uiParent) const {
    Vec2 pos(0);
    if (GameInCtrl* ctrl = Ctrl()) ctrl->World2UI(anchor.Position(), uiParent, pos);
    return {pos.x, pos.y, 0};
}

// Where its anchor maps to, a tall figure's panel would stand over the count of enemies, or over the name and bars of
// the figure in the lane behind: it goes no higher than under either, and the skill icon keeps its place over it.
// Each panel waits on the one behind it, so the panel in front is placed again after it.
void GameInActor::PlaceOnScreen() {
    if (!mUIInfo || !HPBarPos) return;
    SceneObject& panel = mUIInfo->Object();
    const Ref<SceneObject> parent = panel.Parent();
    if (!parent) return;
    const Vec3 mapped = MapToScreen(*HPBarPos, parent);
    float drop = mUIInfo->Ceiling ? std::max(0.0f, mapped.y - *mUIInfo->Ceiling) : 0;
    const Ref<SceneObject> icon =
        mActSkillIcon && SkillPos ? Ref<SceneObject>(mActSkillIcon->Object()) : Ref<SceneObject>();
    // The icon keeps its place over the panel, and clear of all that the panel shows: a row of buffs over the name
    // raises it.
    const auto iconAt = [&] {
        const Vec3 at = MapToScreen(*SkillPos, icon->Parent()) - Vec3(0, drop, 0);
        icon->SetLocalPosition(at);
        const float clear = mUIInfo->SpanIn(*parent).second + kPanelGap - SpanOf(*icon, *parent).first;
        return clear > 0 ? at + Vec3(0, clear, 0) : at;
    };
    panel.SetLocalPosition(mapped - Vec3(0, drop, 0));
    if (icon) icon->SetLocalPosition(iconAt());

    const GameInActorList* list = Object().Parent() ? Object().Parent()->Peek<GameInActorList>() : nullptr;
    if (const Ref<GameInActor> behind = list ? list->InLaneBeside(*this, -1) : nullptr) {
        if (const Ref<DunActorUIInfo>& theirs = behind->UIInfo(); theirs && theirs->Object().IsActive()) {
            float top = mUIInfo->SpanIn(*parent).second;
            if (icon) top = std::max(top, SpanOf(*icon, *parent).second);
            const float under = theirs->SpanIn(*parent).first - kPanelGap;
            if (top > under) {
                drop += top - under;
                panel.SetLocalPosition(mapped - Vec3(0, drop, 0));
                if (icon) icon->SetLocalPosition(iconAt());
            }
        }
    }
    if (const Ref<GameInActor> front = list ? list->InLaneBeside(*this, 1) : nullptr) front->PlaceOnScreen();
}

}  // namespace QZ::Game
