/*
 * Shrinks a box to its content while its top stays in place. The first Fit with a room records
 * heights, margins and positions, and each later one computes from that record, so repeated calls
 * don't drift. MostContent solves the same geometry backwards for a height limit, and FitWholeRows
 * joins the two for a grid.
 */
#include "ui/widgets/FittedBox.h"

#include <algorithm>

#include "platform/ui/LayoutGroup.h"

namespace QZ::Game {

float FittedBox::RowsHeight(const platform::GridLayout& grid, int cells) {
    const int length = std::max(1, grid.LineLength());
    // Rounds up: 7 cells at 3 a row make (7 + 2) / 3 = 3 rows. With cells 100 high and a spacing
    // of 10, that is 3 * 110 - 10 = 320.
    const int rows = (std::max(0, cells) + length - 1) / length;
    if (rows == 0) return 0;
    return static_cast<float>(rows) * (grid.CellSize.y + grid.Spacing.y) - grid.Spacing.y;
}

float FittedBox::Fit(const Ref<SceneObject>& box, const Ref<SceneObject>& room, float contentHeight,
                     std::initializer_list<Ref<SceneObject>> twins, std::initializer_list<Ref<SceneObject>> below) {
    if (!box) return 0;
    if (!mTemplate) {
        if (!room) return box->Size().y;
        Template taken{box->Size().y, box->Size().y - room->Size().y, {}, {}};
        taken.Boxes.push_back({box, box->AnchoredPosition(), box->Size()});
        for (const Ref<SceneObject>& twin : twins) {
            if (twin) taken.Boxes.push_back({twin, twin->AnchoredPosition(), twin->Size()});
        }
        for (const Ref<SceneObject>& follower : below) {
            if (follower) taken.Below.push_back({follower, follower->AnchoredPosition(), follower->Size()});
        }
        mTemplate = std::move(taken);
    }
    const float height = std::clamp(mTemplate->Margins + contentHeight, 0.0f, mTemplate->Height);
    // With a template height of 600, margins of 80 and a content of 320, the box gets 400 and its
    // foot rises by 200.
    const float risen = mTemplate->Height - height;
    for (const auto& [object, position, size] : mTemplate->Boxes) {
        if (!object) continue;
        object->SetSize({size.x, std::max(0.0f, size.y - risen)});
        // The pivot moves by its share of the lost height: at 0.5 a rise of 200 moves it by 100,
        // which leaves the top edge where it was.
        object->SetAnchoredPosition(position + Vec2(0, risen * (1 - object->Pivot().y)));
    }
    for (const auto& [object, position, size] : mTemplate->Below) {
        if (object) object->SetAnchoredPosition(position + Vec2(0, risen));
    }
    return height;
}

float FittedBox::MostContent(float lowest) const {
    if (!mTemplate || mTemplate->Boxes.empty() || !mTemplate->Boxes.front().Object) return 0;
    // At a content of c the box and what follows it stand (Height - Margins - c) higher than in the template.
    const auto& [box, position, size] = mTemplate->Boxes.front();
    const float rise = mTemplate->Height - mTemplate->Margins;
    const float top = position.y + size.y * (1 - box->Pivot().y);
    float most = top - mTemplate->Margins - lowest;
    for (const auto& [object, place, extent] : mTemplate->Below) {
        if (object) most = std::min(most, place.y - extent.y * object->Pivot().y + rise - lowest);
    }
    return std::max(0.0f, most);
}

float FittedBox::FitWholeRows(const Ref<SceneObject>& box, const Ref<SceneObject>& room,
                              const platform::GridLayout& grid, int cells, float lowest,
                              std::initializer_list<Ref<SceneObject>> twins,
                              std::initializer_list<Ref<SceneObject>> below) {
    // MostContent needs the template, so this fit takes it; the last Fit replaces the zero height.
    Fit(box, room, 0, twins, below);
    const float most = MostContent(lowest);
    const int perRow = std::max(1, grid.LineLength());
    // The last row has no spacing after it, so one is added before dividing: 320 gives 330 / 110 =
    // 3 rows.
    const int rows = std::max(1, static_cast<int>((most + grid.Spacing.y) / (grid.CellSize.y + grid.Spacing.y)));
    const int shown = std::min(std::max(1, cells), rows * perRow);
    return Fit(box, room, RowsHeight(grid, shown), twins, below);
}

}  // namespace QZ::Game
