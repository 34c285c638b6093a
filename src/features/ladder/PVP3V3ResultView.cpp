/*
 * Fills the result screen from a copied set of parameters, or empties it when none came. OnParams
 * stores the copy, OnInitShow starts the sound, and OnInitTeamInfo writes the pool item and the
 * award before it starts the count, a routine that rewrites one text frame by frame. Won
 * companions are also kept in mHelperItemList, because the quit button reads that list to decide
 * where the player goes next.
 */
#include "features/ladder/PVP3V3ResultView.h"

#include <cmath>
#include <cstdlib>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/records/HelperItem.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kWinSound[] = "动画音效_05天梯胜利";
constexpr float kStepDecay = 0.001f;
constexpr float kLeastStep = 0.005f;
constexpr float kLeastRate = 0.01f;

}  // namespace

REGISTER_COMPONENT(PVP3V3ResultView);

// Rate starts at 1 and loses Step, which itself shrinks by 0.001 a call, so the shown part drops
// quickly at first and slowly at the end. For a change of 47 the first call gives Rate 0.95 and
// part 44, cut toward zero from 44.65. A Rate under 0.01 becomes exactly 0, which IsOver waits
// for; that happens on the 27th call.
int PVP3V3ResultView::CountStep::Next(int change) {
    Rate -= Step;
    Step = std::max(Step - kStepDecay, kLeastStep);
    if (Rate < kLeastRate) Rate = 0;
    return static_cast<int>(std::trunc(Rate * static_cast<float>(change)));
}

// The first number already includes the part: 100 with 44 gives "144 + 44", and 100 with -30 gives
// "70 - 30".
std::string PVP3V3ResultView::CountText(int from, int part) {
    if (part == 0) return std::to_string(from);
    return std::to_string(from + part) + (part > 0 ? " + " : " - ") + std::to_string(std::abs(part));
}

void PVP3V3ResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextState, TextAwardCount, ItemRoot, RTFList, RTFHelperList, TextGold, TextExp);
    HANDLERS(Uix_OnQuitDungeon);
}

void PVP3V3ResultView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<PVP3V3ResultViewParams>();
    mVPData = data ? std::optional(*data) : std::nullopt;
    OnInitShow();
}

void PVP3V3ResultView::OnInitShow() {
    // Clearing matters because the cells of an earlier showing stay on the screen object.
    if (!mVPData) return Clear();
    API().AudioMgr->StopBackGround();
    PlayEffect(kWinSound);
    OnInitTeamInfo(mVPData->TeamInfo.value_or(GameEventPVPTeam{}), mVPData->AwardCountChg);
}

void PVP3V3ResultView::Clear() {
    if (Item) Item->Object().SetActive(false);
    TextAwardCount->SetText("");
    RTFList->DestroyChildren();
    RTFHelperList->DestroyChildren();
    mHelperItemList.clear();
}

void PVP3V3ResultView::OnInitTeamInfo(const GameEventPVPTeam& team, int change) {
    if (!Item && (Item = API().LoadMgr->Instantiate<QZBagItem>(ItemRoot))) {
        Item->ShowItemCount = false;
        Item->Object().SetAnchoredPosition({0, 0});
    }
    if (Item) {
        Item->SetDataDropResult({DropKind::Item, team.AwardID, 0});
        Item->Object().SetActive(true);
    }
    OnShowItems(mVPData ? mVPData->AwardData : std::nullopt);
    const AwardResultData award = mVPData ? mVPData->AwardData.value_or(AwardResultData{}) : AwardResultData{};
    TextGold->SetText("+ " + std::to_string(award.Gold));
    TextExp->SetText("+ " + std::to_string(award.Exp));
    // Emptied here because the count writes its first text after a frame has ended.
    TextAwardCount->SetText("");
    TextState->SetText(change != 0 ? Lan::Translated("我的奖池") : "");
    // On the application object: the count ends by itself, also when the screen goes first.
    mCount.Stop();
    // The former count is stopped first, or two routines would write to the same text in turn.
    mCount = API().StartRoutine(PlayCountChange(team.AwardCount, change));
}

// Every showing starts from empty rows, so that an award without cells shows none of the fight before.
void PVP3V3ResultView::OnShowItems(const std::optional<AwardResultData>& award) {
    mHelperItemList.clear();
    RTFList->DestroyChildren();
    RTFHelperList->DestroyChildren();
    if (!award) return;
    int cells = 0;
    const auto add = [&](std::shared_ptr<QZItemData> data, const char* name) {
        // The limit is shared by bag items, equipment and pets in that order: one bag item and two
        // pieces of equipment show the bag item and the first piece. A cell that could not be made
        // uses up no place.
        if (cells >= kAwardCells) return;
        const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(RTFList);
        if (!cell) return;
        ++cells;
        cell->Object().SetName(name);
        cell->OnInitItemData(std::move(data));
        cell->Object().SetActive(true);
    };
    award->ForAllBagItem([&](const BagItem& item) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)), "Item");
    });
    award->ForAllEquipItem([&](const EquipItem& piece) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(piece)), "Equip");
    });
    award->ForAllPetItem([&](const PetItem& pet) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)), "Pet");
    });
    award->ForAllHelperItem([this](const HelperItem& helper) {
        auto record = std::make_shared<HelperItem>(helper);
        if (const auto cell = API().LoadMgr->Instantiate<QZHelperBagItem>(RTFHelperList)) {
            cell->Object().SetName("Helper");
            cell->SetData(record);
            cell->Object().SetActive(true);
        }
        // Kept even when its cell could not be made, so the quit button still passes the companion
        // on.
        mHelperItemList.push_back(std::move(record));
    });
}

// A text that the screen has lost by then is left alone.
Routine PVP3V3ResultView::PlayCountChange(int from, int change) {
    // Taken before the first wait; after it the loop uses locals and parameters alone, so it needs
    // nothing from the screen.
    const Ref<platform::Text> text = TextAwardCount;
    CountStep count;
    while (!count.IsOver()) {
        const int part = count.Next(change);
        co_await EndOfFrame{};
        if (!text) co_return;
        text->SetText(CountText(from, part));
    }
}

void PVP3V3ResultView::Uix_OnQuitDungeon() {
    if (mHelperItemList.empty()) return API().DungeonMgr->QuitGameInScene(DungeonManager::kToMain);
    API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::CloseOther(mHelperItemList));
}

}  // namespace QZ::Game
