/*
 * Fills the award screen from a pushed result, with goods in one grid and companions in a second
 * one placed below it. Each push stops the fill in progress, empties both grids and starts a
 * routine that creates the cells in batches. After a batch the routine waits for the end of the
 * frame, measures the grids, moves the lower one and fits the box. Tapping a companion that
 * carries replacement data starts the take-over request.
 */
#include "features/rewards/AwardView.h"

#include <memory>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"

namespace QZ::Game {

REGISTER_COMPONENT(AwardView);

void AwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(RTFList, RTFHelperList, ScrollContent, RTFPanel);
}

void AwardView::OnParams(const ViewParams& vp) {
    // A fill still running from an earlier push would mix its cells into this one's.
    mFill.Stop();
    Clear();
    if (const auto* param = vp.GetData<AwardViewParam>()) {
        mAVParam = *param;
        mFill = API().StartRoutine(OnShowAllAwardItems());
        return;
    }
    // Without award data the previous award is dropped too, and the lists stay empty.
    mAVParam.reset();
    Clear();
}

void AwardView::Clear() const {
    if (RTFList) RTFList->DestroyChildren();
    if (RTFHelperList) RTFHelperList->DestroyChildren();
}

Routine AwardView::OnShowAllAwardItems() {
    // Tested again after the waits below, since the view can be gone when the routine resumes.
    const Ref<AwardView> self = this;
    if (!mAVParam || !mAVParam->ARData) co_return;
    // The award is copied, and its entries are gathered into shared objects before the first wait,
    // so cells made in later frames do not read mAVParam.
    const AwardResultData award = *mAVParam->ARData;
    std::vector<std::pair<const char*, std::shared_ptr<QZItemData>>> goods;
    award.ForAllBagItem([&goods](const BagItem& item) {
        goods.emplace_back("Item", std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)));
    });
    award.ForAllEquipItem([&goods](const EquipItem& piece) {
        goods.emplace_back("Equip",
                           std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(piece)));
    });
    award.ForAllPetItem([&goods](const PetItem& pet) {
        goods.emplace_back("Pet", std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)));
    });
    std::vector<std::shared_ptr<HelperItem>> helpers;
    award.ForAllHelperItem(
        [&helpers](const HelperItem& helper) { helpers.push_back(std::make_shared<HelperItem>(helper)); });

    // Counts the cells made across both lists; one that could not be created is left out. With 6
    // goods and 5 companions, the layout runs after the second companion, the eighth cell, and
    // once more at the end for the remaining three.
    int made = 0;
    for (const auto& [name, data] : goods) {
        if (!self) co_return;
        const auto cell = RTFList ? API().LoadMgr->Instantiate<QZAwardItem>(RTFList) : nullptr;
        if (!cell) continue;
        cell->Object().SetName(name);
        cell->OnInitItemData(data);
        cell->Object().SetActive(true);
        if (++made % kCellsPerLayout == 0) co_await ReSetSize();
    }
    for (const auto& helper : helpers) {
        if (!self) co_return;
        const auto cell = RTFHelperList ? API().LoadMgr->Instantiate<QZHelperBagItem>(RTFHelperList) : nullptr;
        if (!cell) continue;
        cell->Object().SetName("Helper");
        cell->SetData(helper);
        cell->Object().SetActive(true);
        cell->BindClick = {this, [this, cell] { OnClickHelperItem(cell); }};
        if (++made % kCellsPerLayout == 0) co_await ReSetSize();
    }
    if (self) co_await ReSetSize();
}

Routine AwardView::ReSetSize() {
    const Ref<AwardView> self = this;
    // The sizes are read only at the end of the frame, so that the layout can take in the cells
    // just added.
    co_await EndOfFrame{};
    if (!self || !RTFList || !RTFHelperList || !ScrollContent) co_return;
    const float itemsHeight = RTFList->Size().y;
    // Y grows upwards, so the second list goes down by a negative offset: with 300 of items and
    // 120 of companions it sits at -310, and the content is 300 + 10 + 120 = 430 high.
    RTFHelperList->SetAnchoredPosition(Vec2(0, -kListGap - itemsHeight));
    const float height = itemsHeight + kListGap + RTFHelperList->Size().y;
    ScrollContent->SetSize(Vec2(ScrollContent->Size().x, height));
    FitPanel(height);
}

// The top stays where the template has it, so that the level and the gains that an award often brings rise in the open
// below the box rather than over its cells.
void AwardView::FitPanel(float contentHeight) {
    if (ScrollContent) mPanel.Fit(RTFPanel, ScrollContent->Parent(), contentHeight);
}

bool AwardView::OnClickHelperItem(const Ref<QZHelperBagItem>& cell) {
    if (!cell || !cell->ItemData()) return false;
    const HelperItem& helper = *cell->ItemData();
    GameLog("点击伙伴：{} {}", helper.HelperID,
            TableDef::GetTableString(TableDef::HELPER, helper.HelperID, TABHelper::SKey));
    // A key of 0 means there is nothing to replace, so the tap is only logged. The result is false
    // whether or not a request was started.
    if (helper.ReplaceInfo && helper.ReplaceInfo->ReplaceKey != 0)
        API().StartRoutine(API().MyUser->OnReplaceHelperData(helper.ReplaceInfo->ReplaceKey, true));
    return false;
}

}  // namespace QZ::Game
