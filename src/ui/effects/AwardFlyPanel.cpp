/*
 * Spawns award icons and sends them to a slot of the top bar. Each public Set method first picks
 * the parent, then the slot and the places, and ends in FlyIcon for one icon or FlyBurst for a
 * group. Both get their icons from MakeIcon, which reads mParentRoot, so the parent has to be set
 * before either runs. FlyBurst also reads its places from mDicPos, which SetAwardPos must have
 * filled by then.
 */
#include "ui/effects/AwardFlyPanel.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/StringEx.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"
#include "tables/store/TableDef.h"
#include "ui/effects/GetAwardItem.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainUIBarViewAwardPanelUI);
REGISTER_COMPONENT(CommonGetAwardFlyView);

std::vector<Vec3> AwardFlyPanel::SetAwardPos(int posxS, int posyS, int posxE, int posyE, int count, float size) {
    std::vector<Vec3> places;
    // The corners may come in either order.
    const auto [xLow, xHigh] = std::minmax(posxS, posxE);
    const auto [yLow, yHigh] = std::minmax(posyS, posyE);
    // The cap on draws ends the loop when the area is too small for that many icons, so fewer than
    // `count` places may come back; a count of 0 gives none.
    for (int draw = 0; draw < kMostDraws && std::ssize(places) < count; ++draw) {
        const Vec3 place(float(platform::SceneRandom(xLow, xHigh)), float(platform::SceneRandom(yLow, yHigh)), 0);
        const bool crowded = std::ranges::any_of(places, [&](const Vec3& other) {
            // Both distances must be under `size` to reject a place. With size 30 and an icon at
            // (0, 920), (20, 940) is dropped, but (20, 960) stays because it is 40 away in y.
            return std::abs(other.x - place.x) < size && std::abs(other.y - place.y) < size;
        });
        if (!crowded) places.push_back(place);
    }
    return places;
}

std::string AwardFlyPanel::DropIcon(DropKind kind, int id) {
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

void AwardFlyPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(IconTemplate, ParentRoot, RTFDiamond, RTFGold, RTFItem, RTFHead, RTFHelper);
}

Ref<SceneObject> AwardFlyPanel::SlotOf(std::string_view target) const {
    if (target == "head") return RTFHead;
    if (target == "gold") return RTFGold;
    if (target == "diamond") return RTFDiamond;
    if (target == "item") return RTFItem;
    if (target == "helper") return RTFHelper;
    return nullptr;
}

Ref<SceneObject> AwardFlyPanel::DropSlot(DropKind kind, int id) const {
    return kind == DropKind::Item && id == QZBase::StringEx::ToInt("特殊物品_钻石") ? RTFDiamond : RTFItem;
}

Ref<SceneObject> AwardFlyPanel::DropTarget(const DropResult& dr, std::string_view target) const {
    // Only the four top-bar slots may stand in for a drop's own.
    const Ref<SceneObject> named = target == "helper" ? nullptr : SlotOf(target);
    // An unknown name, or a slot that is not set, falls back to the drop's own.
    return named ? named : DropSlot(dr.Kind, dr.ID);
}

void AwardFlyPanel::SetAwardPanel(int count, Vec3 pos, Vec3 startPos, Vec3 endPos, const std::string& iconpath,
                                  std::string_view target, float size, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> named = SlotOf(target);
    // Here "helper" is accepted as well, and the fallback is the item slot whatever the award is.
    const Ref<SceneObject> slot = named ? named : RTFItem;
    mParentRoot = parent ? parent : ParentRoot;
    // A single icon uses the world position `pos`; the start and end corners matter just for a
    // burst.
    if (count == 1) return FlyIcon(pos, iconpath, slot, {}, false);
    // Floor rounds downwards below zero too: -0.5 becomes -1, where a plain cast would give 0.
    mDicPos = SetAwardPos(int(std::floor(startPos.x)), int(std::floor(startPos.y)), int(std::floor(endPos.x)),
                          int(std::floor(endPos.y)), count, size);
    FlyBurst(iconpath, slot, {}, false);
}

void AwardFlyPanel::SetSingleAwardPanel(DropKind kind, int id) {
    mParentRoot = ParentRoot;
    FlyIcon(Vec3(kOffScreen, kOffScreen, 0), DropIcon(kind, id), DropSlot(kind, id), {}, false);
}

void AwardFlyPanel::SetAllAwardPanel(DropKind kind, int id) {
    // Replaces a parent that an earlier SetAwardPanel may have chosen.
    mParentRoot = ParentRoot;
    mDicPos = SetAwardPos(kBurstLeft, kBurstBottom, kBurstRight, kBurstTop, kBurstCount, kBurstSpacing);
    FlyBurst(DropIcon(kind, id), DropSlot(kind, id), {}, false);
}

void AwardFlyPanel::SetAllDropResult(const DropResult& dr, std::string_view target, const Handler<>& action) {
    mParentRoot = ParentRoot;
    const Ref<SceneObject> slot = DropTarget(dr, target);
    // A count of 25 is cut to 10 icons. A count of 0 leaves no places, so nothing flies and
    // `action` is not called.
    mDicPos =
        SetAwardPos(kBurstLeft, kBurstBottom, kBurstRight, kBurstTop, std::min(dr.Count, kMostIcons), kBurstSpacing);
    // The action is passed on for flights to the head alone; other slots get an empty handler.
    FlyBurst(DropIcon(dr.Kind, dr.ID), slot, slot == RTFHead ? action : Handler<>{}, true);
}

void AwardFlyPanel::SetDropResult(const DropResult& dr, Vec3 spos, std::string_view target, const Handler<>& action) {
    mParentRoot = ParentRoot;
    const Ref<SceneObject> slot = DropTarget(dr, target);
    FlyIcon(spos, DropIcon(dr.Kind, dr.ID), slot, slot == RTFHead ? action : Handler<>{}, true);
}

void AwardFlyPanel::FlyIcon(Vec3 place, const std::string& icon, const Ref<SceneObject>& slot,
                            const Handler<>& onArrival, bool flagged) {
    const Ref<GetAwardItem> item = MakeIcon();
    if (!item) return;
    // The depth of the given place is dropped.
    item->Object().SetPosition(Vec3(place.x, place.y, 0));
    item->ActionHeadAnim = onArrival;
    item->SetAwardItem(icon, slot, slot, flagged);
}

void AwardFlyPanel::FlyBurst(const std::string& icon, const Ref<SceneObject>& slot, const Handler<>& onArrival,
                             bool firstFlagged) {
    // Builds a chain: with three icons, the first follows the slot, the second the first, and the
    // third the second, while all are given the same final slot.
    Ref<SceneObject> leader = slot;
    for (std::size_t index = 0; index < mDicPos.size(); ++index) {
        const Ref<GetAwardItem> item = MakeIcon();
        if (!item) return;
        // Anchored units under the parent, unlike the world position in FlyIcon.
        item->Object().SetAnchoredPosition(Vec2(mDicPos[index].x, mDicPos[index].y));
        item->ActionHeadAnim = onArrival;
        // Every icon holds the handler, but at most the first is flagged, so one burst does not
        // report several arrivals.
        item->SetAwardItem(icon, leader, slot, firstFlagged && index == 0);
        leader = item->Object();
    }
}

Ref<GetAwardItem> AwardFlyPanel::MakeIcon() const {
    const Ref<GetAwardItem> prefab = IconTemplate ? IconTemplate->Get<GetAwardItem>() : nullptr;
    // Falls back to the panel's own root when no parent has been chosen yet.
    const Ref<SceneObject> parent = mParentRoot ? mParentRoot : ParentRoot;
    if (!prefab || !parent) return nullptr;
    const Ref<GetAwardItem> item = Clone(*prefab, parent);
    // A copy of a hidden template would start out hidden.
    item->Object().SetActive(true);
    return item;
}

}  // namespace QZ::Game
