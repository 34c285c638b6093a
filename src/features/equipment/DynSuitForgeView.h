// The forge of a dynamic suit: the piece, the suit's six gem slots, its title and bonus lines, and the player's suit
// gems of the tab shown. A gem chosen and a slot tapped sets it; a filled slot tapped with nothing chosen takes its
// gem out; a filled slot with a gem chosen swaps them. The slots belong to the suit, so every piece of it shares them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "ui/params/DynSuitParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class QZBagItem;
class QZTabButtonBox;

// One suit gem of the bag.
class DynSuitViewEffectJewelItemUI : public QZVelk {
public:
    static constexpr char kSelectSound[] = "事件音效_10选中_通用";

    void Init(std::shared_ptr<BagItem> entry);
    void Clear();
    // Both empty, or both of the same item.
    bool Match(const std::shared_ptr<BagItem>& other) const;
    void SetAsSelected(bool selected) const;

    const std::shared_ptr<BagItem>& Entry() const { return EffectJewelBagItem; }
    bool IsSelected() const { return SelectedImageObj && SelectedImageObj->IsActive(); }

    void Declare(Fields& fields) override;

    Ref<SceneObject> SelectedImageObj;
    Ref<SceneObject> EffectJewelItemImageRoot;
    Ref<Text> EffectJewelItemTitleText;
    Ref<Text> EffectJewelItemDescText;
    Ref<Button> ClickButton;

private:
    std::shared_ptr<BagItem> EffectJewelBagItem;
    Ref<QZBagItem> effectJewelIconUI;
};

class DynSuitForgeViewMainPanel : public QZUIPanel {
public:
    using ViewTabMode = DynSuitForgeViewParams::ViewTabMode;
    static constexpr int kSlots = 6;
    static constexpr int kNormalSlots = 5;
    static constexpr char kRuleKey[] = "塑造说明";

    void Init(const DynSuitForgeViewParams& vp);
    void OnTabChange(const std::string& key);
    void OnClickEffectJewelItem(const std::shared_ptr<BagItem>& entry);
    void OnClickSlot(int slotID);
    void Uix_OnShowTip();

    // Starts one change of a slot on the application, under the lock that every forge shares.
    static Routine TryDynSuitDataChange(std::string suitName, bool isSlotEmpty, bool isSelectItemEmpty, int slotID,
                                        int selectedItemID);

    const std::vector<Ref<DynSuitViewEffectJewelItemUI>>& JewelCells() const { return effectJewelItemUIs; }
    const std::shared_ptr<BagItem>& Selected() const { return selectedJewelItem; }
    ViewTabMode TabMode() const { return viewParam.TabMode; }
    const std::optional<SuitStaticInfo>& Suit() const { return dynSuitInfo; }

    void Declare(Fields& fields) override;

    Ref<DynSuitViewEffectJewelItemUI> TmplJewelItem;
    Ref<SceneObject> NormalPanel;
    Ref<SceneObject> LegendPanel;
    Ref<QZTabButtonBox> TabBox;
    Ref<SceneObject> EquipItemImageRoot;
    Ref<Text> EquipItemNameText;
    Ref<Text> DynSuitTitleText;
    Ref<Text> DynSuitAttrDescsText;
    Ref<SceneObject> DynSuitEffectItemTrans;

private:
    void InitEquipInfo();
    SuitStaticInfo GetDynSuitInfo() const;
    void InitSlots();
    void InitSlotInfo(const Ref<SceneObject>& slot, int sourceEffectItemID, int slotID);
    void InitAttrDescs();
    void InitDynSuitEffectItemBag();
    void OnSwitchToNormalPanel();
    void OnSwitchToLegendPanel();
    void SwitchTo(ViewTabMode mode);
    void ResetEffectJewelItemUISelectors();
    void MarkSelection();
    bool IsLegendTab() const { return viewParam.TabMode != ViewTabMode::NormalDynSuit; }
    // The bonus of a slot that holds a gem.
    const SuitPartAttrDataStaticInfo* FilledSlot(int slotID) const;

    DynSuitForgeViewParams viewParam;
    Ref<QZBagItem> equipIconUI;
    std::map<int, Ref<QZBagItem>> slotIconUIs;
    std::vector<Ref<DynSuitViewEffectJewelItemUI>> effectJewelItemUIs;
    std::shared_ptr<BagItem> selectedJewelItem;
    // None until the first fill.
    std::optional<SuitStaticInfo> dynSuitInfo;
};

class DynSuitForgeView : public BaseView {
public:
    static constexpr float kUnlockSeconds = 1.5f;
    static constexpr int kStaleLockSeconds = 60;

    // One change at a time, across every opening of the screen.
    static inline QZBase::DateTime LastLockTime{};
    static inline bool IsOpsLocked = false;

    void Declare(Fields& fields) override;
    void Close();

    Ref<DynSuitForgeViewMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& params);

    DynSuitForgeViewParams viewParam;
};

}  // namespace QZ::Game
