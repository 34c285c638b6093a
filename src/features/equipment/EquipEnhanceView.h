// The forge screen: one piece of the bag or of the worn set, on five tabs (refine, quality, grade, gems, affixes).
// The three raising tabs repeat their step up to a target chosen on their slider (auto-enhance), or go to the top
// at once for diamonds (one-key growth); the server rolls and charges, and the panels redraw on its bag push.
#pragma once

#include <string>

#include "features/equipment/EquipEnhancePanels.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZTabButtonBox;

class EquipEnhanceView : public BaseView {
public:
    static constexpr char kTabAppendLv[] = "tab_appendlv";
    static constexpr char kTabQuality[] = "tab_quality";
    static constexpr char kTabGrade[] = "tab_grade";
    static constexpr char kTabJewel[] = "tab_jewel";
    static constexpr char kTabAffix[] = "tab_affix";

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Uix_OnCloseThisView() override;
    void Uix_OnBeginStopAutoEnhance() { SetEnhance(!mIsAutoEnhance); }
    void Uix_OnUpMaxEnhance();
    void OnTabBtnChange(const std::string& tabkey);
    void SetEnhance(bool begin);
    bool IsAutoEnhance() const { return mIsAutoEnhance; }
    const EquipEnhanceViewParams& Params() const { return mVPData; }

    Ref<EquipEnhanceViewUI::EquipEnhanceAppendLvPanel> AppendLvPanel;
    Ref<EquipEnhanceViewUI::EquipEnhanceQualityPanel> QualityPanel;
    Ref<EquipEnhanceViewUI::EquipEnhanceGradePanel> GradePanel;
    Ref<EquipEnhanceViewUI::EquipEnhanceJewelPanel> JewelPanel;
    Ref<EquipEnhanceViewUI::EquipEnhanceAffixPanel> AffixPanel;
    Ref<QZTabButtonBox> TabBox;
    Ref<SceneObject> RTFReturn, ObjEnhanceBtn, ObjMaxEnhanceBtn;
    Ref<SceneObject> jewelBtnObj, gradeBtnObj, qualityBtnObj, affixBtnObj;
    Ref<Text> TextBtnEnhance, TextMaxEnhanceBtn;

private:
    void OnParams(const ViewParams& vp) override;
    void OnShowEnd() override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdate() override;
    void SetBtnOpenState() const;
    Routine TryEnhance();
    void DestroyEffOnViewClose() const;
    EquipEnhanceViewUI::EquipEnhanceRaisePanel* RaisePanel(std::string_view tab) const;
    void OnUserBagUpdate(const NotifyParams& params);
    void OnStopAutoEnhance(const NotifyParams& params);
    void OnClickBagJewel(const NotifyParams& params);
    void OnClickInsetJewel(const NotifyParams& params);
    void OnUpdateUserMoney(const NotifyParams& params);
    void RegisterHandlers(bool on);
    void OnMaxConfirmed(int result);

    EquipEnhanceViewParams mVPData;
    int mLimitLv = 0;
    bool mIsAutoEnhance = false;
    RoutineHandle mEnhanceRoutine;
    bool mStepRunning = false;
    std::string mMaxTab;
};

}  // namespace QZ::Game
