/*
 * Works out the picture, the positions and the top-bar slot for a reward, then passes them on to
 * FlyIcon for one icon or to FlyBurst for several. Table lookups give the picture by kind and id,
 * while the slot comes from a target name, with a fallback by kind when the name gives none. The
 * entry methods share two fields: each sets mParentRoot first, and a burst also refills mDicPos.
 * FlyBurst has no parameter for positions, so both fields must be set before it is called.
 */
#include "mainscreen/MainUIBarViewAwardPanelUI.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainUIBarViewAwardPanelUI);

// Draws random places in the box and keeps those that are not crowded. The corners may come in
// either order. The result can be shorter than `count`, since kMostDraws ends the loop when the
// box is too small for so many; a count of zero or less gives an empty list.
std::vector<Vec3> MainUIBarViewAwardPanelUI::SetAwardPos(int posxS, int posyS, int posxE, int posyE, int count,
                                                         float size) {
    std::vector<Vec3> places;
    const auto [xLow, xHigh] = std::minmax(posxS, posxE);
    const auto [yLow, yHigh] = std::minmax(posyS, posyE);
    for (int draw = 0; draw < kMostDraws && std::ssize(places) < count; ++draw) {
        const Vec3 place(float(QZRandom::NextInt(xLow, xHigh)), float(QZRandom::NextInt(yLow, yHigh)), 0);
        // Crowded means closer than `size` on both axes at once. With size 50, a place at (30, 60)
        // from another is kept, because 60 is not below 50, while one at (30, 40) is drawn again.
        const bool crowded = std::ranges::any_of(places, [&](const Vec3& other) {
            return std::abs(other.x - place.x) < size && std::abs(other.y - place.y) < size;
        });
        if (!crowded) places.push_back(place);
    }
    return places;
}

std::string MainUIBarViewAwardPanelUI::DropIcon(DropKind kind, int id) {
    switch (kind) {
        case DropKind::Pet:
            return TableDef::GetTableString(TableDef::FIGHTPET, id, TABFightPet::Icon);
        case DropKind::Equip:
            return TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::Icon);
        case DropKind::Item:
            return TableDef::GetTableString(TableDef::ITEM, id, TABItem::Icon);
        default:
            return "";
    }
}

void MainUIBarViewAwardPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(IconTemplate, ParentRoot, RTFDiamond, RTFGold, RTFItem, RTFHead, RTFHelper);
}

// Gives null for an unknown name, so that each caller can choose its own fallback: the item slot
// in SetAwardPanel, the drop's own slot in DropTarget.
Ref<SceneObject> MainUIBarViewAwardPanelUI::SlotOf(std::string_view target) const {
    if (target == "head") return RTFHead;
    if (target == "gold") return RTFGold;
    if (target == "diamond") return RTFDiamond;
    if (target == "item") return RTFItem;
    if (target == "helper") return RTFHelper;
    return nullptr;
}

// The id counts only together with the Item kind: a pet or a piece of equipment that happens to
// have the same number still goes to the item slot.
Ref<SceneObject> MainUIBarViewAwardPanelUI::DropSlot(DropKind kind, int id) const {
    return kind == DropKind::Item && id == QZBase::StringEx::ToInt("特殊物品_钻石") ? RTFDiamond : RTFItem;
}

Ref<SceneObject> MainUIBarViewAwardPanelUI::DropTarget(const DropResult& dr, std::string_view target) const {
    // Only the four top-bar slots may stand in for a drop's own.
    const Ref<SceneObject> named = target == "helper" ? nullptr : SlotOf(target);
    return named ? named : DropSlot(dr.Kind, dr.ID);
}

void MainUIBarViewAwardPanelUI::SetAwardPanel(int count, Vec3 pos, Vec3 startPos, Vec3 endPos,
                                              const std::string& iconpath, std::string_view target, float size,
                                              const Ref<SceneObject>& parent) {
    const Ref<SceneObject> named = SlotOf(target);
    const Ref<SceneObject> slot = named ? named : RTFItem;
    mParentRoot = parent ? parent : ParentRoot;
    // A single icon starts at `pos` and leaves mDicPos as it was. Any other count ignores `pos`
    // and uses the box from startPos to endPos.
    if (count == 1) return FlyIcon(pos, iconpath, slot, {});
    // Floored before the cast, because a cast alone rounds towards zero: -0.5 becomes -1 here, not
    // 0.
    mDicPos = SetAwardPos(int(std::floor(startPos.x)), int(std::floor(startPos.y)), int(std::floor(endPos.x)),
                          int(std::floor(endPos.y)), count, size);
    FlyBurst(iconpath, slot, {}, false);
}

void MainUIBarViewAwardPanelUI::SetSingleAwardPanel(DropKind kind, int id) {
    mParentRoot = ParentRoot;
    FlyIcon(Vec3(kOffScreen, kOffScreen, 0), DropIcon(kind, id), DropSlot(kind, id), {});
}

void MainUIBarViewAwardPanelUI::SetAllAwardPanel(DropKind kind, int id) {
    mParentRoot = ParentRoot;
    mDicPos = SetAwardPos(kBurstLeft, kBurstBottom, kBurstRight, kBurstTop, kBurstCount, kBurstSpacing);
    FlyBurst(DropIcon(kind, id), DropSlot(kind, id), {}, false);
}

void MainUIBarViewAwardPanelUI::SetAllDropResult(const DropResult& dr, std::string_view target,
                                                 const Handler<>& action) {
    mParentRoot = ParentRoot;
    const Ref<SceneObject> slot = DropTarget(dr, target);
    mDicPos =
        SetAwardPos(kBurstLeft, kBurstBottom, kBurstRight, kBurstTop, std::min(dr.Count, kMostIcons), kBurstSpacing);
    // Only the target "head" can lead to RTFHead, since DropSlot gives the diamond or the item
    // slot. For any other slot an empty handler is passed on and `action` is dropped.
    FlyBurst(DropIcon(dr.Kind, dr.ID), slot, slot == RTFHead ? action : Handler<>{}, slot == RTFHead);
}

// Makes one FlyIcon call whatever dr.Count is, starting at `spos`; SetAllDropResult is the one
// that spreads the count.
void MainUIBarViewAwardPanelUI::SetDropResult(const DropResult& dr, Vec3 spos, std::string_view target,
                                              const Handler<>& action) {
    mParentRoot = ParentRoot;
    const Ref<SceneObject> slot = DropTarget(dr, target);
    FlyIcon(spos, DropIcon(dr.Kind, dr.ID), slot, slot == RTFHead ? action : Handler<>{});
}

void MainUIBarViewAwardPanelUI::FlyIcon(Vec3, const std::string&, const Ref<SceneObject>&, const Handler<>&) {
    // TODO(rewards): create an icon from IconTemplate under mParentRoot and let its GetAwardItem fly it into the slot
}

void MainUIBarViewAwardPanelUI::FlyBurst(const std::string&, const Ref<SceneObject>&, const Handler<>&, bool) {
    // TODO(rewards): create an icon from IconTemplate at each of mDicPos, each GetAwardItem following the one before
}

}  // namespace QZ::Game
