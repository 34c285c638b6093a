#include "ui/widgets/WholeEntries.h"

#include <algorithm>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

float WholeEntries::WordsTop(const SceneObject& entry) {
    const float top = entry.LocalRect().Max.y;
    float words = entry.Size().y;
    for (const Ref<platform::Text>& text : entry.GetAllInChildren<platform::Text>(platform::Hidden::Skip)) {
        const SceneObject& box = text->Object();
        const Vec3 corner = box.ToWorld({0, box.LocalRect().Max.y, 0});
        words = std::min(words, top - entry.ToLocal(corner).y);
    }
    return std::max(0.0f, words);
}

float WholeEntries::EdgeOf(const SceneObject& entry) {
    return std::clamp(WordsTop(entry) - kAboveWords, 0.0f, kNextsTop);
}

float WholeEntries::AddColumn(std::vector<Entry>& entries, const SceneObject& column, float top,
                              const std::function<bool(const SceneObject&)>& isEntry) {
    const auto* layout = column.Peek<platform::VerticalLayout>();
    float end = top + (layout ? layout->Padding.Top : 0);
    bool first = true;
    for (const auto& child : column.OwnedChildren()) {
        if (!child->IsActive()) continue;
        if (!first && layout) end += layout->Spacing;
        first = false;
        const float height = child->Size().y;
        if (!isEntry || isEntry(*child)) entries.push_back({end, end + height, EdgeOf(*child)});
        end += height;
    }
    return end;
}

void WholeEntries::Fit(const Ref<SceneObject>& list, const std::vector<Entry>& entries, float padding,
                       const Ref<SceneObject>& frame) {
    if (!list) return;
    const Ref<SceneObject> foot = frame ? frame : list;
    if (!foot->Parent()) return;
    if (!mFoot) mFoot = foot->OffsetMin().y;
    // The list's room with the foot where the template puts it: as far as the foot rises, the list is shorter.
    const float room = list->Size().y + foot->OffsetMin().y - *mFoot;
    float height = room;
    if (!entries.empty() && entries.back().Bottom > room) {
        // The last entry that is whole with the top of the next; the first, whatever the room.
        height = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const float withNext =
                i + 1 < entries.size() ? entries[i + 1].Top + entries[i + 1].Edge : entries[i].Bottom;
            if (height > 0 && withNext > room) break;
            height = withNext;
        }
        // Nor does the list ever reach below the template's room.
        height = std::min(height, room);
    } else if (frame && !entries.empty()) {
        // A frame ends under its entries when they all fit, too.
        height = std::min(room, entries.back().Bottom + padding);
    }
    foot->SetOffsets({foot->OffsetMin().x, *mFoot + room - height}, foot->OffsetMax());
}

void WholeEntries::FitColumn(const Ref<SceneObject>& column, const std::function<bool(const SceneObject&)>& isEntry,
                             const Ref<SceneObject>& frame) {
    if (!column) return;
    std::vector<Entry> entries;
    AddColumn(entries, *column, 0, isEntry);
    const auto* layout = column->Peek<platform::VerticalLayout>();
    Fit(column->Parent(), entries, layout ? layout->Padding.Bottom : 0, frame);
}

}  // namespace QZ::Game
