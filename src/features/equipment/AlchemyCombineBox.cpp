/*
 * Turns the selected formula id into a ring of input cells and, after a combination, into a shown
 * result. OnInitBox builds the cells that the other calls fill, so it comes first. Each cell keeps
 * the bag position that would be consumed; a click on a piece or pet only sends a notification,
 * and a new position arrives through OnChengeSelectItem. GetAllCostList recounts the cells and
 * hands out copies of their data. PlayCombineResult shows the outcome for a second, then rebuilds
 * the ring from CurSelectAlchemyID.
 */
#include "features/equipment/AlchemyCombineBox.h"

#include <cmath>
#include <numbers>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AlchemyBoxStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(AlchemyInputItem);
REGISTER_COMPONENT(AlchemyOutItem);
REGISTER_COMPONENT(AlchemyCombineBox);

namespace {

// A kind without a table here gives an empty name, which ShowIcon takes as a reason to hide the
// image.
std::string IconOf(int kind, int id) {
    switch (kind) {
        case DEFBagKind::Pet:
            return TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Icon);
        case DEFBagKind::Equip:
            return TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::Icon);
        case DEFBagKind::Item:
            return TableDef::GetTableString(TableDef::ITEM, id, TABItem::Icon);
        default:
            return "";
    }
}

void ShowIcon(const Ref<Image>& image, const std::string& icon) {
    if (!image) return;
    const auto sprite = icon.empty() ? nullptr : API().IconMgr->GetComAtlasImg(icon);
    if (sprite) image->SetSprite(sprite);
    // The object is hidden both for an empty name and for a sprite that is not found, so the
    // picture of an earlier entry never stays visible.
    image->Object().SetActive(sprite != nullptr);
}

}  // namespace

// ---- An input

void AlchemyInputItem::Declare(Fields& fields) {
    AlchemyPressShowTips::Declare(fields);
    FIELDS(ImgIcon, TextCount);
}

void AlchemyInputItem::SetDataByID(int kind, int id, int count) {
    // The position is remembered only while kind and id stay the same. That is how the player's
    // choice among alike pieces survives a recount, while a change of formula starts a new search.
    const int previous = kind == Data.Kind && id == Data.ID ? Data.BPos : -1;
    Data = {.Kind = kind, .BPos = -1, .ID = id, .HasCount = 0, .NeedCount = count};
    const MyUserData& user = *API().MyUser;
    if (kind == DEFBagKind::Pet) {
        const auto kept = previous != -1 ? user.UserPetBag.GetByPos(previous) : nullptr;
        // The bag may have changed since the choice, so the position counts only if the same kind
        // of pet still lies there; otherwise the search below picks another.
        if (kept && kept->PetID == id) {
            Data.BPos = previous;
        } else if (const auto found = user.UserPetBag.GetItemAndPosByItemID(id); found.Item) {
            Data.BPos = found.Pos;
        }
        if (Data.BPos != -1) Data.HasCount = 1;
    } else if (kind == DEFBagKind::Equip) {
        const auto kept = previous != -1 ? user.EquipBag.GetByPos(previous) : nullptr;
        auto found = kept && kept->EquipID == id ? UserEquipBag::Found{previous, kept}
                                                 : user.EquipBag.GetItemAndPosByEquipID(id, true);
        // A locked piece is not offered for consumption: the input stays at position -1 with a
        // count of 0 and so reads as short.
        if (found.Item && found.Item->LockFlag != 1) {
            Data.BPos = found.Pos;
            Data.HasCount = 1;
        }
    } else if (kind == DEFBagKind::Item) {
        if (const auto found = user.ItemBag.GetItemAndPosByItemID(id); found.Item) {
            Data.BPos = found.Pos;
            // The count is that of the one entry found, so an entry of 3 against a need of 5 shows
            // 3/5.
            Data.HasCount = found.Item->Count;
        }
    } else {
        // Other kinds keep their id and needed count in Data but get no position, text or icon.
        TextCount->SetText("");
        ShowIcon(ImgIcon, "");
        return;
    }
    TextCount->SetText(GetShowText(Data.NeedCount, Data.HasCount));
    ShowIcon(ImgIcon, IconOf(kind, id));
}

// Fills in kind, id and position only; the counts and the shown text stay as they were. An empty
// position gives id 0.
void AlchemyInputItem::SetDataByPos(int kind, int pos) {
    const MyUserData& user = *API().MyUser;
    int id = 0;
    if (kind == DEFBagKind::Pet) {
        if (const auto pet = user.UserPetBag.GetByPos(pos)) id = pet->PetID;
    } else if (kind == DEFBagKind::Equip) {
        if (const auto piece = user.EquipBag.GetByPos(pos)) id = piece->EquipID;
    } else if (kind == DEFBagKind::Item) {
        if (const auto item = user.ItemBag.GetByPos(pos)) id = item->ItemID;
    }
    Data.Kind = kind;
    Data.ID = id;
    Data.BPos = pos;
}

// Returns true when this input took the position, which tells the box to stop looking. The count
// is not renewed here; CalcCount or SetDataByID does that.
bool AlchemyInputItem::SwitchBagPos(int kind, int id, int pos) {
    if (Data.Kind != kind || Data.ID != id) return false;
    Data.BPos = pos;
    return true;
}

void AlchemyInputItem::Clear() {
    Data = AlchemyInputItemData::Cleared();
    if (ImgIcon) ImgIcon->Object().SetActive(false);
    TextCount->SetText("");
}

// Renews the count in Data without repainting the text. Empty slots and inputs without a position
// return early and keep the count they had.
void AlchemyInputItem::CalcCount() {
    if (Data.Kind == 0 || Data.ID == 0 || Data.BPos < 0) return;
    const MyUserData& user = *API().MyUser;
    Data.HasCount = 0;
    if (Data.Kind == DEFBagKind::Pet) {
        Data.HasCount = user.UserPetBag.GetByPos(Data.BPos) ? 1 : 0;
    } else if (Data.Kind == DEFBagKind::Equip) {
        Data.HasCount = user.EquipBag.GetByPos(Data.BPos) ? 1 : 0;
    } else if (Data.Kind == DEFBagKind::Item) {
        const auto item = user.ItemBag.GetByPos(Data.BPos);
        Data.HasCount = item ? item->Count : 0;
    }
}

// Only the owned number turns red when it is short: 3 of 5 gives a red 3 before a pale /5, while 5
// of 5 is pale throughout.
std::string AlchemyInputItem::GetShowText(int costCount, int haveCount) {
    if (haveCount >= costCount) return fmt::format("<color=#F3F1D7>{}/{}</color>", haveCount, costCount);
    return fmt::format("<color=#E30800>{}</color><color=#F3F1D7>/{}</color>", haveCount, costCount);
}

void AlchemyInputItem::OnPointerClick(const PointerEvent& event) {
    // A press already taken as a long one must not act as a click as well when the finger lifts.
    if (TakeLongPress()) return;
    // A plain item offers no choice between alike ones, so its click opens the tip; pieces and
    // pets ask for the selection box instead.
    if (Data.Kind == DEFBagKind::Item) return OpenBagItemTipView(&event);
    if (Data.Kind == DEFBagKind::Equip || Data.Kind == DEFBagKind::Pet)
        API().NotifyMgr->Notify(NotifyKeys::OnAlchemyBoxOpenSelectItem, "Kind", Data.Kind, "ID", Data.ID);
}

// ---- The out item

void AlchemyOutItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon);
}

void AlchemyOutItem::Clear() const { ImgIcon->Object().SetActive(false); }

void AlchemyOutItem::SetIcon(const std::string& icon) const { ShowIcon(ImgIcon, icon); }

// ---- The box

void AlchemyCombineBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplInputItem, RTFInputItemRoot, TextProbability, OutItem);
}

void AlchemyCombineBox::OnInitBox() {
    OnInitInputItems();
    OnRefreshByAlchemyID();
}

void AlchemyCombineBox::OnInitInputItems() {
    const int count = Tables().GetParameterOr("炼金盒合成_可放入材料数量", kDefaultSlots);
    mInputList.clear();
    RTFInputItemRoot->DestroyChildren();
    const int radius = Tables().GetParameterOr("炼金盒合成_消耗物半径", kDefaultRadius);
    // The first cell stands at the top, and the falling angle carries the rest clockwise. With 5
    // slots the step is 72, giving 90, 18, -54, -126 and -198 degrees.
    int angle = 90;
    const int step = 360 / count;
    for (int slot = 0; slot < count; ++slot) {
        const Ref<AlchemyInputItem> cell = Clone(*TmplInputItem, RTFInputItemRoot);
        cell->Object().SetName("InputItem_" + std::to_string(slot));
        const float a = static_cast<float>(angle) / 360.0f * 2.0f * std::numbers::pi_v<float>;
        // Coordinates are cut to whole units towards zero: at radius 265 the cell at 18 degrees
        // lands on 252, 81.
        const auto x = static_cast<float>(static_cast<int>(std::cos(a) * static_cast<float>(radius)));
        const auto y = static_cast<float>(static_cast<int>(std::sin(a) * static_cast<float>(radius)));
        cell->Object().SetAnchoredPosition({x, y});
        cell->Object().SetActive(true);
        mInputList.push_back(cell);
        angle -= step;
    }
}

void AlchemyCombineBox::OnRefreshByAlchemyID() {
    OutItem->Clear();
    const AlchemyBoxStaticInfo& formula = AlchemyBoxStaticInfo::Get(CurSelectAlchemyID);
    TextProbability->SetText(CurSelectAlchemyID == 0 ? "" : Lan::Marked("成功率：$p$%", "$p$", formula.ShownPercent()));
    std::size_t slot = 0;
    // Bounded by both lists, so a formula with more costs than there are cells fills just the
    // cells that exist.
    for (; slot < formula.CostList.size() && slot < mInputList.size(); ++slot) {
        const auto& entry = formula.CostList[slot];
        mInputList[slot]->SetDataByID(entry.Kind, QZBase::StringEx::ToInt(entry.SysName), entry.Count);
    }
    // Cells beyond the formula's costs would otherwise keep the inputs of the formula selected
    // before.
    for (; slot < mInputList.size(); ++slot) mInputList[slot]->Clear();
}

void AlchemyCombineBox::OnSelectAlchemyID(int id) {
    CurSelectAlchemyID = id;
    OnRefreshByAlchemyID();
}

void AlchemyCombineBox::OnChengeSelectItem(int kind, int id, int bpos) {
    for (const auto& input : mInputList) {
        if (input && input->SwitchBagPos(kind, id, bpos)) return;
    }
}

void AlchemyCombineBox::OnRefreshCount() {
    for (const auto& input : mInputList) {
        // Going through SetDataByID repaints the text and also finds a replacement when the chosen
        // pet or piece has left its position. Cleared slots have kind 0 and are passed over.
        if (input && input->Data.Kind != 0) input->SetDataByID(input->Data.Kind, input->Data.ID, input->Data.NeedCount);
    }
}

std::vector<AlchemyInputItemData> AlchemyCombineBox::GetAllCostList() {
    std::vector<AlchemyInputItemData> list;
    for (const auto& input : mInputList) {
        if (!input) continue;
        input->CalcCount();
        // Cleared slots are included too, with kind 0, so a reader of the list has to expect them.
        list.push_back(input->Data);
    }
    return list;
}

// Shows one award and returns it, looking at pets first, then pieces, then items. An award holding
// a pet and an item shows the pet, provided the pet has an icon.
DropResult AlchemyCombineBox::OnSetOutItemByAward(const std::optional<AwardResultData>& ard) const {
    if (!ard) {
        OutItem->Clear();
        return {};
    }
    DropResult drop;
    std::string icon;
    const auto visit = [&](DropKind kind, int id, int count, std::string shown) {
        // The first entry with an icon wins; one without an icon is replaced by the next visited.
        if (!icon.empty()) return;
        drop = {kind, id, count};
        icon = std::move(shown);
    };
    ard->ForAllPetItem(
        [&](const PetItem& pet) { visit(DropKind::Pet, pet.PetID, 1, IconOf(DEFBagKind::Pet, pet.PetID)); });
    ard->ForAllEquipItem([&](const EquipItem& piece) {
        visit(DropKind::Equip, piece.EquipID, 1, IconOf(DEFBagKind::Equip, piece.EquipID));
    });
    ard->ForAllBagItem([&](const BagItem& item) {
        visit(DropKind::Item, item.ItemID, item.Count, IconOf(DEFBagKind::Item, item.ItemID));
    });
    OutItem->SetIcon(icon);
    return drop;
}

Routine AlchemyCombineBox::PlayCombineResult(bool success, std::optional<AwardResultData> ard,
                                             std::optional<AwardResultData> /*costard*/) {
    // The box can be destroyed during the wait below, so this reference is tested afterwards,
    // before a member is touched again.
    const Ref<AlchemyCombineBox> self = this;
    if (success) {
        API().SysMessage_Green(Lan::Translated("合成成功！"));
    } else {
        API().SysMessage_Red(Lan::Translated("合成失败！"));
    }
    DropResult drop;
    if (success) {
        for (const auto& input : mInputList) {
            // Clearing also forgets the chosen positions, so the refresh at the end searches the
            // bags afresh. After a failure the inputs stay in place and keep their positions where
            // these still hold.
            if (input) input->Clear();
        }
        drop = OnSetOutItemByAward(ard);
    }
    // A result played shortly before may still have its effect running; it goes first, so that the
    // member refers to the only one.
    DestroyEffect();
    mSuccessEffectEx = API().UIEffMgr->LoadEffect(kEffect, Ref<SceneObject>(OutItem->Object()), true, 2000, false);
    if (mSuccessEffectEx) mSuccessEffectEx->Object().SetLocalPosition(Vec3(0, 15, 0));
    // The same sound whether it took or not.
    PlayEffect(kSound);
    co_await Seconds{kResultSeconds};
    if (!self) co_return;
    if (success && drop.ID != 0) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR", drop, "SPos",
                                OutItem->Object().Position(), "Target", std::string("head"));
    }
    // Takes the result away again and puts back the formula's inputs with the counts the bags hold
    // by now.
    OnRefreshByAlchemyID();
}

void AlchemyCombineBox::DestroyEffect() {
    if (mSuccessEffectEx) mSuccessEffectEx->DestroyNow();
    mSuccessEffectEx = nullptr;
}

void AlchemyCombineBox::DestroyEffOnViewClose() {
    // The running effect is dropped first, so no reference to it is left when the effect and its
    // prefab are destroyed by name.
    DestroyEffect();
    API().UIEffMgr->DestroyEffectAndPrefab({kEffect});
}

}  // namespace QZ::Game
