// The star fortunes of one constellation: each set names three kinds of star soul, drawn blue when a worn soul covers
// it, green when a soul of the bag could, grey otherwise; the title is green when the worn souls complete the set and
// orange when the bag could complete it. A tap on a set shows its description.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/PointerEvents.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "ui/views/BaseView.h"

namespace platform {
class Text;
}  // namespace platform

namespace QZ::Game {

namespace StarFortuneTipViewUI {

// The number of star souls of each kind.
using SoulCounts = std::map<int, int>;

struct FortuneLook {
    std::string Condition;  // the three kinds, each in its colour, joined by "+"
    std::string TitleColor;
};
// Each kind takes one soul from the worn copy, or else from the bag's.
FortuneLook LookOf(const StarFortuneVO& fortune, SoulCounts worn, SoulCounts bag);

class StarFortuneCell : public QZVelk, public ClickListener {
public:
    static constexpr float kCollapsed = 100;

    void SetData(const StarFortuneVO& fortune, const SoulCounts& worn, const SoulCounts& bag);
    void Collapse();
    void OnPointerClick(const PointerEvent& event) override;
    void Uix_OnClickCell();
    void Declare(Fields& fields) override;

    Ref<Text> TextTitle, TextCondition, TextDes;
    Ref<SceneObject> RTFArrow;
    Handler<> ActionOnLayout;
    bool IsShowContent = false;

private:
    void ShowContent();
};

class StarFortuneTipMainPanel : public QZVelk {
public:
    void SetData(const std::string& constellation);
    void OnClose();
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFRoot;
    Ref<SceneObject> TmplFortuneCell;
    Ref<Text> TextTip;
    SoulCounts mEquipStarSoulDic;
    SoulCounts mBagStarSoulDic;
    std::vector<Ref<StarFortuneCell>> mCellList;

private:
    void Layout() const;
};

}  // namespace StarFortuneTipViewUI

class StarFortuneTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<StarFortuneTipViewUI::StarFortuneTipMainPanel> MainPanel;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
