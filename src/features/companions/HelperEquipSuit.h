// The suit pages of the formation's page 2: after the twelve supporting slots, one page for each companion suit,
// with its name and count of members in the formation, the members in three columns, its bonus lines and a card for
// each member; and the row of page buttons that selects them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

class HelperEquipCellUI;
class HelperEquipSuitCell;
class HelperEquipSuitPageBtn;
class SuitStaticInfo;

struct SuitPageData {
    int Index = 0;   // in the page list; 0 is the slots page
    int SuitID = 0;  // 0 for the slots page
    std::string SKey;
    std::string SuitShowName;
    Ref<HelperEquipSuitCell> SuitCell;
    Ref<HelperEquipSuitPageBtn> PageBtn;
    int SortValue = -1;

    static bool SuitByIndex(const SuitPageData& a, const SuitPageData& b) { return a.SortValue < b.SortValue; }
};

class HelperEquipSuitCell : public QZVelk {
public:
    // The member names of a suit spread over three columns, left, centre and right, six rows ending in a break.
    struct Columns {
        std::string Left, Center, Right;
    };
    static Columns SpreadNames(const std::vector<std::string>& names);

    void SetSuit(const std::string& suitsys);
    void RefreshShow() { SetSuit(SuitSys); }
    void Clear() const { Object().SetActive(false); }
    void SetSuitHelperItemShow(const SuitStaticInfo& suit) const;
    const std::string& GetSuitSys() const { return SuitSys; }

    void Declare(Fields& fields) override;

    Ref<HelperEquipCellUI> PrefabHelperItem;
    Ref<Text> TextSuitName, TextSuitCenterPart, TextSuitLeftPart, TextSuitRightPart, TextSuitAttr;
    Ref<SceneObject> TFCellRoot;

private:
    std::string SuitSys;
};

class HelperEquipSuitPageBtn : public QZVelk {
public:
    static constexpr float kSlideStep = 102;
    static constexpr float kSlideSeconds = 0.5f;

    // Where the row of buttons slides for button `id` of the last index `last`, from its position `x`; none to stay.
    static std::optional<float> SlideTarget(int id, int last, float x);

    void SetSuitIcon(const std::string& name, int suitId) const;
    void StBtnName(int btnid, const std::string& name, int suitId, int count);
    void SetAsActive(bool active) const { ObjSel->SetActive(active); }
    void SetAsSuitFull(bool full) const { ObjActive->SetActive(full); }
    void SetBtnSlideShow(int btnid, int lastIndex) const;
    void Uix_OnClickChgPage();

    void Declare(Fields& fields) override;

    Ref<Text> TextBtn;
    Ref<SceneObject> ObjActive, ObjSel, RTFParent;
    Ref<Image> ImgSuitIcon;
    bool IsActive = false;
    int BtnID = 0;
    int allCount = 0;
};

class HelperEquipSuitPageBtnBox : public QZVelk {
public:
    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFBtnRoot;
    Ref<HelperEquipSuitPageBtn> EquipBtn;
};

}  // namespace QZ::Game
