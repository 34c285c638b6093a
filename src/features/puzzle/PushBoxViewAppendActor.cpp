/*
 * Gives each overlay on the board its view and pays out gold as a piece enters its cell.
 * OnInitAppend fits the view with its parts, and a gold part enters itself in the AppendGoldNotify
 * singleton. A cell notice reaches OnActorMoveIn there, which makes the matching gold count itself
 * and start its fade. DestroyAppend is the other way out: it tells the parts to finish and
 * destroys the view once they have. Both ways meet in AppendGold::SetPrepareDestroy, whose IsAlive
 * flag keeps a gold from being counted twice.
 */
#include "features/puzzle/PushBoxViewAppendActor.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "features/puzzle/PushBoxViewMapInfo.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "puzzle/MapCells.h"

namespace QZ::Game {
namespace {

// How often a waiting view asks whether its parts have finished; the view can outlast its faded
// gold by about this long.
constexpr float kViewCheckSeconds = 0.5f;
constexpr float kGoldCheckSeconds = 0.2f;
constexpr float kTurns = 720;

}  // namespace

REGISTER_COMPONENT(PushBoxViewAppendActor);
REGISTER_COMPONENT(AppendGold);

// ---- An overlay view

void PushBoxViewAppendActor::OnInitAppend(const MapVO& cell) {
    Type = cell.Type();
    POS = {cell.X, cell.Y};
    std::vector<Ref<SpecialAppendActor>> parts;
    for (const auto& component : Object().OwnedComponents()) {
        if (auto* part = dynamic_cast<SpecialAppendActor*>(component.get())) parts.emplace_back(part);
    }
    // Parts are gathered first and removed afterwards, so that the component list is not altered
    // while it is walked.
    for (const auto& part : parts) {
        if (part) part->Remove();
    }
    if (cell.IsAwardIn()) {
        const Ref<AppendGold> gold = Object().GetOrAdd<AppendGold>();
        gold->OnInit(this);
    }
}

void PushBoxViewAppendActor::Show() {
    IsInUse = true;
    Object().SetActive(true);
}

bool PushBoxViewAppendActor::IsPrepareDestroy() const {
    // A part that has already gone counts as finished, and an empty list does too.
    return std::ranges::all_of(mAppendList,
                               [](const Ref<SpecialAppendActor>& part) { return !part || part->IsPrepareDestroy(); });
}

void PushBoxViewAppendActor::DestroyAppend() {
    mAppendList.clear();
    for (const auto& component : Object().OwnedComponents()) {
        if (auto* part = dynamic_cast<SpecialAppendActor*>(component.get())) mAppendList.emplace_back(part);
    }
    if (mAppendList.empty()) return Object().Destroy();
    API().StartRoutine(OnDestroyAppend(this));
}

// Hosted apart from the view, which must outlive its own parts' fades.
Routine PushBoxViewAppendActor::OnDestroyAppend(Ref<PushBoxViewAppendActor> self) {
    const std::vector<Ref<SpecialAppendActor>> parts = self->mAppendList;
    for (const auto& part : parts) {
        if (part) part->SetPrepareDestroy();
    }
    while (self && !self->IsPrepareDestroy()) co_await platform::Seconds{kViewCheckSeconds};
    if (self) self->Object().Destroy();
}

// ---- Gold

bool AppendGold::OnInit(PushBoxViewAppendActor* owner) {
    POS = owner ? owner->POS : QZBase::Vec2I{-1, -1};
    IsAlive = true;
    AppendGoldNotify::Ins().OnAdd(this);
    GetGold = 1;
    return true;
}

bool AppendGold::CheckXY(int x, int y) {
    if (!IsAlive || POS.X < 0 || POS.Y < 0 || POS.X != x || POS.Y != y) return false;
    SetPrepareDestroy();
    return true;
}

// Reached from a piece entering the cell and also from the view's DestroyAppend, so a gold still
// alive when its overlay is dropped is counted at that moment.
void AppendGold::SetPrepareDestroy() {
    if (!IsAlive) return;
    AppendGoldNotify::Ins().AddGold(GetGold);
    GetGold = 0;
    TweenValue(1);
    IsAlive = false;
    IsComplete = false;
    API().StartRoutine(Fade(this));
}

Routine AppendGold::OnDestroyAppend() { return Fade(this); }

// The coin rises, turns twice about its upright and fades; then the part goes, and its view after it.
Routine AppendGold::Fade(Ref<AppendGold> self) {
    if (const auto image = self->Object().Get<Image>()) image->SetEnabled(false);
    if (!self->IsComplete) self->Seq.Kill();
    self->Seq = Tween::Sequence(self->Object());
    const float from = self->mTweenValue;
    // The value runs from its present level to 0: starting at 1, it is 0.75 when t is 0.25.
    self->Seq.Append(Tween::Run(self->Object(), kFadeSeconds, [self, from](float t) {
        if (self) self->TweenValue(from + (0 - from) * t);
    }));
    self->Seq.AppendCallback({self.Get(), [self] {
                                  if (self) self->IsComplete = true;
                              }});
    while (self && !self->IsComplete) co_await platform::Seconds{kGoldCheckSeconds};
    if (self) self->Remove();
}

Ref<Image> AppendGold::Img() {
    // A failed lookup is remembered as well, so a view without the child is searched once.
    if (!mImgRead) {
        mImgRead = true;
        if (const auto child = Object().Find("GoldEff")) mImg = child->Get<Image>();
    }
    return mImg;
}

Ref<SceneObject> AppendGold::ImgRTF() {
    if (!mImgRTFRead) {
        mImgRTFRead = true;
        if (const Ref<Image> image = Img()) {
            mImgRTF = image->Object();
            // The resting place has to be read before TweenValue first shifts the coin, since the
            // rise is measured from it.
            mImgStartPos = mImgRTF->LocalPosition();
        }
    }
    return mImgRTF;
}

void AppendGold::TweenValue(float value) {
    mTweenValue = std::clamp(value, 0.0f, 1.0f);
    const Ref<Image> image = Img();
    const Ref<SceneObject> rect = ImgRTF();
    if (!image || !rect) return;
    // The alpha is left alone until the value drops below 0.5, so the coin keeps its colour for
    // the first half of the fade. At 0.25 the alpha is 0.5, the turn 180 degrees and the rise
    // 22.5.
    if (mTweenValue < 0.5f) image->SetColor(image->GetColor().WithAlpha(2 * mTweenValue));
    rect->SetLocalRotation({0, mTweenValue * kTurns, 0});
    rect->SetLocalPosition(mImgStartPos + Vec3(0, (1 - mTweenValue) * kRise, 0));
}

void AppendGold::OnDestroy() {
    AppendGoldNotify::Ins().OnDel(this);
    if (!IsComplete) Seq.Kill();
}

// ---- The count

AppendGoldNotify::AppendGoldNotify() = default;

AppendGoldNotify& AppendGoldNotify::Ins() {
    static AppendGoldNotify instance;
    return instance;
}

void AppendGoldNotify::OnAdd(AppendGold* gold) {
    // OnInit can run again on the same part, hence the check for a duplicate.
    if (std::ranges::find(mAllList, Ref<AppendGold>(gold)) == mAllList.end()) mAllList.emplace_back(gold);
}

void AppendGoldNotify::OnDel(AppendGold* gold) {
    // The slot is blanked and not erased, which keeps the indices steady for a walk in
    // OnActorMoveIn; that walk drops the blanks.
    for (auto& slot : mAllList) {
        if (slot.Get() == gold) slot = nullptr;
    }
}

void AppendGoldNotify::OnActorMoveIn(const NotifyParams& args) {
    const auto cell = args.GetData<AppendActorNotifyParam>();
    if (!cell) return;
    for (std::size_t i = 0; i < mAllList.size();) {
        const Ref<AppendGold> gold = mAllList[i];
        if (!gold || !gold->IsAlive) {
            // After an erase the next entry has moved into slot i, so the index stays where it is.
            mAllList.erase(mAllList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (gold->POS.X >= 0 && gold->POS.Y >= 0 && gold->POS.X == cell->X && gold->POS.Y == cell->Y) {
            gold->SetPrepareDestroy();
            mAllList.erase(mAllList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void AppendGoldNotify::AddGold(int count) {
    mCurGetGold += count;
    if (OnUpdateGold) OnUpdateGold(mCurGetGold);
}

void AppendGoldNotify::ResetGetGold() {
    mAllList.clear();
    mCurGetGold = 0;
    if (OnUpdateGold) OnUpdateGold(0);
}

}  // namespace QZ::Game
