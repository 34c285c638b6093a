/*
 * Finds what a player could see and press by reading the current draw list and hit-testing screen
 * points. Texts and pictures count as seen when they are not too faint, not wholly cut off, and
 * not covered by one opaque image drawn later. Targets given as quoted words or as tree paths
 * become candidate objects, and Locate takes the first of these with a point that a press would
 * reach. Nothing is kept between calls, so an answer holds only for the frame it was asked in;
 * Player asks again in each frame while it waits.
 */
#include "tools/playtest/player/Sight.h"

#include <ranges>

#include "platform/base/Strings.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace playtest {
namespace {

using namespace platform;

// A graphic fainter than kFaint is not seen at all, while one must reach kOpaque to hide what lies
// behind it. In between it is seen and hides nothing.
constexpr float kFaint = 0.02f;
constexpr float kOpaque = 0.98f;

// Multiplies the graphic's own alpha by that of each enabled group on the way up to the root: a
// colour of 0.5 under a group of 0.5 gives 0.25.
float OpacityOf(const Graphic& graphic) {
    float opacity = graphic.GetColor().A;
    for (const SceneObject* object = &graphic.Object(); object; object = object->ParentPointer()) {
        const auto* group = object->Peek<CanvasGroup>();
        if (group && group->IsEnabled()) opacity *= group->Alpha();
    }
    return opacity;
}

// Judged by the middle of its sprite, which tells a panel from a frame.
bool IsOpaque(const Image& image) {
    // A material, additive blending or a partial fill may let what is behind show through, so such
    // an image never counts as cover.
    if (OpacityOf(image) < kOpaque || image.GetMaterial() || image.IsAdditive() || image.FillAmount() < 1) return false;
    const auto& sprite = image.GetSprite();
    if (!sprite) return true;
    const PixelRect& area = sprite->Area;
    // The sprite may be one area of a larger texture, so the index counts whole rows of the
    // source. With Top 10, Height 20, Left 4, Width 8 and a source 256 wide it is 20 * 256 + 8 =
    // 5128, whose alpha is byte 20515.
    const std::size_t pixel = (area.Top + area.Height / 2) * sprite->Source->Width + area.Left + area.Width / 2;
    const Bytes& pixels = sprite->Source->Pixels;
    // Where the source holds no such pixel, the image counts as not opaque. The threshold is
    // 249.9, so an alpha of 250 passes.
    return pixel * 4 < pixels.size() && pixels[pixel * 4 + 3] >= kOpaque * 255;
}

// Measured by the lines of the layout and not by the object's own rectangle, which may be far
// larger than the words.
Rect SeenRectOf(Text& text) {
    Rect lines = Rect::Nothing();
    for (const TextLayout::Line& line : text.Layout().Lines) {
        lines.Include(line.Box.Min);
        lines.Include(line.Box.Max);
    }
    return WorldRectOf(text.Object(), lines).Intersection(UnmaskedArea(text.Object()));
}

// `later` must hold just the entries drawn after the one in question. A single image has to cover
// the whole rectangle: two that hide a half each leave it visible.
bool IsBehindAny(const Rect& rect, std::span<const DrawList::Entry> later) {
    return std::ranges::any_of(later, [&](const DrawList::Entry& entry) {
        const auto* image = dynamic_cast<const Image*>(entry.Drawn);
        return image && IsOpaque(*image) && rect.Intersection(VisibleRectOf(image->Object())) == rect;
    });
}

// A press listener is looked for only when no click listener is found.
Ref<SceneObject> TapListenerOf(const Ref<SceneObject>& object) {
    const auto clicked = FindListener<ClickListener>(object);
    return clicked ? clicked : FindListener<PressListener>(object);
}

// A graphic that is not in the list compares as if it were drawn last.
bool IsDrawnBefore(const Graphic* first, const Graphic* second) {
    const auto& entries = DrawList::Current().Interface;
    return std::ranges::find(entries, first, &DrawList::Entry::Drawn) <
           std::ranges::find(entries, second, &DrawList::Entry::Drawn);
}

// Whether a press on `hit` is a press on the object: on a part of it, on the control that it is a part of, or, for a
// label, on whatever it is written on.
bool Reaches(const Graphic& hit, SceneObject& object) {
    const auto listener = TapListenerOf(object);
    const auto taker = TapListenerOf(hit.Object());
    // When the object is the listener itself, a button nested in it that takes the press for
    // itself does not count, although it lies under the object.
    if (listener == Ref(object)) return taker == listener;
    // The null check keeps two objects that both lack a listener from passing as parts of the same
    // control.
    if (hit.Object().IsUnder(object) || (listener && taker == listener)) return true;
    const auto* label = object.Peek<Text>();
    // A label without a listener is often drawn on something that takes the pointer in its place.
    // Something drawn after the label covers it, and does not count.
    return label && IsDrawnBefore(&hit, label);
}

Rect AreaOf(const SceneObject& object) {
    auto* text = object.Peek<Text>();
    return text && !text->IsHitTarget() ? SeenRectOf(*text) : VisibleRectOf(object);
}

}  // namespace

// Tests this one point only, where PointOn searches for one. Player::TapOn asks it after the
// press, to learn whether the target has moved away.
bool ReachesAt(Vec2 point, SceneObject& object) {
    const auto hit = HitTest(point);
    return hit && Reaches(*hit, object);
}

// The middle if that will do; a partly covered object is tapped where it shows.
std::optional<Vec2> PointOn(SceneObject& object) {
    // Tried row by row, 25 points at most. For an area of 100 by 40 at the origin that is (50,
    // 20), then (25, 20) and (75, 20), and the near-edge points later.
    constexpr float kShares[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};
    const Rect area = AreaOf(object);
    if (area.IsEmpty()) return std::nullopt;
    for (const float y : kShares) {
        for (const float x : kShares) {
            const Vec2 point = area.Min + area.Size() * Vec2(x, y);
            const auto hit = HitTest(point);
            if (hit && Reaches(*hit, object)) return point;
        }
    }
    return std::nullopt;
}

namespace {

// Hidden siblings count too, so an index stays the same when others are shown or hidden. An object
// without a parent is counted among the children of the stage's root.
int NamesakesBefore(const SceneObject& object) {
    const SceneObject& parent = object.ParentPointer() ? *object.ParentPointer() : Stage::Root();
    const auto before = parent.OwnedChildren().first(object.SiblingIndex());
    return static_cast<int>(std::ranges::count(before, object.Name(), &SceneObject::Name));
}

// The namesakes after it that are shown, for "[-1]", the last one that the player sees.
int ShownNamesakesAfter(const SceneObject& object) {
    const SceneObject& parent = object.ParentPointer() ? *object.ParentPointer() : Stage::Root();
    const auto after = parent.OwnedChildren().subspan(object.SiblingIndex() + 1);
    return static_cast<int>(std::ranges::count_if(
        after, [&](const auto& child) { return child->Name() == object.Name() && child->IsActiveInTree(); }));
}

// A bare name fits every namesake, as "[*]" does. "[-1]" also fits hidden ones that come after the
// last shown one, so callers must drop the hidden matches afterwards.
bool IsCalled(const SceneObject& object, std::string_view step) {
    if (!step.starts_with(object.Name())) return false;
    return step == object.Name() || step == object.Name() + "[*]" ||
           step == fmt::format("{}[{}]", object.Name(), NamesakesBefore(object)) ||
           (step == object.Name() + "[-1]" && ShownNamesakesAfter(object) == 0);
}

// Needs at least one step. A child that fits the first step has the rest looked for below it; any
// other child passes the same steps down, which is how a path skips levels. For "Dialog/Close",
// Dialog uses up the first step, Panel none, and Close is the match. After a match of the last
// step the search goes on below it, for deeper namesakes.
void CollectMatches(const SceneObject& parent, std::span<const std::string> steps,
                    std::vector<Ref<SceneObject>>& matches) {
    for (const auto& child : parent.OwnedChildren()) {
        const bool called = IsCalled(*child, steps.front());
        if (called && steps.size() == 1) matches.emplace_back(*child);
        CollectMatches(*child, called && steps.size() > 1 ? steps.subspan(1) : steps, matches);
    }
}

std::vector<Ref<SceneObject>> ObjectsAt(std::string_view path) {
    std::vector<Ref<SceneObject>> matches;
    const auto steps = Split(path, "/", EmptyPieces::Drop);
    if (!steps.empty()) CollectMatches(Stage::Root(), steps, matches);
    // Checked before and after the hidden ones are dropped, so that the failure tells a wrong path
    // from an object that is not shown yet.
    if (matches.empty()) throw Failure(fmt::format("there is no object {}", path));
    std::erase_if(matches, [](const auto& object) { return !object->IsActiveInTree(); });
    if (matches.empty()) throw Failure(fmt::format("{} is hidden", path));
    // The shallowest match comes first; the stable sort leaves those of equal depth in tree order.
    std::ranges::stable_sort(matches, {},
                             [](const auto& object) { return std::ranges::count(object->FullPath(), '/'); });
    return matches;
}

// Where a text is the whole of one label and a part of another, the whole one is meant; and a button's label
// rather than a title of the same words.
std::vector<Ref<SceneObject>> ObjectsSaying(std::string_view words) {
    auto texts = VisibleTexts(words);
    if (texts.empty()) throw Failure(fmt::format("the text \"{}\" is not visible", words));
    const auto isPart = [words](const Ref<Text>& text) { return text->PlainText() != words; };
    // Partial matches go only if a whole one exists: "Sell" prefers the label "Sell" to "Sell
    // all", but finds "Sell all" when it is alone.
    if (!std::ranges::all_of(texts, isPart)) std::erase_if(texts, isPart);
    std::vector<Ref<SceneObject>> objects;
    for (const auto& text : texts) objects.emplace_back(text->Object());
    std::ranges::stable_partition(objects, [](const auto& object) { return bool(TapListenerOf(object)); });
    return objects;
}

// Called once PointOn has found no point. It explains the middle of the area only, though the
// other points failed as well.
std::string Obstacle(const SceneObject& object) {
    const Rect area = AreaOf(object);
    if (area.IsEmpty()) return "is out of sight";
    const auto hit = HitTest(area.Center());
    return hit ? "cannot be reached; the pointer hits " + PathOf(hit->Object()) : "takes no taps";
}

}  // namespace

// The list is in drawing order, so the entries after the current one are those that could cover
// it.
std::vector<Ref<Text>> VisibleTexts(std::string_view part) {
    std::vector<Ref<Text>> texts;
    const std::span entries = DrawList::Current().Interface;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* text = dynamic_cast<Text*>(entries[i].Drawn);
        if (!text || OpacityOf(*text) < kFaint) continue;
        const std::string words = text->PlainText();
        if (Trim(words).empty() || !Contains(words, part)) continue;
        const Rect seen = SeenRectOf(*text);
        if (!seen.IsEmpty() && !IsBehindAny(seen, entries.subspan(i + 1))) texts.emplace_back(text);
    }
    return texts;
}

std::vector<Ref<Image>> VisiblePictures(std::string_view sprite) {
    // "coin" fits "ui/coin" but not "ui/goldcoin", as the character before the ending must be a
    // slash or a colon. Equality is tested first, so that a name which gets to the ending test is
    // longer than the sprite's and has such a character.
    const auto isCalled = [sprite](const std::string& name) {
        // An atlas's sprites go by their own names, a file's by its path.
        return name == sprite ||
               (name.ends_with(sprite) &&
                std::string_view("/:").find(name[name.size() - sprite.size() - 1]) != std::string_view::npos);
    };
    std::vector<Ref<Image>> pictures;
    const std::span entries = DrawList::Current().Interface;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* image = dynamic_cast<Image*>(entries[i].Drawn);
        if (!image || !image->GetSprite() || !isCalled(image->GetSprite()->Name) || OpacityOf(*image) < kFaint)
            continue;
        const Rect seen = VisibleRectOf(image->Object());
        if (!seen.IsEmpty() && !IsBehindAny(seen, entries.subspan(i + 1))) pictures.emplace_back(image);
    }
    return pictures;
}

std::vector<Spot> Tappables() {
    std::vector<Ref<SceneObject>> listeners;
    for (const DrawList::Entry& entry : DrawList::Current().Interface) {
        // Several graphics of one control lead to the same listener, which is listed once, where
        // its first graphic is drawn.
        const auto listener = entry.Drawn->IsHitTarget() ? TapListenerOf(entry.Drawn->Object()) : nullptr;
        if (listener && std::ranges::count(listeners, listener) == 0) listeners.push_back(listener);
    }
    std::vector<Spot> spots;
    for (const auto& listener : listeners) {
        if (const auto point = PointOn(*listener)) spots.push_back({listener, *point});
    }
    return spots;
}

Spot Locate(std::string_view target) {
    // A bare pair of quotes holds no words and is treated as a path.
    const bool isText = target.size() > 2 && target.starts_with('"') && target.ends_with('"');
    const auto candidates = isText ? ObjectsSaying(target.substr(1, target.size() - 2)) : ObjectsAt(target);
    for (const auto& object : candidates) {
        if (const auto point = PointOn(*object)) return {object, *point};
    }
    // There is a first candidate here, since both lookups throw rather than return an empty list.
    // Player::Await catches these failures and tries again in the next frame.
    throw Failure(fmt::format("{} {}", target, Obstacle(*candidates.front())));
}

// Unlike ObjectsAt, this neither throws nor sorts by depth, and it does not ask whether the
// pointer reaches the objects.
std::vector<Ref<SceneObject>> ShownAt(std::string_view path) {
    std::vector<Ref<SceneObject>> matches;
    const auto steps = Split(path, "/", EmptyPieces::Drop);
    if (!steps.empty()) CollectMatches(Stage::Root(), steps, matches);
    std::erase_if(matches, [](const auto& object) { return !object->IsActiveInTree(); });
    return matches;
}

// Uses the numbering that IsCalled reads, and leaves out the index of a first namesake: the second
// Cell of a List ends in "List/Cell[1]".
std::string PathOf(const SceneObject& object) {
    const int namesakes = NamesakesBefore(object);
    const std::string step = namesakes == 0 ? object.Name() : fmt::format("{}[{}]", object.Name(), namesakes);
    return object.ParentPointer() ? PathOf(*object.ParentPointer()) + "/" + step : step;
}

}  // namespace playtest
