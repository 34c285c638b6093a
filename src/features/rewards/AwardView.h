// The award that the server pushes on its own: items, equipment and pets in one grid, companions in a second grid
// below, in one scrolling area. A duplicate companion can be tapped to take over the new one's attributes.
#pragma once

#include <optional>

#include "platform/routines/Routine.h"
#include "player/AwardViewParam.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

class QZHelperBagItem;

class AwardView : public BaseView {
public:
    // Cells appear in batches of this many a frame.
    static constexpr int kCellsPerLayout = 8;
    static constexpr float kListGap = 10;

    void Declare(Fields& fields) override;

    // Sends the take-over of a duplicate at once; the bags' pushes bring the result.
    bool OnClickHelperItem(const Ref<QZHelperBagItem>& cell);
    Routine ReSetSize();

    Ref<SceneObject> RTFList;
    Ref<SceneObject> RTFHelperList;
    Ref<SceneObject> ScrollContent;
    // The box, which grows with what it holds up to the height that the template gives it; beyond that the lists
    // scroll.
    Ref<SceneObject> RTFPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void Clear() const;
    Routine OnShowAllAwardItems();

    void FitPanel(float contentHeight);

    std::optional<AwardViewParam> mAVParam;
    FittedBox mPanel;
    RoutineHandle mFill;
};

}  // namespace QZ::Game
