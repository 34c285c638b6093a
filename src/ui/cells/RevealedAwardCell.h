// A cell of an award that is revealed one cell at a time: the award's icon, frame and count, a glow by its quality,
// and the request that its icon fly to the head of the top bar. The two kinds differ only in who flies the icon.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "player/records/AwardResultData.h"
#include "player/records/EventItem.h"

namespace QZ::Game {

class QZAwardItem;
class QZUIEffect;

class RevealedAwardCell : public QZVelk {
public:
    static constexpr int kMaxEffectIndex = 20;
    static constexpr int kEffectMilliseconds = 2000;
    static constexpr float kRevealSeconds = 0.3f;
    // How long an icon flies to the head; a screen waits this long before it closes.
    static constexpr float kFlySeconds = 0.8f;

    // The entries of an award in the order shown: gold and experience as items, then items, equipment and pets,
    // the better quality first and items before equipment before pets. Companions and star souls are left out.
    static std::vector<EventItem> Entries(AwardResultData award);
    // "UI-03jinjei1" to "UI-03jinjei5".
    static std::string EffectOfQuality(int quality);
    // Of the award's own table.
    static int TableQuality(DropKind kind, int id);

    void SetAwardItemShow(const EventItem& item, int index);
    void InitActiveEffect(int ikey, DropKind kind, int index);
    // Asks for the icon's flight from here to the head; nothing for a cell that shows no award.
    void PlayFlyHeadAnim() const;
    void DestroyActiveEff();

    int ShownId() const { return mIkey; }
    DropKind ShownKind() const { return mKind; }
    const Ref<QZUIEffect>& ActiveEffect() const { return mActiveEffect; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> EffectRoot;
    int maxEffectIndex = kMaxEffectIndex;

protected:
    // Which notification the flight is asked with.
    virtual std::string_view FlyNotification() const = 0;

private:
    void OnDisable() override { DestroyActiveEff(); }

    Ref<QZUIEffect> mActiveEffect;
    int mIkey = 0;
    DropKind mKind{};
    Ref<QZAwardItem> mAwardItem;
};

// The cell of the common get-award screen, whose own fly panel flies the icons.
class CommonGetAwardItem : public RevealedAwardCell {
protected:
    std::string_view FlyNotification() const override;
};

// The revealed cell of the lucky bag, the award tip and the chest, whose icons the main bars fly.
class LuckyAwardItem : public RevealedAwardCell {
protected:
    std::string_view FlyNotification() const override;
};

// Every cell of that kind under `root`, hidden ones too, each hidden, in order: for reuse.
template <class Cell>
std::vector<Ref<Cell>> HideCells(const Ref<SceneObject>& root) {
    std::vector<Ref<Cell>> cells;
    if (!root) return cells;
    QZVelk::GetComponentsInChildrenDirect(root, cells);
    for (const auto& cell : cells) cell->Object().SetActive(false);
    return cells;
}

// Reused cell `index`, or a new copy of `prefab` under `root`, showing `entry`; none without either.
template <class Cell>
Ref<Cell> ShowRevealedCell(const std::vector<Ref<Cell>>& reuse, std::size_t index, const Ref<Cell>& prefab,
                           const Ref<SceneObject>& root, const EventItem& entry) {
    Ref<Cell> cell = index < reuse.size() ? reuse[index] : nullptr;
    if (!cell && prefab && root) cell = Clone(*prefab, root);
    if (!cell) return nullptr;
    cell->Object().SetName("item");
    cell->SetAwardItemShow(entry, static_cast<int>(index));
    cell->Object().SetActive(true);
    return cell;
}

// Shows `entries` one cell at a time, `step` seconds apart, into the owner's list `shown`, reusing `reuse` before
// copying `prefab`. It stops when the owner goes; the owner checks that it lives before its own next step.
template <class Owner, class Cell>
platform::Routine RevealCellsInTurn(Ref<Owner> owner, std::vector<Ref<Cell>> Owner::* shown, Ref<Cell> prefab,
                                    Ref<SceneObject> root, std::vector<Ref<Cell>> reuse, std::vector<EventItem> entries,
                                    float step = RevealedAwardCell::kRevealSeconds) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!owner) co_return;
        if (const auto cell = ShowRevealedCell(reuse, index, prefab, root, entries[index]))
            (owner.Get()->*shown).push_back(cell);
        co_await platform::Seconds{step};
    }
}

}  // namespace QZ::Game
