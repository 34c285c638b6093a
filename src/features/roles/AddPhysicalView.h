// The stamina screen: the player's stamina with its limit and natural recovery, and the stamina items of the bag,
// one of which is used in a count picked on a slider. It opens over the screen below it.
#pragma once

#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/cells/ConfiguredItemBox.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZBagItem;
class QZComSlider;
class AddPhysicalViewMainPanel;

// One configured stamina item: its key, the stamina that one gives, and what the bag holds of it.
using AddPhysicalViewAddPhysicalItem = ConfiguredItem;

class AddPhysicalViewItemBox : public ConfiguredItemBox {
public:
    static constexpr char kConfig[] = "魔能_增加魔能物品";
    // The stamina that the pre-selection aims at, whatever the limit shown.
    static constexpr int kAimedStamina = 5000;

    // Rebuilds the items and their cells from the parameter and the bag; the first cell is selected.
    void OnInitShow();
    // Selects the item and count that come nearest to the aimed stamina.
    void CheckSetAutoAddValue();
    // Without a cell the frame goes back to the box's parent, hidden.
    void OnClickItem(const Ref<QZBagItem>& cell) override;

    std::vector<Ref<QZBagItem>> celllist;
    // The panel that owns the box and the slider that the pre-selection sets.
    Ref<AddPhysicalViewMainPanel> mainPanel;
};

class AddPhysicalViewMainPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;

    void OnInitData();
    void OnUpdateUserMoney() const;
    void OnUpdatePhysicalRecovery() const;
    void GetSelectItemAndCount(int& itemId, int& count) const;
    void OnSliderValueChange(float value) const;
    void OnSelItemChange() const;
    void OnRefreshSelCount() const;

    // Hours, minutes and seconds, each only when it is not 0: 3725 reads 1小时2分钟5秒钟.
    static std::string SecToString(int seconds);
    // The seconds of one recovery step, shortened by the rate: ceil(S / (1 + r)) in single precision.
    static int RecoveryInterval(int seconds, float rate);
    // The bonus in whole percent, empty without one.
    static std::string RecoveryRateText(float rate);

    Ref<Text> TextTitle;
    Ref<Text> TextCur;
    Ref<Text> TextMax;
    Ref<Text> TextRecovery;
    Ref<Text> TextRecoveryRate;
    Ref<Text> TextBuyCount;
    Ref<QZComSlider> Slider;
    Ref<AddPhysicalViewItemBox> ItemBox;
    Ref<Image> ImgPhysicalUp;
    Ref<Image> ImgPhysicalDown;

private:
    void OnWake() override;
};

class AddPhysicalView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_Buy();

    Ref<AddPhysicalViewMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdateUserMoney(const NotifyParams& params);
    void OnUpdateUserAttr(const NotifyParams& params);
};

}  // namespace QZ::Game
