/*
 * Plays clips on a figure and draws the figure's slots as sprites. Play starts a clip and Advance
 * moves it on; the player reaches the bone and slot state through the fields that Resolve gives
 * for a clip's tracks, and BuildMesh reads that state. mPose and mSlots run parallel to the
 * figure's bones and slots, so SetFigure refills them along with the figure. A follower places its
 * own object by the same bone matrices.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>
#include <stdexcept>

#include "platform/routines/Time.h"

namespace platform {
namespace {

// How long a new clip takes to ease in: a step of 0.02 seconds adds 0.25 to mBlend, so four steps
// finish it.
constexpr float kBlendSeconds = 0.08f;

}  // namespace

REGISTER_COMPONENT(Skeleton);
REGISTER_COMPONENT(BoneFollower);

Skeleton::Skeleton() : mPlayer(std::bind_front(&Skeleton::Resolve, this)) {
    mPlayer.OnEvent.Add([this](const std::string& name) { onEvent(name); });
    mPlayer.OnComplete.Add([this](const std::string& clip) {
        // Both are emptied before anything runs, so a handler that plays another clip or calls
        // AtNextEnd sets up the next end, and is neither wiped out nor run now.
        const auto waiting = std::exchange(mAtNextEnd, {});
        std::exchange(mThen, {})();
        for (const Handler<>& action : waiting) action();
        onComplete(clip);
    });
}

void Skeleton::SetFigure(std::shared_ptr<SkeletonData> figure) {
    // Comes first because the fields that Resolve gave out refer to elements of mPose and mSlots,
    // which are replaced below.
    ClearClip();
    // The wanted figure is set too, or a later OnFieldsChanged would see a difference and put the
    // old one back.
    mWantedFigure = mFigure = std::move(figure);
    mSkin = Skin();
    mSlots.clear();
    mPose.assign(mFigure ? mFigure->Bones.size() : 0, {});
    if (!mFigure) return;
    for (const SkeletonData::Slot& slot : mFigure->Slots) mSlots.push_back({slot.Attachment, slot.Tint});
}

void Skeleton::SetSkin(Skin skin) {
    mSkin = std::move(skin);
    MarkDirty();
}

bool Skeleton::Play(std::string_view clip, bool loop, Handler<> then) {
    const Clip* found = mFigure ? mFigure->FindClip(clip) : nullptr;
    if (!found) return false;
    // Eases from the shown pose, so breaking into an unfinished blend makes no jump. The list is
    // built apart because ShownPose still reads mLeftPose and mBlend meanwhile.
    if (mPlayer.Current()) {
        std::vector<Placement> left;
        for (int bone = 0; bone < std::ssize(mPose); ++bone) left.push_back(ShownPose(bone));
        mLeftPose = std::move(left);
        mBlend = 0;
    }
    mThen = std::move(then);
    mPlayer.Play(*found, loop);
    MarkDirty();
    return true;
}

std::string_view Skeleton::CurrentClip() const {
    return mPlayer.Current() ? std::string_view(mPlayer.Current()->Name) : "";
}

void Skeleton::ClearClip() {
    mPlayer.Forget();
    mThen = {};
    mBlend = 1;
    MarkDirty();
}

void Skeleton::Advance(float seconds) {
    // Noted before the step, so that the step which brings mBlend to 1 still redraws.
    const bool blending = mBlend < 1;
    mBlend = std::min(mBlend + seconds / kBlendSeconds, 1.0f);
    if (mPlayer.Advance(seconds) || blending) MarkDirty();
}

glm::mat3 Skeleton::BoneMatrix(std::string_view bone) const {
    const int index = mFigure ? mFigure->FindBone(bone) : SkeletonData::kNone;
    if (index == SkeletonData::kNone)
        throw std::invalid_argument(fmt::format("{} has no bone {}", Object().Name(), bone));
    return BoneMatrix(index);
}

void Skeleton::Declare(Fields& fields) {
    Graphic::Declare(fields);
    fields.Add("figure", mWantedFigure);
    fields.Add("skin", mFirstSkin);
    fields.Add("clip", mFirstClip);
    FIELDS(speed, unscaled, onEvent, onComplete);
}

void Skeleton::OnFieldsChanged() {
    Graphic::OnFieldsChanged();
    // Only another figure resets the skeleton; a change of the skin or clip field alone does
    // nothing here.
    if (mWantedFigure == mFigure) return;
    SetFigure(mWantedFigure);
    if (!mFigure || mFirstSkin.empty()) return;
    const Skin* skin = mFigure->FindSkin(mFirstSkin);
    if (!skin) ThrowBadValue(mFirstSkin, "a skin of " + mFigure->Name);
    SetSkin(*skin);
}

void Skeleton::OnWake() {
    // A clip that is already playing is left alone. The condition itself starts the first clip,
    // and throws only when the figure lacks it.
    if (mFigure && !mFirstClip.empty() && !mPlayer.Current() && !Play(mFirstClip, true)) {
        ThrowBadValue(mFirstClip, "a clip of " + mFigure->Name);
    }
}

void Skeleton::OnUpdate() { Advance(speed * (unscaled ? Time::UnscaledDelta() : Time::Delta())); }

void Skeleton::BuildMesh(Mesh& mesh) {
    for (int index = 0; index < std::ssize(mSlots); ++index) {
        const SkeletonData::Slot& slot = mFigure->Slots[index];
        const SlotPose& pose = mSlots[index];
        auto sprite = mSkin.Attachment(index, pose.Attachment);
        if (!sprite) sprite = mFigure->DefaultSkin().Attachment(index, pose.Attachment);
        if (!sprite || pose.Tint.A <= 0) continue;

        const glm::mat3 matrix = BoneMatrix(slot.Bone) * slot.Offset.Matrix();
        // Puts the pivot at the origin: a sprite of 100 by 40 with pivot (0.5, 0) spans (-50, 0)
        // to (50, 40).
        Corners corners = CornersOf({-sprite->Size() * sprite->Pivot, sprite->Size() * (1.0f - sprite->Pivot)});
        for (Vec2& corner : corners) corner = matrix * Vec3(corner, 1);
        mesh.Add(sprite.get(), corners, pose.Tint).Additive = slot.Additive;
    }
}

// Looks the track's name up among both bones and slots; one that names both can reach either's
// fields, as their names differ. The fields refer to live elements, so a target holds only until
// SetFigure.
std::optional<ClipPlayer::Target> Skeleton::Resolve(const Clip::Track& track) {
    Fields fields;
    if (const int bone = mFigure->FindBone(track.Of); bone != SkeletonData::kNone) {
        Placement& pose = mPose[bone];
        fields.Add("pos", pose.Position);
        fields.Add("x", pose.Position.x);
        fields.Add("y", pose.Position.y);
        fields.Add("angle", pose.Angle);
        fields.Add("scale", pose.Scale);
    }
    if (const int slot = mFigure->FindSlot(track.Of); slot != SkeletonData::kNone) {
        fields.Add("attachment", mSlots[slot].Attachment);
        fields.Add("color", mSlots[slot].Tint);
    }
    const Field* field = fields.Find(track.Field);
    return field ? std::optional(ClipPlayer::Target{.Member = *field, .Holder = this}) : std::nullopt;
}

// Mixes the pose that was left with the clip's own by mBlend. From 350 to 10 degrees the remainder
// is -20, so halfway gives 10 - 10 = 0. Once the blend is over, mLeftPose is not read and may be
// empty.
Placement Skeleton::ShownPose(int bone) const {
    const Placement& pose = mPose[bone];
    if (mBlend >= 1) return pose;
    const Placement& left = mLeftPose[bone];
    // The short way round, so that a finished somersault is not undone.
    const float angle = pose.Angle + std::remainder(left.Angle - pose.Angle, 360.0f) * (1 - mBlend);
    return {Lerp(left.Position, pose.Position, mBlend), angle, Lerp(left.Scale, pose.Scale, mBlend)};
}

// Multiplies up through the parents until kNone gives the identity. The pose is a difference from
// the setup: positions and angles add, scales multiply, so a setup scale of 2 and a pose scale of
// 1.5 show as 3.
glm::mat3 Skeleton::BoneMatrix(int bone) const {
    if (bone == SkeletonData::kNone) return glm::mat3(1);
    const auto& [name, parent, setup] = mFigure->Bones[bone];
    const Placement pose = ShownPose(bone);
    return BoneMatrix(parent) *
           Placement{setup.Position + pose.Position, setup.Angle + pose.Angle, setup.Scale * pose.Scale}.Matrix();
}

void BoneFollower::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(bone);
}

void BoneFollower::OnLateUpdate() {
    const auto skeleton = Object().Parent()->GetInParents<Skeleton>();
    // Without a figure, BoneMatrix would throw.
    if (!skeleton->Figure()) return;
    const glm::mat3 matrix = skeleton->BoneMatrix(bone);
    // The third column is the bone's origin and the first its x axis. Only position and angle are
    // taken over, not the scale.
    Object().SetPosition(skeleton->Object().ToWorld({Vec2(matrix[2]), 0}));
    Object().SetLocalRotation({0, 0, glm::degrees(std::atan2(matrix[0].y, matrix[0].x))});
}

}  // namespace platform
