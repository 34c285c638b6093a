/*
 * Fills the cells of the chapter list from a ChapterListGroup::VO and greys those whose chapter is
 * locked. Whether a chapter is open, and what a click does, is left to ChapterLocks, asked with
 * the id that SetChatperData stored. The XB cell builds on the plain one and adds a picture and a
 * strip of awards, whose child cells it reuses from one chapter to the next.
 */
#include "features/chapters/ChapterListCells.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/chapters/ChapterLocks.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "tables/store/TableDef.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewChapterSelectCellBtn);
REGISTER_COMPONENT(MainViewLevelSelectCellBtn);
REGISTER_COMPONENT(MainViewChapterSelectXBCellBtn);
REGISTER_COMPONENT(MainViewLevelSelectXBCellBtn);

namespace {

constexpr float kAwardScale = 0.5f;

}  // namespace

void ChapterCellBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextShowName, TextSuitName, ImgBtn);
    HANDLERS(Uix_OnClickCell);
}

void ChapterCellBtn::SetChatperData(const ChapterListGroup::VO* vo) {
    if (!vo) return SetShow(false);
    // Set before ShowLockLook, because GetIsUnlock reads it.
    mChapterID = vo->ChapterID;
    mIndex = vo->Index;
    Lan::Show(TextShowName, vo->ShowName);
    Lan::Show(TextSuitName, vo->SuitName);
    ShowLockLook(GetIsUnlock());
}

bool ChapterCellBtn::GetIsUnlock() const { return ChapterLocks::IsChapterOpen(mChapterID); }

// Writes the material in both cases, so that a reused cell loses the grey of a locked chapter.
void ChapterCellBtn::ShowLockLook(bool unlocked) const {
    const std::shared_ptr<platform::Material> material = unlocked ? nullptr : GrayMaterial();
    ImgBtn->SetMaterial(material);
    TextSuitName->SetMaterial(material);
}

// Loaded at the first locked cell and then shared by all cells.
const std::shared_ptr<platform::Material>& ChapterCellBtn::GrayMaterial() {
    static const std::shared_ptr<platform::Material> gray = LoadManager::LoadMaterial("UIGray");
    return gray;
}

void ChapterCellBtn::Uix_OnClickCell() { ChapterLocks::TrySelectChapter(mChapterID); }

std::string ChapterCellBtn::GetEventName(std::string_view sysname) { return ChapterLocks::GetEventName(sysname); }

void ChapterXBCellBtn::Declare(Fields& fields) {
    ChapterCellBtn::Declare(fields);
    FIELDS(BtnCell, RTFAward, titleBgTF);
}

void ChapterXBCellBtn::SetChatperData(const ChapterListGroup::VO* vo) {
    ChapterCellBtn::SetChatperData(vo);
    // The base method has hidden the cell for a null entry, but its return does not end this one.
    if (!vo) return;
    if (vo->BKSprite) ImgBtn->SetSprite(vo->BKSprite);
    ShowAwards(GetIsUnlock());
    API().StartRoutine(WaitForRefreshBg());
}

// A reused cell must not keep the strip of the chapter it showed before, so a locked one hides it.
void ChapterXBCellBtn::ShowAwards(bool unlocked) const {
    if (unlocked || FillsLockedAwards()) {
        SetAwardShow();
    } else {
        RTFAward->SetActive(false);
    }
}

std::vector<CommonDropVo> ChapterXBCellBtn::MakeShowAward(const std::string& text) {
    return GSDBCommonDropList::ConvertFromString(text);
}

// Existing children are filled first, missing ones are made, spare ones are hidden. Three drops
// over five children fill three and hide two; five drops over three children make two more.
void ChapterXBCellBtn::SetAwardShow() const {
    const std::string text = TableDef::GetTableString(TableDef::CHAPTER, mChapterID, TABChapter::ShowAwards);
    if (text.empty()) {
        RTFAward->SetActive(false);
        return;
    }
    RTFAward->SetActive(true);
    const std::vector<CommonDropVo> drops = MakeShowAward(text);
    std::vector<Ref<QZAwardItem>> cells;
    GetComponentsInChildrenDirect(RTFAward, cells);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        if (i == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZAwardItem>(RTFAward);
            // Without a new cell the remaining drops are not shown. The loop at the end then has
            // nothing to hide, as there are fewer cells than drops.
            if (!made) break;
            cells.push_back(made);
        }
        QZAwardItem& cell = *cells[i];
        // The strip tells which awards there are, not how many, so the count is switched off and
        // passed as 0.
        cell.ShowItemCount = false;
        cell.SetDataDropResult({.Kind = drops[i].Kind, .ID = QZBase::StringEx::ToInt(drops[i].SKey), .Count = 0});
        cell.ScaleItem(kAwardScale);
        cell.SetShow(true);
    }
    for (std::size_t i = drops.size(); i < cells.size(); ++i) cells[i]->SetShow(false);
}

Routine ChapterXBCellBtn::WaitForRefreshBg() {
    co_await EndOfFrame{};
    // The cell may have been destroyed while the routine waited for the end of the frame, so
    // IsAlive is asked before the field is read.
    if (IsAlive() && titleBgTF) platform::Layout::RebuildNow(*titleBgTF);
}

}  // namespace QZ::Game
