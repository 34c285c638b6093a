/*
 * Lists an award's entries in showing order and drives the cell that reveals one of them.
 * SetAwardItemShow copies the entry into a nested QZAwardItem, starts the glow for its quality and
 * remembers id and kind. PlayFlyHeadAnim later uses that id and kind to ask for the flight, so it
 * has to come after SetAwardItemShow. The derived cells supply just the notification's name.
 */
#include "ui/cells/RevealedAwardCell.h"

#include <algorithm>
#include <memory>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/effects/UIEffectManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CommonGetAwardItem);
REGISTER_COMPONENT(LuckyAwardItem);

// The award is taken by value because the next step changes it; the caller's copy keeps its gold
// and experience.
std::vector<EventItem> RevealedAwardCell::Entries(AwardResultData award) {
    // Has to run before the items are gathered, or gold and experience would be missing from the
    // list.
    award.CombineGoldAndExpToItem();
    std::vector<EventItem> entries;
    award.ForAllBagItem([&entries](const BagItem& item) { entries.emplace_back().SetEventBagItem(item); });
    award.ForAllEquipItem([&entries](const EquipItem& piece) { entries.emplace_back().SetEventEquipItem(piece); });
    award.ForAllPetItem([&entries](const PetItem& pet) { entries.emplace_back().SetEventPetItem(pet); });
    // Stable, so entries that compare equal stay in the order gathered above.
    std::ranges::stable_sort(entries, EventItem::Sort);
    return entries;
}

std::string RevealedAwardCell::EffectOfQuality(int quality) {
    // From 3 to 6 the effect's number is one less than the quality: 3 gives "UI-03jinjei2".
    // Everything else, 2 or 7 for example, gets "UI-03jinjei1".
    switch (quality) {
        case 3:
            return "UI-03jinjei2";
        case 4:
            return "UI-03jinjei3";
        case 5:
            return "UI-03jinjei4";
        case 6:
            return "UI-03jinjei5";
        default:
            return "UI-03jinjei1";
    }
}

int RevealedAwardCell::TableQuality(DropKind kind, int id) {
    switch (kind) {
        case DropKind::Item:
            return TableDef::GetTableInt(TableDef::ITEM, id, TABItem::Quality);
        case DropKind::Equip:
            return TableDef::GetTableInt(TableDef::EQUIP, id, TABEquip::Quality);
        case DropKind::Pet:
            return TableDef::GetTableInt(TableDef::FIGHTPET, id, TABFightPet::Quality);
        default:
            // A quality of 0 leads to the lowest effect in EffectOfQuality.
            return 0;
    }
}

void RevealedAwardCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(EffectRoot);
}

void RevealedAwardCell::SetAwardItemShow(const EventItem& item, int index) {
    // Created on first use and kept, so a reused cell does not stack a second one.
    if (!mAwardItem) mAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(Object());
    if (!mAwardItem) return;
    std::shared_ptr<QZItemData> data;
    int id = 0;
    switch (item.EventDropKind) {
        case DropKind::Pet:
            if (!item.EventPetItem) return;
            // The record is copied, so the cell does not depend on how long the caller's entry
            // lives.
            data = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(*item.EventPetItem));
            id = item.EventPetItem->PetID;
            break;
        case DropKind::Equip:
            if (!item.EventEquipITem) return;
            data =
                std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(*item.EventEquipITem));
            id = item.EventEquipITem->EquipID;
            break;
        case DropKind::Item:
            if (!item.EventBagItem) return;
            data = std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(*item.EventBagItem));
            id = item.EventBagItem->ItemID;
            break;
        default:
            // Id 0 makes PlayFlyHeadAnim do nothing.
            mIkey = 0;
            return;
    }
    mAwardItem->OnInitItemData(data);
    mAwardItem->Object().SetActive(true);
    InitActiveEffect(id, item.EventDropKind, index);
    mIkey = id;
    mKind = item.EventDropKind;
}

void RevealedAwardCell::InitActiveEffect(int ikey, DropKind kind, int index) {
    // Comes before the index check, so a reused cell beyond the limit also loses its old glow.
    DestroyActiveEff();
    // With the default limit of 20, indices 0 to 19 glow and 20 does not.
    if (index >= maxEffectIndex) return;
    mActiveEffect =
        API().UIEffMgr->LoadEffect(EffectOfQuality(TableQuality(kind, ikey)),
                                   EffectRoot ? EffectRoot : Ref<SceneObject>(Object()), true, kEffectMilliseconds);
}

void RevealedAwardCell::DestroyActiveEff() {
    if (mActiveEffect) mActiveEffect->DestroyNow();
    mActiveEffect = nullptr;
}

void RevealedAwardCell::PlayFlyHeadAnim() const {
    if (mIkey < 1) return;
    // The count is fixed at 1, so an award of 50 pieces still asks for a single icon.
    API().NotifyMgr->Notify(FlyNotification(), "DR", DropResult{mKind, mIkey, 1}, "SPos", Object().Position(), "Target",
                            std::string("head"));
}

std::string_view CommonGetAwardItem::FlyNotification() const { return NotifyKeys::OnCommonViewGetDropResult; }

std::string_view LuckyAwardItem::FlyNotification() const { return NotifyKeys::OnMainUIBarViewGetDropResult; }

}  // namespace QZ::Game
