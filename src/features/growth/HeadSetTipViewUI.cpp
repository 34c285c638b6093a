/*
 * Fills the profile's value box and its grid of heads, and records which head the player picks.
 * SetHeadPanel starts a routine that lists the heads and binds them to cells over several frames;
 * scrolling then adds further rows, going on from mCurCount. A tap on an unlocked cell runs
 * through BindClick to the portrait in the value box and is written to the HeadTipViewTempData
 * that all cells of the panel share. Nothing is sent from here: the choice waits there for the
 * screen that handed it in.
 */
#include "features/growth/HeadSetTipViewUI.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/text/Lan.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game::HeadSetTipViewUI {
namespace {

constexpr char kSelectSound[] = "事件音效_10选中_通用";
// More cells than this are bound in place rather than grown.
constexpr int kGrowLimit = 19;
constexpr int kBindPerFrame = 20;
// Counts reused cells as well as new ones, from the start of the batch.
constexpr int kCreatePerFrame = 5;

// The part after the atlas in "atlas:sprite", or nothing.
std::string SpriteOf(std::string_view icon) {
    // A third part is ignored: "a:b:c" gives "b", and "a" alone gives nothing.
    const auto parts = platform::Split(icon, ":");
    return parts.size() >= 2 ? parts[1] : std::string();
}

}  // namespace

REGISTER_COMPONENT(HeadTipViewUserInfoBoxUI);
REGISTER_COMPONENT(HeadItem);
REGISTER_COMPONENT(HeadTipViewHeadPanelUI);

// ---- The player's box

void HeadTipViewUserInfoBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgHeadIcon, TextNick, TextFight, TextMF, TextRecovery, TextMoveRate, headItem);
}

void HeadTipViewUserInfoBoxUI::SetUserInfoBox() const {
    const MyUserData& user = *API().MyUser;
    TextNick->SetText(user.Nick);
    TextFight->SetText(Lan::Translated("战斗力：") + std::to_string(user.Power));
    TextMF->SetText(Lan::Marked("寻宝值：$val$", "$val$", std::to_string(user.MFValue) + "%"));
    // The cast cuts off the decimals, and the small addition lifts a rate just under a whole
    // percent: 0.28996 becomes 29.001 and shows 29, not 28. A negative rate leaves the text empty.
    TextRecovery->SetText(
        user.PhysicalRecoveryRate >= 0
            ? Lan::Marked("魔能恢复：$r$%", "$r$", static_cast<int>((user.PhysicalRecoveryRate + 0.00005f) * 100))
            : std::string());
    TextMoveRate->SetText(Lan::Marked("移动速度：$r$%", "$r$", user.AAttr[static_cast<int>(ALLAttrDef::移动速度)]));
    SetHeadInfo();
    RefrashHeadShow(user.HeadIcon);
}

void HeadTipViewUserInfoBoxUI::SetHeadInfo() const {
    const MyUserData& user = *API().MyUser;
    headItem->SetHeadInfo(static_cast<int>(user.Work), user.HeadIcon, user.HeadFrame);
}

void HeadTipViewUserInfoBoxUI::RefreshNick() const { TextNick->SetText(API().MyUser->Nick); }

// Also the target of the cells' BindClick. It changes only this picture, so a tapped head is a
// preview and the user's HeadIcon stays as it is.
void HeadTipViewUserInfoBoxUI::RefrashHeadShow(const std::string& headicon) const {
    ImgHeadIcon->SetSprite(API().IconMgr->GetHeadImg(static_cast<int>(API().MyUser->Work), headicon));
}

// ---- One head

void HeadItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgHeadIcon, ImgHeadBg, ToggleHead);
}

void HeadItem::SetHelperHeadItem(int helperId, bool isGray, std::shared_ptr<HeadTipViewTempData> tempdata) {
    mTempData = std::move(tempdata);
    HelperID = helperId;
    mIsGray = isGray;
    const std::string name = SpriteOf(TableDef::GetTableString(TableDef::HELPER, helperId, TABHelper::Icon));
    if (name.empty()) return;
    MarkChoice(API().MyUser->HeadIcon == name, helperId, name);
    ImgHeadIcon->SetSprite(API().IconMgr->GetAtlasImg("headicon", name));
    mHeadStr = name;
    SetImgGrayShow(isGray);
}

// The class head is never locked, whatever `isGray` says.
void HeadItem::SetWorkHeadItem(int work, bool /*isGray*/, std::shared_ptr<HeadTipViewTempData> tempdata) {
    mTempData = std::move(tempdata);
    HelperID = 0;
    mIsGray = false;
    const std::string head = DEFUserWork::GetDefWorkHead(work);
    const std::string name = SpriteOf(head);
    if (name.empty()) return;
    mHeadStr = name;
    const std::string& current = API().MyUser->HeadIcon;
    // An empty HeadIcon counts as the class head being in use, so this cell is marked then too.
    MarkChoice(current.empty() || current == mHeadStr, 0, mHeadStr);
    ImgHeadIcon->SetSprite(API().IconMgr->GetComAtlasImg(head));
    SetImgGrayShow(false);
}

// Until the player taps a head, the head in use is the choice; after that the tap's choice stands, and the cells only
// show it as they are bound again while scrolling.
void HeadItem::MarkChoice(bool inUse, int helperId, const std::string& name) {
    if (mTempData && mTempData->Clicked) {
        // After a tap on a locked head HelperID is -1, and no cell is shown as chosen.
        ToggleHead->SetOn(mTempData->HelperID != -1 && mTempData->HeadStr == name, Notify::No);
        return;
    }
    ToggleHead->SetOn(inUse, Notify::No);
    if (inUse && mTempData) *mTempData = {helperId, name};
}

void HeadItem::SetImgGrayShow(bool isGray) const {
    const auto material = isGray ? QZButton::GrayMaterial() : nullptr;
    // The null material is set as well, to take off the grey that a cell may still have from an
    // earlier binding.
    ImgHeadIcon->SetMaterial(material);
    ImgHeadBg->SetMaterial(material);
}

void HeadItem::OnPointerClick(const PointerEvent&) {
    if (mIsGray) {
        API().SysMessage_Green(Lan::Translated("此头像未解锁"));
        PlayEffect(kSelectSound);
        // Replaces an earlier valid tap too, so hiding the screen after this sends no head.
        if (mTempData) *mTempData = {-1, "", true};
        return;
    }
    if (!BindClick) return;
    BindClick(mHeadStr);
    PlayEffect(kSelectSound);
    if (mTempData) *mTempData = {HelperID, mHeadStr, true};
}

// ---- The heads

void HeadTipViewHeadPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplHeadItem, RootHeadItem, ScrollHead);
}

void HeadTipViewHeadPanelUI::OnWake() {
    TmplHeadItem->SetActive(false);
    ScrollHead->OnScroll.Add(this, &HeadTipViewHeadPanelUI::OnChangeVal);
}

void HeadTipViewHeadPanelUI::OnDestroy() {
    mRefresh.Stop();
    mBatch.Stop();
    QZVelk::OnDestroy();
}

void HeadTipViewHeadPanelUI::SetHeadPanel(const Ref<HeadTipViewUserInfoBoxUI>& box,
                                          std::shared_ptr<HeadTipViewTempData> tempdata) {
    mHeadInfoBox = box;
    mTempData = std::move(tempdata);
    mCurCount = 0;
    // An opening and a tab change can both come here; the fill under way is ended first, so that
    // two of them do not move mCurCount at once.
    mRefresh.Stop();
    mRefresh = API().StartRoutine(RefrashHeadPanel());
}

std::vector<HeadTipViewHeadInfo> HeadTipViewHeadPanelUI::GetHeadInfoList() {
    const MyUserData& user = *API().MyUser;
    std::vector<HeadTipViewHeadInfo> list;
    Tables().ForAllTable(TableDef::HELPER, [&](int id, const TabRow&) {
        const auto group = platform::Split(
            Lan::Translated(TableDef::GetTableString(TableDef::HELPER, id, TABHelper::CollectionGroup)), "|");
        if (group.size() < 2) return;
        // A companion that the player lacks stays in the list, greyed. The part after the bar
        // sorts its group: "x|2" gives 2 and "x|y" gives -1, while a group without a bar was left
        // out above.
        list.push_back({.HelperID = id,
                        .GroupSortValue = platform::ParseInt(group[1]).value_or(-1),
                        .SortValue = TableDef::GetTableInt(TableDef::HELPER, id, TABHelper::Parts),
                        .IsGray = !user.IsHasHelper(id)});
    });
    std::ranges::stable_sort(list, HeadTipViewHeadInfo::Sort);
    // Put in after the sort, so that the class head comes first whatever the sort values are. Bind
    // knows it by HelperID 0.
    list.insert(list.begin(), {.HelperID = 0, .GroupSortValue = 0, .SortValue = 0, .IsGray = false});
    return list;
}

// The order matters: both routines bind cell i to entry i.
std::vector<Ref<HeadItem>> HeadTipViewHeadPanelUI::Cells() const {
    std::vector<Ref<HeadItem>> cells;
    for (const Ref<SceneObject>& child : RootHeadItem->Children()) {
        if (auto cell = child->Get<HeadItem>()) cells.push_back(cell);
    }
    return cells;
}

void HeadTipViewHeadPanelUI::Bind(HeadItem& cell, const HeadTipViewHeadInfo& info) const {
    cell.BindClick = {mHeadInfoBox.Get(), &HeadTipViewUserInfoBoxUI::RefrashHeadShow};
    if (info.HelperID != 0) {
        cell.SetHelperHeadItem(info.HelperID, info.IsGray, mTempData);
    } else {
        cell.SetWorkHeadItem(static_cast<int>(API().MyUser->Work), false, mTempData);
    }
}

// Either grows the grid or binds the cells it has. With 30 entries and no cells, the first batch
// is created; with 24 cells, which is over kGrowLimit, those 24 are bound in place, mCurCount
// becomes 24 and the last 6 entries wait for a scroll.
Routine HeadTipViewHeadPanelUI::RefrashHeadPanel() {
    const Ref<HeadTipViewHeadPanelUI> self = this;
    mHeadInfoList = GetHeadInfoList();
    const std::vector<Ref<HeadItem>> cells = Cells();
    const int count = static_cast<int>(cells.size());
    if (count <= kGrowLimit && count < EntryCount()) {
        co_await CreateHeadItems(cells);
        co_return;
    }
    mCurCount = count;
    for (int i = 0; i < count; ++i) {
        // Tested after each wait and before any member is read, since the panel may be destroyed
        // in between.
        if (!self) co_return;
        if (i >= EntryCount()) {
            mCurCount = i;
            break;
        }
        if (cells[i]) Bind(*cells[i], mHeadInfoList[i]);
        if ((i + 1) % kBindPerFrame == 0) co_await EndOfFrame{};
    }
}

// Goes on from mCurCount, filling up the last row and then adding kBatchRows full ones. Were a row
// five cells and a batch two rows, 7 cells would leave a rest of 2, need would be 3 + 10 = 13, and
// the grid would end at 20, again on a full row. Cells already in `itemlist` are bound again
// rather than cloned.
Routine HeadTipViewHeadPanelUI::CreateHeadItems(std::vector<Ref<HeadItem>> itemlist) {
    const Ref<HeadTipViewHeadPanelUI> self = this;
    const int rest = static_cast<int>(itemlist.size()) % kRowLength;
    const int need = (rest > 0 ? kRowLength - rest : 0) + kRowLength * kBatchRows;
    const int start = mCurCount;
    for (int i = start, bound = 0; i < start + need; ++i) {
        if (!self) co_return;
        if (i >= EntryCount()) {
            // This equals EntryCount, at which OnChangeVal starts no further batch.
            mCurCount = i;
            co_return;
        }
        Ref<HeadItem> cell = i < static_cast<int>(itemlist.size()) ? itemlist[i] : Ref<HeadItem>();
        if (!cell) {
            const Ref<SceneObject> copy = TmplHeadItem->Clone(RootHeadItem);
            // OnWake switched the template off, so its copy has to be switched on.
            copy->SetActive(true);
            cell = copy->Get<HeadItem>();
        }
        if (cell) Bind(*cell, mHeadInfoList[i]);
        if (++bound % kCreatePerFrame == 0) co_await EndOfFrame{};
    }
    // Moved only at the end: a batch stopped halfway leaves the old count, and the next one binds
    // again the cells already made.
    if (self) mCurCount = start + need;
}

void HeadTipViewHeadPanelUI::OnChangeVal(Vec2 v) {
    if (v.y >= 0) return;
    const float now = Time::Now();
    if (now - mLastTime < kScrollPause) return;
    // Taken before the checks below, so a scroll that starts nothing still begins a new pause.
    mLastTime = now;
    // A refresh and a batch running together would both move mCurCount and bind the same cells.
    if (!mRefresh.IsDone() || mCurCount >= EntryCount()) return;
    mBatch.Stop();
    mBatch = API().StartRoutine(CreateHeadItems(Cells()));
}

// Appends to what the list already holds and, unlike Cells, takes children without a HeadItem too.
void HeadTipViewHeadPanelUI::GetAllHeadItem(std::vector<Ref<SceneObject>>* list) const {
    if (!list) return;
    for (const Ref<SceneObject>& child : RootHeadItem->Children()) list->push_back(child);
}

// Reuses the object at `index` or clones one into that place, then switches off everything from
// `count` on: with 6 objects and a count of 4, those at 4 and 5 go off. `index` must not be
// negative, and one past the end of the list is appended at the end.
Ref<SceneObject> HeadTipViewHeadPanelUI::InitHeadItemTmpl(const Ref<SceneObject>& tmpl, const Ref<SceneObject>& parent,
                                                          int index, int count,
                                                          std::vector<Ref<SceneObject>>* list) const {
    if (!list) return {};
    Ref<SceneObject> item = index < static_cast<int>(list->size()) ? (*list)[index] : Ref<SceneObject>();
    if (!item) {
        item = tmpl->Clone(parent);
        if (index < static_cast<int>(list->size()))
            (*list)[index] = item;
        else
            list->push_back(item);
    }
    item->SetActive(true);
    // A negative count is raised to 0, hiding all; as an unsigned index it would be huge and hide
    // none.
    for (std::size_t i = std::max(count, 0); i < list->size(); ++i) {
        if ((*list)[i]) (*list)[i]->SetActive(false);
    }
    // An item at or past `count` was just switched off by the loop, and the caller gets an empty
    // Ref for it.
    return item->IsActive() ? item : Ref<SceneObject>();
}

}  // namespace QZ::Game::HeadSetTipViewUI
