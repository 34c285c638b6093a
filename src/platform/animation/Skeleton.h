// Draws and animates a figure, in the world or in the interface. The figure's origin is the object's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ClipPlayer.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/Graphic.h"

namespace platform {

class Skeleton : public Graphic {
public:
    Skeleton();

    const std::shared_ptr<SkeletonData>& Figure() const { return mFigure; }
    // Starts afresh: the setup pose, the default skin and no clip.
    void SetFigure(std::shared_ptr<SkeletonData> figure);
    // What the skin lacks comes from the default skin.
    void SetSkin(Skin skin);
    const Skin& GetSkin() const { return mSkin; }

    // False, and nothing changes, when the figure has no such clip. `then` runs once, when the clip first reaches
    // its end, unless another clip has taken its place.
    bool Play(std::string_view clip, bool loop, Handler<> then = {});
    // Runs once, when a clip next reaches its end, whichever clip that is.
    void AtNextEnd(Handler<> action) { mAtNextEnd.push_back(std::move(action)); }
    // Empty when there is none.
    std::string_view CurrentClip() const;
    // Back to the setup pose.
    void ClearClip();
    void Advance(float seconds);

    // From the bone's space to the object's. Throws for a bone that the figure lacks.
    glm::mat3 BoneMatrix(std::string_view bone) const;

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

    float speed = 1;
    bool unscaled = false;
    // Each with the name of the event or clip.
    Signal<const std::string&> onEvent;
    Signal<const std::string&> onComplete;

private:
    struct SlotPose {
        std::string Attachment;
        Color Tint;
    };

    void OnWake() override;
    void OnUpdate() override;
    void BuildMesh(Mesh& mesh) override;

    std::optional<ClipPlayer::Target> Resolve(const Clip::Track& track);
    Placement ShownPose(int bone) const;
    glm::mat3 BoneMatrix(int bone) const;

    std::shared_ptr<SkeletonData> mFigure;
    // As the template gives them.
    std::shared_ptr<SkeletonData> mWantedFigure;
    std::string mFirstSkin;
    std::string mFirstClip;

    Skin mSkin;
    ClipPlayer mPlayer;
    Handler<> mThen;
    std::vector<Handler<>> mAtNextEnd;
    // Clips move bones away from their setup: these are the differences.
    std::vector<Placement> mPose;
    std::vector<SlotPose> mSlots;
    // A new clip eases in from the pose that the last one left.
    std::vector<Placement> mLeftPose;
    float mBlend = 1;
};

// Keeps its object on a bone of the nearest skeleton above, for effects and attached models.
class BoneFollower : public Component {
public:
    void Declare(Fields& fields) override;

    std::string bone;

private:
    void OnLateUpdate() override;
};

}  // namespace platform
