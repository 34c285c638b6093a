/*
 * Builds the collection map from the companion table and runs its fold-out boxes. On opening, the
 * screen has the panel sort the rows into groups and give each group a box, reused from an earlier
 * opening or cloned; a box fills its cards when it unfolds. A box knows whether it is open or
 * closed by comparing its height with two measured heights, and OnUpdate moves it between them. On
 * hiding, the panel stores the open groups and the scroll place in DropHelperBar, which outlives
 * the screen, and a return from the gallery restores them after the boxes are built.
 */
#include "features/companions/HelperMapView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/companions/HelperAppreciateParams.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/CellText.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperMapViewCardUI);
REGISTER_COMPONENT(DropDownHelperItem);
REGISTER_COMPONENT(HelperMapViewPanel);
REGISTER_COMPONENT(HelperMapView);

namespace {

// Shared by every card of every group.
const std::shared_ptr<Material>& BlackMaterial() {
    // Loaded at the first call and held for the rest of the run.
    static const std::shared_ptr<Material> material = LoadManager::LoadMaterial("UIPureColor");
    return material;
}

bool Claimed(int rowkey) {
    const std::vector<int>& claimed = API().MyUser->HelperCollectionList();
    return std::ranges::find(claimed, rowkey) != claimed.end();
}

}  // namespace

// ---- A card

void HelperMapViewCardUI::Declare(Fields& fields) { FIELDS(TipObj); }

Ref<QZHelperBagItem> HelperMapViewCardUI::Card() const { return Object().Get<QZHelperBagItem>(); }

// True while the award is not yet claimed. Ownership is not tested here, so the callers combine
// the two.
bool HelperMapViewCardUI::FindIsHaveGetAward(int rowkey) { return !Claimed(rowkey); }

void HelperMapViewCardUI::SetBlackMaterial(const Ref<Image>& image, bool on) {
    if (image) image->SetMaterial(on ? BlackMaterial() : nullptr);
}

void HelperMapViewCardUI::RefreshHelperCard(const ParameterInfo& info, int i, bool) {
    const Ref<QZHelperBagItem> card = Card();
    if (!card || i < 0 || i >= static_cast<int>(info.helperMessagerList.size())) return;
    const HelperMessager& helper = info.helperMessagerList[i];
    // The record is const, but the list behind its pointer is shared, so the key reaches every
    // copy of the record.
    info.skeyList->push_back(helper.Skey);
    mHelperCardIkey = QZBase::StringEx::ToInt(helper.Skey);
    card->SetPurpleCard(mHelperCardIkey);
    const bool owned = API().MyUser->IsHasHelper(mHelperCardIkey);
    SetBlackMaterial(card->ImgIcon, !owned);
    const std::string award = TableDef::GetTableString(TableDef::HELPER, mHelperCardIkey, TABHelper::CollectionAward);
    // The cell needs at least three parts between colons to count as an award: "a:b:c" does, "a:b"
    // does not.
    mIsHaveHelperAward = owned && CellText(award).Split(':').size() > 2;
    if (TipObj) TipObj->SetActive(mIsHaveHelperAward && FindIsHaveGetAward(mHelperCardIkey));
    card->TextName->SetText(helper.Profession);
    // The handler holds the shared list, not a copy, so a card filled early still offers the keys
    // of the cards filled after it.
    card->BindClick = [skey = helper.Skey, pages = info.skeyList, index = info.index] {
        API().ViewMgr->Open(ViewList::HelperAppreciateView, ViewParams::CloseOther(HelperAppreciateViewParams{
                                                                .Skey = skey, .SKeyList = pages, .showIndex = index}));
    };
}

void HelperMapViewCardUI::RefrashCardGetState() {
    const bool owned = API().MyUser->IsHasHelper(mHelperCardIkey);
    if (const Ref<QZHelperBagItem> card = Card()) SetBlackMaterial(card->ImgIcon, !owned);
    mIsHaveHelperAward = owned;
}

// Relies on the flag that RefreshHelperCard or RefrashCardGetState set before, so one of them has
// to run first. The result lets the group work out its own dot.
bool HelperMapViewCardUI::RefrashCardTip() {
    const bool shown = mIsHaveHelperAward && FindIsHaveGetAward(mHelperCardIkey);
    if (TipObj) TipObj->SetActive(shown);
    return shown;
}

// ---- A group

void DropDownHelperItem::Declare(Fields& fields) {
    FIELDS(ImgButtonBg, ImgArrowR, ImgArrowD, TextFillObj, TextNormalObj, DropDownBox, PrefabQZHelperBagItem, ObjTip,
           DropButton, HelperNameTextFill, HelperNameText);
    HANDLERS(Uix_OpenHelperItem);
}

void DropDownHelperItem::OnWake() { Measure(); }

// Once, from the template's sizes: the map hands a box its group before the screen shows it.
void DropDownHelperItem::Measure() {
    // Both OnWake and SetTabTarBox come here, whichever is first. A second measuring could find
    // the box unfolded and take that height for the closed one.
    if (mMeasured) return;
    mMeasured = true;
    mCommonHeight = ImgButtonBg ? ImgButtonBg->Object().Size().y : 0;
    gridLayoutGroup = DropDownBox ? DropDownBox->Get<GridLayout>() : nullptr;
    // One row takes a cell plus the gap below it.
    mRowHeight = gridLayoutGroup ? gridLayoutGroup->CellSize.y + gridLayoutGroup->Spacing.y : 0;
    mStartHeight = Object().Size().y;
}

// Heights are floats, so half a unit of difference still counts as equal.
bool DropDownHelperItem::Near(float height) const { return std::abs(Object().Size().y - height) < 0.5f; }

// isDefault is true for a freshly cloned box. A reused one keeps its fold state and does not open
// by itself; it just gets the new data, texts and dot.
void DropDownHelperItem::SetTabTarBox(const Ref<SceneObject>&, ParameterInfo info, bool isDefault) {
    Measure();
    HelperBarKey = Lan::Translated(info.Group.HelperCardKey);
    const int count = static_cast<int>(info.Group.HelperMessagerList.size());
    HelperNameTextFill->SetText(fmt::format("{}({}/{})", HelperBarKey, info.Group.MaxCount, info.Group.MaxCount));
    if (isDefault) DropDownBox->SetActive(false);
    info.helperMessagerList = info.Group.HelperMessagerList;
    // Sorts the cell's copy, which the cards and the tip test read; the list inside Group keeps
    // the table's order. Being stable, the sort leaves equal entries in that order too.
    std::ranges::stable_sort(info.helperMessagerList, &HelperMessager::Sort);
    HelperNameText->SetText(fmt::format("{}({}/{})", HelperBarKey, info.Group.CurCount, info.Group.MaxCount));
    SetStatus(info.Group.CurCount == count);
    SetChildCount(count);
    // Decided before the move below empties info. The record must then be stored before the box
    // opens, since Expand fills the cards from it.
    const bool open = isDefault && info.index == info.showIndex;
    mParameterInfo = std::move(info);
    if (open) Uix_OpenHelperItem();
    RefrashTarBarBox();
}

void DropDownHelperItem::SetChildCount(int count) {
    // Rounds up to whole rows: 7 cards give (7 + 4) / 5 = 2 rows, 5 give 1 and none gives 0. With
    // two rows the open height is the title bar, two row heights and 20 for the margins.
    const int rows = (count + kCardsPerRow - 1) / kCardsPerRow;
    mTargetHeight = mCommonHeight + mRowHeight * static_cast<float>(rows) + 2 * mIntervalHeight;
}

void DropDownHelperItem::SetStatus(bool complete) const {
    ImgButtonBg->SetSprite(
        API().IconMgr->GetComAtlasImg(complete ? "HelperMapui:TabBarRed" : "HelperMapui:TabBarYellow"));
    TextFillObj->SetActive(complete);
    TextNormalObj->SetActive(!complete);
}

// Does not set the start time: a click sets it afterwards to animate, while DropMethod skips the
// animation and sets the final height itself.
void DropDownHelperItem::Expand() {
    if (mParameterInfo) SetHelperCard(*mParameterInfo);
    mIsRevert = false;
    isMoving = true;
    mIsDrop = true;
    DropDownBox->SetActive(true);
    ImgArrowD->SetActive(true);
    ImgArrowR->SetActive(false);
}

void DropDownHelperItem::Uix_OpenHelperItem() {
    // Clicks during a movement are dropped, so a fold always starts from one of its two end
    // heights.
    if (isMoving) return;
    if (Near(mStartHeight)) {
        Expand();
        startTime = platform::Time::Now();
    } else if (Near(mTargetHeight)) {
        // The card area stays active while the box folds in; OnUpdate hides it at the end.
        mIsRevert = true;
        isMoving = true;
        mIsDrop = false;
        ImgArrowD->SetActive(false);
        ImgArrowR->SetActive(true);
        startTime = platform::Time::Now();
    } else {
        // At a height that is neither end there is no direction to fold in, so the button is
        // switched off.
        isMoving = false;
        if (DropButton) DropButton->SetInteractable(false);
    }
}

void DropDownHelperItem::OnUpdate() {
    if (!isMoving) return;
    const float from = mIsRevert ? mTargetHeight : mStartHeight;
    const float to = mIsRevert ? mStartHeight : mTargetHeight;
    // Progress comes from the clock, not from counting frames, and a late frame is held at 1. At
    // speed 5 a fold takes 0.2 of the clock's units: from 80 to 320, after 0.1, t is 0.5 and the
    // height 200.
    const float t = std::clamp((platform::Time::Now() - startTime) * mDropSpeed, 0.0f, 1.0f);
    float height = from + (to - from) * t;
    // Snaps to the exact end, so that the next click recognises the height through Near. The card
    // area is hidden only when the box has folded in.
    if (std::abs(to - height) < 0.5f) {
        isMoving = false;
        height = to;
        DropDownBox->SetActive(!mIsRevert);
    }
    Object().SetHeight(height);
}

void DropDownHelperItem::SetHelperCard(ParameterInfo& info) {
    const int count = static_cast<int>(info.helperMessagerList.size());
    if (count == 0) return;
    // When the number of children matches the group, the existing cards are refilled in place,
    // child i taking entry i of the sorted list; otherwise cards are made.
    const bool reuse = DropDownBox->ChildCount() == count;
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> card = reuse ? DropDownBox->Child(i) : nullptr;
        if (!card) {
            const Ref<QZHelperBagItem> made = API().LoadMgr->Instantiate<QZHelperBagItem>(
                DropDownBox, PrefabQZHelperBagItem ? PrefabQZHelperBagItem->Get<QZHelperBagItem>() : nullptr);
            // A card that could not be made is passed over and the rest are still filled.
            if (!made) continue;
            card = Ref<SceneObject>(&made->Object());
            card->SetName("Card");
            card->SetActive(true);
        }
        if (const auto ui = card->Get<HelperMapViewCardUI>()) ui->RefreshHelperCard(info, i, true);
    }
}

void DropDownHelperItem::RefrashTarBarBox() {
    // An open box asks its cards, which refreshes their colours and dots as well. A closed one may
    // have no cards yet, so its dot is worked out from the group's list.
    if (DropDownBox->IsActive() && DropDownBox->ChildCount() > 0) {
        bool any = false;
        for (const Ref<SceneObject>& child : DropDownBox->Children()) {
            const auto card = child->Get<HelperMapViewCardUI>();
            if (!card) continue;
            card->RefrashCardGetState();
            // The call stands before the "or" on purpose: the other way round, the first dot found
            // would stop the remaining cards from being refreshed.
            any = card->RefrashCardTip() || any;
        }
        ObjTip->SetActive(any);
        return;
    }
    ObjTip->SetActive(JudgeIsShowTip());
}

bool DropDownHelperItem::JudgeIsShowTip() const {
    if (!mParameterInfo) return false;
    // Asks the player's record directly, so it works before any card exists.
    return std::ranges::any_of(mParameterInfo->helperMessagerList, [](const HelperMessager& helper) {
        const int id = QZBase::StringEx::ToInt(helper.Skey);
        return API().MyUser->IsHasHelper(id) && FindIsHaveGetAward(id);
    });
}

void DropDownHelperItem::JudgeIsNeedDrop() {
    // Groups are recognised by their translated title, the same text that RecordCloseState stored.
    // Nothing happens before a first recording.
    const auto& keys = DropHelperBar::HelperKeys;
    if (keys && std::ranges::find(*keys, HelperBarKey) != keys->end()) DropMethod();
}

void DropDownHelperItem::DropMethod() {
    // Leaves a box alone once it has left its closed height. One opened by SetTabTarBox in the
    // same call still has that height, because OnUpdate has not moved it yet.
    if (!Near(mStartHeight)) return;
    // A group that has just begun to fold out by itself has its cards already.
    if (!mIsDrop) Expand();
    // Ends the movement, or the next OnUpdate would put the height back to a step of the
    // animation.
    isMoving = false;
    Object().SetHeight(mTargetHeight);
}

// ---- The panel

void HelperMapViewPanel::Declare(Fields& fields) {
    FIELDS(PrefabTabTarBox, PrefabEmptyImage, CollectionNumText, TarBoxRoot, scrollRect);
}

void HelperMapViewPanel::GetAllTabBar(std::vector<Ref<SceneObject>>& list) const {
    for (const Ref<SceneObject>& child : TarBoxRoot->Children()) {
        // The spacer and plain images share the root with the boxes and are told apart by name
        // alone.
        if (child->Name() != "EmptyImage" && child->Name() != "Image") list.push_back(child);
    }
}

void HelperMapViewPanel::InitTabTarBox(int showIndex) {
    mAllNum = mHaveNum = 0;
    std::vector<Ref<SceneObject>> boxes;
    // Collected before any cloning, so that position i - 1 below means a box left from an earlier
    // opening.
    GetAllTabBar(boxes);
    std::vector<HelperCardGroup> groups;
    const MyUserData& user = *API().MyUser;
    // One pass over the table builds every group.
    Tables().ForAllTable(
        TableDef::HELPER,
        [&](int key, const TabRow& row) {
            const TabCell& skey = CellAt(row, TABHelper::SKey);
            // Rows whose key is not a string are left out.
            if (!std::holds_alternative<std::string>(skey)) return;
            const std::string text = Lan::Str(CellToString(CellAt(row, TABHelper::CollectionGroup)));
            const auto parts = CellText(text).Split('|');
            // The cell reads "name|order": "A|3" puts the row into group A with sort number 3.
            // Rows without both parts, or with an empty name, do not appear on the map and are not
            // counted.
            if (parts.size() < 2 || parts[0].Str().empty()) return;
            const std::string name(parts[0].Str());
            const int part = CellToInt(CellAt(row, TABHelper::Parts));
            const HelperMessager helper{.Skey = std::get<std::string>(skey),
                                        .Profession = DEFHelperParts::GetPartName(part),
                                        .ProfessionNum = part};
            auto group = std::ranges::find(groups, name, &HelperCardGroup::HelperCardKey);
            if (group == groups.end()) {
                // The sort number comes from the first row of the group; later rows' numbers are
                // not read. One that cannot be parsed becomes -1.
                groups.push_back({.HelperCardKey = name,
                                  .GroupSortNum = platform::ParseInt(parts[1].Str()).value_or(-1),
                                  .MaxCount = 0});
                // push_back may move the vector's contents, so the iterator is taken anew.
                group = groups.end() - 1;
            }
            ++group->MaxCount;
            group->HelperMessagerList.push_back(helper);
            if (user.IsHasHelper(key)) {
                ++mHaveNum;
                ++group->CurCount;
            }
        },
        true);
    mDropDownHelperItemlist.clear();
    // Has to come before the boxes are handed out: index, and with it showIndex, counts places in
    // the sorted order.
    std::ranges::stable_sort(groups, &HelperCardGroup::Sort);
    maxCount = static_cast<int>(groups.size());
    GameLog("MAX {}", maxCount);
    for (int i = 1; i <= maxCount; ++i) {
        const HelperCardGroup& group = groups[i - 1];
        mAllNum += static_cast<int>(group.HelperMessagerList.size());
        ParameterInfo info{.Group = group, .index = i, .showIndex = showIndex};
        Ref<SceneObject> box;
        // With 3 boxes left and 5 groups, groups 1 to 3 reuse a box and 4 and 5 get a clone.
        const bool made = static_cast<int>(boxes.size()) < i;
        if (made) {
            mState = InitState::first;
            box = PrefabTabTarBox->Clone(TarBoxRoot);
            box->SetName("Group");
            box->SetActive(true);
        } else {
            mState = InitState::other;
            box = boxes[i - 1];
            // The box may have been hidden by an earlier opening that had fewer groups.
            box->SetActive(true);
        }
        mDropDownRoot = box->FindDescendant("DropDownRoot");
        // The cell sits on the parent of "DropDownRoot"; without that node the box itself is
        // tried.
        const Ref<SceneObject> owner = mDropDownRoot ? mDropDownRoot->Parent() : box;
        const auto cell = owner ? owner->Get<DropDownHelperItem>() : nullptr;
        if (!cell) continue;
        // Passing made as isDefault lets just the new boxes start closed and open by themselves at
        // showIndex.
        cell->SetTabTarBox(box, std::move(info), made);
        mDropDownHelperItemlist.push_back(cell);
    }
    SetCollectionText();
    if (!EmptyObj) {
        EmptyObj = PrefabEmptyImage->Clone(TarBoxRoot);
        EmptyObj->SetName("EmptyImage");
        EmptyObj->SetActive(true);
    }
    // The spacer is made once, and clones added later land behind it, so it is moved to the end
    // each time.
    EmptyObj->SetAsLastSibling();
    for (std::size_t i = groups.size(); i < boxes.size(); ++i) {
        // Surplus boxes are hidden rather than destroyed and serve again when there are more
        // groups. With 4 groups and 6 boxes, the last two go.
        if (boxes[i]->Name() != "EmptyImage") boxes[i]->SetActive(false);
    }
    SetCurRectPosition(showIndex);
}

void HelperMapViewPanel::SetCollectionText() const {
    CollectionNumText->SetText(fmt::format("{}{}/{}", Lan::Translated("收集度："), mHaveNum, mAllNum));
}

float HelperMapScrollY(int showIndex, int groups) {
    // No groups at all: the top, rather than a division by nothing.
    if (groups < 1) return 1;
    // Moves down by one group's share per index, with a tenth added back upwards: group 3 of 10
    // gives 1 - 0.3 + 0.1 = 0.8, and group 10 of 10 gives 0.1.
    return 1.0f - static_cast<float>(showIndex) / static_cast<float>(groups) + 0.1f;
}

void HelperMapViewPanel::SetCurRectPosition(int showIndex) const {
    scrollRect->SetNormalizedPosition({0, HelperMapScrollY(showIndex, maxCount)});
}

void HelperMapViewPanel::RecordCloseState() const {
    std::vector<std::string> keys;
    for (const Ref<SceneObject>& child : TarBoxRoot->Children()) {
        // Children without this node, such as the spacer, yield no cell and are passed over.
        const Ref<SceneObject> root = child->FindDescendant("DropDownRoot");
        const auto cell = root && root->Parent() ? root->Parent()->Get<DropDownHelperItem>() : nullptr;
        // Uses the flag, not the height, so a group still folding out counts as open and one
        // folding in as closed.
        if (cell && cell->IsDrop()) keys.push_back(cell->BarKey());
    }
    // Replaces the earlier record even when no group is open. The stored list is then empty but
    // present, and the scroll place is still restored.
    DropHelperBar::HelperKeys = std::move(keys);
    DropHelperBar::ContentPosY = TarBoxRoot->AnchoredPosition().y;
}

void HelperMapViewPanel::ReopenRemembered() const {
    // Without a recording the list keeps the position that InitTabTarBox gave it.
    if (!DropHelperBar::HelperKeys) return;
    for (const Ref<DropDownHelperItem>& cell : mDropDownHelperItemlist) {
        if (cell) cell->JudgeIsNeedDrop();
    }
    // The list's height follows the groups now, so that the place in it is not cut short.
    platform::Layout::RebuildPending();
    TarBoxRoot->SetAnchoredPosition({TarBoxRoot->AnchoredPosition().x, DropHelperBar::ContentPosY});
}

void HelperMapViewPanel::SetContentPos() const {
    TarBoxRoot->SetAnchoredPosition({TarBoxRoot->AnchoredPosition().x, 0});
}

// Brings the dots and, in open boxes, the card colours up to date without reading the table again.
// The counts in the titles stay as InitTabTarBox set them.
void HelperMapViewPanel::RefrashMapPanel() const {
    for (const Ref<DropDownHelperItem>& cell : mDropDownHelperItemlist) {
        if (cell) cell->RefrashTarBarBox();
    }
}

// ---- The screen

void HelperMapView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(HelperMapViewPanel);
    HANDLERS(Uix_OnClickReturnBtn, Uix_OpenHelperAppreciateView);
}

void HelperMapView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateHelperCollectionList,
                         {this, &HelperMapView::OnUpdateHelperCollectionList});
    const auto* back = vp.GetData<HelperAppreciateViewParams>();
    // Without a gallery record the last index stays, 1 at first.
    if (back) showIndex = back->showIndex;
    // Must run before the reopening, which goes through the cells that this call collects.
    HelperMapViewPanel->InitTabTarBox(showIndex);
    // Back from the gallery the groups that were open are open again, and the list is where it was.
    if (back) HelperMapViewPanel->ReopenRemembered();
}

void HelperMapView::OnHideParams(const ViewParams&) {
    // Recorded on every hide, whichever screen follows, though only a return with a gallery record
    // reads it.
    HelperMapViewPanel->RecordCloseState();
    // Names the same object and method as the registration in OnParams, so that each opening's
    // registration is matched by one removal.
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateHelperCollectionList,
                           {this, &HelperMapView::OnUpdateHelperCollectionList});
}

void HelperMapView::Uix_OnClickReturnBtn() { API().ViewMgr->Open(ViewList::HelperBagView, ViewParams::CloseOther()); }

void HelperMapView::Uix_OpenHelperAppreciateView() {
    // Unlike a click on a card, this passes no HelperAppreciateViewParams, so no companion, pages
    // or group index go along.
    API().ViewMgr->Open(ViewList::HelperAppreciateView, ViewParams::CloseOther());
}

}  // namespace QZ::Game
