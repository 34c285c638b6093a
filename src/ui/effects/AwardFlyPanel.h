// Award icons that appear over the screen and fly, one trailing another, into a slot of the top bar. The bars and
// the common get-award screen each hold one, under their own names.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/base/Signal.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

class GetAwardItem;

class AwardFlyPanel : public QZVelk {
public:
    // Where bursts of drops spread, in the panel's anchored units, and how far apart their icons keep.
    static constexpr int kBurstLeft = -50;
    static constexpr int kBurstBottom = 910;
    static constexpr int kBurstRight = 50;
    static constexpr int kBurstTop = 970;
    static constexpr int kBurstSpacing = 30;
    static constexpr int kBurstCount = 5;
    static constexpr int kMostIcons = 10;
    static constexpr int kMostDraws = 500;
    static constexpr float kOffScreen = 1000;

    // Up to `count` integer places, in the order drawn, no two closer than `size` on both axes at once.
    static std::vector<Vec3> SetAwardPos(int posxS, int posyS, int posxE, int posyE, int count, float size);
    // "atlas:picture", or empty for a kind without icons.
    static std::string DropIcon(DropKind kind, int id);

    void Declare(Fields& fields) override;

    // The slot that a target name stands for: "head", "gold", "diamond", "item" or "helper"; null for another.
    Ref<SceneObject> SlotOf(std::string_view target) const;
    // Diamonds fly to their own slot, all else to the items.
    Ref<SceneObject> DropSlot(DropKind kind, int id) const;

    void SetAwardPanel(int count, Vec3 pos, Vec3 startPos, Vec3 endPos, const std::string& iconpath,
                       std::string_view target, float size, const Ref<SceneObject>& parent);
    void SetSingleAwardPanel(DropKind kind, int id);
    void SetAllAwardPanel(DropKind kind, int id);
    void SetAllDropResult(const DropResult& dr, std::string_view target, const Handler<>& action);
    void SetDropResult(const DropResult& dr, Vec3 spos, std::string_view target, const Handler<>& action);

    const std::vector<Vec3>& LastBurst() const { return mDicPos; }
    const Ref<SceneObject>& IconParent() const { return mParentRoot; }

private:
    Ref<SceneObject> DropTarget(const DropResult& dr, std::string_view target) const;
    // One icon at a world position, flying straight into `slot`; a flagged one calls `onArrival` near the end.
    void FlyIcon(Vec3 place, const std::string& icon, const Ref<SceneObject>& slot, const Handler<>& onArrival,
                 bool flagged);
    // The icons of `mDicPos`, each trailing the one before it into `slot`. Only the first may be flagged.
    void FlyBurst(const std::string& icon, const Ref<SceneObject>& slot, const Handler<>& onArrival, bool firstFlagged);
    // A shown copy of the icon template under the parent last used; none without a template that flies.
    Ref<GetAwardItem> MakeIcon() const;

    Ref<SceneObject> IconTemplate;
    Ref<SceneObject> ParentRoot;
    std::vector<Vec3> mDicPos;
    Ref<SceneObject> mParentRoot;
    Ref<SceneObject> RTFDiamond;
    Ref<SceneObject> RTFGold;
    Ref<SceneObject> RTFItem;
    Ref<SceneObject> RTFHead;
    Ref<SceneObject> RTFHelper;
};

// The bars' panel, whose slots are the bars' own.
class MainUIBarViewAwardPanelUI : public AwardFlyPanel {};

// The common get-award screen's panel, whose slots stand where the bars' do.
class CommonGetAwardFlyView : public AwardFlyPanel {};

}  // namespace QZ::Game
