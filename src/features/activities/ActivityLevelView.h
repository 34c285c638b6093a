// The level sprint: a ladder of level thresholds, each with its rewards, claimed once the level the server counts
// reaches it.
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

struct ActivityLevelUpgradeConfigData {
    int level = 0;
    std::string awardGroup1;
};

// What the rungs of both ladders share: the badge, its lines and its colours.
struct ActivityLadderRung {
    Ref<Text> levelText;
    Ref<SceneObject> lineImageBgRect, lineImageTopRect, lineImageBottomObj;
    Ref<Image> levelBgImage;

    // The first rung has nothing above it, and its line is shorter.
    void Show(const std::string& badge, bool reached, int index, bool showBottomBg) const;
};

class ActivityLevelUpItem;

class ActivityLevelTaskAwardItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const DropResult& drop, int state, int level, ActivityLevelUpItem* row);
    void SetState(int state);
    void Uix_OnClickGetAward();

    Ref<SceneObject> maskObj, getedObj, clickGetAwardObj, redSpotObj;
    Ref<QZAwardItem> awradItem;

private:
    Routine Claim();

    int curItemLevel = 0;
    bool couldClick = true;
    ActivityLevelUpItem* _mainView = nullptr;
};

class ActivityLevelUpItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const ActivityLevelUpgradeConfigData& config, const std::optional<ActivityLevelUpgradeTaskData>& data,
                 int index, bool showBottomBg);
    // Marks every shown reward of the row claimed.
    void GetAwardRefresh(int getType);

    Ref<Text> levelText;
    Ref<SceneObject> lineImageBgRect, lineImageTopRect, lineImageBottomObj, leftGridObj;
    Ref<Image> levelBgImage;
    Ref<ActivityLevelTaskAwardItem> awardTemplate;

private:
    std::optional<ActivityLevelUpgradeConfigData> curConfig;
    std::optional<ActivityLevelUpgradeTaskData> curData;
    std::vector<Ref<ActivityLevelTaskAwardItem>> leftAwardItemArr;
    bool couldClick = true;
    int curIndex = 0;
};

class ActivityLevelView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    const std::vector<Ref<ActivityLevelUpItem>>& Rows() const { return mAllCell; }

    Ref<SceneObject> itemParent;
    Ref<ActivityLevelUpItem> rowTemplate;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void OnLevelUpRechargeRefresh();
    void RefreshList();

    std::vector<ActivityLevelUpgradeConfigData> configDataList;
    std::optional<ActivityLevelUpgradeData> activityData;
    std::vector<Ref<ActivityLevelUpItem>> mAllCell;
};

}  // namespace QZ::Game
