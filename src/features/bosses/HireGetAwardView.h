// The hire result, which the empire service pushes when hire events have ended: their awards appear one cell at a
// time, the events are listed below them, and on confirm the icons fly to the head of the top bar and it closes.
#pragma once

#include <optional>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "player/records/RewardRecords.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/params/BossParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace platform {
class GridLayout;
}

namespace QZ::Game {

// One ended hire event: its number and the event's name.
class HireGetAwardInfoItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(int index, int eventId);

private:
    Ref<Text> infoText;
};

class HireGetAwardView : public BaseView {
public:
    static constexpr float kRevealSeconds = 0.25f;
    static constexpr float kFlySeconds = 0.8f;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;
    void Uix_OnClickConfirm();

    const std::vector<Ref<LuckyAwardItem>>& ShownCells() const { return mAllCell; }
    // The rows of the events, in order.
    const std::vector<Ref<HireGetAwardInfoItem>>& InfoRows() const { return mInfoRows; }

    Ref<SceneObject> itemParent;
    Ref<SceneObject> infoItemTitlePrefab;
    Ref<HireGetAwardInfoItem> infoItemPrefab;
    Ref<SceneObject> confirmBtnObj;
    Ref<LuckyAwardItem> PrefabLuckyItem;
    // The box, as high as the awards and the events need under the template's top, up to the template's height.
    Ref<SceneObject> RTFPanel;
    float itemHeight = 60;
    float itemTitleHeight = 60;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine Appear(std::vector<EventItem> entries);
    // Below the awards: a title row, then one row for each event, and room for them at the grid's foot.
    void ListHireEvents();
    // The room of the title row and of that many event rows.
    float EventsHeight(int events) const;
    Routine Leave();

    platform::GridLayout* Layout() const;

    std::vector<Ref<LuckyAwardItem>> mAllCell;
    std::vector<Ref<HireGetAwardInfoItem>> mInfoRows;
    Ref<SceneObject> mTitleRow;
    std::optional<UserHireEventInfo> hireEventInfo;
    float awardHeight = 0;
    FittedBox mPanel;
    bool couldClickConfirm = true;
    RoutineHandle mAppear;
    RoutineHandle mLeave;
};

}  // namespace QZ::Game
