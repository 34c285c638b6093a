/*
 * Binds a clip's tracks to fields once, then writes interpolated key values into them as time
 * advances. Handlers may call Play, Stop or Forget at nearly any point, so mTurn is compared after
 * each call out, and a changed value ends the work on the old clip.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ClipPlayer::Prepare(const Clip& clip) {
    if (mBound.contains(&clip)) return;
    // Filled aside, so a track that fails leaves no half-bound clip in mBound.
    std::vector<BoundTrack> tracks;
    for (const Clip::Track& track : clip.Tracks) {
        const auto target = mResolver(track);
        if (!target || !target->Member.Kind->Parse)
            track.Place.Fail(fmt::format("\"{}\" has no value {}", track.Of, track.Field));
        BoundTrack& bound = tracks.emplace_back(&track, *target);
        for (const Clip::Key& key : track.Keys) {
            track.Place.Blame(
                [&] { bound.Values.push_back(target->Member.Kind->Parse(target->Member.Address, key.Value)); });
        }
    }
    mBound.emplace(&clip, std::move(tracks));
}

void ClipPlayer::Play(const Clip& clip, bool loop, float fromSeconds) {
    Prepare(clip);
    // Must come before the capture below, or the old clip's last values would be taken for the
    // resting ones. Prepare comes earlier still, so if it throws, the current clip plays on.
    Restore();
    for (const BoundTrack& track : mBound[&clip]) {
        const Field& field = track.Driven.Member;
        if (track.Driven.Holder) mRestingValues.emplace_back(&track.Driven, field.Kind->Capture(field.Address));
    }
    mClip = &clip;
    mTime = std::clamp(fromSeconds, 0.0f, clip.Length);
    mLaps = 0;
    // Events before the start are skipped; one exactly at it fires on the next Advance.
    mNextEvent = std::ranges::lower_bound(clip.Events, mTime, {}, &Clip::Event::Time) - clip.Events.begin();
    mLoops = loop;
    mPlaying = true;
    ++mTurn;
    Show();
}

void ClipPlayer::Stop() {
    mClip = nullptr;
    mPlaying = false;
    ++mTurn;
}

void ClipPlayer::Forget() {
    Stop();
    // Before the clear, because mRestingValues points into mBound.
    Restore();
    mBound.clear();
}

bool ClipPlayer::Advance(float seconds) {
    if (!mPlaying || seconds <= 0) return false;
    const int turn = mTurn;
    const Clip& clip = *mClip;
    const float time = mTime + seconds;
    mTime = std::min(time, clip.Length);
    Show();
    // The turn is compared first, since a handler may have let go of the clip.
    while (turn == mTurn && mNextEvent < clip.Events.size() && clip.Events[mNextEvent].Time <= mTime) {
        OnEvent(clip.Events[mNextEvent++].Name);
    }
    if (turn != mTurn || time < clip.Length) return true;

    mPlaying = mLoops;
    if (mLoops) {
        // From 0.5, a step of 0.2 in a clip of 0.6 ends the lap at 0.6 and goes on from 0.1.
        mTime = std::fmod(time, clip.Length);
        mNextEvent = 0;
        ++mLaps;
    }
    OnComplete(std::string(clip.Name));
    return true;
}

void ClipPlayer::Show() {
    const int turn = mTurn;
    for (const BoundTrack& track : mBound[mClip]) {
        const auto& keys = track.Source->Keys;
        const std::size_t after = std::ranges::upper_bound(keys, mTime, {}, &Clip::Key::Time) - keys.begin();
        const std::size_t from = after == 0 ? 0 : after - 1;
        const std::size_t to = std::min(after, keys.size() - 1);
        // With keys at 0.2 and 0.3, time 0.25 gives 0.5, eased by the curve of the later key.
        // Before the first key and after the last, both indices meet and that key's value holds.
        const float t =
            from == to ? 1 : Eased(keys[to].Curve, (mTime - keys[from].Time) / (keys[to].Time - keys[from].Time));
        Write(track.Driven, track.Values[from], track.Values[to], t);
        if (turn != mTurn) return;
    }
}

void ClipPlayer::Restore() {
    // The list is emptied first, so a Changed handler that plays a clip can fill it anew.
    for (const auto& [target, value] : std::exchange(mRestingValues, {})) Write(*target, value, value, 1);
}

void ClipPlayer::Write(const Target& target, const std::any& from, const std::any& to, float t) {
    if (!target.Holder) return;
    target.Member.Kind->Assign(target.Member.Address, from, to, t);
    target.Changed();
}

}  // namespace platform
