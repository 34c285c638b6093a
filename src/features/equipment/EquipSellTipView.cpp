/*
 * Adds up what the sellable bag pieces of each quality would bring, lets the player tick
 * qualities, and sells the ticked ones. Opening the view makes the panel take fresh sums from the
 * bag, reset its toggles and zero the total. From then on a toggle reports through its handler to
 * RefrashMoney, which keeps the total and the list of chosen qualities in step. The sell button
 * hands a copy of that list to a static routine and closes the view without waiting for the reply.
 */
#include "features/equipment/EquipSellTipView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(EquipSellTipView);

namespace EquipSellTipViewUI {

REGISTER_COMPONENT(ConditionToggle);
REGISTER_COMPONENT(EquipSellMainPanel);

namespace {

DropResult Gold(int count) { return {DropKind::Item, QZBase::StringEx::ToInt("特殊物品_金币"), count}; }

}  // namespace

void ConditionToggle::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Toggle, TextQuality);
    HANDLERS(OnToggleChange);
}

void ConditionToggle::SetToggleShow(int quality) {
    // Set before the switch below, so that a report fired by SetOn already carries the new
    // quality.
    mQuality = quality;
    Toggle->SetOn(false);
    TextQuality->SetText(DEFQuality::GetQualityShowName(quality));
    TextQuality->SetColor(DEFQuality::GetQualityColor(quality));
}

void ConditionToggle::OnToggleChange(bool on) {
    if (ActionToggleChange) ActionToggleChange(mQuality, on);
}

bool EquipSellMainPanel::IsSellable(const EquipItem& piece) {
    return piece.IsValid() && piece.LockFlag == 0 && piece.Quality >= DEFQuality::Green &&
           piece.Quality <= DEFQuality::Orange;
}

std::map<int, int> EquipSellMainPanel::GetEquipItemByQuality(const UserEquipBag& bag, int transKind) {
    std::map<int, int> sums;
    bag.GetEquipItemByCondition([&](int, const std::shared_ptr<EquipItem>& piece) {
        // Two sellable pieces of one quality worth 30 and 50 give one entry of 80; a quality
        // without sellable pieces gets no entry, which RefrashMoney reads as a price of 0.
        if (piece && IsSellable(*piece)) sums[piece->Quality] += piece->CalcSellPrice(transKind);
    });
    return sums;
}

void EquipSellMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplToggle, RTFToggleRoot, RTFGold);
    HANDLERS(Uix_OnClickSellBtn);
}

std::vector<Ref<ConditionToggle>> EquipSellMainPanel::Toggles() const {
    std::vector<Ref<ConditionToggle>> toggles;
    for (const auto& child : RTFToggleRoot->Children())
        if (const auto toggle = child->Get<ConditionToggle>()) toggles.push_back(toggle);
    return toggles;
}

void EquipSellMainPanel::SetSellMainPanel() {
    const MyUserData& user = *API().MyUser;
    mQualityDic = GetEquipItemByQuality(user.EquipBag, user.TransKind);
    InitQualityToggle();
    // After the toggles, which report being switched off.
    mCurPrice = 0;
    mSelectQualitys.clear();
    // Made on the first opening and reused afterwards.
    if (!mGoldItem) mGoldItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFGold);
    ShowGold();
}

void EquipSellMainPanel::InitQualityToggle() {
    std::vector<Ref<ConditionToggle>> toggles = Toggles();
    for (std::size_t j = 0; j < mQualitys.size(); ++j) {
        // Toggles already under the root are reused and clones fill the gap: four qualities and
        // one toggle present make three clones.
        if (j >= toggles.size()) toggles.push_back(Clone(*TmplToggle, RTFToggleRoot));
        // Detached while it is reset: RefrashMoney subtracts on every "off", so a report from here
        // would take the price of a quality nobody had ticked from the total.
        toggles[j]->ActionToggleChange = {};
        toggles[j]->SetToggleShow(mQualitys[j]);
        toggles[j]->ActionToggleChange = {this, &EquipSellMainPanel::RefrashMoney};
        toggles[j]->SetShow(true);
    }
    for (std::size_t j = mQualitys.size(); j < toggles.size(); ++j) toggles[j]->SetShow(false);
}

void EquipSellMainPanel::ShowGold() {
    if (!mGoldItem) return;
    mGoldItem->Object().SetLocalPosition(Vec3(0));
    mGoldItem->SetDataDropResult(Gold(mCurPrice));
    mGoldItem->SetShow(true);
}

// Relies on "on" and "off" reports taking turns for a quality, since the price is added or
// subtracted without looking at the selection. With sums of 80 and 200, ticking both shows 280 and
// unticking the first shows 200.
void EquipSellMainPanel::RefrashMoney(int quality, bool on) {
    const auto found = mQualityDic.find(quality);
    const int price = found == mQualityDic.end() ? 0 : found->second;
    const auto selected = std::ranges::find(mSelectQualitys, quality);
    if (on) {
        mCurPrice += price;
        if (selected == mSelectQualitys.end()) mSelectQualitys.push_back(quality);
    } else {
        mCurPrice -= price;
        if (selected != mSelectQualitys.end()) mSelectQualitys.erase(selected);
    }
    ShowGold();
}

void EquipSellMainPanel::Uix_OnClickSellBtn() {
    if (mSelectQualitys.empty()) return;
    // The routine gets its own copy of the list and uses no member of the panel, so closing the
    // view on the next line does not disturb it.
    API().StartRoutine(TrySellEquipByQuality(mSelectQualitys));
    API().ViewMgr->Close(ViewList::EquipSellTipView, ViewParams::NotCloseOher());
}

Routine EquipSellMainPanel::TrySellEquipByQuality(std::vector<int> qualitys) {
    int money = 0;
    // The callback writes to a local of this routine, which stays alive while the routine is
    // suspended. Without a reported gain the amount stays 0 and no gold flies.
    co_await API().MyUser->OnTrySellEquipByQuality(std::move(qualitys), [&money](int gained) { money = gained; });
    if (money > 0)
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR", Gold(money), "Target",
                                std::string("head"));
}

}  // namespace EquipSellTipViewUI

void EquipSellTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
}

void EquipSellTipView::OnParams(const ViewParams&) { MainPanel->SetSellMainPanel(); }

}  // namespace QZ::Game
