// Plays named states whose clips drive the fields of its object, the objects below and their components.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/ClipPlayer.h"
#include "platform/assets/Asset.h"
#include "platform/scene/Component.h"

namespace platform {

// A <Motions> document: clips, of which the first is the default state, and the transitions between them.
//
//     <Transition from="Idle" to="Dash" when="MoveAttackFlag" is="1"/>
//
// Without `from` it leads from every state. With `once="true"` taking it clears the parameter.
class Motions : public Asset {
public:
    struct Transition {
        std::string From;
        std::string To;
        std::string Parameter;
        float Value;
        bool Once;
    };

    explicit Motions(const Markup& document);
    const Clip* Find(std::string_view state) const;

    std::vector<Clip> States;
    std::vector<Transition> Transitions;
};

// A track names an object's field ("scale", "active") or that of its first component that has it ("color"). An
// event calls the handler of its name on this object's components, and `onEvent`. Being enabled enters the default
// state.
class Animator : public Component {
public:
    Animator();

    // False, and nothing changes, when there is no such state.
    bool Play(std::string_view state, float fromProgress = 0);
    bool HasState(std::string_view state) const { return motions && motions->Find(state); }
    // Empty before the first state.
    std::string_view State() const;
    // In laps of the current state.
    float Progress() const { return mPlayer.Progress(); }

    // Integers and truth values too. One that was never set is 0.
    void SetParameter(std::string name, float value) { mParameters[std::move(name)] = value; }
    float Parameter(std::string_view name) const;

    void Declare(Fields& fields) override;

    std::shared_ptr<Motions> motions;
    float speed = 1;
    bool unscaled = false;
    Signal<const std::string&> onEvent;
    Signal<const std::string&> onComplete;

private:
    void OnEnable() override;
    void OnDisable() override { mStateChosen = false; }
    void OnUpdate() override;

    std::optional<ClipPlayer::Target> Resolve(const Clip::Track& track);
    void TakeTransition();
    void RaiseEvent(const std::string& name);
    void FinishState(const std::string& state);

    ClipPlayer mPlayer;
    // The motions that the player's clips belong to.
    std::shared_ptr<Motions> mPlayed;
    StringMap<float> mParameters;
    // Being active is not a field of an object, so its tracks drive one of these.
    std::deque<bool> mActiveFlags;
    bool mStateChosen = false;
};

}  // namespace platform
