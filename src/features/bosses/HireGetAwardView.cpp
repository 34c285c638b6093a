#include "features/bosses/HireGetAwardView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HireGetAwardView);
REGISTER_COMPONENT(HireGetAwardInfoItem);

namespace {

constexpr char kOpenSound[] = "动画音效_01升级音效";

}  // namespace

void HireGetAwardInfoItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(infoText);
}

void HireGetAwardInfoItem::SetData(int index, int eventId) {
    const std::string name = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::ShowName);
    infoText->SetText(std::to_string(index) + "." + Lan::Translated(name));
}

void HireGetAwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(itemParent, infoItemTitlePrefab, infoItemPrefab, confirmBtnObj, PrefabLuckyItem, RTFPanel);
    fields.Add("itemHeight", itemHeight);
    fields.Add("itemTitleHeight", itemTitleHeight);
    HANDLERS(Uix_OnClickConfirm);
}

platform::GridLayout* HireGetAwardView::Layout() const {
    return itemParent ? itemParent->Peek<platform::GridLayout>() : nullptr;
}

void HireGetAwardView::OnParams(const ViewParams& vp) {
    DestroyOnHide = true;
    // A result that comes while another is shown starts clean, and can be confirmed again.
    mAppear.Stop();
    mLeave.Stop();
    couldClickConfirm = true;
    for (const auto& row : mInfoRows)
        if (row) row->Object().DestroyNow();
    mInfoRows.clear();
    if (mTitleRow) mTitleRow->SetActive(false);
    awardHeight = 0;
    if (confirmBtnObj) confirmBtnObj->SetActive(false);
    PlayEffect(kOpenSound);
    const auto* data = vp.GetData<HireGetAwardResultData>();
    hireEventInfo = data ? data->hireEventInfo : std::nullopt;
    // Without an award there is nothing to reveal: the events and the way out show at once.
    if (!data || !data->AwardData) {
        ListHireEvents();
        if (confirmBtnObj) confirmBtnObj->SetActive(true);
        return;
    }
    // The entries fold gold and experience into items, once.
    std::vector<EventItem> entries = RevealedAwardCell::Entries(*data->AwardData);
    if (const platform::GridLayout* layout = Layout()) {
        awardHeight = FittedBox::RowsHeight(*layout, static_cast<int>(entries.size()));
        // The box is fitted at once to the awards and the events that will be listed below them, so it does not
        // jump when they come. Its top stays under where the gains of a new level set out; it reaches down no
        // further than the screen's foot, and what does not fit scrolls.
        const int events = hireEventInfo ? static_cast<int>(hireEventInfo->hireDic.Entries().size()) : 0;
        const Ref<SceneObject> room = itemParent->Parent();
        const float content =
            layout->Padding.Top + awardHeight + (hireEventInfo ? EventsHeight(events) : layout->Padding.Bottom);
        mPanel.Fit(RTFPanel, room, 0);
        mPanel.Fit(RTFPanel, room, std::min(content, mPanel.MostContent(FittedBox::kFoot - Object().Size().y / 2)));
    }
    mAppear = API().StartRoutine(Appear(std::move(entries)));
}

void HireGetAwardView::OnHideParams(const ViewParams&) {
    mAppear.Stop();
    mLeave.Stop();
}

Routine HireGetAwardView::Appear(std::vector<EventItem> entries) {
    const Ref<HireGetAwardView> self = this;
    mAllCell.clear();
    co_await RevealCellsInTurn(self, &HireGetAwardView::mAllCell, PrefabLuckyItem, itemParent,
                               HideCells<LuckyAwardItem>(itemParent), std::move(entries), kRevealSeconds);
    if (!self) co_return;
    ListHireEvents();
    if (confirmBtnObj) confirmBtnObj->SetActive(true);
}

void HireGetAwardView::ListHireEvents() {
    platform::GridLayout* layout = Layout();
    if (!hireEventInfo || !layout) return;
    const float spacing = layout->Spacing.y;
    // Below the awards, and the room kept above them.
    const float top = layout->Padding.Top + awardHeight;
    if (!mTitleRow && infoItemTitlePrefab) mTitleRow = infoItemTitlePrefab->Clone(itemParent);
    if (mTitleRow) {
        mTitleRow->SetActive(true);
        mTitleRow->SetAnchoredPosition({0, -2 * spacing - top});
    }
    int number = 0;
    for (const auto& [name, value] : hireEventInfo->hireDic.Entries()) {
        ++number;
        const std::optional<int> eventId = value.Find<int>();
        if (!eventId || !infoItemPrefab) continue;
        const Ref<HireGetAwardInfoItem> row = Clone(*infoItemPrefab, itemParent);
        row->Object().SetActive(true);
        row->Object().SetAnchoredPosition({0, -top - (itemTitleHeight + 3 * spacing) -
                                                  (0.5f * spacing + itemHeight) * static_cast<float>(number - 1)});
        row->SetData(number, *eventId);
        mInfoRows.push_back(row);
    }
    layout->Padding.Bottom = EventsHeight(number);
}

float HireGetAwardView::EventsHeight(int events) const {
    const platform::GridLayout* layout = Layout();
    const float spacing = layout ? layout->Spacing.y : 0;
    return std::floor(3 * spacing + itemTitleHeight + static_cast<float>(events) * (0.5f * spacing + itemHeight));
}

void HireGetAwardView::Uix_OnClickConfirm() {
    if (!couldClickConfirm) return;
    couldClickConfirm = false;
    mLeave = API().StartRoutine(Leave());
}

Routine HireGetAwardView::Leave() {
    const std::vector<Ref<LuckyAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (!cell) continue;
        cell->Object().SetActive(false);
        cell->PlayFlyHeadAnim();
    }
    if (!cells.empty()) co_await Seconds{kFlySeconds};
    API().ViewMgr->Close(ViewList::HireGetAwardView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
