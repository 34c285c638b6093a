// The potency screen: the heroine's potency pages side by side, each a picture with its charts, the attributes of the
// chart selected now, at its next level and at the top, the cost of its next level, and the page's awakening.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/parameters/RecordParameters.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZScrollSetPage.h"

namespace QZ::Game {

class UserPotencyData;
class QZCostItem;

struct PotencyChartShowData {
    int ID = 0;
    int Level = 0;
    std::string ShowName;  // not translated
    int PageIkey = 0;
    float PosX = 0;
    float PosY = 0;
};

struct PotencyPageShowData {
    int ID = 0;
    int SortValue = 0;
    int Level = 0;
    std::string LinePath;
    std::string AwakeName;  // not translated
    std::string AwakeSys;
    std::vector<PotencyChartShowData> ChartList;
};

// The chart level cap: "潜能_命盘_最大等级", 12 when it is below 1.
int PotencyChartCap();
// The awakening stages of a page: its row names the parameter that lists them.
std::vector<IntStringVO> PotencyAwakeStages(int pageId);
// The stage after the one awakened, the first one when none is; none after the last.
std::optional<IntStringVO> NextAwakeStage(const std::vector<IntStringVO>& stages, const std::string& awakened);
// The stage that awakening now leads to: the last that the page's level reaches, none when that is the current.
std::optional<std::string> AwakenTarget(const std::vector<IntStringVO>& stages, int level, const std::string& awakened);
// The pages of the table with the player's levels, in the order of their serial numbers.
std::vector<PotencyPageShowData> GetPotencyShowData(const UserPotencyData* data);

class ChartItem : public QZVelk {
public:
    void SetChartItem(const PotencyChartShowData& data);
    void RefrashItem();
    void Uix_OnClickItem();
    void SetBig(bool big);
    void Declare(Fields& fields) override;

    int ChartID = 0;
    bool IsBig = false;
    PotencyChartShowData Data;
    Ref<Text> TextName;
    Ref<Image> ImgIcon;
};

class PotencyPageBox : public QZVelk {
public:
    void SetPotencyPageBox(const PotencyPageShowData& data);
    void SetChartItem(const std::vector<PotencyChartShowData>& list);
    void RefrashChartItemSelectState(int chartId) const;
    void RefrashChartItem(const PotencyChartShowData& chart) const;
    void Declare(Fields& fields) override;

    int PageID = 0;
    Ref<Image> ImgLine;
    Ref<SceneObject> RTFItemBox;
    Ref<ChartItem> ChartTemplate;

private:
    Routine SetLineBg(std::string path);

    std::string mLastPath;
    std::vector<Ref<ChartItem>> mItems;
};

class PotencyScrollSetPage : public QZScrollSetPage {
public:
    void OnDragPageOver(const Ref<SceneObject>& cell) override;

    Handler<int> DragOverAction;
};

class PotencyViewMainPanel : public QZVelk {
public:
    static constexpr float kInternalTime = 0.5f;

    void SetMainPanelShow();
    void DragOverRefrashCurData(int index);
    void OnlyRefrashCurChartData(const PotencyChartShowData& data);
    void RefrashSelectChartShow();
    void RefrashMaterial();
    void RefrashAwakeShow();
    void Clear() { mPotencyList.reset(); }
    void Uix_OnClickLevelUpBtn();
    void Uix_OnClickAwakeBtn();
    void Uix_OnClickLeftArrow();
    void Uix_OnClickRightArrow();
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFPageParent;
    Ref<PotencyPageBox> PageTemplate;
    Ref<Text> TextChartShowName;
    Ref<Text> TextAttrName;
    Ref<Text> TextCurAttr;
    Ref<Text> TextNextAttr;
    Ref<Text> TextMaxAttr;
    Ref<SceneObject> RTFCostParent;
    Ref<QZCostItem> CostTemplate;
    Ref<Text> TextCost;
    Ref<Text> TextAwakeName;
    Ref<Text> TextCurAwakeAttr;
    Ref<Text> TextNextAwakeAttr;
    Ref<Text> TextTip;
    Ref<PotencyScrollSetPage> ScrollSetPage;

private:
    Routine SetPageBox();
    Routine TryPotencyLevelUp();
    Routine TryPotencyAwaken();
    PotencyPageShowData* CurPage();
    Ref<PotencyPageBox> BoxOf(int pageId) const;

    std::optional<std::vector<PotencyPageShowData>> mPotencyList;
    std::vector<Ref<PotencyPageBox>> mPageBoxList;
    int mCurPage = -1;
    std::optional<PotencyChartShowData> mCurChartData;
    int mChartMaxLevel = 12;
    float mLastLevelUpClick = -1;
    float mLastAwakeClick = -1;
};

class PotencyView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;
    void Uix_Return();
    void Uix_Rule();

    Ref<PotencyViewMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRefrashCurSelChart(const NotifyParams& params);
    void OnUserInfoUpdate(const NotifyParams& params);
    void OnUserBagUpdate(const NotifyParams& params);

    std::optional<platform::Bytes> mLastPotencyData;
    bool mIsOpenView = false;
};

}  // namespace QZ::Game
