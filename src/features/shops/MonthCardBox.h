// The shop's box of month cards: a page for each card configured, chosen by its icon or the arrows, with the card's
// name, description, daily awards, days left and today's claim. The cards are fetched again once a server day.
#pragma once

#include <string>
#include <vector>

#include "features/shops/ShopCells.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/UserMonthCard.h"

namespace QZ::Game {

struct MonthCardConfig {
    std::string RecSysName;
    std::string Icon;
    std::string Title;
    std::string DailyAward;
    std::string Des;
    MonthCardKind MCKind{};
};

// What a page shows of the card that the player holds of its kind.
struct MonthCardPageLook {
    bool Button = false;    // today's claim is offered
    bool DaysLeft = false;  // the days left are shown
    std::string DaysText;   // their text, untranslated pattern filled in
    std::string GotText;    // "今日已领取", "已拥有", or none
    bool operator==(const MonthCardPageLook&) const = default;
};
MonthCardPageLook MonthCardLook(MonthCardKind kind, const std::optional<UserMonthCard>& card, QZBase::DateTime now);

class ShopviewMonthCardBoxUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitBuyItemBox(const std::string& showname, const std::string& syskey);
    void RefrashMonthCardBox();
    void UpdateMonthCardShow();
    void OnSwitchPage(int index);
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void Uix_OnClickGetAwardBtn();
    bool IsInitialised() const { return mInitialised; }

    Ref<Text> TextTitle, TextMonthCardName, TextDes, TextResiduceTime, TextBtn, haveGetText;
    Ref<SceneObject> RTFAwardsRoot, ObjBtn;
    Ref<ShopViewIconSwitchButton> IconBtn1, IconBtn2, IconBtn3;

    std::vector<MonthCardConfig> mMonthCardList;
    int mCurSelIndex = -1;

private:
    Routine DefaultPage();
    Routine FetchAndShow();
    Routine Claim();
    void ShowAwards(const MonthCardConfig& config);
    void ShowState();

    bool mInitialised = false;
    bool mFetching = false;
};

}  // namespace QZ::Game
