/*
 * Shows the three daily gifts of the first recharge and claims them one at a time. OnParams copies
 * the player's record into curData, from which SetMainBtn works out the button and RefreshItems
 * paints the days. A press on the button starts Claim, which on success replaces curData and runs
 * both again. The button and the days read the same awardState, flags joined by "_" in which "0"
 * marks a day not yet claimed, so the two agree as long as both are repainted from one record.
 */
#include "features/activities/FirstRechargeView.h"

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(FirstRechargeItem);
REGISTER_COMPONENT(FirstRechargeView);

namespace {

using Color = platform::Color;
constexpr int kDays = 3;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::vector<std::string> Flags(const FirstRechargeData& data) { return platform::Split(data.awardState, "_"); }

}  // namespace

// Finds the earliest unclaimed day that has already come. With awardState "1_0_0" and curDay 2,
// day 1 is passed over and the result is State 1, Day 2. With the same flags and curDay 1 the loop
// ends without a find and the defaults come back, State 2 and Day 1.
FirstRechargeClaim GetCurDayAwardState(const std::optional<FirstRechargeData>& data) {
    if (!data || data->awardState.empty()) return {};
    const std::vector<std::string> flags = Flags(*data);
    // The smallest of the three limits keeps the loop away from future days, from days past the
    // third and from flags that a short string doesn't have.
    const int last = std::min({data->curDay, kDays, static_cast<int>(flags.size())});
    for (int day = 1; day <= last; ++day)
        if (flags[day - 1] == "0") return {.State = 1, .Day = day};
    return {};
}

int FirstRechargeDayState(const std::optional<FirstRechargeData>& data, int day) {
    if (!data || data->awardState.empty()) return 3;
    const std::vector<std::string> flags = Flags(*data);
    // The range is tested first so that flags[day - 1] is valid. A day without a flag counts as
    // claimed, as does any flag other than "0". For "1_0_0" with curDay 2, the days 1, 2 and 3
    // give 3, 1 and 2.
    if (day < 1 || day > static_cast<int>(flags.size()) || flags[day - 1] != "0") return 3;
    return data->curDay < day ? 2 : 1;
}

// ---- A day

void FirstRechargeItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(bg_0, bg_1, bg_2, blackMaskObj, dayText, stateText, dayTextOutLine, stateTextOutLine, itemArr);
}

void FirstRechargeItem::SetData(int index, const std::string& itemGroup, const std::optional<FirstRechargeData>& data) {
    Lan::Show(dayText, fmt::format("第{}天", index));
    // The gifts are filled in once for each item, so a refresh after a claim changes only the
    // state, and a different itemGroup passed later has no effect.
    if (!haveSetAward) SetAwards(itemGroup);
    SetState(data, index);
}

void FirstRechargeItem::SetAwards(const std::string& skey) {
    haveSetAward = true;
    const auto& group = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(skey));
    if (group.ItemList.empty()) {
        for (const auto& cell : itemArr)
            if (cell) cell->Object().SetActive(false);
        return;
    }
    for (std::size_t k = 0; k < group.ItemList.size() && k < itemArr.size(); ++k) {
        if (!itemArr[k]) continue;
        const ItemGroupVO& entry = group.ItemList[k];
        itemArr[k]->SetDataDropResult(
            {.Kind = static_cast<DropKind>(entry.Kind), .ID = entry.ID, .Count = entry.Count});
        itemArr[k]->Object().SetActive(true);
    }
}

void FirstRechargeItem::SetState(const std::optional<FirstRechargeData>& curData, int index) {
    const int state = FirstRechargeDayState(curData, index);
    // These are the colours for states 2 and 3; state 1 replaces them further down. Setting them
    // first on each call keeps a day that has just been claimed from holding on to its claimable
    // colours.
    if (dayText) dayText->SetColor(Color::FromBytes(244, 193, 255));
    if (dayTextOutLine) dayTextOutLine->SetOutlineColor(Color::FromBytes(146, 26, 185));
    Show(bg_0, false);
    Show(bg_1, state == 3);
    Show(blackMaskObj, state == 3);
    Show(bg_2, state != 3);
    if (!stateText) return;
    switch (state) {
        case 1:
            Lan::Show(stateText, "可领取");
            stateText->SetColor(Color::FromBytes(255, 250, 190));
            if (stateTextOutLine) {
                stateTextOutLine->SetOutlineWidth(2);
                stateTextOutLine->SetOutlineColor(Color::FromBytes(215, 0, 223));
            }
            if (dayText) dayText->SetColor(Color::FromBytes(249, 221, 255));
            if (dayTextOutLine) dayTextOutLine->SetOutlineColor(Color::FromBytes(177, 41, 255));
            break;
        case 2:
            Lan::Show(stateText, "待领取");
            stateText->SetColor(Color::FromBytes(231, 185, 255));
            if (stateTextOutLine) {
                stateTextOutLine->SetOutlineWidth(2);
                stateTextOutLine->SetOutlineColor(Color::FromBytes(104, 29, 107));
            }
            break;
        default:
            Lan::Show(stateText, "领取成功");
            stateText->SetColor(Color::FromBytes(158, 122, 194));
            // Width 0 removes the outline, which is why the other two states set the width again
            // and not just the colour.
            if (stateTextOutLine) stateTextOutLine->SetOutlineWidth(0);
            break;
    }
}

// ---- The screen

void FirstRechargeView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(mainBtnText, mainTextOutLine, awardRoot, tipTextObj, claimObj, itemArr);
    HANDLERS(Uix_OnMainBtn, Uix_OnCloseThisView);
}

void FirstRechargeView::OnParams(const ViewParams&) {
    DestroyOnHide = true;
    curData = API().MyUser->firstRechargeData;
    SetMainBtn();
    RefreshItems();
}

// A line not granted yet shows its days and no claim.
void FirstRechargeView::SetMainBtn() {
    const bool granted = curData && curData->isRecharged == 1;
    Show(claimObj, granted);
    // The hint shows only while a later day is still to come, that is on curDay 1 or 2. The test
    // of granted comes first because curData may be empty.
    Show(tipTextObj, granted && curData->curDay < kDays);
    if (!granted) return;
    const FirstRechargeClaim claim = GetCurDayAwardState(curData);
    curAwardState = claim.State;
    curAwardDay = claim.Day;
    if (mainBtnText) {
        Lan::Show(mainBtnText, curAwardState == 1 ? "领取" : "已领取");
        mainBtnText->SetColor(curAwardState == 1 ? textColor1 : textColor2);
    }
    if (mainTextOutLine) mainTextOutLine->SetOutlineColor(outlineColor1);
    // Sent only when all three days are claimed. It goes out on each opening and each refresh in
    // that state, so a listener must accept it more than once.
    if (curData->awardState == "1_1_1") API().NotifyMgr->Notify(NotifyKeys::OnDisableFirstRechargeBtn);
}

void FirstRechargeView::RefreshItems() {
    for (std::size_t i = 0; i < itemArr.size() && i < itemGroupArr.size(); ++i)
        if (itemArr[i]) itemArr[i]->SetData(static_cast<int>(i) + 1, itemGroupArr[i], curData);
}

void FirstRechargeView::Uix_OnMainBtn() {
    GameLog("点击首充按钮");
    if (!curData || !couldClick || curData->isRecharged != 1) return;
    // Drops before the request and returns with the reply, so presses in between send nothing.
    // When no day is waiting it is given back at once.
    couldClick = false;
    if (curAwardState != 1) {
        couldClick = true;
        return;
    }
    API().StartRoutine(Claim());
}

// Runs on the application object; the screen is destroyed when it hides, which may be before the reply.
Routine FirstRechargeView::Claim() {
    const Ref<FirstRechargeView> self = this;
    std::optional<FirstRechargeData> got;
    co_await API().MyUser->OnGetFirstRechargeAward(
        curAwardDay, [&got](const std::optional<FirstRechargeData>& data) { got = data; });
    if (!self) co_return;
    couldClick = true;
    // No record in the reply leaves curData and the display as they were, and the button can be
    // pressed again.
    if (!got) co_return;
    curData = got;
    SetMainBtn();
    RefreshItems();
}

}  // namespace QZ::Game
