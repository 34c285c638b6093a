// A figure's bones, slots, skins and clips, shared by every skeleton that shows it. See docs/engine.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Clip.h"
#include "platform/animation/Skin.h"
#include "platform/assets/Asset.h"

namespace platform {

// A place in the plane of a figure, relative to a bone.
struct Placement {
    Vec2 Position{0};
    float Angle = 0;
    Vec2 Scale{1};

    glm::mat3 Matrix() const;
};

class SkeletonData : public Asset {
public:
    static constexpr int kNone = -1;

    struct Bone {
        std::string Name;
        // Always earlier in the list.
        int Parent = kNone;
        Placement Setup;
    };

    struct Slot {
        std::string Name;
        int Bone = kNone;
        Placement Offset;
        Color Tint;
        // What it shows at rest: the attachment named as the slot, unless the document says otherwise.
        std::string Attachment;
        bool Additive = false;
    };

    // From a <Figure> document. Throws a MarkupError.
    explicit SkeletonData(const Markup& document);

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin& DefaultSkin() const { return Skins.front(); }
    const Clip* FindClip(std::string_view name) const;

    std::vector<Bone> Bones;
    // Back to front.
    std::vector<Slot> Slots;
    std::vector<Skin> Skins{Skin("default")};
    std::vector<Clip> Clips;

private:
    void ReadBone(const Markup& markup, int parent);
    void ReadSlot(const Markup& markup);
    void ReadSkin(const Markup& markup);
};

}  // namespace platform
