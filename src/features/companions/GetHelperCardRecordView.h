// The records of the player's recent draws, nine a page, and how many were made today. The records are asked for at
// most once an hour; the player's record keeps them between openings, new draws or not.
#pragma once

#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/HelperCardRecordData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class GetHelperCardRecordItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const HelperCardRecordData* data);

    Ref<Text> nameText, qualityText, timeText;
    Ref<SceneObject> nameTextOutLine, newObj;

private:
    std::optional<HelperCardRecordData> curData;
};

class GetHelperCardRecordView : public BaseView {
public:
    static constexpr int onePageMaxCount = 9;

    void Declare(Fields& fields) override;
    void ShowList();
    void HideAllItem() const;
    void SetState();
    void Uix_OnClickLeftBtn();
    void Uix_OnClickRightBtn();
    int CurrentPage() const { return currentPage; }
    int MaxPage() const { return maxPage; }

    Ref<SceneObject> itemParent, emptyObj;
    Ref<Image> leftArrowImg, rightArrowImg;
    Ref<Text> pageText, TextLeftTimes;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void SetLeftTimesText() const;
    Routine GetListData();

    int currentPage = 1;
    int maxPage = 6;
    std::vector<HelperCardRecordData> dataList;
    std::vector<Ref<GetHelperCardRecordItem>> mAllCell;
    RoutineHandle mLoading;
};

}  // namespace QZ::Game
