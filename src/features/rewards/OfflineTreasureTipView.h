// The offline treasure hunt: the player picks treasures, up to four units of each and a limited number of kinds, and
// starts a hunt that runs on the server while she is away; once its end has passed she claims the reward. Every
// unit costs treasure points and adds hunt time, and a hunt may not run past a cap.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "player/records/OfflineTreasureData.h"
#include "ui/cells/AlchemyPressShowTips.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

using TreasureSelection = std::map<int, std::shared_ptr<SingleTreasureData>>;

// The figures that a selection comes to.
struct TreasureSelectionSum {
    int Minutes = 0;
    int Cost = 0;

    static TreasureSelectionSum Of(const TreasureSelection& selection);
};

class OfflineListCell;

class OfflineMainPanel : public QZVelk {
public:
    static constexpr int kDefaultGold = 20;
    static constexpr int kDefaultExp = 2000;
    static constexpr float kGroupGap = 10;

    // "寻宝时间：" with the hours and minutes of so many minutes; empty for none.
    static std::string SelectionTimeText(int minutes);
    // "寻宝时间：" with HH:MM:SS.
    static std::string CountdownText(int seconds);
    // The player's treasure efficiency in percent.
    static int TreasureEfficiency();
    static const OfflineTreasureData* Hunt();

    void SetMainPanel();
    void SetBuyBtnState() const;
    void SetBaseInfoShow();
    void RefrashTimeShow();
    void ShowTime() const;
    void InitOffTreasureData();
    void OnRefrashShow();
    void OnLayout() const;
    void RefrashOffTreasureInfo(const TreasureSelection& dic) const;
    void RefrashOffTreasurePoints(int points) const;
    void RefrashBtnShow() const;

    bool IsCountingDown() const { return mIsShowTime; }
    int SecondsLeft() const { return mDescSec; }
    const std::vector<OffTreasureGroupData>& Groups() const { return mAllGroups; }
    const std::vector<Ref<OfflineListCell>>& GroupCells() const { return mCellList; }

    void Declare(Fields& fields) override;

    Ref<Text> TxtMFValue;
    Ref<Text> TxtOfflineMFValue;
    Ref<Text> TxtPoints;
    Ref<Text> TxtTimes;
    Ref<Text> TxtInfo;
    Ref<OfflineListCell> PrefabCell;
    Ref<SceneObject> RTFCellRoot;
    Ref<SceneObject> ObjStartBtn;
    Ref<SceneObject> ObjGetAwardBtn;
    Ref<SceneObject> ObjBuyBtn;

private:
    void OnUpdate() override;
    std::string TreasureLines(const std::vector<SingleTreasureData>& treasures) const;

    bool mIsShowTime = false;
    int mDescSec = 0;
    float mTime = 0;
    std::string mTempInfoStr;
    std::vector<OffTreasureGroupData> mAllGroups;
    std::vector<Ref<OfflineListCell>> mCellList;
    Ref<OfflineListCell> mFirstOffListCell;
};

class OfflineTreasureCell;

class OfflineListCell : public QZVelk {
public:
    static constexpr float kRowHeight = 220;
    static constexpr float kHeadHeight = 90;
    static constexpr int kPerRow = 4;

    void SetData(const OffTreasureGroupData* group);
    void Uix_OnClickHead();
    void OnRefreshContentShow();
    void SetDefaultShow();
    void RefreshItemCells();

    const std::vector<Ref<OfflineTreasureCell>>& TreasureCells() const { return mOffTreasureCells; }

    void Declare(Fields& fields) override;

    Ref<Text> TextGroupName;
    Ref<SceneObject> RTFArrow;
    Ref<OfflineTreasureCell> PrefabItem;
    Ref<SceneObject> RTFItemRoot;
    Handler<> ActionOnLayout;
    bool IsShowContent = false;

private:
    std::optional<OffTreasureGroupData> mGroupData;
    std::vector<Ref<OfflineTreasureCell>> mOffTreasureCells;
};

// One treasure. A tap adds a unit (the fifth takes the treasure off again); a long press opens its tip.
class OfflineTreasureCell : public AlchemyPressShowTips, public ClickListener {
public:
    static constexpr int kMostUnits = 5;
    static constexpr int kDefaultKinds = 5;

    void SetData(const OffTreasureData* data);
    bool JudgeIsCanSelectCell() const;
    void Uix_OnClickSelectThis();

    int MakeTypeBagKind() const override { return mData ? 1 : 0; }
    int MakeShowID() const override { return mData ? mData->Ikey : 0; }
    // The tip of the treasure's own row.
    void OpenBagItemTipView(const PointerEvent* eventData) const override;

    int SelectCount() const { return mSelectCount; }
    const std::optional<OffTreasureData>& Data() const { return mData; }

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Text> TextSelectNum;
    Ref<Text> ShowName;

private:
    std::optional<OffTreasureData> mData;
    std::shared_ptr<SingleTreasureData> mSingleData = std::make_shared<SingleTreasureData>();
    int mSelectCount = 0;
};

class OfflineTreasureTipView : public BaseView {
public:
    static constexpr int kDefaultCapMinutes = 720;

    // The selection as the treasure cells read it, one for all instances.
    static const TreasureSelection& TempDic() { return sTempDic; }

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    void OnOfflineTreasureTipViewSelectItem(const NotifyParams& params);
    void OnOfflineTreasurePointsChange();
    void Uix_OnStartOfflineTreasure();
    void Uix_OnGetOfflineAward();
    void Uix_OnClickAddOfflinePoints();
    void Uix_OnClickRuleTipBtn();

    const QZBase::MemoryStreamIntDic& Selection() const { return mSelectDic; }

    Ref<OfflineMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    Routine TryGetOffTreasureData();
    Routine TryRefashOTreasurePoints();
    Routine TryStartOfflineTreasure();
    Routine TryGetOfflineTreasureAward();

    QZBase::MemoryStreamIntDic mSelectDic;
    static inline TreasureSelection sTempDic;
};

}  // namespace QZ::Game
