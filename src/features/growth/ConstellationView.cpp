/*
 * Runs a tabbed screen on which the player redraws their constellation, draws star souls from
 * crystal balls and looks through the souls held and worn. OnParams picks the first tab, or
 * fetches missing data first; the tab box then calls OnTabBtnChange, which shows the panels of
 * that tab and stops work belonging to the others. The panels share no data directly: they read
 * API().MyUser, and a bag notice makes the visible ones read it again. Requests and animations run
 * as coroutines that hold a Ref to their panel and test it after waiting, because the panel may be
 * gone by then. Hiding the screen stops the roll and the automatic drawing.
 */
#include "features/growth/ConstellationView.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/params/StarSoulParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(ConstellationView);

namespace ConstellationViewUI {

REGISTER_COMPONENT(ConstellationItem);
REGISTER_COMPONENT(ConstellationAttrsBox);
REGISTER_COMPONENT(ChangeConstellationPanel);
REGISTER_COMPONENT(CryStallCell);
REGISTER_COMPONENT(AstrologicPanel);
REGISTER_COMPONENT(ConstellationViewStarItem);
REGISTER_COMPONENT(StarSoulBagBox);
REGISTER_COMPONENT(StarSoulEquipCell);
REGISTER_COMPONENT(StarFortunePanel);

namespace {

using platform::ReplaceAll;

constexpr char kChangeTab[] = "tab_Change";
constexpr char kAstrologyTab[] = "tab_Astrologic";
constexpr char kStarSoulTab[] = "tab_starsoul";
constexpr char kFortuneTab[] = "tab_StarFortune";
constexpr char kDrawnSound[] = "事件音效_04成功_事件成功音效1";
constexpr char kBallSound[] = "事件音效_09物品_神纹_使用+掉落";
// Table rows with fewer cells than this are skipped both when listing constellations and when
// collecting their pictures, so the two agree on which rows count.
constexpr int kLeastCells = 12;
constexpr int kLeastSteps = 12;
constexpr int kMostSteps = 50;
// The roll slows down by adding kSlowing to the pause after a step. The first step waits 0.10 s
// and the twelfth 0.21 s, so a roll of 12 steps takes about 1.86 s.
constexpr float kFirstPause = 0.1f;
constexpr float kSlowing = 0.01f;
constexpr float kBallCooling = 0.3f;
constexpr float kOneKeyPause = 0.25f;
// Souls of this Type show no level in the bag.
constexpr int kChaos = 11;

// The key is the table's row id written as text, hence the conversion before the lookup.
std::string NameOf(const std::string& skey) {
    return Lan::Translated(
        Tables().GetTableString(TableDef::Constellation, QZBase::StringEx::ToInt(skey), TABConstellation::ShowName));
}

std::string ConIcon(const std::string& skey) {
    return Tables().GetTableString(TableDef::Constellation, QZBase::StringEx::ToInt(skey), TABConstellation::ConIcon);
}

// The set's lines, or nothing for a key without a row; a row without data is logged.
std::string SetText(const std::string& key) {
    // The row is checked before Get, so an unknown key yields empty text without a log line.
    // Callers treat empty text as no bonus.
    if (key.empty() || !Tables().HasTab(TableDef::ConstellationAttr, key)) return {};
    const auto& bonus = ConstellationAttrStaticInfo::Get(key).ConstelltionAttrs;
    if (!bonus) {
        GameLog("未找到星魂属性表：{}", key);
        return {};
    }
    return bonus->GetAttrShow("\r\n");
}

// Prices are indexed by a ball's grade. A missing or empty parameter falls back to five prices, so
// with the fallback grade 3 costs 40.
std::vector<int> BallPrices() {
    auto prices = Tables().GetParameter<std::vector<int>>("星座_占星_水晶球消耗").value_or(std::vector<int>());
    return prices.empty() ? std::vector<int>{10, 20, 30, 40, 50} : prices;
}

// Grade 0 is lit whatever the state says; grades 1 to 4 follow their own flags, and another number
// counts as unlit.
bool BallLit(const AstrologicalData& state, int grade) {
    switch (grade) {
        case 0:
            return true;
        case 1:
            return state.GreenActive != 0;
        case 2:
            return state.BlueActive != 0;
        case 3:
            return state.GoldenActive != 0;
        case 4:
            return state.OrangeActive != 0;
        default:
            return false;
    }
}

}  // namespace

// The map orders constellations by serial number, and try_emplace keeps the first row when two
// share one: numbers 3, 1, 1 list the first row numbered 1 and then the row numbered 3. The order
// decides which slot a constellation takes and so the path of the roll.
std::vector<std::string> ListedConstellations() {
    std::map<int, std::string> byNumber;
    Tables().ForAllTable(
        TableDef::Constellation,
        [&](int id, const TabRow& row) {
            if (static_cast<int>(row.size()) < kLeastCells) return;
            const int number = Tables().GetTableInt(TableDef::Constellation, id, TABConstellation::Serialnum);
            byNumber.try_emplace(number, Tables().GetTableString(TableDef::Constellation, id, TABConstellation::SKey));
        },
        true);
    std::vector<std::string> list;
    for (const auto& [number, skey] : byNumber) list.push_back(skey);
    return list;
}

// Walks forward one cell at a time, wrapping at the end, and stops on the target once at least 12
// steps are done. With 12 cells, going from 2 to 5 passes the target at step 3 and stops there at
// step 15; a target equal to the start takes 12 steps. An index outside the list, such as -1 for a
// key that wasn't found, gives no steps.
std::vector<int> RollSteps(int start, int end, int count) {
    std::vector<int> steps;
    if (start < 0 || start >= count || end < 0 || end >= count) return steps;
    int at = start;
    for (int step = 1;; ++step) {
        at = (at + 1) % count;
        steps.push_back(at);
        // The cap ends the walk at step 51 wherever it stands. The target is reached by then as
        // long as the list has no more than 40 cells.
        if ((step >= kLeastSteps && at == end) || step > kMostSteps) return steps;
    }
}

// ---- A constellation of the list

void ConstellationItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgUnActive, ImgActive, TextName);
}

void ConstellationItem::SetData(const std::string& skey) {
    mConstellationID = skey;
    mConstellationName = NameOf(skey);
    if (TextName) TextName->SetText(mConstellationName);
    const std::string icon = ConIcon(skey);
    ImgUnActive->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    // The lit picture shares the icon's name with "_a" added.
    ImgActive->SetSprite(API().IconMgr->GetComAtlasImg(icon + "_a"));
    // A freshly filled cell is lit only if it is the player's own constellation, so rebuilding the
    // list also clears the marks of earlier previews.
    SetActive(skey == API().MyUser->ConstellationSkey);
}

void ConstellationItem::SetActive(bool active) const {
    ImgActive->Object().SetActive(active);
    ImgUnActive->Object().SetActive(!active);
}

// The cell decides nothing itself; the panel's OnPreview handles the tap and may ignore it.
void ConstellationItem::OnPointerClick(const PointerEvent&) {
    if (ActionClick) ActionClick(*this);
}

// ---- An attribute layer

void ConstellationAttrsBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextAttr);
}

void ConstellationAttrsBox::Show(const std::string& text) const { TextAttr->SetText(text); }

void ConstellationAttrsBox::SetDataShow(const std::string& sys) const { Show(SetText(sys)); }

// Puts the sets one below the other, each under its title if it has one. Keys without lines are
// skipped before the separator is added, so they leave no blank line or lone title.
void ConstellationAttrsBox::SetDataShow(const std::vector<std::string>& list) const {
    std::string text;
    for (const std::string& key : list) {
        const std::string lines = SetText(key);
        if (lines.empty()) continue;
        const std::string title = Tables().HasTab(TableDef::ConstellationAttr, key)
                                      ? ConstellationAttrStaticInfo::Get(key).ShowName()
                                      : std::string();
        if (!text.empty()) text += "\r\n";
        text += title.empty() ? lines : title + "\r\n" + lines;
    }
    Show(text);
}

// The level is read from the key, as the part after its last underscore: a key ending in "_3" is
// headed "3级:". A key without lines clears the box, so no level stands there without a bonus.
void ConstellationAttrsBox::SetUniverseDataShow(const std::string& sys) const {
    const std::string lines = SetText(sys);
    if (lines.empty()) return Show({});
    const auto parts = platform::Split(sys, "_");
    const std::string level = parts.empty() ? sys : parts.back();
    Show(Lan::Marked("$lv$级", "$lv$", level) + ":" + lines);
}

// ---- The change tab

void ChangeConstellationPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ConstellationImg, TextName, TFPartRoot, TmplCell, RelpacePanel, TextTip, AnimMask, AttrBox1, AttrBox2,
           AttrBox3);
    HANDLERS(Uix_OnClickRandomConstellation, Uix_OnClickReplaceBtn, Uix_OnClickUnRelpaceBtn, Uix_OnClickFortuneTipBtn);
}

// Runs each time the change tab is opened. BuildList has to come before LoadPictures, which takes
// the names of the pictures to load from the map that BuildList fills.
void ChangeConstellationPanel::InitPanel() {
    AnimMask->SetActive(false);
    const std::string& own = API().MyUser->ConstellationSkey;
    if (own.empty()) return;
    mSelectConSkey = own;
    TextName->SetText(NameOf(own));
    // At an alpha of 1/255 the picture is practically invisible. It stays so until ShowPicture has
    // a sprite to show, which hides the previous picture while loading.
    ConstellationImg->SetColor({1, 1, 1, 1.0f / 255});
    BuildList();
    API().StartRoutine(LoadPictures(Ref<ChangeConstellationPanel>(this), own));
    RefreshCurrentAttrs();
}

// Cells already in their slots are reused, so a rebuild refreshes them instead of cloning more.
// The icon map is only added to, since try_emplace leaves existing entries alone.
void ChangeConstellationPanel::BuildList() {
    mConstellationList.clear();
    Tables().ForAllTable(
        TableDef::Constellation,
        [this](int id, const TabRow& row) {
            if (static_cast<int>(row.size()) < kLeastCells) return;
            mSkeyIconDic.try_emplace(Tables().GetTableString(TableDef::Constellation, id, TABConstellation::SKey),
                                     Tables().GetTableString(TableDef::Constellation, id, TABConstellation::Icon));
        },
        true);
    const auto slots = TFPartRoot->Children();
    const std::vector<std::string> listed = ListedConstellations();
    // The shorter of the two sets the limit: 14 constellations on 12 slots show the first 12.
    for (std::size_t i = 0; i < listed.size() && i < slots.size(); ++i) {
        Ref<ConstellationItem> cell = slots[i]->GetInChildren<ConstellationItem>();
        if (!cell) {
            const Ref<SceneObject> copy = TmplCell->Clone(slots[i]);
            copy->SetName("Item");
            copy->SetAnchoredPosition({0, 0});
            cell = copy->Get<ConstellationItem>();
            // A slot whose copy has no ConstellationItem adds nothing to the list, so later cells
            // move up by one. Code that needs a cell must search by key rather than assume that
            // slot and list index match.
            if (!cell) continue;
        }
        cell->SetData(listed[i]);
        cell->Object().SetActive(true);
        cell->ActionClick = {this, &ChangeConstellationPanel::OnPreview};
        mConstellationList.push_back(cell);
    }
}

// A key without a loaded sprite fades the image out instead of leaving the wrong picture up.
void ChangeConstellationPanel::ShowPicture(const std::string& skey) const {
    const auto found = mIconSpriteDic.find(skey);
    const std::shared_ptr<Sprite> sprite = found == mIconSpriteDic.end() ? nullptr : found->second;
    ConstellationImg->SetSprite(sprite);
    if (!sprite) return ConstellationImg->SetColor({1, 1, 1, 1.0f / 255});
    ConstellationImg->SetColor({1, 1, 1, 1});
    // The size follows the sprite, so this must come after SetSprite.
    ConstellationImg->SetNativeSize();
}

// Unlike ShowPicture, keeps the present picture when the wanted one isn't loaded yet. Previews and
// the roll use it so that the image doesn't blink out while loading is under way.
void ChangeConstellationPanel::ShowLoadedPicture(const std::string& skey) const {
    const auto found = mIconSpriteDic.find(skey);
    if (found != mIconSpriteDic.end() && found->second) ShowPicture(skey);
}

// The sprites in the map hold a reference taken by loading, and this gives it back. Dropping the
// map without this would leave those references counted.
void ChangeConstellationPanel::OnDestroy() {
    for (const auto& [key, sprite] : mIconSpriteDic) ImageEx::DecReferencedHalfBodySprite(sprite);
    mIconSpriteDic.clear();
    QZVelk::OnDestroy();
}

Routine ChangeConstellationPanel::LoadPictures(Ref<ChangeConstellationPanel> panel, std::string skey) {
    if (!panel) co_return;
    // With equal sizes there is nothing left to load and the walk is skipped. Entries without an
    // icon are not stored, so they keep the sizes apart and later openings walk again, loading
    // just what the map lacks.
    if (panel->mIconSpriteDic.size() != panel->mSkeyIconDic.size()) {
        // The map may be refilled by another opening meanwhile, so the walk takes a copy.
        const std::map<std::string, std::string> icons = panel->mSkeyIconDic;
        for (const auto& [key, icon] : icons) {
            if (key.empty() || icon.empty() || panel->mIconSpriteDic.contains(key)) continue;
            // The callback writes to a local of this coroutine, which stays alive across the
            // co_await. A null result is stored like a sprite, so that key isn't requested again.
            std::shared_ptr<Sprite> got;
            co_await LoadManager::AsyncLoadHalfBody(
                "imgs/halfbody/" + icon, [&got](std::shared_ptr<Sprite> sprite) { got = std::move(sprite); });
            // With the panel gone nobody else will release the sprite just loaded, so its
            // reference is given back here.
            if (!panel) co_return ImageEx::DecReferencedHalfBodySprite(got);
            // Another run of this coroutine may have stored the same key during the wait. The map
            // then keeps the first sprite and the second reference is released.
            if (!panel->mIconSpriteDic.try_emplace(key, got).second) ImageEx::DecReferencedHalfBodySprite(got);
        }
    }
    panel->ShowPicture(skey);
}

ConstellationItem* ChangeConstellationPanel::CellOf(const std::string& skey) const {
    for (const auto& cell : mConstellationList) {
        if (cell && cell->ConstellationID() == skey) return cell.Get();
    }
    return nullptr;
}

void ChangeConstellationPanel::HighlightOnly(const std::string& skey) const {
    for (const auto& cell : mConstellationList) {
        if (cell) cell->SetActive(cell->ConstellationID() == skey);
    }
}

// Shows what the tapped constellation would give without changing the player: the keys are worked
// out for it and go only to the boxes. mSelectConSkey remembers the choice for the fortune tip
// button.
void ChangeConstellationPanel::OnPreview(ConstellationItem& cell) {
    if (IsDrawing()) return;
    const MyUserData& user = *API().MyUser;
    const ActiveConstellationKeys keys =
        user.StarSoulEquipList.GetActiveDataByConSkey(cell.ConstellationID(), user.ConstellationSkey);
    mSelectConSkey = cell.ConstellationID();
    AttrBox1->SetDataShow(keys.Base);
    AttrBox2->SetDataShow(keys.StarFortunes);
    AttrBox3->SetUniverseDataShow(keys.Universe);
    TextName->SetText(cell.ConstellationName());
    // The player's own constellation stays lit beside the previewed one. The tapped cell is lit
    // after the loop, which may just have switched it off.
    for (const auto& each : mConstellationList) {
        if (each && each->ConstellationID() != user.ConstellationSkey) each->SetActive(false);
    }
    cell.SetActive(true);
    ShowLoadedPicture(cell.ConstellationID());
}

// Puts the attributes in force back into the boxes, which also ends a preview's figures when a bag
// notice arrives.
void ChangeConstellationPanel::RefreshCurrentAttrs() const {
    const UserStarSoulEquipList& worn = API().MyUser->StarSoulEquipList;
    AttrBox1->SetDataShow(worn.BaseConstellationSkey);
    AttrBox2->SetDataShow(worn.StarFortuneSkeyDic.GetAllKey());
    AttrBox3->SetUniverseDataShow(worn.UniverseSkey);
}

// The shortage is worked out when the box opens and only colours the price here; OnConfirmDraw
// refuses on it. With 8 diamonds and a price of 10 the price is red and confirming shows a
// message.
void ChangeConstellationPanel::Uix_OnClickRandomConstellation() {
    if (IsDrawing()) return;
    const int price = Tables().GetParameterOr("星座_变更星座_变更消耗", 10);
    mDiamondsShort = API().MyUser->CurDiamond < price;
    const std::string amount = fmt::format("<color={}>{}</color>", mDiamondsShort ? "red" : "#00FF00", price);
    API().SysMessageBox(Lan::Marked("变更星座花费$Gold$钻石", "$Gold$", amount), Lan::Translated("提示"),
                        {this, &ChangeConstellationPanel::OnConfirmDraw}, Lan::Translated("确  定"),
                        Lan::Translated("取  消"));
}

void ChangeConstellationPanel::OnConfirmDraw(int answer) {
    if (answer != 1) return;
    if (mDiamondsShort) return API().SysMessage_Red(Lan::Translated("钻石不足"));
    // The handle is kept so that OnViewHide can stop the roll midway.
    mDraw = API().StartRoutine(Draw(Ref<ChangeConstellationPanel>(this)));
}

// Stopped when the screen hides, which rejects the candidate.
Routine ChangeConstellationPanel::Draw(Ref<ChangeConstellationPanel> panel) {
    std::string candidate;
    co_await API().MyUser->OnRandomConstellation([&candidate](const std::string& key) { candidate = key; });
    // The key stays empty when the request delivers none, and the draw then ends without a roll or
    // a question.
    if (candidate.empty() || !panel) co_return;
    int start = -1;
    int end = -1;
    // Finds where the roll begins and ends. A key that isn't listed leaves -1, for which RollSteps
    // returns nothing; the result is then announced without an animation.
    for (int i = 0; i < static_cast<int>(panel->mConstellationList.size()) && (start < 0 || end < 0); ++i) {
        const std::string& id = panel->mConstellationList[i]->ConstellationID();
        if (id == API().MyUser->ConstellationSkey) start = i;
        if (id == candidate) end = i;
    }
    panel->AnimMask->SetActive(true);
    const auto steps = RollSteps(start, end, static_cast<int>(panel->mConstellationList.size()));
    if (!steps.empty()) {
        float pause = kFirstPause;
        int at = start;
        panel->mConstellationList[at]->SetActive(false);
        for (const int next : steps) {
            co_await Seconds{pause};
            // The panel can be destroyed during a pause, so it is tested before its cells are
            // touched again.
            if (!panel) co_return;
            panel->mConstellationList[at]->SetActive(false);
            at = next;
            ConstellationItem& cell = *panel->mConstellationList[at];
            cell.SetActive(true);
            panel->ShowLoadedPicture(cell.ConstellationID());
            panel->TextName->SetText(cell.ConstellationName());
            pause += kSlowing;
        }
    }
    PlayEffect(kDrawnSound);
    panel->RelpacePanel->SetActive(true);
    panel->TextTip->SetText(Lan::Marked("您获得的星座为：$name$，是否替换当前星座", "$name$", NameOf(candidate)));
    panel->AnimMask->SetActive(false);
}

void ChangeConstellationPanel::Uix_OnClickReplaceBtn() {
    API().StartRoutine(Take(Ref<ChangeConstellationPanel>(this)));
}

// Redraws neither list nor name, unlike Keep, because a completed roll has already moved both to
// the new constellation. The question closes once the request returns.
Routine ChangeConstellationPanel::Take(Ref<ChangeConstellationPanel> panel) {
    std::string taken;
    co_await API().MyUser->OnTryRelpaceConstellation([&taken](const std::string& key) { taken = key; });
    if (!panel) co_return;
    panel->RelpacePanel->SetActive(false);
    panel->mSelectConSkey = taken;
}

// The own key is copied before the request starts, so Keep restores the constellation the player
// had at the click.
void ChangeConstellationPanel::Uix_OnClickUnRelpaceBtn() {
    API().StartRoutine(Keep(Ref<ChangeConstellationPanel>(this), API().MyUser->ConstellationSkey));
}

// Takes the roll's traces back after the refusal is sent: highlight, name and picture return to
// the old constellation, and the question closes last.
Routine ChangeConstellationPanel::Keep(Ref<ChangeConstellationPanel> panel, std::string current) {
    co_await API().MyUser->OnTryUnRelpaceConstellation();
    if (!panel) co_return;
    panel->HighlightOnly(current);
    if (const ConstellationItem* cell = panel->CellOf(current)) panel->TextName->SetText(cell->ConstellationName());
    panel->ShowLoadedPicture(current);
    panel->RelpacePanel->SetActive(false);
}

// Acts only on a draw that is still running. It stops the coroutine before restoring the cells,
// name and picture, so no later step can move the highlight again, and then sends the refusal for
// the candidate.
void ChangeConstellationPanel::OnViewHide() {
    if (mDraw.IsDone()) return;
    mDraw.Stop();
    mDraw = {};
    const std::string& own = API().MyUser->ConstellationSkey;
    HighlightOnly(own);
    TextName->SetText(NameOf(own));
    ShowLoadedPicture(own);
    AnimMask->SetActive(false);
    API().StartRoutine(API().MyUser->OnTryUnRelpaceConstellation());
}

// ---- A crystal ball

void CryStallCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjCrystall, ObjGray, TextGold);
}

// The index becomes the grade that a tap draws with. A ball beyond the price list keeps its former
// look and price.
void CryStallCell::Init(int index) {
    const auto& state = API().MyUser->AstrologicalInfos;
    if (!state) return;
    mAsGrade = index;
    const auto prices = BallPrices();
    if (index >= static_cast<int>(prices.size())) return;
    TextGold->SetText(std::to_string(prices[index]));
    const bool lit = BallLit(*state, index);
    ObjCrystall->SetActive(lit);
    ObjGray->SetActive(!lit);
}

// Three things hold a tap back: a grey ball ignores it silently, a locked one answers that the
// taps come too fast, and a draw still in progress ignores it. The lock is set before the
// coroutine starts, so a quick second tap already meets it.
void CryStallCell::OnPointerClick(const PointerEvent&) {
    if (ObjGray->IsActive()) return;
    if (mIsLock) return API().SysMessage_Green(Lan::Translated("点击过快了，慢点呦~"));
    if (!mDraw.IsDone()) return;
    mIsLock = true;
    mDraw = API().StartRoutine(TryDraw(Ref<CryStallCell>(this), false, {}));
}

// Shared by a tap and by the one-key loop. The request's callback is the sign of success; without
// it the lock opens at once, so the player can try again, and done receives false.
Routine CryStallCell::TryDraw(Ref<CryStallCell> cell, bool oneKey, Handler<bool> done) {
    bool drew = false;
    co_await API().MyUser->OnTryGetStarSoulItem(cell->mAsGrade,
                                                [&drew](const std::optional<AstrologicalData>&) { drew = true; });
    PlayEffect(kBallSound);
    if (!cell) co_return;
    if (!drew) {
        cell->mIsLock = false;
        if (done) done(false);
        co_return;
    }
    // A draw uses up a lit ball, except the first one, which stays lit.
    if (cell->mAsGrade != 0) {
        cell->ObjCrystall->SetActive(false);
        cell->ObjGray->SetActive(true);
    }
    // The draw may have lit the next ball, so the panel is asked to redraw that one. After the
    // last ball the index is out of range and just the free count is updated.
    if (cell->RefrashAction) cell->RefrashAction(cell->mAsGrade + 1);
    if (done) done(true);
    // A tapped ball stays locked for another 0.3 s. The one-key loop skips this because OneKey has
    // its own pause before a draw.
    if (!oneKey) co_await Seconds{kBallCooling};
    if (cell) cell->mIsLock = false;
}

// ---- The astrology tab

void AstrologicPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextFreeTime, TextAstrologyBtn, ObjMask);
    // A ball's place in the array is its grade, because InitAstrogicPanel passes the index to
    // Init. Swapping two entries would swap what they draw.
    fields.Add("CryStallCell0", CryStallCells[0]);
    fields.Add("CryStallCell1", CryStallCells[1]);
    fields.Add("CryStallCell2", CryStallCells[2]);
    fields.Add("CryStallCell3", CryStallCells[3]);
    fields.Add("CryStallCell4", CryStallCells[4]);
    HANDLERS(Uix_OnClickOneKeyAstrology, Uix_OnClickActiveBtn);
}

void AstrologicPanel::ShowFreeTime() const {
    const auto& state = API().MyUser->AstrologicalInfos;
    if (!state) return;
    TextFreeTime->SetText(Lan::Marked("今日免费次数：$time$", "$time$", state->FreeAstrologicalTime));
}

// When the stored reset date isn't today by GetSvrTime, the free count is out of date, so
// CheckReset requests the reset first and shows the count afterwards. A date that can't be parsed
// shows the count as it is.
void AstrologicPanel::InitAstrogicPanel() {
    const auto& state = API().MyUser->AstrologicalInfos;
    if (!state) return;
    const auto reset = DateTime::Parse(state->ResetDate);
    if (reset && reset->Date() != API().GetSvrTime().Date()) {
        API().StartRoutine(CheckReset(Ref<AstrologicPanel>(this)));
    } else {
        ShowFreeTime();
    }
    for (int i = 0; i < kBalls; ++i) {
        if (!CryStallCells[i]) {
            GameLog("水晶球数据为空");
            continue;
        }
        CryStallCells[i]->Init(i);
        CryStallCells[i]->RefrashAction = {this, &AstrologicPanel::Refresh};
    }
}

Routine AstrologicPanel::CheckReset(Ref<AstrologicPanel> panel) {
    co_await API().MyUser->OnCheckResetAsFreeTime();
    if (!panel) co_return;
    if (API().MyUser->AstrologicalInfos) {
        panel->ShowFreeTime();
    } else {
        API().SysMessage_Red(Lan::Translated("重置数据失败"));
    }
}

// Index 0 needs no redraw, as the first ball is lit in every state. The free count is refreshed
// whatever the index.
void AstrologicPanel::Refresh(int index) {
    if (API().MyUser->AstrologicalInfos) ShowFreeTime();
    if (index >= 1 && index < kBalls && CryStallCells[index]) CryStallCells[index]->Init(index);
}

// Sets the flag and its looks but starts and stops no draw. Switching off here lets a draw in
// progress finish, whereas StopAstrogy also stops its coroutine.
void AstrologicPanel::SetAuto(bool on) {
    mIsAutoAstrology = on;
    ObjMask->SetActive(on);
    TextAstrologyBtn->SetText(Lan::Translated(on ? "停止占星" : "一键占星"));
}

void AstrologicPanel::Uix_OnClickOneKeyAstrology() { SetAuto(!mIsAutoAstrology); }

void AstrologicPanel::StopAstrogy() {
    SetAuto(false);
    mOneKey.Stop();
    mOneKey = {};
}

// Keeps automatic drawing going by starting a OneKey run whenever the last has ended, so two never
// overlap. An open star-soul tip ends the automatic mode altogether.
void AstrologicPanel::OnUpdate() {
    QZVelk::OnUpdate();
    if (!mIsAutoAstrology) return;
    if (API().ViewMgr->IsViewOpen(ViewList::StarSoulTipView)) return StopAstrogy();
    if (mOneKey.IsDone()) mOneKey = API().StartRoutine(OneKey(Ref<AstrologicPanel>(this)));
}

Routine AstrologicPanel::OneKey(Ref<AstrologicPanel> panel) {
    // The pause comes before the state is read, so the choice of ball uses the flags as they are
    // after the previous draw.
    co_await Seconds{kOneKeyPause};
    const auto& state = API().MyUser->AstrologicalInfos;
    if (!panel || !state) co_return;
    // The highest lit ball is drawn: with green and blue both lit, blue's grade 2 wins. With none
    // of the four lit it is the first ball, grade 0.
    int grade = 0;
    if (state->OrangeActive == 1) {
        grade = 4;
    } else if (state->GoldenActive == 1) {
        grade = 3;
    } else if (state->BlueActive == 1) {
        grade = 2;
    } else if (state->GreenActive == 1) {
        grade = 1;
    }
    const Ref<CryStallCell> cell = panel->CryStallCells[grade];
    if (!cell) co_return;
    bool drew = false;
    co_await CryStallCell::TryDraw(cell, true, [&drew](bool ok) { drew = ok; });
    // A failed draw switches the automatic mode off; otherwise OnUpdate would send the same
    // request again after the next pause.
    if (panel && !drew) panel->SetAuto(false);
}

// An active golden ball is refused before a price is mentioned. The box appears while
// IsShowCostTip is set; after that a click activates straight away.
void AstrologicPanel::Uix_OnClickActiveBtn() {
    MyUserData& user = *API().MyUser;
    if (user.AstrologicalInfos && user.AstrologicalInfos->GoldenActive != 0)
        return API().SysMessage_Green(Lan::Translated("水晶球已激活，不可再次激活"));
    if (!user.IsShowCostTip) {
        API().StartRoutine(Activate(Ref<AstrologicPanel>(this)));
        return;
    }
    const int price = Tables().GetParameterOr("星座_占星_提前激活消耗", 10);
    API().SysMessageBox(Lan::Marked("确定花费花费$diamond$钻石直接激活第4级水晶球？", "$diamond$",
                                    fmt::format("<color=#00FF00>{}</color>", price)),
                        Lan::Translated("提示"), {this, &AstrologicPanel::OnConfirmActivate}, Lan::Translated("确  定"),
                        Lan::Translated("取  消"));
    // A cancelled box counts as shown: it asks once a login.
    user.IsShowCostTip = false;
}

void AstrologicPanel::OnConfirmActivate(int answer) {
    if (answer == 1) API().StartRoutine(Activate(Ref<AstrologicPanel>(this)));
}

Routine AstrologicPanel::Activate(Ref<AstrologicPanel> panel) {
    bool lit = false;
    co_await API().MyUser->OnTryActiveSpecialCrystal([&lit](const std::optional<AstrologicalData>&) { lit = true; });
    // Index 3 is the golden ball, the fourth when counted from one as the message box does.
    if (panel && lit) panel->Refresh(3);
}

// ---- The star-soul bag

void ConstellationViewStarItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextLv, ObjLock);
}

void ConstellationViewStarItem::SetData(int pos, const std::shared_ptr<StarSoulItem>& soul) {
    // The inner item is created once and reused whenever Fill hands the cell another soul. As the
    // newest child it would come after the label and the lock, so those two are moved to the end
    // of the sibling order.
    if (!BagItem) {
        BagItem = API().LoadMgr->Instantiate<QZRoleBagItem>(Ref<SceneObject>(&Object()));
        if (!BagItem) return;
        BagItem->Object().SetName("Item");
        BagItem->Object().SetLocalPosition(Vec3(0));
        BagItem->ShowItemCount = false;
        TextLv->Object().SetAsLastSibling();
        ObjLock->SetAsLastSibling();
    }
    PosInBag = pos;
    BagItem->OnInitItemData(std::make_shared<QZItemData>(pos, soul));
    BagItem->Object().SetActive(true);
    Object().SetActive(true);
    TextLv->SetText(soul->Type == kChaos ? std::string() : std::to_string(soul->Level));
    ObjLock->SetActive(soul->LockFlag != 0);
    // Bound again on each fill, so a reused cell opens the soul it shows now. The position and the
    // shared pointer are captured by value, which keeps that soul alive for a later click.
    BagItem->BindClickAction = [pos, soul](QZGridItem&) {
        API().ViewMgr->Open(ViewList::StarSoulTipView,
                            ViewParams::NotCloseOher(StarSoulTipViewParams{
                                .BKind = StarSoulBagKind::Bag, .PosInBag = pos, .StarSoul = soul}));
    };
}

// Hidden rather than destroyed, so a later Fill can use the cell again when the bag grows.
void ConstellationViewStarItem::Clear() {
    PosInBag = -1;
    TextLv->SetText({});
    Object().SetActive(false);
}

// ---- The star-fortune tab

void StarSoulEquipCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgBK, ImgIcon);
}

// A null or invalid soul makes an empty slot: no icon, the plain background and no stored soul,
// which is what stops OnPointerClick from opening a tip.
void StarSoulEquipCell::SetData(int index, const std::shared_ptr<StarSoulItem>& soul) {
    const bool worn = soul && soul->IsValid();
    mStarSoulData = worn ? soul : nullptr;
    ImgIcon->Object().SetActive(worn);
    ImgBK->SetSprite(API().IconMgr->GetComAtlasImg(worn ? "constellationui:equipstar" : "constellationui:equipunstar"));
    if (!worn) return;
    mPosInBag = index;
    ImgIcon->SetSprite(API().IconMgr->GetComAtlasImg(
        Tables().GetTableString(TableDef::StarSoul, soul->StarSoulID, TABStarSoul::Icon)));
}

void StarSoulEquipCell::OnPointerClick(const PointerEvent&) {
    if (!mStarSoulData) return;
    API().ViewMgr->Open(ViewList::StarSoulTipView,
                        ViewParams::NotCloseOher(StarSoulTipViewParams{
                            .BKind = StarSoulBagKind::EquipList, .PosInBag = mPosInBag, .StarSoul = mStarSoulData}));
}

void StarFortunePanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplCell, TFPartRoot, ImgStarFortuneIcon, AttrBox1, AttrBox2, AttrBox3);
    HANDLERS(Uix_OnClickHelperBtn);
}

void StarFortunePanel::SetStarPanelShow() {
    const std::string& skey = API().MyUser->ConstellationSkey;
    ImgStarFortuneIcon->SetSprite(API().IconMgr->GetComAtlasImg(Tables().GetTableString(
        TableDef::Constellation, QZBase::StringEx::ToInt(skey), TABConstellation::StarFortuneIcon)));
    RefreshAll();
}

// Also answers bag notices, so it leaves out the constellation's icon, which SetStarPanelShow sets
// when the tab opens.
void StarFortunePanel::RefreshAll() {
    const UserStarSoulEquipList& worn = API().MyUser->StarSoulEquipList;
    AttrBox1->SetDataShow(worn.BaseConstellationSkey);
    AttrBox2->SetDataShow(worn.StarFortuneSkeyDic.GetAllKey());
    AttrBox3->SetUniverseDataShow(worn.UniverseSkey);
    // Cells are gathered once, taking one already under a part before cloning the template. Later
    // calls just hand them new data.
    if (mEquipCellList.empty()) {
        int index = 0;
        for (const Ref<SceneObject>& part : TFPartRoot->Children()) {
            Ref<StarSoulEquipCell> cell;
            for (const Ref<SceneObject>& child : part->Children()) {
                if ((cell = child->Get<StarSoulEquipCell>())) break;
            }
            if (!cell) {
                const Ref<SceneObject> copy = TmplCell->Clone(part);
                copy->SetActive(true);
                copy->SetName("Item" + std::to_string(index));
                copy->SetAnchoredPosition({0, 0});
                cell = copy->Get<StarSoulEquipCell>();
            }
            if (cell) mEquipCellList.push_back(cell);
            ++index;
        }
    }
    // A cell past kSlots is shown empty instead of asking the worn list for a position it may not
    // have.
    for (int i = 0; i < static_cast<int>(mEquipCellList.size()); ++i)
        mEquipCellList[i]->SetData(i, i < kSlots ? worn.GetItemByPos(i) : nullptr);
}

// This button explains the player's own constellation, while the one on the change tab explains
// the one last selected there.
void StarFortunePanel::Uix_OnClickHelperBtn() {
    API().ViewMgr->Open(ViewList::StarFortuneTipView, ViewParams::NotCloseOher(API().MyUser->ConstellationSkey));
}

void ChangeConstellationPanel::Uix_OnClickFortuneTipBtn() {
    API().ViewMgr->Open(ViewList::StarFortuneTipView, ViewParams::NotCloseOher(mSelectConSkey));
}

// ---- The bag box

void StarSoulBagBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplBagCell, BagRoot, TextStarSoulCount, TabButtonBox);
}

void StarSoulBagBox::SetShow(bool show) {
    // Refills only when the box goes from hidden to shown, so moving between the astrology and
    // fortune tabs keeps the cells as they are.
    if (show && !Object().IsActive()) RefreshBagShow();
    Object().SetActive(show);
    if (TabButtonBox) TabButtonBox->OnSelectByKey(kStarSoulTab, true);
    // A box shown for the first time fills as it wakes.
    if (show && mFill.IsDone() && BagRoot->Children().empty()) RefreshBagShow();
}

// A fill spreads over several frames, so a running one is stopped first; two at once would write
// to the same cells.
void StarSoulBagBox::RefreshBagShow() {
    mFill.Stop();
    mFill = API().StartRoutine(Fill(Ref<StarSoulBagBox>(this)));
}

// Sorts by quality first and by level within it, as long as levels stay below 1000: quality 4 at
// level 12 gives 4012 and comes before quality 3 at level 99 with 3099. The stable sort leaves
// equal souls in the order in which the bag lists them.
std::vector<StarSoulSortCache> StarSoulBagBox::SortedSouls() {
    std::vector<StarSoulSortCache> souls;
    API().MyUser->StarSoulBag.ForAllValid([&](int pos, const auto& soul) {
        souls.push_back({.Pos = pos, .Item = soul, .SortValue = soul->Quality * 1000 + soul->Level});
    });
    std::ranges::stable_sort(souls, std::greater{}, &StarSoulSortCache::SortValue);
    return souls;
}

// A partly filled row counts as a whole one: no souls give 300, and a single soul gives 465.
float StarSoulBagBox::ContentHeight(int count) {
    return 300.0f + 165.0f * static_cast<float>((count + kRowLength - 1) / kRowLength);
}

Routine StarSoulBagBox::Fill(Ref<StarSoulBagBox> box) {
    if (!box) co_return;
    std::vector<Ref<ConstellationViewStarItem>> cells;
    for (const Ref<SceneObject>& child : box->BagRoot->Children()) {
        if (auto cell = child->Get<ConstellationViewStarItem>()) cells.push_back(cell);
    }
    const auto souls = SortedSouls();
    const UserStarSoulBag& bag = API().MyUser->StarSoulBag;
    const int count = static_cast<int>(souls.size());
    box->TextStarSoulCount->SetText(fmt::format("{}/{}", count, bag.NormalCount));
    // A count equal to NormalCount is already red, so the colour marks a full bag and not just an
    // overfull one.
    box->TextStarSoulCount->SetColor(count < bag.NormalCount ? Color::FromBytes(243, 241, 215)
                                                             : Color::FromBytes(255, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(cells.size())) {
            const Ref<SceneObject> copy = box->TmplBagCell->Clone(box->BagRoot);
            // Stored even when the copy lacks the component, so that cell i and soul i keep
            // matching; the null is skipped when data is set.
            cells.push_back(copy->Get<ConstellationViewStarItem>());
        }
        if (cells[i]) cells[i]->SetData(souls[i].Pos, souls[i].Item);
        // Waits for the end of the frame after a batch of cells, so a large bag doesn't fill in a
        // single frame. The box is tested again because it may be destroyed in between.
        if ((i + 1) % kCellsAFrame == 0) {
            co_await EndOfFrame{};
            if (!box) co_return;
        }
    }
    // Cells left over from a fuller bag are hidden, or they would go on showing souls that are
    // gone.
    for (int i = count; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i]) cells[i]->Clear();
    }
    box->BagRoot->SetSize({box->BagRoot->Size().x, ContentHeight(count)});
}

}  // namespace ConstellationViewUI

// ---- The screen

using namespace ConstellationViewUI;

void ConstellationView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ConPanel, AstroPanel, StarSoulBox, FortunePanel, TabBox, ObjBtnOneKey, RectReturnBtn);
    HANDLERS(Uix_OnCloseThisView, Uix_OnClickRuleTipBtn);
}

void ConstellationView::OnParams(const ViewParams&) {
    // Bound before a tab is selected, because that selection is what brings up the first panels
    // through OnTabBtnChange.
    TabBox->OnTabChg = {this, &ConstellationView::OnTabBtnChange};
    const MyUserData& user = *API().MyUser;
    // Without a constellation or astrology data the panels have nothing to show, so they stay
    // hidden until Fetch selects the change tab. With both present the screen opens on astrology.
    if (user.ConstellationSkey.empty() || !user.AstrologicalInfos) {
        ConPanel->Object().SetActive(false);
        AstroPanel->Object().SetActive(false);
        StarSoulBox->Object().SetActive(false);
        FortunePanel->Object().SetActive(false);
        StartRoutine(Fetch(Ref<ConstellationView>(this)));
    } else {
        TabBox->OnSelectByKey(kAstrologyTab, true);
    }
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &ConstellationView::OnUserBagUpdate});
}

Routine ConstellationView::Fetch(Ref<ConstellationView> view) {
    co_await API().MyUser->OnGetConAstrologicData();
    const MyUserData& user = *API().MyUser;
    // The screen may have been closed during the request, and the data may still be missing. In
    // both cases no tab is selected and the panels stay hidden.
    if (view && view->IsShow && !user.ConstellationSkey.empty() && user.AstrologicalInfos)
        view->TabBox->OnSelectByKey(kChangeTab, true);
}

// Undoes what opening set up: the notice is unregistered with the same key and handler, and both
// the roll and automatic drawing end, so nothing draws on a hidden screen.
void ConstellationView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &ConstellationView::OnUserBagUpdate});
    ConPanel->OnViewHide();
    AstroPanel->StopAstrogy();
}

// The change tab hides the bag box, while astrology and fortune share it. Leaving astrology stops
// automatic drawing, and the one-key button shows on that tab alone. A key other than these three
// changes nothing.
void ConstellationView::OnTabBtnChange(const std::string& tabkey) {
    if (tabkey == kChangeTab) {
        AstroPanel->Object().SetActive(false);
        ConPanel->Object().SetActive(true);
        ConPanel->InitPanel();
        FortunePanel->Object().SetActive(false);
        StarSoulBox->SetShow(false);
        AstroPanel->StopAstrogy();
        ObjBtnOneKey->SetActive(false);
    } else if (tabkey == kAstrologyTab) {
        ConPanel->Object().SetActive(false);
        FortunePanel->Object().SetActive(false);
        AstroPanel->Object().SetActive(true);
        StarSoulBox->SetShow(true);
        ObjBtnOneKey->SetActive(true);
        AstroPanel->InitAstrogicPanel();
    } else if (tabkey == kFortuneTab) {
        ConPanel->Object().SetActive(false);
        AstroPanel->StopAstrogy();
        AstroPanel->Object().SetActive(false);
        ObjBtnOneKey->SetActive(false);
        FortunePanel->Object().SetActive(true);
        FortunePanel->SetStarPanelShow();
        StarSoulBox->SetShow(true);
    }
}

// SSBag alone decides when it is present, and SSEList is looked at when it is absent: SSBag 0 with
// SSEList 1 refreshes nothing. Only active panels are refreshed, as the others read the data anew
// when their tab opens.
void ConstellationView::OnUserBagUpdate(const NotifyParams& np) {
    const auto bag = np.GetParams<int>("SSBag");
    const bool changed = bag ? *bag == 1 : np.GetParams<int>("SSEList") == 1;
    if (!changed) return;
    if (ConPanel->Object().IsActive()) ConPanel->RefreshCurrentAttrs();
    if (FortunePanel->Object().IsActive()) FortunePanel->RefreshAll();
    if (StarSoulBox->Object().IsActive()) StarSoulBox->RefreshBagShow();
}

void ConstellationView::Uix_OnCloseThisView() {
    ViewParams params = ViewParams::CloseOther(std::string("notchg"));
    API().ViewMgr->Open(ViewList::MainView, params);
}

void ConstellationView::Uix_OnClickRuleTipBtn() { RuleTipsView::ShowRules("星座", "星座说明"); }

}  // namespace QZ::Game
