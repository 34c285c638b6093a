/*
 * Reads one clip from markup and rejects whatever the player could not work with. Key values stay
 * text here, because their type is known only once a track is bound to a field.
 */
#include "platform/animation/Clip.h"

#include <algorithm>

namespace platform {
namespace {

Clip::Key ReadKey(std::string_view text, Ease usual) {
    const std::size_t colon = text.find(':');
    const auto when = Split(text.substr(0, colon), " ", EmptyPieces::Drop);
    if (colon == std::string_view::npos || when.empty() || when.size() > 2)
        ThrowBadValue(text, "a key, \"time: value\"");
    // "0.3 out-back: -40" gives time 0.3, curve out-back and value "-40". Only the first colon
    // divides, so a value may hold more.
    return {ReadValueAs<float>(when[0]), when.size() == 2 ? ReadValueAs<Ease>(when[1]) : usual,
            Trim(text.substr(colon + 1))};
}

Clip::Track ReadTrack(const Markup& markup) {
    markup.Allow("of field ease keys");
    Clip::Track track{.Of = markup.Get<std::string>("of", ""), .Field = markup.Get("field"), .Place = markup.Place};
    const Ease usual = markup.Get<Ease>("ease", Ease::InOutSine);
    for (const std::string& key : markup.Get<std::vector<std::string>>("keys")) {
        track.Keys.push_back(markup.Place.Blame([&] { return ReadKey(key, usual); }));
    }
    // The player searches keys by time and needs at least one. Equal times are allowed and make
    // the value jump.
    if (track.Keys.empty() || !std::ranges::is_sorted(track.Keys, {}, &Clip::Key::Time)) {
        markup.Place.Fail("a track needs keys in the order of their times");
    }
    return track;
}

}  // namespace

Clip::Clip(const Markup& markup)
    : Name(markup.Get("name")),
      Length(markup.Get<float>("length")),
      Loops(markup.Get<bool>("loop", false)),
      Next(markup.Get<std::string>("next", "")) {
    markup.Allow("name length loop next");
    // Progress and looping divide by the length.
    if (Length <= 0) markup.Place.Fail("a clip needs a length above 0");
    for (const Markup& child : markup.Children) {
        if (child.Element == "Track") {
            Tracks.push_back(ReadTrack(child));
        } else if (child.Element == "Event") {
            child.Allow("time name");
            Events.push_back({child.Get<float>("time"), child.Get("name")});
            // An event exactly at the end is fine, since Advance reaches that time before it
            // completes the clip.
            if (Events.back().Time > Length) child.Place.Fail("this event lies after the end of its clip");
        } else {
            child.Place.Fail("a clip holds tracks and events");
        }
    }
    // Stable, so events at the same time fire in document order.
    std::ranges::stable_sort(Events, {}, &Event::Time);
}

}  // namespace platform
