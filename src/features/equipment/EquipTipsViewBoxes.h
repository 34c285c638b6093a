// The boxes that make up the equipment tip, one under the other: attributes beside those of the worn piece, legend,
// suit, gems, refine marks and description. Each fills itself from one piece and sizes itself to its texts; the
// stacking box then places those shown. The bag item tip, the refine panel and the constellation screen reuse some.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/AttrShow.h"
#include "player/records/EquipItem.h"
#include "ui/params/EquipTipsViewParams.h"

namespace QZ::Game {

class QZBagItem;
class QZUIEffect;

namespace EquipTipsViewUI {

// One line of the comparison: an attribute kind, or one of the two extra percentages, and its value.
struct AttrCompareData {
    static constexpr int kExtraAttack = 105;
    static constexpr int kExtraDefence = 106;

    int attrKind = 0;
    int attrValue = 0;

    bool operator==(const AttrCompareData&) const = default;
};

// How a line of the shown piece stands to the worn piece.
enum class CompareState { Same = 0, Better = 1, Worse = 2, Absent = 3 };

// The two columns of a piece's attributes and the comparison strings that stand beside their lines.
struct AttrColumns {
    std::string Left;   // attack, defence and the rest
    std::string Right;  // the five primary attributes
    std::string LeftCompare;
    std::string RightCompare;

    // Refine additions are shown in purple and never compared.
    static AttrColumns Of(const EquipItem& piece, bool active);
    // "kind:value|kind:value"; the empty text gives none.
    static std::optional<std::vector<AttrCompareData>> SetAttrCompareDataArr(const std::string& text);
    // The first worn entry of the same kind decides; without one the entry is absent.
    static CompareState GetArrCompareState(const AttrCompareData& entry,
                                           const std::optional<std::vector<AttrCompareData>>& worn);
    // None without shown entries; every entry is absent without worn ones.
    static std::vector<CompareState> CompareEquipmentData(const std::optional<std::vector<AttrCompareData>>& shown,
                                                          const std::optional<std::vector<AttrCompareData>>& worn);
};

class EquipCompareItem : public QZVelk {
public:
    void SetState(CompareState state) const;
    void Declare(Fields& fields) override;

    Ref<Image> icon;
};

// The attributes in two columns and, for a piece not worn, one state icon per line against the worn piece.
class EquipTipsAttrBoxUI : public QZVelk {
public:
    static constexpr Vec2 kComparedLeftAt{92, -45};
    static constexpr Vec2 kComparedRightAt{500, -45};

    void SetEquipData(EquipBagKind kind, const std::shared_ptr<EquipItem>& piece, bool active);
    void Declare(Fields& fields) override;

    Ref<Text> TextComAttr;
    Ref<Text> TextHideAttr;
    Ref<SceneObject> TextMinSizeY;
    Ref<SceneObject> DynSuitEmptyButton;
    Ref<SceneObject> DynSuitNoEmptyButton;
    Ref<SceneObject> textComAttrRect;
    Ref<SceneObject> textHideAttrRect;
    Ref<SceneObject> leftGridObj;
    Ref<SceneObject> rightGridObj;
    Ref<EquipCompareItem> compareItemTmpl;

    std::vector<Ref<EquipCompareItem>> leftGridItemList;
    std::vector<Ref<EquipCompareItem>> rightGridItemList;

private:
    void OnWake() override;
    void CheckShowCompareState(EquipBagKind kind, const EquipItem& piece, const AttrColumns& shown);
    void SetCompareUIState(const std::vector<CompareState>& states, const Ref<SceneObject>& grid,
                           std::vector<Ref<EquipCompareItem>>& pool) const;
    void SetDynSuitAndHeight(const EquipItem& piece);

    // Where the template puts the two texts when nothing is compared.
    Vec2 mLeftAt{0};
    Vec2 mRightAt{0};
};

class EquipTipsLegendBoxUI : public QZVelk {
public:
    void SetEquipData(const std::shared_ptr<EquipItem>& piece);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextLegend;
};

// The suit of a piece: its name with how many pieces are worn, the pieces, and the bonuses by count.
class EquipTipsSuitBoxUI : public QZVelk {
public:
    void SetEquipData(const std::shared_ptr<EquipItem>& piece);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextSuitName;
    Ref<Text> TextSuitPart;
    Ref<Text> TextSuitAttr;

protected:
    // Below the taller of the two lists.
    virtual float BottomSpace() const { return 80; }
};

class EquipTipsViewDesBoxUI : public QZVelk {
public:
    void SetEquipData(const std::shared_ptr<EquipItem>& piece);
    void Declare(Fields& fields) override;

    Ref<SceneObject> parentRT;
    Ref<Text> TextDes;

private:
    Routine FitHeight();
};

struct EquipTipsViewBaoShiData {
    int BagPos = -1;
    int ItemID = 0;
    int Quality = 0;
    int IIKind = 0;
    int Sort = 0;

    // Kind, then quality, descending; then sort ascending.
    static int SortList(const EquipTipsViewBaoShiData* a, const EquipTipsViewBaoShiData* b);
};

class EquipTipsViewBaoShiCellUI : public QZVelk {
public:
    void SetData(std::optional<EquipTipsViewBaoShiData> data);
    int InsetBaoShiID() const { return mBaoShiData ? mBaoShiData->ItemID : 0; }
    bool HasBaoShi() const { return IndexInEquip > 0 && InsetBaoShiID() != 0; }
    int GetBaoShiPosInBag() const { return mBaoShiData ? mBaoShiData->BagPos : -1; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjEmptyShow;
    Ref<SceneObject> ItemRoot;
    Ref<QZBagItem> Item;
    int IndexInEquip = -1;

private:
    std::optional<EquipTipsViewBaoShiData> mBaoShiData;
};

// The six gems set in a worn slot.
class EquipTipsViewBaoShiBox : public QZVelk {
public:
    // -1, or a position outside the worn list, shows six empty slots.
    void OnInit(int pos);
    void Declare(Fields& fields) override;

    Ref<EquipTipsViewBaoShiCellUI> TmplCell;
    Ref<SceneObject> RTFCellRoot;
    const std::vector<Ref<EquipTipsViewBaoShiCellUI>>& Cells() const { return mBaoShiList; }

private:
    std::vector<Ref<EquipTipsViewBaoShiCellUI>> mBaoShiList;
};

struct EquipTipsAppendLvCell {
    Ref<SceneObject> ObjCell;
    Ref<SceneObject> ObjActive;
};

// Fifteen marks, lit up to the refine level.
class EquipTipsAppendLvBoxUI : public QZVelk {
public:
    static constexpr int kMarks = 15;
    static constexpr float kMarkSpacing = 29;

    void SetAppendLv(int lv);
    void SetGuideEffect(int lv, const std::string& effName);
    void StopEffect(bool show) const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplCell;
    Ref<SceneObject> EffectTransform;
    const std::vector<EquipTipsAppendLvCell>& Marks() const { return mCellList; }

private:
    void OnDisable() override;
    void BuildCellList();
    void Light(int lv) const;

    std::vector<EquipTipsAppendLvCell> mCellList;
    std::vector<Ref<QZUIEffect>> mGuideEffList;
};

struct ContentAutoSizeChild {
    Ref<SceneObject> RTF;
    bool IsInShow() const { return RTF && RTF->IsActive(); }
};

// Stacks its shown children from the top, and takes their height within a range.
class EquipTipsContentAutoSizeUI : public QZVelk {
public:
    // A negative bound is none.
    static float ClampHeight(float height, Vec2 range);

    void UpdateY();
    // Back to the top, for the next opening.
    void OnResetByClose() const;
    void Declare(Fields& fields) override;

    float ExtureY = 0;
    Vec2 SizeYRange{-1, -1};

private:
    void OnEnable() override;
    void Collect();

    std::vector<ContentAutoSizeChild> mChildList;
};

// One attribute line with an optional change beside it.
class EquipTipsViewAttrUI : public QZVelk {
public:
    void SetAttrShow(const std::string& name, const std::string& value, Color color) const;
    void SetAttrChg(const std::string& name, const std::string& value, Color color, int change) const;
    void Declare(Fields& fields) override;

    Ref<Text> TextAttr;
    Ref<Text> TextAttrChg;
    Ref<SceneObject> ObjUpper;
    Ref<SceneObject> ObjDown;
};

}  // namespace EquipTipsViewUI
}  // namespace QZ::Game
