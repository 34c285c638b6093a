/*
 * Shows the award of one task and places the panel's parts on the screen. SetTaskAwardShow is the
 * way in: it fills the rows from the task's award record or, failing that, from the task table,
 * places the parts and then starts loading the backdrop. Filling ends in ShowFilledRows, which
 * clears mPlacedFor, and that makes OnLateUpdate place the parts again if nothing else has. While
 * level gains are on screen, mAroundGains keeps head and foot at their template places; otherwise
 * they stand together.
 */
#include "features/story/TaskDialogViewAwardPanel.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "features/story/TaskDialogView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "player/records/GameTaskStatus.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/effects/AwardWinEffect.h"
#include "ui/messages/SysMessageView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(TaskDialogViewAwardPanel);

namespace {

using QZBase::StringEx::ToInt;

const Vec3 kWinEffectPlace{-25, 470, 0};
// Between the head and the foot when they stand together: as far as the ribbon stands over its box.
constexpr float kTogetherGap = 40;

std::string Plus(int amount) { return "+ " + std::to_string(amount); }

}  // namespace

void TaskDialogViewAwardPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(ImgBackGround, RTFList, RTFList2, GoldText, ExpText, RTFHelperList, ItemsCaption, EffectRoot);
    // These may be absent, and each is tested before use. Without AwardFoot, Place moves nothing.
    OPTIONAL_FIELDS(ItemsBox, AwardHead, AwardFoot);
}

void TaskDialogViewAwardPanel::OnEnable() {
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateLevel, {this, &TaskDialogViewAwardPanel::OnLevelReached});
}

void TaskDialogViewAwardPanel::OnDisable() {
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateLevel, {this, &TaskDialogViewAwardPanel::OnLevelReached});
}

void TaskDialogViewAwardPanel::OnLateUpdate() {
    // An empty mPlacedFor differs from any height, so clearing it forces a new placing, as does a
    // change in the panel's height.
    if (mPlacedFor != Object().Size().y) Place();
}

// A level that comes while the award stands, unforeseen, brings its gains all the same: the award makes room for them.
void TaskDialogViewAwardPanel::OnLevelReached() {
    if (mAroundGains) return;
    mAroundGains = true;
    Place();
}

bool TaskDialogViewAwardPanel::GainsRising() {
    const auto overlay = API().ViewMgr->TryGetView<SysMessageView>(ViewList::SysMessageView);
    return overlay && overlay->GainsUnderWay();
}

void TaskDialogViewAwardPanel::SetTaskAwardShow(const GameTaskStatus* task) {
    if (!task || task->TaskID == 0) return Clear();
    // The dialog may ask for the same task more than once; the sound, the effect and the cells
    // come only the first time.
    if (task->TaskID == mIsCurShowTaskID) return;
    mIsCurShowTaskID = task->TaskID;
    PlayEffect(kSound);
    if (task->Award) {
        OnShowAwards(*task->Award);
    } else {
        SetTableAwardShow(task->TaskID);
    }
    // Set before Place, which reads it to choose between the two layouts.
    mAroundGains = GainsRising();
    // At once, so that nothing stands for a frame where it does not belong, nor is tapped there.
    Place();
    const std::string name = TryGetBackGroundFromDialog(task->TaskID);
    // Until the new picture has come, the old one does not show.
    if (name != mBackGroundPath) ImgBackGround->SetColor(Color(1, 1, 1, 0));
    API().StartRoutine(LoadBackGround(name));
    AwardWinEffect::ShowUnder(EffectRoot ? EffectRoot : Ref<SceneObject>(Object()), kWinEffectPlace);
}

void TaskDialogViewAwardPanel::Clear() {
    RTFList->DestroyChildren();
    RTFList2->DestroyChildren();
    RTFHelperList->DestroyChildren();
    GoldText->SetText("");
    ExpText->SetText("");
}

void TaskDialogViewAwardPanel::OnShowAwards(const AwardResultData& ard) {
    // Cells are added to whatever the rows hold, so the last award has to go first.
    Clear();
    ard.ForAllBagItem([this](const BagItem& item) { AddShowItem(item); });
    ard.ForAllEquipItem([this](const EquipItem& equip) { AddShowEquip(equip); });
    ard.ForAllPetItem([this](const PetItem& pet) { AddShowPet(pet); });
    ard.ForAllHelperItem([this](const HelperItem& helper) { AddShowHelper(helper); });
    GoldText->SetText(Plus(ard.Gold));
    ExpText->SetText(Plus(ard.Exp));
    ShowFilledRows();
}

void TaskDialogViewAwardPanel::SetTableAwardShow(int taskid) {
    SetShowItems(TableDef::GetTableString(TableDef::GAMETASK, taskid, TABGameTask::Award));
    GoldText->SetText(Plus(TableDef::GetTableInt(TableDef::GAMETASK, taskid, TABGameTask::AwardGold)));
    ExpText->SetText(Plus(TableDef::GetTableInt(TableDef::GAMETASK, taskid, TABGameTask::AwardExp)));
}

// Takes the task's own picture, or else the first backdrop named in its start dialog: for entries
// "p,k" and "p,k,b" that is "b". An empty name means that neither has one.
std::string TaskDialogViewAwardPanel::TryGetBackGroundFromDialog(int taskid) {
    std::string name = TableDef::GetTableString(TableDef::GAMETASK, taskid, TABGameTask::BackGroundImg);
    if (!name.empty()) return name;
    for (const std::string& entry : TaskDialogView::DialogEntries(taskid, TABGameTask::DialogStart)) {
        std::string backdrop = TaskDialogView::SplitEntry(entry).BackGround;
        if (!backdrop.empty()) return backdrop;
    }
    return "";
}

void TaskDialogViewAwardPanel::SetShowItems(const std::string& taskaward) {
    RTFList->DestroyChildren();
    RTFList2->DestroyChildren();
    RTFHelperList->DestroyChildren();
    if (!taskaward.empty()) OnShowItems(GSDBCommonDropList::ConvertFromString(CellText(taskaward)));
    ShowFilledRows();
}

void TaskDialogViewAwardPanel::ShowFilledRows() {
    bool any = false;
    for (const Ref<SceneObject>& row : {RTFList, RTFList2, RTFHelperList}) {
        // Must follow the filling, as it goes by the number of cells. The caption and box show if
        // at least one row has some.
        row->SetActive(row->ChildCount() > 0);
        any = any || row->ChildCount() > 0;
    }
    if (ItemsCaption) ItemsCaption->SetActive(any);
    if (ItemsBox) ItemsBox->SetActive(any);
    // New cells can change the heights of the parts although the screen's height is the same.
    mPlacedFor.reset();
}

void TaskDialogViewAwardPanel::Place() {
    mPlacedFor = Object().Size().y;
    if (!AwardFoot) return;
    // The template's places are noted once, before anything is moved. Read later, they would be
    // the results of an earlier placing, and the shifts would add up.
    if (!mFootTop) mFootTop = AwardFoot->AnchoredPosition().y;
    if (AwardHead && !mHeadTop) mHeadTop = AwardHead->AnchoredPosition().y;
    if (EffectRoot && !mLightPlace) mLightPlace = EffectRoot->AnchoredPosition();
    // The sizes read below must already count the cells just added.
    platform::Layout::RebuildNow(*AwardFoot);
    float footTop = *mFootTop;
    float headTop = mHeadTop.value_or(0);
    if (AwardHead && !mAroundGains) {
        platform::Layout::RebuildNow(*AwardHead);
        // Centred on the screen, no higher than the template hangs the head.
        const float height = AwardHead->Size().y + kTogetherGap + AwardFoot->Size().y;
        // With a head of 200 and a foot of 400 the height is 640, so the head's top stands at 320,
        // if the template has it no lower. The foot's top is then 320 - 200 - 40 = 80 and its
        // lower edge -320, as far below the centre as the head reaches above it.
        headTop = std::min(*mHeadTop, height / 2);
        footTop = headTop - AwardHead->Size().y - kTogetherGap;
    }
    const float lowest = FittedBox::kFoot - Object().Size().y / 2;
    // Keeps the foot's lower edge from sinking under the lowest line: a foot of 400 has its top at
    // lowest + 400 or higher, even if it then comes closer to the head.
    AwardFoot->SetAnchoredPosition({AwardFoot->AnchoredPosition().x, std::max(footTop, lowest + AwardFoot->Size().y)});
    if (!AwardHead) return;
    AwardHead->SetAnchoredPosition({AwardHead->AnchoredPosition().x, headTop});
    // The light stands behind the ribbon wherever it hangs.
    if (mLightPlace) EffectRoot->SetAnchoredPosition(*mLightPlace + Vec2{0, headTop - *mHeadTop});
}

void TaskDialogViewAwardPanel::OnShowItems(const std::vector<CommonDropVo>& drops) {
    for (const CommonDropVo& entry : drops) {
        switch (entry.Kind) {
            case DropKind::Item:
                // Min is the count shown for items and pets; equipment and helpers are shown
                // without one.
                AddShowItem(BagItem{.ItemID = ToInt(entry.SKey), .Count = entry.Min});
                break;
            case DropKind::Equip:
                AddShowEquip(EquipItem::MakeClnEquip(ToInt(entry.SKey)));
                break;
            case DropKind::Pet:
                AddShowComItem(QZItemData::FromDrop({entry.Kind, ToInt(entry.SKey), entry.Min}), "Pet");
                break;
            case DropKind::Helper:
                AddShowHelper(HelperFromTable(ToInt(entry.SKey)));
                break;
            // Drops of other kinds get no cell.
            default:
                break;
        }
    }
}

void TaskDialogViewAwardPanel::AddShowItem(const BagItem& item) {
    // The cell's data gets its own copy, since the item passed in may be a temporary, as in
    // OnShowItems.
    AddShowComItem(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)), "Item");
}

void TaskDialogViewAwardPanel::AddShowEquip(const EquipItem& equip) {
    AddShowComItem(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(equip)), "Equip");
}

void TaskDialogViewAwardPanel::AddShowPet(const PetItem& pet) {
    AddShowComItem(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)), "Pet");
}

void TaskDialogViewAwardPanel::AddShowHelper(const HelperItem& helper) { MakeHelperCard(RTFHelperList, helper); }

Ref<QZHelperBagItem> TaskDialogViewAwardPanel::MakeHelperCard(const Ref<SceneObject>& parent,
                                                              const HelperItem& helper) {
    const auto card = API().LoadMgr->Instantiate<QZHelperBagItem>(parent);
    if (!card) return nullptr;
    card->Object().SetName("Helper");
    card->SetData(std::make_shared<HelperItem>(helper));
    card->Object().SetActive(true);
    return card;
}

Ref<QZAwardItem> TaskDialogViewAwardPanel::AddShowComItem(std::shared_ptr<QZItemData> data, std::string_view name) {
    // Fills the first row, then the second. With n cells to a row, the item after 2n finds no
    // place and is left out, and the caller gets null.
    const Ref<SceneObject>& row = RTFList->ChildCount() < kRowCells    ? RTFList
                                  : RTFList2->ChildCount() < kRowCells ? RTFList2
                                                                       : Ref<SceneObject>();
    if (!row) return nullptr;
    const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(row);
    if (!cell) return nullptr;
    cell->Object().SetName(std::string(name));
    cell->OnInitItemData(std::move(data));
    cell->Object().SetActive(true);
    return cell;
}

// HelperID must be set beforehand, as it picks the table row.
void TaskDialogViewAwardPanel::InitHelperItemFromTable(HelperItem& helper) {
    helper.Quality = TableDef::GetTableInt(TableDef::HELPER, helper.HelperID, TABHelper::Quality);
    helper.AppendLv = TableDef::GetTableInt(TableDef::HELPER, helper.HelperID, TABHelper::AppendLv);
    helper.Grade = TableDef::GetTableInt(TableDef::HELPER, helper.HelperID, TABHelper::GradLevel);
    // She joins at the first level, as a reset leaves her; her card shows it.
    helper.Level = 1;
}

HelperItem TaskDialogViewAwardPanel::HelperFromTable(int helperId) {
    HelperItem helper;
    helper.HelperID = helperId;
    InitHelperItemFromTable(helper);
    return helper;
}

Routine TaskDialogViewAwardPanel::LoadBackGround(std::string name) {
    const Ref<TaskDialogViewAwardPanel> self = this;
    // The picture already on display is not loaded again and only gets its colour back below.
    if (name != mBackGroundPath || !ImgBackGround->GetSprite()) {
        // Noted before the wait, so that SetTaskAwardShow compares with the picture last asked
        // for.
        mBackGroundPath = name;
        std::shared_ptr<Sprite> picture;
        co_await LoadManager::AsyncLoadSceneImg(
            name, [&picture](std::shared_ptr<Sprite> loaded) { picture = std::move(loaded); });
        if (!self) co_return;
        ImageEx::SetSceneImgSprite(ImgBackGround, picture);
    }
    // Undoes the transparency that SetTaskAwardShow sets when the picture changes.
    ImgBackGround->SetColor(Color(1, 1, 1, 1));
}

}  // namespace QZ::Game
