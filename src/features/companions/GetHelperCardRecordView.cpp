/*
 * Shows the player's past draws page by page, from a copy of the records that MyUserData keeps.
 * Opening the screen writes today's count and starts GetListData, which asks the server or takes
 * the stored records, then hands over to ShowList and SetState. ShowList settles maxPage and
 * currentPage and fills the cells; SetState draws the page number and arrows from those two
 * values, so it has to run second. The arrow buttons change currentPage and go through the same
 * pair. Cells are made on demand and used again for later pages.
 */
#include "features/companions/GetHelperCardRecordView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(GetHelperCardRecordItem);
REGISTER_COMPONENT(GetHelperCardRecordView);

// ---- One record

void GetHelperCardRecordItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(nameText, qualityText, timeText, nameTextOutLine, newObj);
}

void GetHelperCardRecordItem::SetData(const HelperCardRecordData* data) {
    // The cell keeps a copy, not the pointer, so the view may replace its list afterwards. Null
    // clears the copy but leaves the texts as they were.
    curData = data ? std::optional(*data) : std::nullopt;
    if (!data) return;
    if (qualityText)
        qualityText->SetText(DEFQuality::MakeQualityColorStrEx(
            data->quality, Lan::Translated(DEFQuality::GetHelperShowQualityLable(data->quality))));
    if (timeText) timeText->SetText(data->time);
    // Just the value 1 marks a record as new; it lights the badge and the outline and picks the
    // brighter name colour.
    const bool isNew = data->isNew == 1;
    if (newObj) newObj->SetActive(isNew);
    if (nameTextOutLine) nameTextOutLine->SetActive(isNew);
    // The name in the language played, as every other screen shows her.
    if (nameText)
        nameText->SetText(
            std::string("<color=") + (isNew ? "#ffd08e" : "#a49888") + ">" +
            Lan::Translated(TableDef::GetTableString(TableDef::HELPER, data->helperId, TABHelper::ShowName)) +
            "</color>");
}

// ---- The screen

void GetHelperCardRecordView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(itemParent, emptyObj, leftArrowImg, rightArrowImg, pageText, TextLeftTimes);
    HANDLERS(Uix_OnClickLeftBtn, Uix_OnClickRightBtn, Uix_OnCloseThisView);
}

void GetHelperCardRecordView::OnParams(const ViewParams&) {
    SetLeftTimesText();
    mLoading.Stop();
    mLoading = API().StartRoutine(GetListData());
}

void GetHelperCardRecordView::OnHideParams(const ViewParams&) { mLoading.Stop(); }

void GetHelperCardRecordView::OnDestroy() {
    dataList.clear();
    mAllCell.clear();
    BaseView::OnDestroy();
}

void GetHelperCardRecordView::SetLeftTimesText() const {
    if (!TextLeftTimes) return;
    // The player's record counts what is left, while the text tells what was used. With a maximum
    // of 50 and 12 left, for example, it would read 38/50.
    const int made = MyUserData::kMaxCardTimes - API().MyUser->TodayCardLeftTimes;
    TextLeftTimes->SetText(Lan::Format("今日解救次数：{0}/{1}", made, MyUserData::kMaxCardTimes));
}

Routine GetHelperCardRecordView::GetListData() {
    // Held across the wait below, so that the routine can tell afterwards whether the view still
    // exists before it touches a member.
    const Ref<GetHelperCardRecordView> self = this;
    MyUserData& user = *API().MyUser;
    std::vector<HelperCardRecordData> shown;
    if (user.NeedRequestCardRecordData()) {
        user.SetLastRequestCardRecordDataTime(0);
        co_await user.GetCardRecordList([&shown](const std::optional<std::vector<HelperCardRecordData>>& list) {
            MyUserData& player = *API().MyUser;
            // A failed request leaves the stored records alone, and the next line shows those
            // instead of an empty page.
            if (list) player.SetCardRecordData(*list);
            shown = player.GetCardRecordData();
            // A failed request counts for the hour as well.
            player.SetLastRequestCardRecordDataTime(platform::Time::Real());
        });
    } else {
        shown = user.GetCardRecordData();
    }
    // Without this check the lines below would write into a view destroyed during the request.
    if (!self) co_return;
    dataList = std::move(shown);
    ShowList();
    SetState();
}

// Cells are hidden, not destroyed, so the next page can take them up again.
void GetHelperCardRecordView::HideAllItem() const {
    for (const auto& cell : mAllCell) {
        if (cell) cell->Object().SetActive(false);
    }
}

void GetHelperCardRecordView::ShowList() {
    HideAllItem();
    if (dataList.empty()) {
        if (emptyObj) emptyObj->SetActive(true);
        // One page, not zero, keeps the page text at 1 and makes both arrow handlers refuse. It
        // also replaces the starting maxPage of 6, which stands until a list has been shown.
        maxPage = 1;
        currentPage = 1;
        return;
    }
    if (emptyObj) emptyObj->SetActive(false);
    const int count = static_cast<int>(dataList.size());
    // Rounds up: 20 records give 20 / 9 = 2 full pages and a remainder, so 3 pages, while 18 give
    // exactly 2.
    maxPage = count / onePageMaxCount + (count % onePageMaxCount ? 1 : 0);
    // A list that has shrunk since the page was chosen shows its last page, not an empty one.
    currentPage = std::clamp(currentPage, 1, maxPage);
    std::size_t used = 0;
    // Page 3 of 20 records runs over indices 18 and 19, as the end is cut to the count; the other
    // cells stay hidden from HideAllItem.
    for (int i = (currentPage - 1) * onePageMaxCount; i < std::min(currentPage * onePageMaxCount, count); ++i) {
        // The pool grows just when the page needs more cells than exist, so it never holds more
        // than onePageMaxCount.
        if (used == mAllCell.size()) {
            const auto made = API().LoadMgr->Instantiate<GetHelperCardRecordItem>(itemParent);
            if (!made) return;
            mAllCell.push_back(made);
        }
        const auto& cell = mAllCell[used++];
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(&dataList[i]);
    }
}

void GetHelperCardRecordView::SetState() {
    if (pageText) pageText->SetText(std::to_string(currentPage));
    const auto arrow = [](bool lit) {
        return API().IconMgr->GetAtlasImg("helperrune", lit ? "icon_arrow_1" : "icon_arrow_0");
    };
    // An arrow is lit exactly when its handler would turn the page, so these conditions must
    // change together with those in the two click handlers.
    const bool single = maxPage <= 1;
    if (leftArrowImg) leftArrowImg->SetSprite(arrow(!single && currentPage > 1));
    if (rightArrowImg) rightArrowImg->SetSprite(arrow(!single && currentPage < maxPage));
}

void GetHelperCardRecordView::Uix_OnClickLeftBtn() {
    if (maxPage <= 1 || currentPage <= 1) return;
    --currentPage;
    ShowList();
    SetState();
}

void GetHelperCardRecordView::Uix_OnClickRightBtn() {
    if (maxPage <= 1 || currentPage >= maxPage) return;
    ++currentPage;
    ShowList();
    SetState();
}

}  // namespace QZ::Game
