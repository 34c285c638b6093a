/*
 * Shows how much of a material is owned against what is needed, and opens its tip on a click or a
 * hold. SetItemData keeps the data in mItemData, which drawing and tips use; the public ItemData
 * is not read here. A press stores its position and start time, OnUpdate watches the time, and
 * OnPointerUp ends the hold.
 */
#include "ui/cells/QZCostItem.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "ui/cells/Holdings.h"

namespace QZ::Game {
namespace {

constexpr float kHoldSeconds = 0.1f;

int OwnedCount(int itemID) { return Holdings::Get().ItemCount(itemID); }

}  // namespace

REGISTER_COMPONENT(QZCostItem);

void QZCostItem::SetItemData(std::shared_ptr<QZItemData> data) {
    if (!data) return ClearShow();
    if (!Face.BackGround->GetSprite()) Face.SetBackGround();
    mItemData = std::move(data);
    const auto look = mItemData->StarSoul ? std::nullopt : mItemData->GetLook();
    if (!look) return;

    OnSetQualityColor(look->Quality);
    Face.SetIcon(look->Icon);
    // Clears the last label and shows the text again, so equipment and pets end up without a
    // number.
    Face.SetNumber("");
    // The item's Count is what is needed, not what is owned: a Count of 5 with 3 in the bags reads
    // 3/5, with the 3 in red.
    if (const auto& item = mItemData->Item) SetCostLabelShow(item->Count, OwnedCount(item->ItemID));
    SetShow(true);
}

void QZCostItem::SetDataDropResult(const DropResult& dr) {
    if (auto data = QZItemData::FromDrop(dr)) SetItemData(std::move(data));
}

void QZCostItem::SetCostLabelShow(std::int64_t costCount, std::int64_t haveCount) const {
    // Having exactly enough counts as enough.
    Face.TextNumber->SetText(haveCount >= costCount ? fmt::format("<color=#F3F1D7>{}/{}</color>", haveCount, costCount)
                                                    : fmt::format("<color=#E30800>{}</color><color=#F3F1D7>/{}</color>",
                                                                  haveCount, costCount));
}

void QZCostItem::ClearShow() {
    mItemData = nullptr;
    Face.Blank();
}

void QZCostItem::OnPointerDown(const PointerEvent& event) {
    mPress.Forget();
    if (!IsCanClick) return;
    mPress.Accept(event, mItemData);
    if (mItemData) mStartTime = Time::Now();
}

void QZCostItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    Face.Declare(fields);
    FIELDS(IsCanClick);
}

void QZCostItem::OnUpdate() {
    if (!mStartTime || Time::Now() - *mStartTime <= kHoldSeconds) return;
    // Cleared at once, so that one hold opens the tip once and not on every later update.
    mStartTime.reset();
    // A star soul has none of these three, so holding it opens nothing.
    if (mItemData && (mItemData->Item || mItemData->Equip || mItemData->Pet)) ClickShowInfoUI();
}

}  // namespace QZ::Game
