// The talent screen: the heroine's talent points spread over her five primary attributes, by slider or by her class's
// recommended split, with a preview of what the unsaved points add to the other attributes.
#pragma once

#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/UserAddPoint.h"
#include "tables/values/ActorAttr.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZComSlider;
class RoleTalentViewAddPointAttrBox;

class RoleTalentViewAddPointAttrCell : public QZVelk {
public:
    void Refresh();
    void Clear();
    void Uix_OnClickSelect();
    void Declare(Fields& fields) override;

    int CurAttrKind = 0;  // 1 strength to 5 luck
    Ref<Text> TextLabel;
    Ref<SceneObject> ObjActive;
    Ref<SceneObject> ObjHasChg;
    Ref<RoleTalentViewAddPointAttrBox> AttrBox;
};

class RoleTalentViewAddPointAttrBox : public QZVelk {
public:
    // The points that the heroine has to spread.
    int MaxPoint() const;
    void ResetAddPoint();
    void AutoAddPoint();
    UserAddPoint GetFinalAddPoint() const;
    void OnSelCell(RoleTalentViewAddPointAttrCell* cell, bool force);
    void OnValChange(float value);
    void RefreshLabelShow();
    void ReCalcUserDefaultPoint();
    void PlayAddPointEffect(const UserAddPoint& before, const UserAddPoint& after) const;
    static void DestroyUIEffect();
    int GetNewAddPoint(int kind) const;
    int GetOldAddPoint(int kind) const;
    void Declare(Fields& fields) override;

    // The split of a class: the attrgrowth row "推荐加点_<class>", the warrior's for a class outside 2 to 5.
    static UserAddPoint MakeDefAutoAddPoint(int work);
    // The recommended split of what is left: each share truncated, strength takes the rest.
    static UserAddPoint SplitByRecommendation(int rest, const UserAddPoint& recommended);

    UserAddPoint UAddPoint;
    UserAddPoint TempUAddPoint;
    UserAddPoint DefAutoAddPoint;
    UserAddPoint UserDefaultPoint;
    int FreePoint = 0;
    RoleTalentViewAddPointAttrCell* CurSelect = nullptr;
    std::vector<Ref<RoleTalentViewAddPointAttrCell>> CellArr;
    Ref<Text> TextTolPoint;
    Ref<Text> TextResetTips;
    Ref<SceneObject> BtnReset;
    Ref<SceneObject> BtnSave;
    Ref<Button> BtnAuto;
    Ref<QZComSlider> AddPointSlider;

private:
    void OnWake() override;
    void SetSlider(float max, float value);

    bool mMuted = false;
};

class RoleTalentView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;

    void Uix_AutoAddPoint();
    void Uix_SaveAddPoint();
    void Uix_ResetAddPoint();
    void Uix_ReturnCloseView();
    void Uix_OnClickTipBtn();

    // What the unsaved points add: kinds 1 to 5 the points, then the class's transfers, truncated.
    static ActorAttr PreviewChange(const UserAddPoint& final, const UserAddPoint& saved, int transKind);
    // The six columns of attributes, with the change marks when a change is given.
    void RefreshAllAttribute(const ActorAttr* change = nullptr);

    Ref<RoleTalentViewAddPointAttrBox> AddPointBox;
    Ref<Text> TextAttackAttrLeft;
    Ref<Text> TextAttackAttrRight;
    Ref<Text> TextDefenseAttrLeft;
    Ref<Text> TextDefenseAttrRight;
    Ref<Text> TextResistanceLeft;
    Ref<Text> TextResistanceRight;
    Ref<SceneObject> RectBottomBox;
    std::vector<Ref<SceneObject>> ObjOpenList;
    std::vector<Ref<SceneObject>> ObjUnOpenList;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRoleTalentTempUserAddPoint(const NotifyParams& params);
    void OnUpdateAddPoint(const NotifyParams& params);
    void RefreshFunctionOpen() const;

    UserAddPoint mUAP;
};

}  // namespace QZ::Game
