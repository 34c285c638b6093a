/*
 * Reads a motions document into clips and transitions, and moves an object's fields through them.
 * Each update first looks for a transition to take, then advances the clip player. The player
 * calls back into Resolve when it first binds a clip, and its events and completions come back
 * through RaiseEvent and FinishState. Both of those may start another state, so the current state
 * can change in the middle of an update.
 */
#include "platform/animation/Animator.h"

#include "platform/routines/Time.h"

namespace platform {

REGISTER_COMPONENT(Animator);

Motions::Motions(const Markup& document) {
    for (const Markup& child : document.Children) {
        if (child.Element == "Clip") States.emplace_back(child);
    }
    if (States.empty()) document.Place.Fail("motions need a clip");

    // Runs only after every clip is in States, so a name may refer to a clip further down the
    // document.
    const auto stateAt = [this](const Markup& markup, std::string_view attribute) {
        const auto state = markup.Get<std::string>(attribute, "");
        if (!state.empty() && !Find(state)) markup.Place.Fail("there is no clip " + state);
        return state;
    };
    for (const Markup& child : document.Children) {
        if (child.Element == "Clip") {
            stateAt(child, "next");
        } else if (child.Element == "Transition") {
            child.Allow("from to when is once");
            Transitions.push_back({stateAt(child, "from"), stateAt(child, "to"), child.Get("when"),
                                   child.Get<float>("is", 1), child.Get<bool>("once", false)});
        } else {
            child.Place.Fail("motions hold clips and transitions");
        }
    }
}

const Clip* Motions::Find(std::string_view state) const {
    const auto found = std::ranges::find(States, state, &Clip::Name);
    return found == States.end() ? nullptr : &*found;
}

Animator::Animator() : mPlayer(std::bind_front(&Animator::Resolve, this)) {
    mPlayer.OnEvent.Add(this, &Animator::RaiseEvent);
    mPlayer.OnComplete.Add(this, &Animator::FinishState);
}

bool Animator::Play(std::string_view state, float fromProgress) {
    if (!HasState(state)) return false;
    // The player knows clips by address, so it must let go of the old ones while mPlayed still
    // keeps them alive.
    if (mPlayed != motions) mPlayer.Forget();
    mPlayed = motions;
    mStateChosen = true;
    const Clip& clip = *motions->Find(state);
    // Progress counts in laps: 0.5 of a clip of 0.6 seconds starts at 0.3.
    mPlayer.Play(clip, clip.Loops, fromProgress * clip.Length);
    return true;
}

std::string_view Animator::State() const { return mPlayer.Current() ? std::string_view(mPlayer.Current()->Name) : ""; }

float Animator::Parameter(std::string_view name) const {
    const auto found = mParameters.find(name);
    return found == mParameters.end() ? 0 : found->second;
}

void Animator::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(motions, speed, unscaled, onEvent, onComplete);
}

void Animator::OnEnable() {
    // A state played before the component is enabled wins over the default one.
    if (motions && !mStateChosen) Play(motions->States.front().Name);
}

void Animator::OnUpdate() {
    TakeTransition();
    mPlayer.Advance(speed * (unscaled ? Time::UnscaledDelta() : Time::Delta()));
}

std::optional<ClipPlayer::Target> Animator::Resolve(const Clip::Track& track) {
    SceneObject* object = Object().Find(track.Of).Get();
    if (!object) return std::nullopt;

    Fields own(*object);
    if (track.Field == "active") {
        // The player keeps the address of this flag, and a deque does not move its elements when
        // it grows at the end.
        bool& flag = mActiveFlags.emplace_back(object->IsActive());
        own.Add("active", flag);
        return ClipPlayer::Target{own.All().back(), object, [object, &flag] { object->SetActive(flag); }};
    }
    if (const Field* field = own.Find(track.Field))
        return ClipPlayer::Target{*field, object, {object, &SceneObject::OnFieldsChanged}};
    for (const auto& component : object->OwnedComponents()) {
        if (const Fields fields(*component); const Field* field = fields.Find(track.Field)) {
            return ClipPlayer::Target{*field, component.get(), {component.get(), &Component::OnFieldsChanged}};
        }
    }
    return std::nullopt;
}

void Animator::TakeTransition() {
    if (!motions) return;
    for (const auto& [from, to, parameter, value, once] : motions->Transitions) {
        // Without the check against `to`, a transition from every state would restart its target
        // on each update while the parameter matches. An unset parameter reads 0, so is="0"
        // matches it.
        if ((from.empty() ? State() == to : State() != from) || Parameter(parameter) != value) continue;
        if (once) mParameters.erase(parameter);
        Play(to);
        return;
    }
}

void Animator::RaiseEvent(const std::string& name) {
    // Collected before the first call, so a handler that adds or removes components cannot upset
    // the loop.
    std::vector<Handler<const EventValue&>> handlers;
    for (const auto& component : Object().OwnedComponents()) handlers.push_back(Fields::HandlerOf(*component, name));
    for (const auto& handler : handlers) handler({});
    onEvent(name);
}

void Animator::FinishState(const std::string& state) {
    // The next state starts before onComplete, so listeners already see it in State() and may
    // still replace it.
    if (const std::string& next = mPlayer.Current()->Next; !next.empty()) Play(next);
    onComplete(state);
}

}  // namespace platform
