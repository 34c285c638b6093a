// The first recharge's three daily gifts: each day's becomes claimable as the line's day comes, and the main button
// claims the earliest that waits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/ActivityRecords.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// State 1 with the day to claim, or 2 when none waits (day 1).
struct FirstRechargeClaim {
    int State = 2;
    int Day = 1;
    bool operator==(const FirstRechargeClaim&) const = default;
};
FirstRechargeClaim GetCurDayAwardState(const std::optional<FirstRechargeData>& data);
// A day's look: 1 claimable, 2 waiting for its day, 3 claimed (also without a record).
int FirstRechargeDayState(const std::optional<FirstRechargeData>& data, int day);

class FirstRechargeItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(int index, const std::string& itemGroup, const std::optional<FirstRechargeData>& data);
    void SetAwards(const std::string& skey);
    void SetState(const std::optional<FirstRechargeData>& curData, int index);

    Ref<SceneObject> bg_0, bg_1, bg_2, blackMaskObj;
    Ref<Text> dayText, stateText;
    // Their outlines: the texts draw their own, so these are the same texts.
    Ref<Text> dayTextOutLine, stateTextOutLine;
    std::vector<Ref<QZAwardItem>> itemArr;

private:
    bool haveSetAward = false;
};

class FirstRechargeView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;
    void Uix_OnMainBtn();

    Ref<Text> mainBtnText, mainTextOutLine;
    Ref<SceneObject> awardRoot, tipTextObj, claimObj;
    std::vector<Ref<FirstRechargeItem>> itemArr;

    static constexpr platform::Color textColor1 = platform::Color::FromBytes(254, 254, 255);
    static constexpr platform::Color textColor2 = platform::Color::FromBytes(195, 195, 195);
    static constexpr platform::Color outlineColor1 = platform::Color::FromBytes(142, 0, 172);
    static constexpr std::array<const char*, 3> itemGroupArr{"充值_首充礼包_1", "充值_首充礼包_2", "充值_首充礼包_3"};

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams&) override {}
    void SetMainBtn();
    void RefreshItems();
    Routine Claim();

    std::optional<FirstRechargeData> curData;
    int curAwardState = 1;
    int curAwardDay = 1;
    bool couldClick = true;
};

}  // namespace QZ::Game
