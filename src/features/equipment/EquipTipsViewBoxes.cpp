/*
 * Fills the boxes of the equipment tip from an EquipItem, the tables and the player's own data. A
 * text box sets its texts first, measures them, and derives its own height from the result;
 * EquipTipsContentAutoSizeUI::UpdateY then reads those heights, so it has to run after the boxes
 * are filled. For attributes, AttrColumns::Of writes the visible lines together with a parallel
 * comparison string, and the attribute box sets the strings of the shown and the worn piece
 * against each other to get one icon per line. State icons, gem cells and refine marks are cloned
 * from hidden templates when first needed and reused afterwards.
 */
#include "features/equipment/EquipTipsViewBoxes.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/PlayerSuitWearer.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game::EquipTipsViewUI {

REGISTER_COMPONENT(EquipCompareItem);
REGISTER_COMPONENT(EquipTipsAttrBoxUI);
REGISTER_COMPONENT(EquipTipsLegendBoxUI);
REGISTER_COMPONENT(EquipTipsSuitBoxUI);
REGISTER_COMPONENT(EquipTipsViewDesBoxUI);
REGISTER_COMPONENT(EquipTipsViewBaoShiCellUI);
REGISTER_COMPONENT(EquipTipsViewBaoShiBox);
REGISTER_COMPONENT(EquipTipsAppendLvBoxUI);
REGISTER_COMPONENT(EquipTipsContentAutoSizeUI);
REGISTER_COMPONENT(EquipTipsViewAttrUI);

namespace {

constexpr char kLineBreak[] = "\n";
// An extra attack or defence percentage from this value up is coloured; below it the text stays
// plain.
constexpr int kStrongPercent = 180;

// Relies on the primary kinds being one unbroken run in ALLAttrDef. A kind inserted between the
// two ends would move to the right column.
bool IsPrimary(int kind) { return kind >= ALLAttrDef::力量 && kind <= ALLAttrDef::幸运; }

// The break goes in only once there is text, so empty leading lines vanish while later ones stay:
// "", "A", "B" gives two lines, but "A", "", "B" gives three.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += kLineBreak;
        text += line;
    }
    return text;
}

void Append(std::string& text, const std::string& line) {
    if (!text.empty()) text += kLineBreak;
    text += line;
}

// Writes the format that SetAttrCompareDataArr reads back: kind 3 with 120, then kind 4 with 80,
// becomes "3:120|4:80". The two must change together.
void AppendCompare(std::string& text, int kind, int value) {
    if (!text.empty()) text += "|";
    text += std::to_string(kind) + ":" + std::to_string(value);
}

// A text's rectangle takes the height that its text asks for.
float FitTextHeight(const Ref<Text>& text) {
    // The text must already be set, since the height is measured from it. The caller uses the
    // returned height to size the box around the text.
    const float height = text->PreferredHeight();
    text->Object().SetHeight(height);
    return height;
}

void SetBoxHeight(SceneObject& box, float height) { box.SetHeight(height); }

}  // namespace

// ---- The attribute columns

AttrColumns AttrColumns::Of(const EquipItem& piece, bool active) {
    // The refine share is found by building the attributes twice, once from a copy at refine level
    // 0 and once from the piece itself. The piece passed in is left unchanged.
    EquipItem unrefined = piece;
    unrefined.AppendLv = 0;
    const std::vector<AttrShow> base = unrefined.MakeAffixAttrShow(active);
    const std::vector<AttrShow> full = piece.MakeAffixAttrShow(active);
    const int extraAttack = piece.GetExtureAttackPercent();
    const int extraDefence = piece.GetExtureDefencePercent();
    const bool formless = piece.HasWuXing();

    const auto line = [&](std::size_t i) {
        const AttrShow& entry = base[i];
        std::string text;
        // An affix with its own description shows just that, without value or refine addition.
        // Attack, defence and primary kinds take the numeric form even when they have a
        // description.
        if (!entry.Des.empty() && !ALLAttrDef::IsAtkOrDef(entry.AttrKind) && !IsPrimary(entry.AttrKind)) {
            text = Lan::Translated(entry.Des);
        } else {
            const std::string percent = ALLAttrDef::IsPercent(entry.AttrKind) ? "%" : "";
            text = ALLAttrDef::String(entry.AttrKind) + " " + std::to_string(entry.Value) + percent;
            // The two lists are matched by position, so both must come out in the same order. With
            // 100 unrefined and 130 in full, the line reads 100 followed by a coloured +30; an
            // entry beyond the end of the full list gets no addition.
            const int refined = i < full.size() ? full[i].Value - entry.Value : 0;
            if (refined != 0) text += " <color=#7c2cc9>+" + std::to_string(refined) + percent + "</color>";
        }
        // The colour goes around the finished line, so a refine addition keeps its own colour
        // inside it.
        if (formless && entry.ShowAsWuXing()) text = "<color=#FFC773>" + text + "</color>";
        return text;
    };
    const auto extra = [](int percent, std::string_view word) {
        const std::string text = std::to_string(percent) + "%" + Lan::Translated(word);
        return "    " + (percent >= kStrongPercent ? "<color=#ee4f45>" + text + "</color>" : text);
    };

    AttrColumns columns;
    // Attack and defence go first so that they head the left column. Each Append has its
    // AppendCompare: line n of a column and entry n of its string must stay together, because the
    // icons are placed by that order alone.
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int kind = base[i].AttrKind;
        if (!ALLAttrDef::IsAtkOrDef(kind)) continue;
        Append(columns.Left, line(i));
        AppendCompare(columns.LeftCompare, kind, base[i].Value);
        // The extra percentage is a line of its own under each attack line, and gets its own kind
        // in the comparison string so that it is matched against the worn piece's extra percentage
        // and not against an attribute.
        if (ALLAttrDef::IsAtk(kind) && extraAttack > 0) {
            Append(columns.Left, extra(extraAttack, "增强攻击"));
            AppendCompare(columns.LeftCompare, AttrCompareData::kExtraAttack, extraAttack);
        } else if (ALLAttrDef::IsDef(kind) && extraDefence > 0) {
            Append(columns.Left, extra(extraDefence, "增强防御"));
            AppendCompare(columns.LeftCompare, AttrCompareData::kExtraDefence, extraDefence);
        }
    }
    // The second pass sends primary kinds to the right and adds the remaining ones below attack
    // and defence on the left.
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int kind = base[i].AttrKind;
        if (IsPrimary(kind)) {
            Append(columns.Right, line(i));
            AppendCompare(columns.RightCompare, kind, base[i].Value);
        } else if (!ALLAttrDef::IsAtkOrDef(kind)) {
            Append(columns.Left, line(i));
            AppendCompare(columns.LeftCompare, kind, base[i].Value);
        }
    }
    return columns;
}

std::optional<std::vector<AttrCompareData>> AttrColumns::SetAttrCompareDataArr(const std::string& text) {
    // No value, rather than an empty list, tells the comparison that there is nothing to compare
    // with.
    if (text.empty()) return std::nullopt;
    std::vector<AttrCompareData> entries;
    for (const std::string& piece : platform::Split(text, "|")) {
        const std::vector<std::string> halves = platform::Split(piece, ":");
        // A piece that is not exactly two halves is dropped, while a half that is no number counts
        // as 0 and keeps its entry.
        if (halves.size() != 2) continue;
        entries.push_back({platform::ParseInt(halves[0]).value_or(0), platform::ParseInt(halves[1]).value_or(0)});
    }
    return entries;
}

CompareState AttrColumns::GetArrCompareState(const AttrCompareData& entry,
                                             const std::optional<std::vector<AttrCompareData>>& worn) {
    if (!worn) return CompareState::Absent;
    const auto same = std::ranges::find(*worn, entry.attrKind, &AttrCompareData::attrKind);
    if (same == worn->end()) return CompareState::Absent;
    // Judged from the shown piece: 150 against a worn 120 is Better, 90 against 120 is Worse.
    if (same->attrValue == entry.attrValue) return CompareState::Same;
    return same->attrValue < entry.attrValue ? CompareState::Better : CompareState::Worse;
}

std::vector<CompareState> AttrColumns::CompareEquipmentData(const std::optional<std::vector<AttrCompareData>>& shown,
                                                            const std::optional<std::vector<AttrCompareData>>& worn) {
    std::vector<CompareState> states;
    if (!shown) return states;
    // One state per shown entry in the same order, so the index of a state is also the row of its
    // icon.
    for (const AttrCompareData& entry : *shown) states.push_back(GetArrCompareState(entry, worn));
    return states;
}

// ---- The comparison icon

void EquipCompareItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(icon);
}

void EquipCompareItem::SetState(CompareState state) const {
    // Only Worse takes the second sprite. Absent therefore looks like Better: an attribute that
    // the worn piece lacks counts as a gain.
    const int sprite = state == CompareState::Worse ? 2 : 1;
    icon->SetSprite(API().IconMgr->GetAtlasImg("equipenhanceui", "attribution_" + std::to_string(sprite)));
    // An equal line gets a fully transparent icon instead of a hidden one, so the cell stays
    // active and the icons below it keep their rows.
    icon->SetColor(state == CompareState::Same ? kClear : kWhite);
    icon->SetNativeSize();
}

// ---- The attribute box

void EquipTipsAttrBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextComAttr, TextHideAttr, TextMinSizeY, DynSuitEmptyButton, DynSuitNoEmptyButton, textComAttrRect,
           textHideAttrRect, leftGridObj, rightGridObj, compareItemTmpl);
}

void EquipTipsAttrBoxUI::OnWake() {
    // The template positions have to be read before the first comparison, which moves both texts;
    // CheckShowCompareState returns to them on each call.
    mLeftAt = textComAttrRect->AnchoredPosition();
    mRightAt = textHideAttrRect->AnchoredPosition();
    // The template only serves as a source for clones, which SetCompareUIState switches on one by
    // one.
    compareItemTmpl->Object().SetActive(false);
}

void EquipTipsAttrBoxUI::SetEquipData(EquipBagKind kind, const std::shared_ptr<EquipItem>& piece, bool active) {
    const AttrColumns columns = piece ? AttrColumns::Of(*piece, active) : AttrColumns();
    // The texts must be set before SetDynSuitAndHeight, which measures them.
    TextComAttr->SetText(columns.Left);
    TextHideAttr->SetText(columns.Right);
    if (piece) {
        CheckShowCompareState(kind, *piece, columns);
        SetDynSuitAndHeight(*piece);
    } else {
        // Without a piece, the kind EquipList ends the comparison early, and an empty item hides
        // both suit buttons and leaves the box at the height of two empty texts.
        CheckShowCompareState(EquipBagKind::EquipList, EquipItem(), columns);
        SetDynSuitAndHeight(EquipItem());
    }
}

void EquipTipsAttrBoxUI::CheckShowCompareState(EquipBagKind kind, const EquipItem& piece, const AttrColumns& shown) {
    // A comparison moved the texts aside; without one they stand where the template puts them.
    textComAttrRect->SetAnchoredPosition(mLeftAt);
    textHideAttrRect->SetAnchoredPosition(mRightAt);
    leftGridObj->SetActive(false);
    rightGridObj->SetActive(false);
    // A piece from the worn list is not compared, as it would be set against the worn equipment
    // itself. The resets above have already run, so nothing of an earlier comparison remains.
    if (kind == EquipBagKind::EquipList || !piece.IsValid()) return;

    const UserEquipEquipList& wornList = API().MyUser->EquipList;
    const int part = Tables().GetTableInt(TableDef::EQUIP, piece.EquipID, TABEquip::Parts);
    std::shared_ptr<EquipItem> worn;
    bool wornActive = false;
    // A part can have several slots. The first one holding a valid item in the set now in use is
    // taken, together with that slot's own activation flag.
    for (const EquipEquipPart* slot : wornList.GetAllByPart(part)) {
        worn = slot->GetCurEquipItemData(wornList.CurUseEquip);
        if (worn && worn->IsValid()) {
            wornActive = slot->JudgeIsCanActiveMingWen();
            break;
        }
        // An invalid item must not outlive its turn, or the check after the loop would take it for
        // a worn piece.
        worn = nullptr;
    }
    if (!worn) return;

    textComAttrRect->SetAnchoredPosition(kComparedLeftAt);
    textHideAttrRect->SetAnchoredPosition(kComparedRightAt);
    // The worn piece goes through the same function as the shown one, so both strings have the
    // same format and leave out refine additions.
    const AttrColumns wornColumns = AttrColumns::Of(*worn, wornActive);
    const auto compare = [](const std::string& mine, const std::string& theirs) {
        return AttrColumns::CompareEquipmentData(AttrColumns::SetAttrCompareDataArr(mine),
                                                 AttrColumns::SetAttrCompareDataArr(theirs));
    };
    const auto left = compare(shown.LeftCompare, wornColumns.LeftCompare);
    const auto right = compare(shown.RightCompare, wornColumns.RightCompare);
    // All pooled icons are hidden first, since SetCompareUIState only switches on those it needs.
    // After a piece with five lines, one with three would otherwise keep two stale icons.
    for (auto* pool : {&leftGridItemList, &rightGridItemList})
        for (const auto& cell : *pool) cell->Object().SetActive(false);
    leftGridObj->SetActive(true);
    rightGridObj->SetActive(true);
    SetCompareUIState(left, leftGridObj, leftGridItemList);
    SetCompareUIState(right, rightGridObj, rightGridItemList);
}

void EquipTipsAttrBoxUI::SetCompareUIState(const std::vector<CompareState>& states, const Ref<SceneObject>& grid,
                                           std::vector<Ref<EquipCompareItem>>& pool) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The pool grows by one clone whenever the index reaches its end, and does not shrink;
        // spare icons wait hidden for a longer list.
        if (i >= pool.size()) pool.push_back(Clone(*compareItemTmpl, grid));
        pool[i]->SetState(states[i]);
        pool[i]->Object().SetActive(true);
    }
}

void EquipTipsAttrBoxUI::SetDynSuitAndHeight(const EquipItem& piece) {
    float least = 0;
    if (piece.IsValid() && TableDef::GetTableIntAsBool(TableDef::EQUIP, piece.EquipID, TABEquip::IsDynamicSuit)) {
        const std::string name = Tables().GetTableString(TableDef::EQUIP, piece.EquipID, TABEquip::DynamicSuitName);
        const UserDynamicSuit& suits = API().MyUser->DynamicSuits;
        // The suit counts as filled only if the player has it and its static info holds data.
        // Exactly one of the two buttons is then shown.
        const bool filled = suits.HasSuit(name) && suits.GetSuitStaticInfo(name).HasData();
        DynSuitNoEmptyButton->SetActive(filled);
        DynSuitEmptyButton->SetActive(!filled);
        const float height = TextMinSizeY->Size().y;
        // Reserves room for the button area even beside short texts. An area without height sets
        // no minimum.
        least = height > 0 ? height + 10 : 0;
    } else {
        DynSuitNoEmptyButton->SetActive(false);
        DynSuitEmptyButton->SetActive(false);
    }
    const float left = FitTextHeight(TextComAttr);
    const float right = FitTextHeight(TextHideAttr);
    // The tallest of the three decides. With a minimum of 160 and texts of 120 and 90, the larger
    // of 160, 130 and 100 is taken, and the box becomes 205 high.
    SetBoxHeight(Object(), std::max({least, left + 10, right + 10}) + 45);
}

// ---- Legend, suit and description

void EquipTipsLegendBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextLegend);
}

void EquipTipsLegendBoxUI::SetEquipData(const std::shared_ptr<EquipItem>& piece) {
    if (!piece || !piece->IsValid()) return Clear();
    const std::string key = Tables().GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::Buff);
    // The box disappears unless the piece names a buff and the BUFF table has it, so the
    // description below is read from an existing row.
    if (key.empty() || !Tables().HasTab(TableDef::BUFF, key)) return Clear();
    const std::string des = Tables().GetTableString(TableDef::BUFF, QZBase::StringEx::ToInt(key), TABBuff::Des);
    TextLegend->SetText(Lan::Marked("金色传说：%des%", "%des%", Lan::Translated(des)));
    SetBoxHeight(Object(), FitTextHeight(TextLegend) + 20);
    SetShow(true);
}

void EquipTipsLegendBoxUI::Clear() {
    TextLegend->SetText("");
    SetShow(false);
}

void EquipTipsSuitBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextSuitName, TextSuitPart, TextSuitAttr);
}

void EquipTipsSuitBoxUI::SetEquipData(const std::shared_ptr<EquipItem>& piece) {
    if (!piece || !piece->IsValid()) return Clear();
    const std::string key = Tables().GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::Suit);
    if (key.empty()) return Clear();
    // Reads the row's own key back from the SUIT table. A result of 0 counts as no suit and clears
    // the box before any suit info is fetched.
    const int id = Tables().GetTableInt(TableDef::SUIT, QZBase::StringEx::ToInt(key), TABSuit::IKey);
    if (id == 0) return Clear();
    const SuitStaticInfo& suit = SuitStaticInfo::Get(id);
    const MyUserData& user = *API().MyUser;
    // The wearer stands for the player's current equipment, so the count, the part names and the
    // bonuses below all come from the same source.
    const PlayerSuitWearer wearer(user);
    const std::string name = Tables().GetTableString(TableDef::SUIT, id, TABSuit::ShowName);
    TextSuitName->SetText(Lan::Marked(
        "套装:【$Name$】($cur$/$tol$)",
        {{"$Name$", Lan::Translated(name)}, {"$cur$", suit.GetActiveSuitCount(wearer)}, {"$tol$", suit.TolCount}}));
    TextSuitPart->SetText(Join(suit.GetEquipPartNameList(wearer)));
    TextSuitAttr->SetText(Join(suit.GetAllPartAttrList(wearer, user.EquipList.GetSuitSubCount().Equip, false)));
    // Parts and bonuses stand side by side, so only the taller one counts. The name is not
    // measured; its room has to come from BottomSpace. Lists of 100 and 140 give a height of 220
    // with the default space.
    const float tallest = std::max({FitTextHeight(TextSuitPart), FitTextHeight(TextSuitAttr), 0.0f});
    SetBoxHeight(Object(), tallest + BottomSpace());
    SetShow(true);
}

void EquipTipsSuitBoxUI::Clear() {
    for (const auto& text : {TextSuitName, TextSuitPart, TextSuitAttr}) text->SetText("");
    SetShow(false);
}

void EquipTipsViewDesBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextDes);
    // The box itself when the template names no other.
    OPTIONAL_FIELDS(parentRT);
}

void EquipTipsViewDesBoxUI::SetEquipData(const std::shared_ptr<EquipItem>& piece) {
    const std::string key =
        piece && piece->IsValid() ? Tables().GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::Des) : "";
    if (key.empty()) {
        TextDes->SetText("");
        return SetShow(false);
    }
    SetShow(true);
    Lan::SetLanguageText(TextDes, key);
    // The height is not set here but by the routine at the end of the frame, so until then the box
    // still has its former height.
    StartRoutine(FitHeight());
}

Routine EquipTipsViewDesBoxUI::FitHeight() {
    co_await EndOfFrame{};
    // Measures only after the wait. The height goes to parentRT where the template names one,
    // otherwise to this box.
    SetBoxHeight(parentRT ? *parentRT : Object(), FitTextHeight(TextDes) + 40);
}

// ---- Gems

int EquipTipsViewBaoShiData::SortList(const EquipTipsViewBaoShiData* a, const EquipTipsViewBaoShiData* b) {
    // A null entry compares equal to everything, so it is not moved to either end.
    if (!a || !b) return 0;
    // A positive result puts b first. Kinds 3 and 5 give 2, so the entry of kind 5 comes before
    // that of kind 3; quality and sort are consulted only on a tie.
    if (a->IIKind != b->IIKind) return b->IIKind - a->IIKind;
    if (a->Quality != b->Quality) return b->Quality - a->Quality;
    return a->Sort - b->Sort;
}

void EquipTipsViewBaoShiCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjEmptyShow, ItemRoot);
}

void EquipTipsViewBaoShiCellUI::SetData(std::optional<EquipTipsViewBaoShiData> data) {
    // Stored before anything is drawn, so the cell's query methods answer for the new data even
    // when the cell is shown empty.
    mBaoShiData = data;
    if (!data || data->ItemID == 0) {
        // The item view is cleared but kept, and the next gem reuses it.
        if (Item) Item->Clear();
        ObjEmptyShow->SetActive(true);
        return;
    }
    if (!Item) {
        // Created on the first gem only. If loading fails, Item stays null and the next call tries
        // again.
        Item = API().LoadMgr->Instantiate<QZBagItem>(ItemRoot);
        if (!Item) return;
        Item->Object().SetLocalPosition(Vec3(0));
    }
    Item->ShowItemCount = false;
    Item->IsCanClick = false;
    const auto held = API().MyUser->ItemBag.GetItemByItemID(data->ItemID);
    // The count is what the player still has in the bag, 0 when none is left; the gem in the slot
    // itself is not counted in.
    auto gem = std::make_shared<BagItem>(BagItem{data->ItemID, held ? held->Count : 0});
    Item->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::move(gem)));
    Item->SetShow(true);
    ObjEmptyShow->SetActive(false);
}

void EquipTipsViewBaoShiBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplCell, RTFCellRoot);
}

void EquipTipsViewBaoShiBox::OnInit(int pos) {
    // The cells are built on the first call only; later calls just refill them.
    if (mBaoShiList.empty()) {
        TmplCell->Object().SetActive(false);
        RTFCellRoot->DestroyChildren();
        for (int index = 1; index <= EquipEquipPart::kGemSlots; ++index) {
            const auto cell = Clone(*TmplCell, RTFCellRoot);
            cell->Object().SetActive(true);
            // Cells count from 1, because HasBaoShi takes an index of 0 or less as not set in
            // equipment. The gem array counts from 0, so the cell with index 1 shows Baoshi[0].
            cell->IndexInEquip = index;
            cell->ItemRoot->SetLocalScale(0.75f);
            mBaoShiList.push_back(cell);
        }
    }
    // Without a worn slot there are no gems to show, and none of another piece may linger.
    const EquipEquipPart* slot = API().MyUser->EquipList.Item(pos);
    for (int i = 0; i < EquipEquipPart::kGemSlots; ++i) {
        const int gem = slot ? slot->Baoshi[i] : 0;
        // Only the item is given, so the bag position stays at its default of -1.
        mBaoShiList[i]->SetData(EquipTipsViewBaoShiData{.ItemID = gem});
    }
}

// ---- Refine marks

void EquipTipsAppendLvBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplCell, EffectTransform);
}

void EquipTipsAppendLvBoxUI::BuildCellList() {
    const Ref<SceneObject> box = &Object();
    const Ref<SceneObject> effects = EffectTransform;
    // Clears out everything but the template and the effect parent, so a rebuild does not leave
    // old marks beside the new ones.
    for (const auto& child : box->Children())
        if (child != TmplCell && child != effects) child->DestroyNow();
    TmplCell->SetActive(false);
    mCellList.clear();
    for (int i = 1; i <= kMarks; ++i) {
        const auto mark = TmplCell->Clone(box);
        mark->SetName("Cell_" + std::to_string(i));
        mark->SetActive(true);
        // Mark 1 stands at 29 and mark 15 at 435. SetGuideEffect uses the same formula to put an
        // effect on its mark, so the two must agree.
        mark->SetAnchoredPosition({static_cast<float>(i) * kMarkSpacing, 0});
        const auto lit = mark->Find("Active");
        if (lit) lit->SetActive(false);
        // A mark without an "Active" child is still entered, with a null reference. This keeps
        // level n at index n - 1, and users of the list check for null.
        mCellList.push_back({mark, lit});
    }
}

void EquipTipsAppendLvBoxUI::Light(int lv) const {
    // Lights a single mark and leaves the others as they are, unlike SetAppendLv.
    if (lv >= 1 && lv <= static_cast<int>(mCellList.size()) && mCellList[lv - 1].ObjActive)
        mCellList[lv - 1].ObjActive->SetActive(true);
}

void EquipTipsAppendLvBoxUI::SetAppendLv(int lv) {
    if (mCellList.size() != kMarks) BuildCellList();
    // Sets every mark both ways, so a lower level also puts marks out: 7 lights 1 to 7 and darkens
    // 8 to 15. A level of 0 or less darkens all, one above 15 lights all.
    for (int i = 1; i <= kMarks; ++i)
        if (mCellList[i - 1].ObjActive) mCellList[i - 1].ObjActive->SetActive(lv >= i);
}

void EquipTipsAppendLvBoxUI::SetGuideEffect(int lv, const std::string& effName) {
    // Before the marks are built the list is empty and every level is out of range, so SetAppendLv
    // has to be called first.
    if (lv < 1 || lv > static_cast<int>(mCellList.size())) return;
    constexpr int kLifeMs = 5000;
    if (const auto effect = API().UIEffMgr->LoadEffect(effName, EffectTransform, true, kLifeMs)) {
        effect->Object().SetLocalPosition(Vec3(static_cast<float>(lv) * kMarkSpacing, 0, 0));
        // Kept so that OnDisable can remove effects that are still running when the box is hidden.
        mGuideEffList.push_back(effect);
    }
    // The mark lights up even when the effect could not be loaded.
    Light(lv);
}

// Switches the common parent of the guide effects by the given flag. The effects are not destroyed
// and stay in the list.
void EquipTipsAppendLvBoxUI::StopEffect(bool show) const { EffectTransform->SetActive(show); }

void EquipTipsAppendLvBoxUI::OnDisable() {
    for (const auto& effect : mGuideEffList)
        if (effect) effect->DestroyNow();
    mGuideEffList.clear();
}

// ---- Stacking

void EquipTipsContentAutoSizeUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    fields.Add("ExtureY", ExtureY);
    fields.Add("SizeYRange", SizeYRange);
}

float EquipTipsContentAutoSizeUI::ClampHeight(float height, Vec2 range) {
    if (range.x >= 0) height = std::max(height, range.x);
    // The upper bound is applied last and wins if the two conflict. With the range {-1, 400} a
    // height of 500 becomes 400, and 60 stays 60.
    if (range.y >= 0) height = std::min(height, range.y);
    return height;
}

void EquipTipsContentAutoSizeUI::OnEnable() { Collect(); }

void EquipTipsContentAutoSizeUI::OnResetByClose() const { Object().SetAnchoredPosition({0, 0}); }

void EquipTipsContentAutoSizeUI::Collect() {
    // The list is a snapshot taken on enabling. A child added later is not stacked until the next
    // collection.
    mChildList.clear();
    for (const auto& child : Object().Children()) mChildList.push_back({child});
}

void EquipTipsContentAutoSizeUI::UpdateY() {
    if (mChildList.empty()) Collect();
    // Starts below the top margin and runs downwards, hence the negated position. With a margin of
    // 10 and shown children of 200 and 80, they stand at -10 and -210, and the total is 290.
    float y = ExtureY;
    for (const ContentAutoSizeChild& child : mChildList) {
        // Visibility is asked on every pass, so a hidden box takes no room and leaves no gap.
        if (!child.IsInShow()) continue;
        child.RTF->SetAnchoredPosition({child.RTF->AnchoredPosition().x, -y});
        // Uses the height the child has now. One that is sized later, like the description box at
        // the end of the frame, counts with its former height until UpdateY runs again.
        y += child.RTF->Size().y;
    }
    // Only the height of this box is limited; the children keep their places even beyond it.
    if (Object().Size().y != y) Object().SetHeight(ClampHeight(y, SizeYRange));
}

// ---- One attribute line

void EquipTipsViewAttrUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextAttr);
    OPTIONAL_FIELDS(TextAttrChg, ObjUpper, ObjDown);
}

void EquipTipsViewAttrUI::SetAttrShow(const std::string& name, const std::string& value, Color color) const {
    TextAttr->SetText(name + " " + value);
    TextAttr->SetColor(color);
    // The same line may have shown a change before, so arrows and change text are reset. They are
    // optional in the template, hence the checks.
    if (ObjUpper) ObjUpper->SetActive(false);
    if (ObjDown) ObjDown->SetActive(false);
    if (TextAttrChg) TextAttrChg->SetText("");
}

void EquipTipsViewAttrUI::SetAttrChg(const std::string& name, const std::string& value, Color color, int change) const {
    // No change falls back to the plain line, which also hides both arrows.
    if (change == 0) return SetAttrShow(name, value, color);
    if (ObjUpper) ObjUpper->SetActive(change > 0);
    if (ObjDown) ObjDown->SetActive(change < 0);
    // The line runs across two texts: this one ends with the opening bracket, and TextAttrChg adds
    // the amount and the closing one.
    TextAttr->SetText(Lan::Marked("$name$ +$val$  （", {{"$name$", name}, {"$val$", value}}));
    TextAttr->SetColor(color);
    if (TextAttrChg) {
        // The sign is left to the arrows: a change of -12 shows the down arrow and 12.
        TextAttrChg->SetText("<color=#FF00FF>" + std::to_string(std::abs(change)) + "</color>）");
        TextAttrChg->SetColor(color);
    }
}

}  // namespace QZ::Game::EquipTipsViewUI
