/*
 * Hands a fighter's values to whichever parts its panel has, mirrors the panel, and measures how
 * high its parts reach. Mirroring scales the whole panel by -1 and the readable parts by -1 again,
 * so that the two cancel out. `SetNickInMiddle` and `SetAsMirror` both align the name, and
 * `mNickInMiddle` keeps the second from undoing a centred one. `ActorSkillIcon` works by itself:
 * `SetUseSkill` starts a run of fades that `OnUpdate` plays out.
 */
#include "ui/overlay/DunActorUIInfo.h"

#include <algorithm>
#include <limits>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

constexpr int kFades = 3;
constexpr float kFadeSeconds = 0.3f;

void Flip(const Ref<SceneObject>& object, bool flipped) {
    if (object) object->SetLocalScale({flipped ? -1 : 1, 1, 1});
}

}  // namespace

REGISTER_COMPONENT(DunActorUIInfo);
REGISTER_COMPONENT(ActorSkillIcon);

void DunActorUIInfo::SetHP(int hp, int maxhp) const {
    if (CurHPBar) CurHPBar->Set(hp, maxhp);
}

void DunActorUIInfo::SetMP(int mp, int maxmp) const {
    if (!CurMPBar) return;
    CurMPBar->Set(mp, maxmp);
    if (TextMP) TextMP->SetText(std::to_string(mp));
}

void DunActorUIInfo::SetCDBar(int msec, int maxmsec) const {
    if (CurCDBar) CurCDBar->Set(msec, maxmsec);
}

void DunActorUIInfo::SetCDBarIcon(std::string_view icon) const {
    if (CurCDBar) CurCDBar->SetIcon(icon);
}

void DunActorUIInfo::SetNick(std::string nick) const {
    if (TextName) TextName->SetText(std::move(nick));
}

void DunActorUIInfo::SetNickInMiddle(bool middle) {
    mNickInMiddle = middle;
    if (!TextName) return;
    SceneObject& holder = TFNickText ? *TFNickText : TextName->Object();
    // Stored once, before the first move, so that a later `false` can restore it. An alignment
    // that `SetAsMirror` has set by then is stored as the one to return to.
    if (!mNickFromStart) mNickFromStart = {holder.AnchoredPosition().x, TextName->Alignment()};
    const float middleOfBars = CurHPBar ? CurHPBar->Object().AnchoredPosition().x : 0;
    holder.SetAnchoredPosition({middle ? middleOfBars : mNickFromStart->first, holder.AnchoredPosition().y});
    TextName->SetAlignment(middle ? TextAlign::Center : mNickFromStart->second);
}

void DunActorUIInfo::SetAsMirror(bool mirror) const {
    if (CurHPBar) CurHPBar->SetIsRight(mirror);
    Flip(Object(), mirror);
    for (const auto& readable : {SkillIcon, TFHPBarText, TFMPBarText, TFNickText}) Flip(readable, mirror);
    if (BuffList) Flip(BuffList->Object(), mirror);
    if (TextName && !mNickInMiddle) TextName->SetAlignment(mirror ? TextAlign::Right : TextAlign::Left);
    // Opposite to the others: -1 in a plain panel, 1 in a flipped one, so the product is -1 on
    // both sides.
    Flip(TFCD, !mirror);
}

std::pair<float, float> DunActorUIInfo::SpanIn(const SceneObject& within) const {
    // Starts inside out so that the first child replaces both ends. Without children it stays so,
    // and the panel's own rectangle is measured instead.
    std::pair<float, float> span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const auto& part : Object().Children()) {
        const auto [low, high] = SpanOf(*part, within);
        span = {std::min(span.first, low), std::max(span.second, high)};
    }
    return span.first <= span.second ? span : SpanOf(Object(), within);
}

std::pair<float, float> SpanOf(const SceneObject& object, const SceneObject& within) {
    const Rect shown = ScreenRectOf(object);
    const float a = ScreenToLocal(within, {shown.Center().x, shown.Min.y}).y;
    const float b = ScreenToLocal(within, {shown.Center().x, shown.Max.y}).y;
    // Sorted because the local axis may run against the screen's. `std::minmax` returns references
    // to `a` and `b`, which the declared return type copies.
    return std::minmax(a, b);
}

void DunActorUIInfo::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    OPTIONAL_FIELDS(CurHPBar, CurMPBar, CurCDBar, BuffList, TextName, TextMP, SkillIcon);
    OPTIONAL_FIELDS(TFCD, TFNickText, TFHPBarText, TFMPBarText);
}

void ActorSkillIcon::SetUseSkill(int skillid) {
    const std::string icon = TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Icon);
    if (icon.empty()) return;
    const auto sprite = API().IconMgr->GetComAtlasImg(icon);
    SetShow(sprite != nullptr);
    const auto image = Object().Get<Image>();
    image->SetSprite(sprite);
    image->SetColor(kWhite);
    // Three fades of 0.3 seconds, beginning with a fade out, take about 0.9 seconds and end
    // transparent.
    mCount = kFades;
    mTime = kFadeSeconds;
    toshow = false;
}

void ActorSkillIcon::OnUpdate() {
    if (mCount < 1) return SetShow(false);
    mTime = std::max(mTime - Time::Delta(), 0.0f);
    // With 0.1 seconds left, a fade out stands at a third and a fade in at two thirds.
    Object().Peek<Image>()->SetAlpha((toshow ? kFadeSeconds - mTime : mTime) / kFadeSeconds);
    if (mTime > 0) return;
    toshow = !toshow;
    --mCount;
    mTime = kFadeSeconds;
}

}  // namespace QZ::Game
