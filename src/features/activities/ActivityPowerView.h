// The power breakthrough: a ladder of fighting-power thresholds, each with a first line of rewards claimed once it is
// reached and a second line that is first bought with diamonds; and the box that buys a second line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/ActivityRecords.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

struct ActivityPowerConfigData {
    int level = 0;  // the threshold
    std::string awardGroup1;
    std::string awardGroup2;
    int costDiamond = 0;
};

// The thresholds of the three parameters, which hold the same pairs.
std::vector<ActivityPowerConfigData> PowerConfigs();

struct ActivityPowerUnlockViewParams {
    ActivityPowerConfigData config;
    int state1 = 0;
};

class ActivityPowerItem;

class ActivityPowerTaskAwardItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const DropResult& drop, int state, int state1, const ActivityPowerConfigData& config, bool isLeft,
                 ActivityPowerItem* row);
    void SetState(int state);
    void Uix_OnClickGetAward();
    void Uix_OnClickUnlockAward();

    Ref<SceneObject> maskObj, lockObj, getedObj, clickGetAwardObj, clickUnlockAwardObj, redSpotObj;
    Ref<QZAwardItem> awradItem;

private:
    Routine Claim();

    ActivityPowerConfigData curConfig;
    int curState1 = 0;
    int curItemLevel = 0;
    bool curIsLeft = true;
    bool couldClick = true;
    ActivityPowerItem* _mainView = nullptr;
};

class ActivityPowerItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const ActivityPowerConfigData& config, const std::optional<ActivityPowerTaskData>& data, int index,
                 bool showBottomBg);
    // Marks every shown reward of that line claimed.
    void GetAwardRefresh(int getType);

    Ref<Text> levelText;
    Ref<SceneObject> lineImageBgRect, lineImageTopRect, lineImageBottomObj, leftGridObj, rightGridObj;
    Ref<Image> levelBgImage;
    Ref<ActivityPowerTaskAwardItem> awardTemplate;

private:
    Routine FillLines();
    void FillLine(bool left);

    std::optional<ActivityPowerConfigData> curConfig;
    std::optional<ActivityPowerTaskData> curData;
    std::vector<Ref<ActivityPowerTaskAwardItem>> leftAwardItemArr, rightAwardItemArr;
    bool couldClick = true;
    int curIndex = 0;
    RoutineHandle mFill;
};

class ActivityPowerView : public BaseView {
public:
    // Rows stand this far apart, so that the list can open at the first claimable one.
    static constexpr float kRowPitch = 128;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    const std::vector<Ref<ActivityPowerItem>>& Rows() const { return mAllCell; }

    Ref<SceneObject> itemParent;
    Ref<ActivityPowerItem> rowTemplate;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void OnPowerActivityDataRefresh();
    void RefreshList(bool refreshPos);
    Routine OpenAtClaimable();

    std::vector<ActivityPowerConfigData> configDataList;
    std::optional<ActivityPowerData> activityData;
    std::vector<Ref<ActivityPowerItem>> mAllCell;
};

class ActivityPowerUnlockView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnClickConfirmUnlockBtn();

    Ref<Text> costText;
    Ref<SceneObject> awardItemParent;

private:
    void OnParams(const ViewParams& vp) override;
    void OnDestroy() override;
    Routine Unlock();

    std::vector<Ref<QZAwardItem>> awardItemArr;
    std::optional<ActivityPowerConfigData> configData;
    int state1 = 0;
    bool couldClick = true;
};

}  // namespace QZ::Game
