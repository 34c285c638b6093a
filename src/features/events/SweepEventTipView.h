// Two small boxes around the daily limits of adventure events: the sweep box, which clears an event already beaten
// several times at once with sweep tickets, and the box that sells more daily entries of an event for an item.
#pragma once

#include <optional>
#include <string>

#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "player/records/UserGameEventData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;
class QZBagItem;
class QZComSlider;

// The ticket as the item box shows it.
struct SweepEventTipViewAddItem {
    std::string ItemSys;
    int ItemID = 0;
    int AddSweepTicketCount = 1;
    int HasCount = 0;
    BagItem BItem;
};

class SweepEventTipViewItemBox : public QZVelk {
public:
    static constexpr char kTicket[] = "通用物品_事件_扫荡卷";

    void Declare(Fields& fields) override;
    void OnInitShow();

    Ref<QZBagItem> CurSellItem;
    Handler<> OnSelItemChange;
    Ref<SceneObject> RtfSel;
};

class SweepEventMainPanel : public QZVelk {
public:
    // At most this many sweeps go in one request.
    static constexpr int kMaxSweeps = 15;

    void Declare(Fields& fields) override;
    // Sweeps from 0 to `count`, at most 15, starting at the tickets held.
    void OnInitData(const UserGameEventData& record, int count);
    void OnSliderValueChange(float value) const;
    void OnRefrashSelCount() const;
    void Uix_OnClickSweepEvent();
    void Uix_ClickGoResetTimes();

    int BagCount() const { return mBagCount; }
    int SelectedCount() const;

    Ref<Text> TextTitle;
    Ref<Text> TextBuyCount;
    Ref<QZComSlider> Slider;
    Ref<SweepEventTipViewItemBox> ItemBox;

private:
    void OnWake() override;
    static Routine TrySweep(UserGameEventData record, int count);

    std::optional<UserGameEventData> mUserGameEventData;
    int mBagCount = 0;
};

class SweepEventTipView : public BaseView {
public:
    // An event without a daily limit offers this many, which the slider's cap then cuts.
    static constexpr int kUnlimitedSweeps = 20;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    // How many sweeps the event has left today, and the tip that goes with none.
    static int RemainingSweeps(const UserGameEventData& record, std::string& tip);
    void Uix_ClickGoResetTimes();

    Ref<SweepEventMainPanel> MainPanel;
    Ref<Text> TextTip;
    Ref<SceneObject> resetBtnObj;

private:
    void OnParams(const ViewParams& vp) override;
};

class EventResetTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnOK();
    void Uix_OnCancel();
    void Uix_OnClose();
    void OnClose() override;
    void OnClear() { mActionCallBack = {}; }

    Ref<Text> costCountText;
    Ref<Text> ResetTimesText;
    Ref<QZAwardItem> awardItem;

private:
    void OnParams(const ViewParams& vp) override;

    Handler<int> mActionCallBack;
    int eventId = 0;
};

}  // namespace QZ::Game
