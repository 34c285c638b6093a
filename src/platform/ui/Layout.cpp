/*
 * Keeps one shared queue of layouts that have work to do and drains it in rounds, either in the
 * stage's layout phase or at once through RebuildNow. Applying a layout can resize objects, which
 * queues further layouts for the next round, until a round leaves the queue empty. Changes to a
 * preferred size arrive through the LayoutElement signal, hooked up during static initialisation.
 */
#include "platform/ui/Layout.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {
namespace {

// Each round carries a change one level up or down the tree.
constexpr int kMaxRounds = 64;
constexpr float kTolerance = 0.01f;

// Allocated once and never freed, so it outlives every static object that might still reach it at
// exit.
std::vector<Ref<Layout>>& Queue() {
    static auto& queue = *new std::vector<Ref<Layout>>;
    return queue;
}

// The subtree in which hidden layouts work too, during RebuildNow.
const SceneObject* gForced = nullptr;

[[maybe_unused]] const bool kHooked = [] {
    Stage::At(Stage::Phase::Layout).Add(&Layout::RebuildPending);
    LayoutElement::OnChanged().Add(&Layout::InvalidateAt);
    return true;
}();

}  // namespace

void Layout::RebuildNow(SceneObject& object) {
    gForced = &object;
    for (const auto& layout : object.GetAllInChildren<Layout>()) layout->Enqueue();
    RebuildPending();
    gForced = nullptr;
}

void Layout::RebuildPending() {
    for (int round = 0; !Queue().empty(); ++round) {
        // The queue is swapped out first, so what Apply enqueues lands in a fresh vector and not
        // in the one being walked.
        for (const auto& layout : std::exchange(Queue(), {})) {
            if (!layout) continue;
            // Cleared before Apply, or a layout could not be queued again by the changes it causes
            // itself.
            layout->mQueued = false;
            // From round 64 on, layouts are only reported and dropped. Nothing new is queued then,
            // so the loop ends, and a later change can queue them again.
            if (round < kMaxRounds) {
                layout->Apply();
            } else {
                LogError("the layout of {} does not settle", layout->Object().FullPath());
            }
        }
    }
}

void Layout::InvalidateAt(SceneObject& object) {
    for (const auto& component : object.OwnedComponents()) {
        if (auto* layout = dynamic_cast<Layout*>(component.get())) layout->Enqueue();
    }
}

void Layout::Enqueue() {
    const bool works = IsRunning() || (gForced && IsEnabled() && Object().IsUnder(*gForced));
    if (works && !std::exchange(mQueued, true)) Queue().emplace_back(this);
}

void Layout::Resize(SceneObject& object, Vec2 size) {
    if (glm::distance(object.Size(), size) > kTolerance) object.SetSize(size);
}

void SizeFitter::Declare(Fields& fields) {
    Layout::Declare(fields);
    fields.Add("fit", Fit);
    fields.Add("minSize", MinSize);
    fields.Add("maxSize", MaxSize);
}

void SizeFitter::Apply() {
    // A layout group outranks the picture behind it.
    LayoutElement* content = Object().Peek<LayoutGroup>();
    if (!content) content = Object().Peek<LayoutElement>();
    if (!content) return;

    // The width comes first, since the height may follow from it.
    if (Fit == Axes::Width || Fit == Axes::Both) {
        Resize(Object(), {std::clamp(content->PreferredWidth(), MinSize.x, MaxSize.x), Object().Size().y});
    }
    if (Fit == Axes::Height || Fit == Axes::Both) {
        Resize(Object(), {Object().Size().x, std::clamp(content->PreferredHeight(), MinSize.y, MaxSize.y)});
    }
}

REGISTER_COMPONENT(SizeFitter);

}  // namespace platform
