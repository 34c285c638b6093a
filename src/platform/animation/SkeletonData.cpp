/*
 * Builds a figure from a markup document, on top of a copy of a base figure if one is named.
 * Elements are read once, in document order, so a bone must stand before the slots that name it,
 * and a slot before the skins that dress it. Entries refer to each other by index, which stays
 * valid because the lists only grow at their end.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Gives the first item of that name, or kNone.
template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::Name);
    return found == items.end() ? SkeletonData::kNone : static_cast<int>(found - items.begin());
}

template <class Item>
const Item* Find(const std::vector<Item>& items, std::string_view name) {
    const int index = IndexOf(items, name);
    return index == SkeletonData::kNone ? nullptr : &items[index];
}

// What a base figure already has under that name is changed in place.
template <class Item>
Item& FindOrAdd(std::vector<Item>& items, Item fresh) {
    const int index = IndexOf(items, fresh.Name);
    return index == SkeletonData::kNone ? items.emplace_back(std::move(fresh)) : items[index];
}

// For references that must resolve: a name not read so far fails at the markup's place.
template <class Item>
int Require(const std::vector<Item>& items, const Markup& markup, std::string_view attribute) {
    const int index = IndexOf(items, markup.Get(attribute));
    if (index == SkeletonData::kNone)
        markup.Place.Fail("there is no " + std::string(attribute) + " " + markup.Get(attribute));
    return index;
}

// An absent attribute keeps its value from `usual`, so a document can change a base bone's angle
// alone.
Placement ReadPlacement(const Markup& markup, const Placement& usual) {
    return {markup.Get<Vec2>("pos", usual.Position), markup.Get<float>("angle", usual.Angle),
            markup.Get<Vec2>("scale", usual.Scale)};
}

}  // namespace

// Scales, then turns, then moves. With angle 90, scale (2, 3) and position (5, 0), the point (1,
// 0) becomes (0, 2) and ends at (5, 2).
glm::mat3 Placement::Matrix() const {
    const Vec2 right(std::cos(glm::radians(Angle)), std::sin(glm::radians(Angle)));
    return {Vec3(right * Scale.x, 0), Vec3(Vec2(-right.y, right.x) * Scale.y, 0), Vec3(Position, 1)};
}

SkeletonData::SkeletonData(const Markup& document) {
    document.Allow("base");
    // A copy, so the changes below do not reach the base's own lists.
    if (const auto base = document.Get<std::shared_ptr<SkeletonData>>("base", nullptr)) *this = *base;
    for (const Markup& child : document.Children) {
        if (child.Element == "Bone") {
            ReadBone(child, kNone);
        } else if (child.Element == "Slot") {
            ReadSlot(child);
        } else if (child.Element == "Skin") {
            ReadSkin(child);
        } else if (child.Element == "Clip") {
            const Clip clip(child);
            // The assignment matters for a clip that the base already has: it is replaced whole,
            // not merged as bones and slots are.
            FindOrAdd(Clips, clip) = clip;
        } else {
            child.Place.Fail("a figure holds bones, slots, skins and clips");
        }
    }
}

int SkeletonData::FindBone(std::string_view name) const { return IndexOf(Bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexOf(Slots, name); }
const Skin* SkeletonData::FindSkin(std::string_view name) const { return Find(Skins, name); }
const Clip* SkeletonData::FindClip(std::string_view name) const { return Find(Clips, name); }

void SkeletonData::ReadBone(const Markup& markup, int parent) {
    if (markup.Element != "Bone") markup.Place.Fail("a bone holds only bones");
    markup.Allow("name pos angle scale");
    // The parent counts only for a new bone; a known one keeps its old parent wherever it is
    // nested here.
    Bone& bone = FindOrAdd(Bones, {.Name = markup.Get("name"), .Parent = parent});
    bone.Setup = ReadPlacement(markup, bone.Setup);
    // Children may grow Bones and leave `bone` dangling, so they are given the index instead. They
    // are added after it, which keeps parents earlier in the list.
    const int index = FindBone(bone.Name);
    for (const Markup& child : markup.Children) ReadBone(child, index);
}

void SkeletonData::ReadSlot(const Markup& markup) {
    markup.Allow("name bone pos angle scale color additive attachment sprite");
    const std::string name = markup.Get("name");
    Slot& slot = FindOrAdd(Slots, {.Name = name, .Attachment = name});
    // A new slot must name its bone; one from the base may leave it out and stay where it is.
    if (slot.Bone == kNone || markup.Find("bone")) slot.Bone = Require(Bones, markup, "bone");
    slot.Offset = ReadPlacement(markup, slot.Offset);
    slot.Tint = markup.Get<Color>("color", slot.Tint);
    slot.Additive = markup.Get<bool>("additive", slot.Additive);
    slot.Attachment = markup.Get<std::string>("attachment", slot.Attachment);
    // The sprite goes to the default skin under the slot's name, even if `attachment` makes the
    // slot show another at rest.
    if (markup.Find("sprite"))
        Skins.front().SetAttachment(FindSlot(name), name, markup.Get<std::shared_ptr<Sprite>>("sprite"));
}

void SkeletonData::ReadSkin(const Markup& markup) {
    markup.Allow("name");
    // A known name extends that skin, and "default" reaches the default skin itself.
    Skin& skin = FindOrAdd(Skins, Skin(markup.Get("name")));
    for (const Markup& child : markup.Children) {
        if (child.Element != "Attachment") child.Place.Fail("a skin holds only attachments");
        child.Allow("slot name sprite");
        // Without a name the attachment takes the slot's, which is what a slot shows at rest
        // unless told otherwise.
        skin.SetAttachment(Require(Slots, child, "slot"), child.Get<std::string>("name", child.Get("slot")),
                           child.Get<std::shared_ptr<Sprite>>("sprite"));
    }
}

}  // namespace platform
