// The parts of the appearance screen: the nodes of one line with their cells, the box of the highlighted node's name
// and attributes, the role preview in the worn or tried costume, and the model preview of mounts and wings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "player/records/AppearanceBags.h"
#include "player/records/AttrShow.h"
#include "tables/declarations/Enums.h"

namespace platform {
class Camera;
class RawImage;
class ScrollView;
class Text;
}  // namespace platform

namespace QZ::Game {

struct EquipItem;
class QZBagItem;
class QZGridItem;
class QZUIEffect;
class UISkeloChange;

namespace RideWindEnhanceViewUI {

class WindEnhanceViewMainPanel;

// One node as the list shows it.
struct EnhanceItemCellData {
    int IKey = 0;  // a row of the advancement table; 1000 to 1002 on the head-frame line
    std::string NeedSKey;
    Vec2 Pos{0};
    std::string EquipSys;  // empty on the head-frame line
    EquipAdvancedTreeType EType = EquipAdvancedTreeType::坐骑;
    int SortValue = 0;
    bool IsActive = false;  // owned or in use
    UserWork Work{};

    // Owned first, then by descending sort value.
    static bool Sort(const EnhanceItemCellData& a, const EnhanceItemCellData& b);
};

// The state of a node in its line's bag; none for the head-frame line.
TreeState NodeState(EquipAdvancedTreeType line, int treeId);
const AppearanceBag* BagOfLine(EquipAdvancedTreeType line);
// "x|y" read as (x, -y); (0, 0) for anything shorter.
Vec2 GetV2FromStr(std::string_view str);
// The interface effect of a node's activation, by its equipment's quality.
std::string ActiveEffectName(int quality);
// The height of a list of that many nodes, rows of five.
int TreeContentHeight(int count);

class RideTreeBox;

class RideWindEnhanceItemCell : public QZVelk {
public:
    void SetData(const EnhanceItemCellData* data);
    void OnClickThis(QZGridItem& item);
    void SetAsSel(bool sel) const;
    void SetAsInUse(bool inUse) const;
    void SetAsGray(bool gray) const;
    void InitActiveEffect();
    void DestroyActiveEff();

    int TreeID() const { return mData ? mData->IKey : 0; }
    const EnhanceItemCellData* EData() const { return mData ? &*mData : nullptr; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjActive;
    Ref<SceneObject> ObjSel;
    Ref<SceneObject> ObjInUse;
    Ref<SceneObject> EffectRoot;
    Ref<RideTreeBox> rideTreeBoxView;
    Ref<QZBagItem> ItemCell;

private:
    std::optional<EnhanceItemCellData> mData;
    Ref<QZUIEffect> mActiveEffect;
};

class RideTreeBox : public QZVelk {
public:
    static constexpr float kClickPause = 0.5f;

    void OnInit(EquipAdvancedTreeType etype);
    bool JudgeIsReGetData() const;
    void GetAllCellData();
    void GetAllHeadCellData();
    void SetItemData(const std::vector<EnhanceItemCellData>& datalist);
    void ResetContentSize() const;
    Ref<RideWindEnhanceItemCell> GetCurEquipCell(EquipAdvancedTreeType etype) const;
    void OnSelectCell(const Ref<RideWindEnhanceItemCell>& cell) const;
    void SetAllUnSelect() const;
    void OnRefCellState(EquipAdvancedTreeType etype);
    void RefRideState() { RefLineState(EquipAdvancedTreeType::坐骑); }
    void RefWindState() { RefLineState(EquipAdvancedTreeType::翅膀); }
    void RefClothState() { RefLineState(EquipAdvancedTreeType::时装); }
    void RefWeaponState() { RefLineState(EquipAdvancedTreeType::时装武器); }
    void RefreshHeadFrameState() const;
    // Whether a click now is accepted; a refused one says so and keeps the time of the last accepted one.
    bool TakeClick();

    const std::vector<Ref<RideWindEnhanceItemCell>>& Cells() const { return mAllCell; }
    int ContentSizeY() const { return mContentSizeY; }

    void Declare(Fields& fields) override;

    Ref<SceneObject> RTFTreeRoot;
    Ref<WindEnhanceViewMainPanel> mainPanel;
    Ref<SceneObject> TmplCell;
    // No line until the first one is shown, so that its list is built then.
    int EquipTreeType = 0;
    int ExtureContentSizeY = 0;

private:
    std::optional<std::vector<EnhanceItemCellData>>* ListOf(EquipAdvancedTreeType line);
    void RefLineState(EquipAdvancedTreeType line);

    std::vector<Ref<RideWindEnhanceItemCell>> mAllCell;
    int mContentSizeY = 0;
    std::optional<std::vector<EnhanceItemCellData>> mAllRideItemCells;
    std::optional<std::vector<EnhanceItemCellData>> mAllWindItemCells;
    std::optional<std::vector<EnhanceItemCellData>> mAllClothItemCells;
    std::optional<std::vector<EnhanceItemCellData>> mAllWeaponItemCells;
    std::optional<std::vector<EnhanceItemCellData>> mAllHeadFrameItemCells;
    UserWork mLastUserWork{};
    float lastClickTime = 0;
};

class RideItemInfoBox : public QZVelk {
public:
    void SetAttrShow(const EnhanceItemCellData* edata);
    void MakeEquipAttrStr() const;
    // The base values of its growth group, kinds in ascending order, those that sum to 0 left out.
    static std::vector<AttrShow> CalcRideWindEquipItemAttr(const EquipItem* ei);

    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplTextAttr;
    Ref<SceneObject> RTFAttr;
    Ref<Text> TextName;

private:
    std::optional<EnhanceItemCellData> mEData;
};

// The heroine through her own camera, in the worn costume and weapon, or in a node tried on.
class RoleAppearancePanel : public QZVelk {
public:
    static constexpr int kTextureSize = 800;

    void LoadPlayerModel();
    void SetCameraShow(bool show) const;
    void RefreshSkelo(int iKey, EquipAdvancedTreeType etree);
    void CheckSetPlayerSkelo(const Ref<SceneObject>& modelRoot);
    bool CheckChangeSkelo(int newWeaponId, int newClothId) const;
    void DoCheckSkeloChange(int weapon, int cloth, UISkeloChange& cp);
    void DestroyCameraAndRoleObj();

    void Declare(Fields& fields) override;

    Ref<RawImage> RawImgRole;
    Ref<SceneObject> skeloPlayerobj;
    Ref<SceneObject> ObjPlayerCamera;
    int mCurShowWork = 0;
    int curShowWeapon = 0;
    int curShowCloth = 0;

private:
    void OnDestroy() override;
};

// A mount or wings node's model through a camera of its own, for the node highlighted on those lines.
class RideWindModelShow : public QZVelk {
public:
    static constexpr char kCameraRig[] = "prefibs/RideWindModelCamera";

    void SetModelShow(const EnhanceItemCellData* data);
    void Clear() const;
    void SetCameraShow(bool show) const;
    void LoadAndShowModel();
    void CheckCameraObject();
    // "prefibs/sceneobj/zuoqi/zq1" for a mount's picture "zq1"; empty for a node of another line or without a model.
    static std::string ModelPath(const EnhanceItemCellData& data, std::string* name = nullptr);

    void Declare(Fields& fields) override;

    Ref<RawImage> RawImg;
    std::optional<EnhanceItemCellData> mData;
    Ref<SceneObject> ObjCamera;
    Ref<Camera> ModelCamera;
    std::string mLastShowModelPath;

private:
    Routine LoadModel(std::string name, std::string path);
    void OnDestroy() override;
};

// A piece of the template between two nodes.
class RideWindTreeLine : public QZVelk {};

}  // namespace RideWindEnhanceViewUI
}  // namespace QZ::Game
