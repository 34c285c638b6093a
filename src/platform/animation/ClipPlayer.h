// Plays one clip at a time by writing its keys to fields, and puts back what the clip before had changed.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Clip.h"
#include "platform/base/Signal.h"
#include "platform/scene/Fields.h"

namespace platform {

class ClipPlayer {
public:
    struct Target {
        Field Member;
        // The field is left alone once this is gone.
        Ref<const Tracked> Holder;
        Handler<> Changed;
    };
    // Gives none for a field that does not exist, which is the clip's mistake.
    using Resolver = std::function<std::optional<Target>(const Clip::Track&)>;

    explicit ClipPlayer(Resolver resolver) : mResolver(std::move(resolver)) {}

    // Finds the clip's fields and reads its keys, as its first Play would. Throws a MarkupError.
    void Prepare(const Clip& clip);
    // Shows the first moment at once. The clip must outlive the player, or its next Forget.
    void Play(const Clip& clip, bool loop, float fromSeconds = 0);
    // Leaves the fields as they are.
    void Stop();
    // Stops, restores every field and lets go of all clips.
    void Forget();
    // False when nothing moved.
    bool Advance(float seconds);

    // Still the last clip after that has ended.
    const Clip* Current() const { return mClip; }
    // In laps: above 1 once a looping clip has come round.
    float Progress() const { return mClip ? static_cast<float>(mLaps) + mTime / mClip->Length : 0; }

    // Either may start another clip. A looping clip completes at the end of every lap.
    Signal<const std::string&> OnEvent;
    Signal<const std::string&> OnComplete;

private:
    struct BoundTrack {
        const Clip::Track* Source;
        Target Driven;
        std::vector<std::any> Values;
    };

    void Show();
    void Restore();
    static void Write(const Target& target, const std::any& from, const std::any& to, float t);

    Resolver mResolver;
    std::map<const Clip*, std::vector<BoundTrack>> mBound;
    // What each driven field held before the current clip.
    std::vector<std::pair<const Target*, std::any>> mRestingValues;
    const Clip* mClip = nullptr;
    float mTime = 0;
    int mLaps = 0;
    std::size_t mNextEvent = 0;
    // Counts Play and Stop, so that Advance notices one made by a handler.
    int mTurn = 0;
    bool mLoops = false;
    bool mPlaying = false;
};

}  // namespace platform
