/*
 * Flies an award icon to its slot in three stages. SetAwardItem picks the sound and sprite and
 * starts a short delay, StartMove then raises mIsMove, and OnUpdate moves the icon until Finish
 * hides it and destroys it. The sound stamps are shared by all icons, while mFinished makes the
 * end of each icon final.
 */
#include "ui/effects/GetAwardItem.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(GetAwardItem);

namespace {

constexpr char kGoldSound[] = "事件音效_01界面按钮_购买";
constexpr char kDiamondSound[] = "动画音效_02钻石飞入";
constexpr double kSoundGapSeconds = 1;

bool LongerAgo(QZBase::DateTime stamp, QZBase::DateTime now) {
    return QZBase::TotalSeconds(now - stamp) > kSoundGapSeconds;
}

}  // namespace

void GetAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AwardImg);
}

void GetAwardItem::SetAwardItem(const std::string& iconpath, const Ref<SceneObject>& targetRTF,
                                const Ref<SceneObject>& endRTF, bool isplayanim) {
    const std::vector<std::string> parts = Split(iconpath, ":");
    if (iconpath.empty() || parts.size() < 2) return;
    const QZBase::DateTime now = QZBase::DateTime::Now();
    if (parts[1] == kGoldSprite) {
        // Gold stays silent if either sound played within the last second, but diamonds look only
        // at their own stamp, so a diamond just after gold still sounds.
        if (LongerAgo(mDTJinBi, now) && LongerAgo(mDTZuanShi, now)) {
            mDTJinBi = now;
            PlayEffect(kGoldSound);
        }
    } else if (LongerAgo(mDTZuanShi, now)) {
        mDTZuanShi = now;
        PlayEffect(kDiamondSound);
    }
    const Ref<Image> image = AwardImg ? AwardImg : Object().Get<Image>();
    if (image) image->SetSprite(API().IconMgr->GetAtlasImg(parts[0], parts[1]));
    mTargetRTF = targetRTF;
    mEndRTF = endRTF;
    mIsPlayHeadScaleAnim = isplayanim;
    API().StartRoutine(StartMove());
}

Routine GetAwardItem::StartMove() {
    // The reference is tested again after the wait because the icon may be gone by then, and
    // mFinished keeps an icon that was disabled meanwhile from setting off.
    const Ref<GetAwardItem> self = this;
    co_await Seconds{kStartDelay};
    if (self && !mFinished) mIsMove = true;
}

void GetAwardItem::OnUpdate() {
    if (mIsMove) AwardMove();
}

void GetAwardItem::AwardMove() {
    // An icon whose slot or leader has gone finishes where it is.
    if (!mTargetRTF || !mEndRTF) return Finish();
    const Vec3 at = Object().Position();
    const Vec3 target = mTargetRTF->Position();
    // Covers a share of the remaining way, so the icon slows as it nears: a frame of 0.02 s at
    // speed 8 covers 0.16 of it. The clamp stops a frame longer than 0.125 s from overshooting.
    const float share = std::clamp(Time::Delta() * mMoveSpeed, 0.0f, 1.0f);
    const Vec3 moved(at.x + (target.x - at.x) * share, at.y + (target.y - at.y) * share, at.z);
    Object().SetPosition(moved);
    const Vec3 end = mEndRTF->Position();
    if (mIsPlayHeadScaleAnim && std::abs(moved.x - end.x) < kArrivalReach &&
        std::abs(moved.y - end.y) < kArrivalReach && ActionHeadAnim)
        ActionHeadAnim();
    // The icon chases the target but is measured against the end, so it stops only where the two
    // practically coincide.
    if (std::abs(moved.x - end.x) < kStopReach && std::abs(moved.y - end.y) < kStopReach) {
        Object().SetPosition(Vec3(end.x, end.y, moved.z));
        Finish();
    }
}

void GetAwardItem::OnDisable() { Finish(); }

void GetAwardItem::Finish() {
    mIsMove = false;
    // The flag is set before the object is switched off, since that can lead back here through
    // OnDisable.
    if (std::exchange(mFinished, true)) return;
    Object().SetActive(false);
    Object().Destroy(kDestroyDelay);
}

}  // namespace QZ::Game
