// A list whose room grows with the screen, shown as whole entries. Wherever the screen's height would put the list's
// edge through an entry, its foot rises so that it ends under the last whole entry and the top of the next, above
// that one's words, which says that the list goes on; a list whose entries all fit keeps the template's room, or
// its frame ends under them. It always shows one entry at least.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "platform/scene/SceneObject.h"

namespace QZ::Game {

class WholeEntries {
public:
    // Where an entry lies in the list's content, measured down from the content's top, and how much of its top the
    // list shows of it when it comes next.
    struct Entry {
        float Top = 0;
        float Bottom = 0;
        float Edge = 0;
    };

    // How much of the next entry shows at most: a card's edge and the top of its picture.
    static constexpr float kNextsTop = 32;
    // How far above its first words the next entry's top ends, which no rounding of a small screen's pixels cuts.
    static constexpr float kAboveWords = 4;

    // How far below the entry's top its first words begin.
    static float WordsTop(const SceneObject& entry);
    // How much of the entry shows when it comes next: its top, above its words.
    static float EdgeOf(const SceneObject& entry);
    // The active children of a column laid out by a vertical layout, whose top lies `top` down the content; those
    // that `isEntry` refuses (a spacer, say) take their room but are no entries. Returns where the last child ends.
    static float AddColumn(std::vector<Entry>& entries, const SceneObject& column, float top,
                           const std::function<bool(const SceneObject&)>& isEntry = {});

    // `list` is the list's window, which stretches in its parent; the entries are those of its content, in order.
    // The foot that rises is the list's own, or that of the `frame` that it stretches in, with what stands at the
    // frame's foot, which then follows the list and leaves no empty band above it; such a frame ends `padding` under
    // the last entry when they all fit. The template's foot is taken at the first fit, and each later fit starts from
    // it, also after a resize.
    void Fit(const Ref<SceneObject>& list, const std::vector<Entry>& entries, float padding = 0,
             const Ref<SceneObject>& frame = nullptr);
    // Fits the window of a list whose content is that column, to the column's entries.
    void FitColumn(const Ref<SceneObject>& column, const std::function<bool(const SceneObject&)>& isEntry = {},
                   const Ref<SceneObject>& frame = nullptr);

private:
    std::optional<float> mFoot;
};

}  // namespace QZ::Game
