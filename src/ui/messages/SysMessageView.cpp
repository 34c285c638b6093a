#include "ui/messages/SysMessageView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "ui/messages/BroadcastBar.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr float kStagger = 0.3f;
constexpr float kAttributeStagger = 0.12f;
// Beside a dialog's speaker the widest tip keeps this far inside the screen's edge: inside the frame of a story
// award's box too, which stands 20 inside the edge and is 20 wide.
constexpr float kInsideEdge = 44;

std::string SignedGold(std::int64_t gold) { return fmt::format("{}{}", gold > 0 ? '+' : '-', std::abs(gold)); }

// Sets a tip's text smaller, and a line to read onto more lines, until the tip is no wider than `room`. Only a tip that
// takes the width of its text can be narrowed so.
void FitInto(SceneObject& tip, float room, bool wrap) {
    const auto label = tip.GetInChildren<Text>();
    auto* const fitter = label ? label->Object().Peek<platform::SizeFitter>() : nullptr;
    if (!fitter || tip.Size().x <= room) return;
    const float padding = tip.Size().x - label->Object().Size().x;
    const float most = room - padding;
    if (most <= 0) return;
    const int least = wrap ? SysMessageView::kLeastFontSize : 1;
    const int before = label->FontSize();
    int size = before;
    while (size > least && label->PreferredWidth() > most) {
        size = std::max(least, std::min(size - 1, static_cast<int>(size * most / label->PreferredWidth())));
        label->SetFontSize(size);
    }
    bool wrapped = false;
    if (label->PreferredWidth() > most && wrap) {
        // Lines about as long as one another, rather than a full one and a word or two under it.
        const float lines = std::ceil(label->PreferredWidth() / most);
        const float width = std::min(most, label->PreferredWidth() / lines + static_cast<float>(size));
        wrapped = std::exchange(fitter->MaxSize.x, width) != width;
        if (wrapped) fitter->Invalidate();
    }
    // A word longer than the room is left as it is, and so is not set again in every frame.
    if (size != before || wrapped) platform::Layout::RebuildNow(tip);
}

}  // namespace

REGISTER_COMPONENT(SysMessageView);

void SysMessageView::OnShowComTips(const std::shared_ptr<ComTips>& tips) {
    tips->View = this;
    switch (tips->Kind) {
        case TipsKind::Label:
            return OnShowLabelTips(*tips);
        case TipsKind::GoldChg:
            return OnShowGoldTips(*tips);
        case TipsKind::AttrLable:
            return OnShowAttrTips(*tips);
    }
}

void SysMessageView::OnShowLabelTips(ComTips& tips) { Play(tips, "LabelTips", tips.Text, *Root, kStagger); }

void SysMessageView::OnShowGoldTips(ComTips& tips) {
    Play(tips, "GoldTips", SignedGold(tips.GoldChange), *Mask, kStagger);
}

void SysMessageView::OnShowAttrTips(ComTips& tips) { Play(tips, "LabelTips", tips.Text, *Mask, kAttributeStagger); }

void SysMessageView::OnPlayComplete(const ComTips& tips) {
    tips.QZMB->SetActive(false);
    tips.QZMB->SetParent(Pool);
}

bool SysMessageView::GainsUnderWay() const {
    if (!Object().IsActiveInTree()) return false;
    return std::ranges::any_of(Mask->OwnedChildren(), [](const auto& tip) { return tip->IsActive(); });
}

void SysMessageView::OnShowBroadcast() {
    if (MainViewBroatcastPanel) MainViewBroatcastPanel->ShowBroadcast(true);
}

void SysMessageView::OnHideBroadcast() {
    if (MainViewBroatcastPanel) MainViewBroatcastPanel->ShowBroadcast(false);
}

void SysMessageView::RemoveShowingBroadcast() {
    if (MainViewBroatcastPanel) MainViewBroatcastPanel->HideShowingBroadcast();
}

void SysMessageView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(Prefabs, Mask, Root, Pool, MainViewBroatcastPanel);
}

void SysMessageView::OnParams(const ViewParams& vp) {
    if (MainViewBroatcastPanel) MainViewBroatcastPanel->OnInit(mIsFirstOpen);
    mIsFirstOpen = false;
    Mask->SetActive(true);
    Prefabs->SetActive(false);
    Pool->SetActive(false);
    if (const auto* tips = vp.GetData<std::shared_ptr<ComTips>>()) {
        OnShowComTips(*tips);
        API().NotifyMgr->Reg(NotifyKeys::OnBroatcastPanelUpdate, {this, &SysMessageView::OnBroatcastUpdate});
    }
}

void SysMessageView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnBroatcastPanelUpdate, {this, &SysMessageView::OnBroatcastUpdate});
}

void SysMessageView::OnUpdate() {
    if (mLastTime > 0) mLastTime -= Time::Delta();
}

// Tips already on their way when a dialog or the guide's page opens move aside with the others, in the frame in which
// it opens.
void SysMessageView::OnLateUpdate() { PlaceAside(); }

void SysMessageView::PlaceAside() {
    const Vec2 aside(API().ViewMgr->IsViewOpen(ViewList::TaskDialogView) ? BesideSpeaker() : 0, OverGuidePage());
    Mask->SetAnchoredPosition(aside);
    Root->SetAnchoredPosition(aside);
}

float SysMessageView::OverGuidePage() const {
    const auto guide = API().ViewMgr->GetOpenViewByKey(ViewList::NoviceGuideView);
    const auto page = guide ? guide->Object().FindDescendant("Page") : nullptr;
    if (!page || !page->IsActiveInTree()) return 0;
    float tallest = 0;
    for (const SceneObject* layer : {Mask.Get(), Root.Get()}) {
        for (const auto& tip : layer->OwnedChildren()) {
            if (tip->IsActive()) tallest = std::max(tallest, tip->Size().y);
        }
    }
    // Tips set out from the middle of their layer.
    const float top = platform::ScreenToLocal(Object(), platform::ScreenRectOf(*page).Max).y;
    return std::max(0.f, top + kOverGuidePage + tallest / 2);
}

float SysMessageView::BesideSpeaker() {
    const float room = Object().Size().x / 2 - kInsideEdge - kClearOfMiddle;
    float widest = 0;
    bool any = false;
    for (const SceneObject* layer : {Mask.Get(), Root.Get()}) {
        for (const auto& tip : layer->OwnedChildren()) {
            if (!tip->IsActive()) continue;
            any = true;
            // Label tips are lines to read; gains, under the mask, rise too close behind one another for two lines.
            FitInto(*tip, room, layer == Root.Get());
            // One that waits its turn is still unscaled, but it sets out in a later motion step than this: it counts
            // at its full width already, or in the frame it sets out it would show past the edge.
            widest = std::max(widest, tip->Size().x);
        }
    }
    // Closer in as a wider tip comes, but not out again while the tips of that burst still rise: none jumps aside.
    const float fits = std::clamp(Object().Size().x / 2 - kInsideEdge - widest / 2, 0.f, kBesideSpeaker);
    mBesideSpeaker = any ? std::min(mBesideSpeaker, fits) : kBesideSpeaker;
    return mBesideSpeaker;
}

void SysMessageView::Play(ComTips& tips, std::string_view templateName, std::string text, SceneObject& layer,
                          float stagger) {
    const auto object = text.empty() ? nullptr : GetObj(templateName);
    if (!object) return;
    SetShow(true);
    object->SetParent(layer);
    object->SetLocalScale(1);
    Unfit(*object, templateName);
    if (const auto label = object->GetInChildren<Text>()) {
        Lan::Show(label, std::move(text));
        label->SetColor(tips.LabelColor);
    }
    tips.PlayPosMove(*object, mLastTime);
    mLastTime += stagger;
    // A wider tip takes its place at once, never a frame outside the screen: its size is settled first.
    platform::Layout::RebuildNow(*object);
    PlaceAside();
}

void SysMessageView::Unfit(SceneObject& tip, std::string_view templateName) {
    const auto prefab = Prefabs->Find(templateName);
    const auto model = prefab ? prefab->GetInChildren<Text>() : nullptr;
    const auto label = tip.GetInChildren<Text>();
    if (!model || !label) return;
    label->SetFontSize(model->FontSize());
    auto* const fitter = label->Object().Peek<platform::SizeFitter>();
    const auto* const modelFitter = model->Object().Peek<platform::SizeFitter>();
    if (fitter && modelFitter && fitter->MaxSize != modelFitter->MaxSize) {
        fitter->MaxSize = modelFitter->MaxSize;
        fitter->Invalidate();
    }
}

Ref<SceneObject> SysMessageView::GetObj(std::string_view name) {
    if (auto idle = Pool->Find(name)) return idle;
    const auto prefab = Prefabs->Find(name);
    return prefab ? prefab->Clone(Object()) : nullptr;
}

void SysMessageView::OnBroatcastUpdate() {
    if (API().SetMgr->IsBroadcastOpen() && MainViewBroatcastPanel) MainViewBroatcastPanel->PlayBroadcast();
}

}  // namespace QZ::Game
