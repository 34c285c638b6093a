// The panel over a fighter's head, and the icon of the skill that the fighter has just used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Text.h"
#include "ui/overlay/Bars.h"
#include "ui/overlay/BuffIconList.h"

namespace QZ::Game {

// A template may leave out any of the parts.
class DunActorUIInfo : public QZVelk {
public:
    void SetHP(int hp, int maxhp) const;
    void SetMP(int mp, int maxmp) const;
    void SetCDBar(int msec, int maxmsec) const;
    void SetCDBarIcon(std::string_view icon) const;
    void SetNick(std::string nick) const;
    // For the right-hand side. What must be read is turned back.
    void SetAsMirror(bool mirror) const;
    void Declare(Fields& fields) override;

    // The name of a fighter that is not a player, a monster's or a companion's, stands centred over the middle of its
    // bars, a player's from their start; mirroring leaves a centred name as it is.
    void SetNickInMiddle(bool middle);
    bool IsNickInMiddle() const { return mNickInMiddle; }

    // The lowest and the highest that the panel's parts reach, in the units of `within`: the buffs' row too, which
    // fills in later.
    std::pair<float, float> SpanIn(const SceneObject& within) const;

    Ref<BuffIconList> BuffList;
    // The highest that the panel's middle may stand in its parent, so that a tall figure's name and bars stay under
    // what the screen shows at its top.
    std::optional<float> Ceiling;

private:
    Ref<HPBar> CurHPBar;
    Ref<HPBar> CurMPBar;
    Ref<CDBar> CurCDBar;
    Ref<Text> TextName;
    Ref<Text> TextMP;
    Ref<SceneObject> SkillIcon;
    Ref<SceneObject> TFCD;
    Ref<SceneObject> TFNickText;
    Ref<SceneObject> TFHPBarText;
    Ref<SceneObject> TFMPBarText;
    bool mNickInMiddle = false;
    // Where the template lays the name out, from the bars' start.
    std::optional<std::pair<float, TextAlign>> mNickFromStart;
};

// The lowest and the highest that an object's rectangle reaches, in the units of `within`.
std::pair<float, float> SpanOf(const SceneObject& object, const SceneObject& within);

// Fades out, in and out again, then hides itself.
class ActorSkillIcon : public QZVelk {
public:
    void SetUseSkill(int skillid);

private:
    void OnUpdate() override;

    int mCount = 0;
    float mTime = 0;
    bool toshow = false;
};

}  // namespace QZ::Game
