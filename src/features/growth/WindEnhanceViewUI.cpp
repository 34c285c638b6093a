/*
 * Builds the parts of the appearance screen: the node list of a line, the attributes of the
 * highlighted node, and two previews that film models with cameras set apart from the world. The
 * tree box reads the nodes of the four bag lines in one pass, keeps a list for each and lays out
 * the line on show in one shared set of cells. A click passes the tree box's click pause and
 * leaves as a notification, which the screen answers with a selection. What is owned or worn is
 * asked of the player's bags at each refresh. Both previews keep their camera rigs between picks
 * and destroy them with themselves.
 */
#include "features/growth/WindEnhanceViewUI.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/growth/WindEnhanceView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "player/records/EquipItem.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/codecs/EquipCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/text/Lan.h"

namespace QZ::Game::RideWindEnhanceViewUI {

REGISTER_COMPONENT(RideWindEnhanceItemCell);
REGISTER_COMPONENT(RideTreeBox);
REGISTER_COMPONENT(RideItemInfoBox);
REGISTER_COMPONENT(RoleAppearancePanel);
REGISTER_COMPONENT(RideWindTreeLine);
REGISTER_COMPONENT(RideWindModelShow);

namespace {

constexpr char kSelectSound[] = "事件音效_10选中_通用";
constexpr char kCameraRig[] = "prefibs/RoleInfoViewCamera";
// Away from the world and from the character screen's own rig.
constexpr Vec3 kRigPosition(-5400, -1000, 0);
constexpr Vec3 kFigurePosition(0, 0.3f, 0);
constexpr float kFigureScale = 0.2f;
constexpr int kRowLength = 5;
constexpr int kRowHeight = 190;
constexpr int kListMargin = 240;
constexpr int kEffectMilliseconds = 2000;
// The frames on offer, in the order they are listed. They come from here and not from the table,
// and the frame refresh relies on this order.
constexpr int kHeadFrames[] = {1000, 1001, 1002};
// A table row with any other number of columns is not read as a node.
constexpr int kColumnCount = 9;
// Apart from each other and from the role's rig, each line's rig films only its own models.
constexpr Vec3 kWindRigPosition(-6100, 0, 0);
constexpr Vec3 kRideRigPosition(-6000, 0, 0);

int EquipOf(std::string_view equipSys) { return QZBase::StringEx::ToInt(equipSys); }

}  // namespace

// Owned nodes come first, then the larger SortValue: an owned node with 3 stands before a locked
// one with 9. Two equal nodes compare false both ways, as std::sort requires, and their order
// among themselves is not fixed.
bool EnhanceItemCellData::Sort(const EnhanceItemCellData& a, const EnhanceItemCellData& b) {
    if (a.IsActive != b.IsActive) return a.IsActive;
    return a.SortValue > b.SortValue;
}

// The bags stay with the player's record; the pointer is only borrowed. Head frames have no bag
// and give null, so callers have to check.
const AppearanceBag* BagOfLine(EquipAdvancedTreeType line) {
    const MyUserData& user = *API().MyUser;
    switch (line) {
        case EquipAdvancedTreeType::坐骑:
            return &user.RideBag;
        case EquipAdvancedTreeType::翅膀:
            return &user.WindBag;
        case EquipAdvancedTreeType::时装:
            return &user.ModelClothBag;
        case EquipAdvancedTreeType::时装武器:
            return &user.ModelWeaponBag;
        default:
            return nullptr;
    }
}

// A line without a bag gives NoNode, which counts as neither owned nor worn.
TreeState NodeState(EquipAdvancedTreeType line, int treeId) {
    const AppearanceBag* bag = BagOfLine(line);
    return bag ? bag->GetTreeState(treeId) : TreeState::NoNode;
}

// The y value changes its sign: "120|80" becomes (120, -80). Empty text or text without a "|"
// gives (0, 0), and a part that is not a number counts as 0.
Vec2 GetV2FromStr(std::string_view str) {
    if (str.empty()) return Vec2(0);
    const auto parts = platform::Split(str, "|");
    if (parts.size() < 2) return Vec2(0);
    return {platform::ParseFloat(parts[0]).value_or(0), -platform::ParseFloat(parts[1]).value_or(0)};
}

// Rounds up to whole rows of five: 5 nodes make one row and 430, 6 make two rows and 620, and none
// leave just the margin of 240.
int TreeContentHeight(int count) { return (count + kRowLength - 1) / kRowLength * kRowHeight + kListMargin; }

// ---- One node

void RideWindEnhanceItemCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjActive, ObjSel, ObjInUse, EffectRoot);
}

void RideWindEnhanceItemCell::SetData(const EnhanceItemCellData* data) {
    // The item cell is made once and then reused, since the tree box hands the same cell another
    // node whenever a line is laid out.
    if (!ItemCell) {
        ItemCell = API().LoadMgr->Instantiate<QZBagItem>(Ref<SceneObject>(&Object()));
        if (ItemCell) {
            ItemCell->Object().SetName("Item");
            ItemCell->Object().SetAnchoredPosition({0, 0});
            ItemCell->ShowItemCount = false;
            ItemCell->BindClickAction = {this, &RideWindEnhanceItemCell::OnClickThis};
            // The item cell has just been added as the last child and would cover the in-use mark,
            // so the mark moves back to the front.
            if (ObjInUse) ObjInUse->SetAsLastSibling();
        }
    }
    // The cell keeps a copy, so sorting or rereading the lists later does not change what it
    // stands for.
    mData = data ? std::optional(*data) : std::nullopt;
    if (!mData || !ItemCell) return;
    // A frame has no equipment behind it, so its item is made from the id as text. Other nodes get
    // a newly made piece of the equipment that they name.
    if (mData->EType == EquipAdvancedTreeType::HeadFrama) {
        ItemCell->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::to_string(mData->IKey)));
    } else {
        ItemCell->OnInitItemData(std::make_shared<QZItemData>(
            QZItemData::kInNoBag, std::make_shared<EquipItem>(EquipItem::MakeClnEquip(EquipOf(mData->EquipSys)))));
    }
    ItemCell->Object().SetActive(true);
}

void RideWindEnhanceItemCell::OnClickThis(QZGridItem&) {
    // The pause is asked first, so a click that comes too fast is answered with the message and
    // never reaches the selection.
    if (!rideTreeBoxView || !rideTreeBoxView->TakeClick()) return;
    if (!mData) return;
    API().NotifyMgr->Notify(NotifyKeys::OnWindEnhanceViewClickItem, Ref<RideWindEnhanceItemCell>(this));
    PlayEffect(kSelectSound);
}

void RideWindEnhanceItemCell::SetAsSel(bool sel) const {
    if (ObjSel) ObjSel->SetActive(sel);
}

void RideWindEnhanceItemCell::SetAsInUse(bool inUse) const {
    if (ObjInUse) ObjInUse->SetActive(inUse);
}

// Gray stands for a node that is not owned; ObjActive shows in the opposite case.
void RideWindEnhanceItemCell::SetAsGray(bool gray) const {
    if (ObjActive) ObjActive->SetActive(!gray);
    if (ItemCell) ItemCell->SetAsGray(gray);
}

void RideWindEnhanceItemCell::InitActiveEffect() {
    if (!mData) return;
    // The equipment's quality picks the effect. The handle is kept so that a change of tab can end
    // the effect before its 2000 milliseconds are over.
    const int quality = Tables().GetTableInt(TableDef::EQUIP, EquipOf(mData->EquipSys), TABEquip::Quality);
    mActiveEffect = API().UIEffMgr->LoadEffect(RevealedAwardCell::EffectOfQuality(quality), EffectRoot, true,
                                               kEffectMilliseconds, false);
}

void RideWindEnhanceItemCell::DestroyActiveEff() {
    if (mActiveEffect) mActiveEffect->DestroyNow();
    // Cleared so that a second call finds nothing to destroy.
    mActiveEffect = {};
}

// ---- The nodes of a line

void RideTreeBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFTreeRoot, TmplCell, ExtureContentSizeY);
}

// Two kinds of absence must be told apart: a null pointer means that the line has no list at all,
// an empty optional that its list has not been read yet.
std::optional<std::vector<EnhanceItemCellData>>* RideTreeBox::ListOf(EquipAdvancedTreeType line) {
    switch (line) {
        case EquipAdvancedTreeType::坐骑:
            return &mAllRideItemCells;
        case EquipAdvancedTreeType::翅膀:
            return &mAllWindItemCells;
        case EquipAdvancedTreeType::时装:
            return &mAllClothItemCells;
        case EquipAdvancedTreeType::时装武器:
            return &mAllWeaponItemCells;
        case EquipAdvancedTreeType::HeadFrama:
            return &mAllHeadFrameItemCells;
    }
    return nullptr;
}

void RideTreeBox::OnInit(EquipAdvancedTreeType etype) {
    // Set before anything is laid out; the screen compares it to decide whether a line has to be
    // laid out again.
    EquipTreeType = static_cast<int>(etype);
    // A change of class makes the four lists stale, whichever line is asked for. On the first
    // opening this is false, and the branch below does the reading, for all four lines at once.
    if (JudgeIsReGetData()) GetAllCellData();
    if (etype == EquipAdvancedTreeType::HeadFrama) {
        if (!mAllHeadFrameItemCells) GetAllHeadCellData();
    } else if (!*ListOf(etype)) {
        GetAllCellData();
    }
    if (const auto* list = ListOf(etype); list && *list) SetItemData(**list);
}

// True only when all four lists exist and were read for another class. Lists that do not exist yet
// are left to OnInit.
bool RideTreeBox::JudgeIsReGetData() const {
    return mAllRideItemCells && mAllWindItemCells && mAllClothItemCells && mAllWeaponItemCells &&
           API().MyUser->Work != mLastUserWork;
}

void RideTreeBox::GetAllCellData() {
    // Every list exists from here on, even if it stays empty, so a line without nodes is not read
    // again at each visit.
    for (auto* list : {&mAllRideItemCells, &mAllWindItemCells, &mAllClothItemCells, &mAllWeaponItemCells})
        list->emplace();
    // Has to be set before the walk, because the class filter below compares each node with it.
    mLastUserWork = API().MyUser->Work;
    Tables().ForAllTable(TableDef::EQUIPADVANCED, [&](int id, const TabRow& row) {
        if (id == 0 || row.size() != kColumnCount) return;
        const auto line = static_cast<EquipAdvancedTreeType>(
            Tables().GetTableInt(TableDef::EQUIPADVANCED, id, TABEquipAdvanced::EquipType));
        // Only the lines from mounts to costume weapons have a bag and a list filled here. Any
        // other type in the table is passed over before its list is looked up.
        if (line < EquipAdvancedTreeType::坐骑 || line > EquipAdvancedTreeType::时装武器) return;
        const TreeState state = NodeState(line, id);
        const bool active = state == TreeState::InUse || state == TreeState::Owned;
        const auto work =
            static_cast<UserWork>(Tables().GetTableInt(TableDef::EQUIPADVANCED, id, TABEquipAdvanced::UserWork));
        // Another class's nodes show only when owned.
        if (!active && static_cast<int>(work) != 0 && work != mLastUserWork) return;
        const auto cell = [&](TabColumn column) {
            return Tables().GetTableString(TableDef::EQUIPADVANCED, id, column);
        };
        (*ListOf(line))
            ->push_back({.IKey = id,
                         .NeedSKey = cell(TABEquipAdvanced::Need),
                         .Pos = GetV2FromStr(cell(TABEquipAdvanced::Pos)),
                         .EquipSys = cell(TABEquipAdvanced::EquipSys),
                         .EType = line,
                         .SortValue = Tables().GetTableInt(TableDef::EQUIPADVANCED, id, TABEquipAdvanced::SortValue),
                         .IsActive = active,
                         .Work = work});
    });
    // Sorting waits until the walk is over, when each list is complete.
    for (auto* list : {&mAllRideItemCells, &mAllWindItemCells, &mAllClothItemCells, &mAllWeaponItemCells})
        std::ranges::sort(**list, EnhanceItemCellData::Sort);
}

// Frames count as active from the start and carry no equipment, so the attribute box lists nothing
// for them.
void RideTreeBox::GetAllHeadCellData() {
    mAllHeadFrameItemCells.emplace();
    for (int index = 0; const int id : kHeadFrames) {
        mAllHeadFrameItemCells->push_back(
            {.IKey = id, .EType = EquipAdvancedTreeType::HeadFrama, .SortValue = index++, .IsActive = true});
    }
}

void RideTreeBox::SetItemData(const std::vector<EnhanceItemCellData>& datalist) {
    mContentSizeY = 0;
    // Filled again in the order of the list, which is what lets the frame refresh match cells and
    // frames by index.
    mAllCell.clear();
    // Cells are reused before new ones are cloned: with 7 cells, 12 nodes clone 5 more, and 5
    // nodes leave 2 over.
    std::vector<Ref<RideWindEnhanceItemCell>> existing;
    for (const Ref<SceneObject>& child : RTFTreeRoot->Children()) {
        if (auto cell = child->Get<RideWindEnhanceItemCell>()) existing.push_back(cell);
    }
    for (std::size_t i = 0; i < datalist.size(); ++i) {
        Ref<RideWindEnhanceItemCell> cell = i < existing.size() ? existing[i] : Ref<RideWindEnhanceItemCell>();
        if (!cell) {
            const Ref<SceneObject> copy = TmplCell->Clone(RTFTreeRoot);
            copy->SetName("Cell");
            cell = copy->Get<RideWindEnhanceItemCell>();
            if (!cell) continue;
        }
        // Without this pointer the cell ignores clicks.
        cell->rideTreeBoxView = this;
        cell->SetData(&datalist[i]);
        cell->Object().SetActive(true);
        cell->SetAsGray(!datalist[i].IsActive);
        mAllCell.push_back(cell);
    }
    // Cells left over are hidden, not destroyed, so that a longer line can use them again.
    for (std::size_t i = datalist.size(); i < existing.size(); ++i) existing[i]->Object().SetActive(false);
    mContentSizeY = TreeContentHeight(static_cast<int>(datalist.size()));
    ResetContentSize();
}

void RideTreeBox::ResetContentSize() const {
    RTFTreeRoot->SetSize({RTFTreeRoot->Size().x, static_cast<float>(mContentSizeY + ExtureContentSizeY)});
}

// Searches the cells laid out, not the lists, so the line has to be on show. Ids are compared as
// text because a head frame's key is a sprite name. No match gives an empty reference, for
// instance for a frame that came from wings.
Ref<RideWindEnhanceItemCell> RideTreeBox::GetCurEquipCell(EquipAdvancedTreeType etype) const {
    std::string key;
    if (const AppearanceBag* bag = BagOfLine(etype)) {
        key = std::to_string(bag->CurUse);
    } else if (etype == EquipAdvancedTreeType::HeadFrama) {
        key = FrameSprite(API().MyUser->HeadFrame);
    }
    for (const auto& cell : mAllCell) {
        if (cell && std::to_string(cell->TreeID()) == key) return cell;
    }
    return {};
}

void RideTreeBox::OnSelectCell(const Ref<RideWindEnhanceItemCell>& cell) const {
    for (const auto& each : mAllCell) {
        // Switches every other cell off in the same pass, so the old highlight needs no separate
        // step. An empty reference clears them all.
        if (each) each->SetAsSel(each == cell);
    }
}

void RideTreeBox::SetAllUnSelect() const {
    for (const auto& each : mAllCell) {
        if (each) each->SetAsSel(false);
    }
}

void RideTreeBox::OnRefCellState(EquipAdvancedTreeType etype) {
    switch (etype) {
        case EquipAdvancedTreeType::坐骑:
            return RefRideState();
        case EquipAdvancedTreeType::翅膀:
            return RefWindState();
        case EquipAdvancedTreeType::时装:
            return RefClothState();
        case EquipAdvancedTreeType::时装武器:
            return RefWeaponState();
        case EquipAdvancedTreeType::HeadFrama:
            return RefreshHeadFrameState();
    }
}

// Works on two things: the list, so that the next layout has the right states and order, and the
// cells on show, which change their marks at once.
void RideTreeBox::RefLineState(EquipAdvancedTreeType line) {
    if (auto* list = ListOf(line); list && *list) {
        for (EnhanceItemCellData& node : **list) {
            const TreeState state = NodeState(line, node.IKey);
            node.IsActive = state == TreeState::InUse || state == TreeState::Owned;
        }
        // The cells keep their nodes; the new order shows when the line is laid out again.
        std::ranges::sort(**list, EnhanceItemCellData::Sort);
    }
    for (const auto& cell : mAllCell) {
        if (!cell) continue;
        // Goes by the cell's own id. The list has just been sorted again, so an index into it may
        // no longer point to the node that the cell shows.
        const TreeState state = NodeState(line, cell->TreeID());
        cell->SetAsInUse(state == TreeState::InUse);
        cell->SetAsGray(state != TreeState::InUse && state != TreeState::Owned);
    }
}

// Matches by position, which holds because the frame list is never sorted. Both sizes limit the
// loop, so fewer cells than frames do no harm.
void RideTreeBox::RefreshHeadFrameState() const {
    if (!mAllHeadFrameItemCells || !mainPanel) return;
    for (std::size_t i = 0; i < mAllHeadFrameItemCells->size() && i < mAllCell.size(); ++i) {
        if (mAllCell[i])
            mAllCell[i]->SetAsInUse(mainPanel->GetFrameState(std::to_string((*mAllHeadFrameItemCells)[i].IKey)) == 1);
    }
}

// One pause for all cells of the box. The first click passes because the time is still 0. A
// refused click does not move the time, so repeated clicking cannot extend the pause beyond the
// last accepted click.
bool RideTreeBox::TakeClick() {
    const float now = platform::Time::Now();
    if (lastClickTime != 0 && now - lastClickTime <= kClickPause) {
        API().SysMessage_Green(Lan::Translated("点击过快了，慢点呦~"));
        return false;
    }
    lastClickTime = now;
    return true;
}

// ---- The highlighted node's name and attributes

void RideItemInfoBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplTextAttr, RTFAttr, TextName);
}

void RideItemInfoBox::SetAttrShow(const EnhanceItemCellData* edata) {
    mEData = edata ? std::optional(*edata) : std::nullopt;
    // Without a node the texts stay as they were.
    if (!mEData) return;
    if (mEData->EType == EquipAdvancedTreeType::HeadFrama) {
        // A frame has no equipment row to take a name from, so it gets this general title.
        TextName->SetText(Lan::Translated("头像框"));
    } else {
        Lan::SetLanguageText(TextName,
                             Tables().GetTableString(TableDef::EQUIP, EquipOf(mEData->EquipSys), TABEquip::ShowName));
    }
    MakeEquipAttrStr();
}

void RideItemInfoBox::MakeEquipAttrStr() const {
    std::vector<AttrShow> list;
    // A node without equipment leaves the list empty, and the loop at the end then hides every
    // line.
    if (mEData && !mEData->EquipSys.empty()) {
        const EquipItem piece = EquipItem::MakeClnEquip(EquipOf(mEData->EquipSys));
        list = CalcRideWindEquipItemAttr(&piece);
    }
    std::vector<Ref<Text>> texts;
    for (const Ref<SceneObject>& child : RTFAttr->Children()) {
        if (auto text = child->Get<Text>()) texts.push_back(text);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Lines are cloned only when there are more attributes than texts, and then stay for later
        // nodes.
        if (i >= texts.size()) texts.push_back(TmplTextAttr->Clone(RTFAttr)->Get<Text>());
        const AttrShow& entry = list[i];
        // An entry with its own description is shown as it stands. Otherwise the line is built
        // from the attribute's name and value, so a percent attribute of 5 ends in "5%".
        const std::string line = entry.Des.empty() ? ALLAttrDef::String(entry.AttrKind) + ": <color=#F9DB13>" +
                                                         std::to_string(entry.Value) +
                                                         (ALLAttrDef::IsPercent(entry.AttrKind) ? "%" : "") + "</color>"
                                                   : entry.Des;
        texts[i]->SetText(Lan::Translated(line));
        texts[i]->Object().SetActive(true);
    }
    for (std::size_t i = list.size(); i < texts.size(); ++i) texts[i]->Object().SetActive(false);
}

// Follows the equipment to its attribute group and takes the values that are not zero. A group
// with 20 at kind 3 and zeros elsewhere gives one entry. Kind 0 is left out, and the second bound
// keeps the index inside the array.
std::vector<AttrShow> RideItemInfoBox::CalcRideWindEquipItemAttr(const EquipItem* ei) {
    std::vector<AttrShow> list;
    if (!ei) return list;
    const std::string group = Tables().GetTableString(TableDef::EQUIP, ei->EquipID, TABEquip::Attrgroup);
    const ActorAttr& base = AttrGrowthStaticInfo::Get(QZBase::StringEx::ToInt(group)).Attr;
    for (int kind = 1; kind <= 49 && kind < ActorAttr::Length; ++kind) {
        if (base[kind] != 0) list.push_back({.AttrKind = kind, .Value = base[kind]});
    }
    return list;
}

// ---- The role preview

void RoleAppearancePanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RawImgRole);
}

void RoleAppearancePanel::OnDestroy() {
    // The rig is loaded without a parent, so it would outlive this panel if it were not destroyed
    // here.
    DestroyCameraAndRoleObj();
    QZVelk::OnDestroy();
}

void RoleAppearancePanel::LoadPlayerModel() {
    const int work = static_cast<int>(API().MyUser->Work);
    if (work == 0) return;
    // The skeleton belongs to a class, so another class needs it loaded anew. For the same class
    // the rig and skeleton are kept.
    if (work != mCurShowWork) {
        DestroyCameraAndRoleObj();
        mCurShowWork = work;
    }
    if (!ObjPlayerCamera) {
        ObjPlayerCamera = LoadManager::LoadSceneobj(kCameraRig, {});
        if (!ObjPlayerCamera) return;
        ObjPlayerCamera->SetPosition(kRigPosition);
        // The camera draws into this texture and the picture shows it, so both must be given the
        // same one.
        const auto texture = std::make_shared<RenderTexture>(kTextureSize, kTextureSize);
        texture->Name = "RoleAppearanceTexture";
        if (const Ref<Camera> camera = ObjPlayerCamera->GetInChildren<Camera>()) camera->SetTarget(texture);
        if (RawImgRole) RawImgRole->SetTexture(texture);
    }
    // Runs even when the rig was kept, which puts the heroine back into the looks that she wears
    // after others were tried on.
    CheckSetPlayerSkelo(ObjPlayerCamera->Find("Model"));
}

void RoleAppearancePanel::SetCameraShow(bool show) const {
    if (ObjPlayerCamera) ObjPlayerCamera->SetActive(show);
}

void RoleAppearancePanel::CheckSetPlayerSkelo(const Ref<SceneObject>& modelRoot) {
    // Switched on whatever node is selected; the main panel decides afterwards whether a mount or
    // wings take its place.
    if (RawImgRole) RawImgRole->Object().SetActive(true);
    if (!skeloPlayerobj && modelRoot) {
        skeloPlayerobj = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(mCurShowWork), modelRoot);
        // Nothing to dress if the load failed; the next call tries again, since the reference is
        // still empty.
        if (!skeloPlayerobj) return;
        skeloPlayerobj->SetLocalPosition(kFigurePosition);
        skeloPlayerobj->SetLocalScale(kFigureScale);
        skeloPlayerobj->SetActive(true);
    }
    if (!skeloPlayerobj) return;
    if (const auto figure = skeloPlayerobj->Peek<UISkeloChange>()) {
        const MyUserData& user = *API().MyUser;
        DoCheckSkeloChange(user.ModelWeaponBag.CurUse, user.ModelClothBag.CurUse, *figure);
    }
}

bool RoleAppearancePanel::CheckChangeSkelo(int newWeaponId, int newClothId) const {
    return newWeaponId != curShowWeapon || newClothId != curShowCloth;
}

void RoleAppearancePanel::DoCheckSkeloChange(int weapon, int cloth, UISkeloChange& cp) {
    // Combining is skipped when the same pair is already on. With 11 and 21 shown, asking for 11
    // and 22 combines again, while 11 and 21 returns. A 0 on either side, as with a new skeleton,
    // always combines.
    if (curShowWeapon != 0 && curShowCloth != 0 && !CheckChangeSkelo(weapon, cloth)) return;
    curShowWeapon = weapon;
    curShowCloth = cloth;
    cp.CombineSkelo(SuitType::Weapon, weapon, SuitType::Body, cloth, true);
    cp.PlayFightAnimation("Idle", true);
}

// Only one half is tried on; the other comes from what is worn. Trying a weapon after a costume
// therefore puts the worn costume back. Other lines change nothing on the figure.
void RoleAppearancePanel::RefreshSkelo(int iKey, EquipAdvancedTreeType etree) {
    if (!skeloPlayerobj) return;
    const auto figure = skeloPlayerobj->Peek<UISkeloChange>();
    if (!figure) return;
    const MyUserData& user = *API().MyUser;
    if (etree == EquipAdvancedTreeType::时装) DoCheckSkeloChange(user.ModelWeaponBag.CurUse, iKey, *figure);
    if (etree == EquipAdvancedTreeType::时装武器) DoCheckSkeloChange(iKey, user.ModelClothBag.CurUse, *figure);
}

void RoleAppearancePanel::DestroyCameraAndRoleObj() {
    // The figure hangs under the rig, so it goes first, while its reference still stands for a
    // live object.
    if (skeloPlayerobj) skeloPlayerobj->DestroyNow();
    if (ObjPlayerCamera) ObjPlayerCamera->DestroyNow();
    // LoadPlayerModel and CheckSetPlayerSkelo load again only when these are empty.
    skeloPlayerobj = {};
    ObjPlayerCamera = {};
    // A new skeleton starts undressed, so it is dressed whatever pair the old one wore.
    curShowWeapon = 0;
    curShowCloth = 0;
}

// ---- The mount and wings preview

void RideWindModelShow::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RawImg);
}

void RideWindModelShow::OnDestroy() {
    // This rig has no parent either. The models loaded so far are its children and go with it.
    if (ObjCamera) ObjCamera->DestroyNow();
    ObjCamera = {};
    QZVelk::OnDestroy();
}

// Only wings and mounts have a path. An empty result tells the caller to show the heroine, and
// `name` is then left untouched. Wings whose part is "w01" give "prefibs/sceneobj/chibang/w01" and
// the name "w01".
std::string RideWindModelShow::ModelPath(const EnhanceItemCellData& data, std::string* name) {
    if (data.EquipSys.empty()) return {};
    const bool wings = data.EType == EquipAdvancedTreeType::翅膀;
    if (!wings && data.EType != EquipAdvancedTreeType::坐骑) return {};
    const std::string part = wings ? "chibang" : "zuoqi";
    std::string model;
    SqlTabEquipModel::GetPart(EquipOf(data.EquipSys), [&](const std::string& each, const std::string& picture) {
        if (each == part) model = picture;
    });
    if (model.empty()) return {};
    if (name) *name = model;
    return "prefibs/sceneobj/" + part + "/" + model;
}

void RideWindModelShow::SetModelShow(const EnhanceItemCellData* data) {
    mData = data ? std::optional(*data) : std::nullopt;
    if (mData) return LoadAndShowModel();
    Object().SetActive(false);
}

// Hides the picture only. The camera is a separate object and is switched off through
// SetCameraShow.
void RideWindModelShow::Clear() const { Object().SetActive(false); }

void RideWindModelShow::SetCameraShow(bool show) const {
    if (ObjCamera) ObjCamera->SetActive(show);
}

void RideWindModelShow::LoadAndShowModel() {
    std::string name;
    const std::string path = mData ? ModelPath(*mData, &name) : std::string();
    // Leaves before a rig is made, so a node without a model never loads one.
    if (path.empty()) return Object().SetActive(false);
    CheckCameraObject();
    if (!ObjCamera) return;
    Object().SetActive(true);
    ObjCamera->SetActive(true);
    bool found = false;
    for (const Ref<SceneObject>& child : ObjCamera->Children()) {
        // The camera sits among the models under the rig, and the loop would switch it off with
        // those not wanted.
        if (ModelCamera && child == Ref<SceneObject>(&ModelCamera->Object())) continue;
        // Models already loaded stay under the rig by name, so going back to one shows it without
        // another load.
        child->SetActive(child->Name() == name);
        found = found || child->Name() == name;
    }
    // Written before the load starts, because the finished load compares its name with it.
    mLastShowModelPath = path;
    if (!found) API().StartRoutine(LoadModel(name, path));
}

// Takes both strings by value, as the caller's locals are gone by the time the load ends.
Routine RideWindModelShow::LoadModel(std::string name, std::string path) {
    co_await LoadManager::AsyncLoadSceneobj(path, ObjCamera,
                                            {this, [this, name](const Ref<SceneObject>& loaded) {
                                                 // The name is what LoadAndShowModel looks for among
                                                 // the children. If "w01" arrives after "w02" was
                                                 // picked, the wanted path ends in "/w02", and "w01"
                                                 // stays hidden until it is picked again.
                                                 loaded->SetName(name);
                                                 // A slower load than the next pick shows only if it is still the one
                                                 // wanted.
                                                 loaded->SetActive(mLastShowModelPath.ends_with("/" + name));
                                             }});
}

// Makes the rig on the first model and leaves it alone on later calls. If loading fails, ObjCamera
// stays empty and the caller stops.
void RideWindModelShow::CheckCameraObject() {
    const bool wings = mData && mData->EType == EquipAdvancedTreeType::翅膀;
    if (!ObjCamera) {
        ObjCamera = LoadManager::LoadSceneobj(kCameraRig, {});
        if (!ObjCamera) return;
        ObjCamera->SetName(wings ? "RideWindModelCamera_Wind" : "RideWindModelCamera_Ride");
        ObjCamera->SetPosition(wings ? kWindRigPosition : kRideRigPosition);
        ModelCamera = {};
    }
    // A camera already found has its texture, so picks after the first end here.
    if (ModelCamera) return;
    ModelCamera = ObjCamera->GetInChildren<Camera>();
    if (!ModelCamera || !RawImg) return;
    // The texture takes the picture's size at this moment and keeps it, even if the picture is
    // resized later.
    const Vec2 size = RawImg->Object().Size();
    const auto texture = std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
    texture->Name = "RideWindModelTexture";
    ModelCamera->SetTarget(texture);
    RawImg->SetTexture(texture);
}

}  // namespace QZ::Game::RideWindEnhanceViewUI
