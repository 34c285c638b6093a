/*
 * Runs a developer console whose buttons start routines on the player's data, the country manager
 * and the guide manager, and return without waiting for them. Typed input goes through one shared
 * dialog: the caller hands it a callback, OK passes the text on, and either answer brings the main
 * panel back. The item panel loads its tables once, then filters them into reused cells whenever
 * the kind or a filter text changes; the picked key is sent together with the kind. Coroutines
 * spread list filling and uploads over frames, and Refresh and DrawTestDrops check after each wait
 * that their owner still exists.
 */
#include "features/developer/UpgradeRoleTipsView.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>

#include "app/LoginMode.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "features/empires/CountryManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/log/QZLog.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Http.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "protocol/Developer.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(UpgradeRoleTipsViewInputPanel);
REGISTER_COMPONENT(UpgradeRoleTipsViewRechargeBtn);
REGISTER_COMPONENT(UpgradeRoleTipsViewGodHandSearchCellUI);
REGISTER_COMPONENT(UpgradeRoleTipsViewGodHandPanel);
REGISTER_COMPONENT(UpgradeRoleTipsView);

namespace {

// A path below the view, not a declared field: renaming an object along it makes
// RefreshEventBarLabel find nothing and return.
constexpr char kEventBarLabel[] = "MainPanel/BtnOpenCloseEventMainUIBar/Text";

// The text as a whole number, or `otherwise`.
int WholeNumber(std::string_view text, int otherwise) {
    // The trimmed copy must outlive the parse, since `end` points into it. Comparing `end` with
    // the copy's end rejects trailing characters: " 12 " gives 12, while "12a", "1.5", an empty
    // text and a number too large for int all give `otherwise`. A minus sign is accepted, a plus
    // sign is not.
    const std::string trimmed = platform::Trim(text);
    int value = 0;
    const auto [end, failed] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return failed == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty() ? value : otherwise;
}

// Runs of spaces produce no empty words, so "a  b" gives two words and a blank text gives none.
// Matches lets every candidate pass a filter without words.
std::vector<std::string> Words(std::string_view text) {
    return platform::Split(text, " ", platform::EmptyPieces::Drop);
}

}  // namespace

// ---- The input dialog

void UpgradeRoleTipsViewInputPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(Input, TextTitle, TextTips);
    HANDLERS(Uix_OnOK, Uix_OnCancle);
}

void UpgradeRoleTipsViewInputPanel::OnShowDialog(std::string title, std::string tips,
                                                 Handler<int, std::string> callback) {
    Lan::Show(TextTitle, std::move(title));
    // "$rn$" stands for a line break, in every language.
    TextTips->SetText(Lan::Marked(tips, "$rn$", "\r\n"));
    // Cleared without notification, so listeners on the input don't take the reset for typing.
    Input->SetText("", Notify::No);
    // Each opening replaces the callback, so one dialog serves all the questions. It has to be set
    // again every time because hiding drops it.
    ActionCallBack = std::move(callback);
    SetShow(true);
}

void UpgradeRoleTipsViewInputPanel::SetShow(bool show) {
    QZUIPanel::SetShow(show);
    // Only hiding cleans up; clearing on show as well would wipe the title and callback that
    // OnShowDialog has just set. The null checks below let a hide pass while those two fields are
    // unset.
    if (show) return;
    ActionCallBack = nullptr;
    if (TextTitle) TextTitle->SetText("");
    if (Input) Input->SetText("", Notify::No);
}

// Neither hides the dialog: the callback shows the main panel, whose group hides it.
void UpgradeRoleTipsViewInputPanel::Uix_OnOK() {
    // Works on a copy: the callback shows the main panel, which hides this dialog, and
    // SetShow(false) then clears ActionCallBack. Calling the member directly would destroy the
    // handler while it is still running.
    const Handler<int, std::string> callback = ActionCallBack;
    callback(1, Input->GetText());
}

void UpgradeRoleTipsViewInputPanel::Uix_OnCancle() {
    // A copy for the same reason as in Uix_OnOK. The 0 tells the caller to ignore the text.
    const Handler<int, std::string> callback = ActionCallBack;
    callback(0, "");
}

// ---- A test drop

void UpgradeRoleTipsViewRechargeBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextShow, SysKey);
    HANDLERS(Uix_OnRecharge);
}

// SysKey is what the click later sends, and `show` is only the caption. The two are kept apart
// because the caption goes through Lan::Show.
void UpgradeRoleTipsViewRechargeBtn::SetBtnShow(std::string sys, std::string show) {
    SysKey = std::move(sys);
    Lan::Show(TextShow, std::move(show));
}

void UpgradeRoleTipsViewRechargeBtn::Uix_OnRecharge() {
    // The main panel comes back at once, whether or not the drop has been answered. The button has
    // no link to its view, so it looks the view up by its key and does nothing more when there is
    // none.
    API().StartRoutine(API().MyUser->TestDropItem(SysKey));
    if (const auto view = API().ViewMgr->TryGetView<UpgradeRoleTipsView>(ViewList::UpgradeRoleTipsView))
        view->Uix_OnShowMainPanel();
}

// ---- A search cell

void UpgradeRoleTipsViewGodHandSearchCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextSKey, TextSName);
    HANDLERS(Uix_OnSelectMe);
}

// The key label must hold the key exactly as the table has it, because Uix_OnSelectMe reads the
// key back from that label.
void UpgradeRoleTipsViewGodHandSearchCellUI::SetData(const std::string& skey, const std::string& show) {
    TextSKey->SetText(skey);
    TextSName->SetText(show);
}

// ActionSel is set once, when Refresh creates the cell. A reused cell therefore reports its new
// key through the same handler.
void UpgradeRoleTipsViewGodHandSearchCellUI::Uix_OnSelectMe() { ActionSel(TextSKey->GetText()); }

// ---- The item-giving panel

void UpgradeRoleTipsViewGodHandPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(PrefabSCell, RTFCellList, DpItemKind, InputSkey, InputName, TextCurSKey, InputCount);
    HANDLERS(Uix_TryGetItem);
}

// Compares with both the raw and the translated text, because Build fills the selector with
// translations. The result is the kind's number, not its position: the fourth entry gives 5.
int UpgradeRoleTipsViewGodHandPanel::KindOfText(std::string_view text) {
    for (const ItemKind& kind : kKinds) {
        if (text == kind.Text || text == Lan::Translated(kind.Text)) return kind.Kind;
    }
    return -1;
}

// The words may stand in any order and anywhere in the text: the key "fire_sword_01" passes for
// the words "01" and "fire", but not for "fire" and "ice". Key words are tried on the key only,
// name words on the shown name only.
bool UpgradeRoleTipsViewGodHandPanel::Matches(const TabDB& candidate, const std::vector<std::string>& keyWords,
                                              const std::vector<std::string>& nameWords) {
    const auto holdsAll = [](const std::string& text, const std::vector<std::string>& words) {
        return std::ranges::all_of(words, [&text](const std::string& word) { return platform::Contains(text, word); });
    };
    return holdsAll(candidate.SKey, keyWords) && holdsAll(candidate.ShowName, nameWords);
}

void UpgradeRoleTipsViewGodHandPanel::SetShow(bool show) {
    // Building comes first so that the selector has its options when OnItemKindChanged reads it
    // below. That call runs on hiding too, so once the panel is built, closing it also forgets the
    // picked key.
    if (show && !mIsInitOver) Build();
    QZUIPanel::SetShow(show);
    OnItemKindChanged();
}

void UpgradeRoleTipsViewGodHandPanel::Build() {
    std::vector<std::string> options;
    for (const ItemKind& kind : kKinds) options.push_back(Lan::Translated(kind.Text));
    // The options are set before the change handler is added, so filling the selector can't start
    // a refresh while the lists are still empty.
    DpItemKind->SetOptions(std::move(options));
    DpItemKind->OnChange.Add(Handler<int>(this, [this] { OnItemKindChanged(); }));
    for (const ItemKind& kind : kKinds) {
        // A reference into a std::map stays valid while other kinds are inserted.
        std::vector<TabDB>& list = mItemKindDic[kind.Kind];
        Tables().ForAllTable(kind.Table, [&list](int, const TabRow& cells) {
            // Cells 1 and 2 are read below, so a row needs at least three; shorter rows are left
            // out of the search.
            if (cells.size() < 3) return;
            list.push_back({.SKey = CellToString(cells[1]), .ShowName = Lan::Translated(CellToString(cells[2]))});
        });
    }
    InputSkey->OnChange.Add(Handler<std::string>(this, [this] { OnInputFilter(); }));
    InputName->OnChange.Add(Handler<std::string>(this, [this] { OnInputFilter(); }));
    mIsInitOver = true;
}

void UpgradeRoleTipsViewGodHandPanel::OnItemKindChanged() {
    // A selector that holds no options yet leaves the kind as it is.
    if (!DpItemKind || DpItemKind->Options().empty()) return;
    // The kind has to be set before RefreshFilter, since Refresh picks its list by it.
    mCurSelItemKind = KindOfText(DpItemKind->SelectedText());
    RefreshFilter();
    // A key belongs to the kind it was picked under. Keeping it would let Uix_TryGetItem send an
    // old key with the new kind.
    mCurSelSkey.clear();
    if (TextCurSKey) TextCurSKey->SetText("");
}

void UpgradeRoleTipsViewGodHandPanel::RefreshFilter() { API().StartRoutine(Refresh()); }

void UpgradeRoleTipsViewGodHandPanel::OnInputFilter() { RefreshFilter(); }

// Fills cells from the front, reusing those of earlier searches and creating more only when they
// run out, then hides the rest. The filter texts are split once before the first wait, so typing
// during a run doesn't change what that run looks for.
Routine UpgradeRoleTipsViewGodHandPanel::Refresh() {
    const Ref<UpgradeRoleTipsViewGodHandPanel> self = this;
    const std::vector<std::string> keyWords = Words(InputSkey->GetText());
    const std::vector<std::string> nameWords = Words(InputName->GetText());
    // A kind without a list, such as -1, gives no candidates, so the run just hides the cells left
    // from before.
    const auto list = mItemKindDic.find(mCurSelItemKind);
    mCurList = list == mItemKindDic.end() ? std::vector<TabDB>{} : list->second;
    // Iterates over its own copy, because another refresh may assign mCurList while this one waits
    // for a frame.
    const std::vector<TabDB> candidates = mCurList;
    int filled = 0;
    for (const TabDB& candidate : candidates) {
        if (filled >= kMostCells) break;
        if (!Matches(candidate, keyWords, nameWords)) continue;
        // Read again for each match, as Instantiate adds children to this same list.
        const std::vector<Ref<SceneObject>> existing = RTFCellList->Children();
        Ref<UpgradeRoleTipsViewGodHandSearchCellUI> cell;
        if (filled < std::ssize(existing)) {
            cell = existing[filled]->Get<UpgradeRoleTipsViewGodHandSearchCellUI>();
        } else {
            cell = API().LoadMgr->Instantiate(RTFCellList, PrefabSCell);
            if (cell) cell->ActionSel = Handler<std::string>(this, &UpgradeRoleTipsViewGodHandPanel::OnClickSearchCell);
        }
        if (cell) {
            cell->SetData(candidate.SKey, candidate.ShowName);
            cell->Object().SetActive(true);
        }
        ++filled;
        // Waits after the 1st, 11th, 21st, 31st and 41st match, so a full list of 50 takes five
        // waits. The first result thus appears before the bulk of the work.
        if ((filled - 1) % kCellsAFrame == 0) {
            co_await NextFrame{};
            // The console went while this waited, as at log-out.
            if (!self) co_return;
        }
    }
    const std::vector<Ref<SceneObject>> existing = RTFCellList->Children();
    // Surplus cells are hidden, not destroyed, so a later and longer result can use them again.
    // With 3 filled out of 25, indexes 3 to 24 are hidden, with waits after 10 and 20. The null
    // check covers cells that vanish during those waits.
    for (int index = filled; index < std::ssize(existing); ++index) {
        if (existing[index]) existing[index]->SetActive(false);
        if (index % kCellsAFrame == 0) {
            co_await NextFrame{};
            if (!self) co_return;
        }
    }
}

void UpgradeRoleTipsViewGodHandPanel::OnClickSearchCell(std::string key) {
    mCurSelSkey = std::move(key);
    TextCurSKey->SetText(mCurSelSkey);
}

void UpgradeRoleTipsViewGodHandPanel::Uix_TryGetItem() {
    if (mCurSelSkey.empty()) return API().SysMessage_Red(Lan::Str("物品错误"));
    // Only kind 1 reads the count field, and a text that is no whole number counts as 1. With "5"
    // typed, kind 1 asks for 5 and kind 2 still asks for 1.
    const int count = mCurSelItemKind == 1 ? WholeNumber(InputCount->GetText(), 1) : 1;
    platform::LogInfo("想要物品:{}:{}:{}", mCurSelItemKind, mCurSelSkey, count);
    API().StartRoutine(API().MyUser->TestGiveItem(mCurSelItemKind, mCurSelSkey, count));
}

// ---- The console

void UpgradeRoleTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, DropListPanel, InputPanel, GodHandPanel, RTFTestDropRoot, RTFTestDropContent, PrefabBtn);
    HANDLERS(Uix_OnTestDrop, Uix_OnTestClearBag, Uix_OnTestTask, Uix_OnCloseOpenEventMainUIBar, Uix_OnJumpToTask,
             Uix_OnJumpToLevel, Uix_OnOverGuide, Uix_OnOpenGodHandPanel, Uix_OnUploadLog, Uix_ChgUserAcc,
             Uix_ClearCountry, Uix_PutWeekAward, Uix_OffGradeUp, Uix_WarReady, Uix_WarFight, Uix_WarRef, Uix_WarClose,
             Uix_OnSkipPuzzy, Uix_OnSkipTower, Uix_OnOpenWorldBoss, Uix_OnCloseWorldBoss, Uix_OnClearAllGuide,
             Uix_OnFinishAllGuide, Uix_OnEnhanceAllEquip, Uix_OnShowMainPanel);
}

// Each opening starts from the main panel, with the drop list and the item panel put away;
// DrawTestDrops switches the drop list's root on again. The label is set anew from the stored
// setting.
void UpgradeRoleTipsView::OnParams(const ViewParams&) {
    RTFTestDropRoot->SetActive(false);
    MainPanel->SetShow(true);
    RefreshEventBarLabel();
    GodHandPanel->SetShow(false);
    API().NotifyMgr->Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
}

void UpgradeRoleTipsView::OnHideParams(const ViewParams&) {}

void UpgradeRoleTipsView::RefreshEventBarLabel() {
    const Ref<Text> label = GetChildTF<Text>(kEventBarLabel);
    if (!label) return;
    // The caption names what the next click will do, not the present state: while the setting is
    // on, it offers to show the buttons.
    Lan::Show(label, SettingManager::GetBool(SettingManager::CloseOpenEventMainUIBar) ? "切换为显示划怪界面功能按钮"
                                                                                      : "切换为隐藏划怪界面功能按钮");
}

void UpgradeRoleTipsView::Uix_OnShowMainPanel() { MainPanel->SetShow(true); }

void UpgradeRoleTipsView::AskText(std::string title, std::string tips, Handler<std::string> onText) {
    // `onText` runs before the main panel returns. Cancel skips it but still brings the panel
    // back, so the user is never left in the dialog.
    InputPanel->OnShowDialog(std::move(title), std::move(tips),
                             Handler<int, std::string>(this, [this, onText](int result, std::string text) {
                                 if (result == 1) onText(std::move(text));
                                 Uix_OnShowMainPanel();
                             }));
}

void UpgradeRoleTipsView::AskNumber(std::string title, Handler<int> onNumber) {
    // `onNumber` runs on every OK, also for an empty text, which arrives as 0.
    AskText(std::move(title), "", [onNumber](std::string text) { onNumber(WholeNumber(text, 0)); });
}

// ---- The test drops

std::vector<std::string> UpgradeRoleTipsView::TestDropKeys() {
    std::vector<std::string> keys;
    Tables().ForAllTable("gamedrop", [&keys](int, const TabRow& cells) {
        // Rows of any other width are skipped before cell 1 is read.
        if (cells.size() != 8) return;
        std::string key = CellToString(cells[1]);
        if (!key.empty() && key.starts_with(kTestDropPrefix)) keys.push_back(std::move(key));
    });
    // Added whatever the table holds, so the result is never empty. LoadTestDrops relies on this
    // when it takes an empty list to mean one not yet read.
    keys.emplace_back(kCommonDrop);
    return keys;
}

void UpgradeRoleTipsView::Uix_OnTestDrop() {
    DropListPanel->SetShow(true);
    // DrawTestDrops creates a button for every key and reuses none, so the buttons of an earlier
    // opening have to go first.
    for (const Ref<SceneObject>& child : RTFTestDropContent->Children()) {
        if (child) child->Destroy();
    }
    API().StartRoutine(LoadTestDrops());
}

Routine UpgradeRoleTipsView::LoadTestDrops() {
    // The table is read on the first opening only; later ones draw from the kept list.
    if (mAllTestDropList.empty()) mAllTestDropList = TestDropKeys();
    co_await DrawTestDrops();
}

Routine UpgradeRoleTipsView::DrawTestDrops() {
    const Ref<UpgradeRoleTipsView> self = this;
    // Sorted in place, so the common drop lands where its text orders it, not at the end.
    std::ranges::sort(mAllTestDropList);
    RTFTestDropRoot->SetActive(true);
    // The loop runs on a copy in the coroutine's frame, which stays valid even if the view and its
    // member go during a wait.
    const std::vector<std::string> keys = mAllTestDropList;
    for (const std::string& key : keys) {
        const Ref<UpgradeRoleTipsViewRechargeBtn> button = API().LoadMgr->Instantiate(RTFTestDropContent, PrefabBtn);
        if (button) {
            button->SetBtnShow(key, key);
            button->Object().SetName("BtnDrop");
            button->Object().SetActive(true);
            button->Object().SetAnchoredPosition({0, 0});
        }
        // One button per frame: a list of 30 keys takes 30 frames to fill and doesn't hold up a
        // single one.
        co_await EndOfFrame{};
        // The console went while the list was drawn, as at log-out.
        if (!self) co_return;
    }
}

// ---- The buttons

void UpgradeRoleTipsView::Uix_OnTestClearBag(std::string kind) {
    API().StartRoutine(API().MyUser->TryClearBag(std::move(kind)));
}

void UpgradeRoleTipsView::Uix_OnTestTask(std::string kind) {
    API().StartRoutine(API().MyUser->TestUserTask(std::move(kind)));
}

void UpgradeRoleTipsView::Uix_OnCloseOpenEventMainUIBar() {
    const bool closes = SettingManager::GetBool(SettingManager::CloseOpenEventMainUIBar);
    SettingManager::SetBool(SettingManager::CloseOpenEventMainUIBar, !closes);
    // Must follow SetBool, because the label is worked out from the stored setting.
    RefreshEventBarLabel();
}

void UpgradeRoleTipsView::Uix_OnJumpToTask() {
    AskText("输入任务系统名", "请先执行清除所有任务",
            [](std::string task) { API().StartRoutine(API().MyUser->TestJumpToTask(std::move(task))); });
}

void UpgradeRoleTipsView::Uix_OnJumpToLevel() {
    // "$rn$" in the tip becomes a line break in OnShowDialog. The tip gives level 0 a meaning of
    // its own, so 0 is sent on like any other level.
    InputPanel->OnShowDialog("输入等级", "测试接口，如有问题你懂的~~$rn$ 输入0级可以重新锁定三路塔技能",
                             Handler<int, std::string>(this, [this](int result, std::string text) {
                                 if (result == 1)
                                     API().StartRoutine(API().MyUser->TestJumpToLevel(WholeNumber(text, 0)));
                                 Uix_OnShowMainPanel();
                             }));
}

void UpgradeRoleTipsView::Uix_OnOverGuide() {
    // Outside inner debug the click ends here without a message; Uix_OnSkipPuzzy and
    // Uix_OnSkipTower keep the same rule.
    if (!GlobalAPI::IsInnerDebug()) return;
    AskText("输入引导系统名", "",
            [](std::string guide) { API().StartRoutine(API().GuideMgr->OverGuide(QZBase::StringEx::ToInt(guide))); });
}

void UpgradeRoleTipsView::Uix_OnSkipPuzzy() {
    if (!GlobalAPI::IsInnerDebug()) return;
    AskNumber("输入解谜关卡数", [](int id) { API().StartRoutine(API().MyUser->TestPuzzy(id)); });
}

void UpgradeRoleTipsView::Uix_OnSkipTower() {
    if (!GlobalAPI::IsInnerDebug()) return;
    AskNumber("输入爬塔层数", [](int id) { API().StartRoutine(API().MyUser->TestTower(id)); });
}

void UpgradeRoleTipsView::Uix_OnOpenGodHandPanel() { GodHandPanel->SetShow(true); }

void UpgradeRoleTipsView::Uix_OnUploadLog() { API().StartRoutine(TryUploadAllLogFile()); }

void UpgradeRoleTipsView::Uix_ChgUserAcc() { API().ExitGame(LoginMode::CreateNew, "", ""); }

void UpgradeRoleTipsView::Uix_ClearCountry() {
    // Only result 1 is reported; any other reply passes without a message. The two calls below do
    // the same.
    API().StartRoutine(API().CountryMgr->CallCountrySvr(Calls::FormatCountry{}, [](const GNetMessage& reply) {
        if (reply.Result() == 1) API().SysMessage_Red(Lan::Str("初始化成功"));
    }));
}

void UpgradeRoleTipsView::Uix_PutWeekAward() {
    API().StartRoutine(API().CountryMgr->CallCountrySvr(Calls::PutWeekAward{}, [](const GNetMessage& reply) {
        if (reply.Result() == 1) API().SysMessage_Red(Lan::Str("发放完成"));
    }));
}

void UpgradeRoleTipsView::Uix_OffGradeUp() {
    // Go by the call, not the method's name: this sends StatUserCost, and its message reports a
    // finished election.
    API().StartRoutine(API().CountryMgr->CallCountrySvr(Calls::StatUserCost{}, [](const GNetMessage& reply) {
        if (reply.Result() == 1) API().SysMessage_Red(Lan::Str("选举完成"));
    }));
}

void UpgradeRoleTipsView::Uix_WarReady() { API().StartRoutine(API().CountryMgr->Debug_WarReady()); }
void UpgradeRoleTipsView::Uix_WarFight() { API().StartRoutine(API().CountryMgr->Debug_WarFight()); }
void UpgradeRoleTipsView::Uix_WarRef() { API().StartRoutine(API().CountryMgr->Debug_WarRef()); }
void UpgradeRoleTipsView::Uix_WarClose() { API().StartRoutine(API().CountryMgr->Debug_WarClose()); }
void UpgradeRoleTipsView::Uix_OnOpenWorldBoss() { API().StartRoutine(API().CountryMgr->Debug_OpenWorldBoss()); }
void UpgradeRoleTipsView::Uix_OnCloseWorldBoss() { API().StartRoutine(API().CountryMgr->Debug_CloseWorldBoss()); }
void UpgradeRoleTipsView::Uix_OnClearAllGuide() { API().StartRoutine(API().GuideMgr->TestClearGuide()); }
void UpgradeRoleTipsView::Uix_OnFinishAllGuide() { API().StartRoutine(API().GuideMgr->TestFinishAllGuide()); }
void UpgradeRoleTipsView::Uix_OnEnhanceAllEquip() { API().StartRoutine(API().MyUser->TestEnhanceAllEquip()); }

// ---- The log upload

Routine UpgradeRoleTipsView::TryUploadAllLogFile() {
    // Uses no member of the view, so unlike the list routines it needs no check after its waits.
    const platform::Path& root = QZBase::FileLog::LogRoot();
    std::vector<platform::Path> files;
    std::error_code failed;
    if (!root.empty() && std::filesystem::is_directory(root, failed)) {
        // If the folder can't be opened, the error goes to `failed` and the loop has nothing to
        // visit, which ends in the message below. Subfolders are not entered.
        for (const auto& entry : std::filesystem::directory_iterator(root, failed)) {
            if (entry.is_regular_file(failed)) files.push_back(entry.path());
        }
    }
    if (files.empty()) co_return API().SysMessage_Red(Lan::Str("未找到日志文件"));

    std::string address;
    // The lambda writes to a local by reference. That holds because this coroutine, and `address`
    // with it, stays suspended until the awaited call is done.
    co_await API().MyUser->GetUploadLogRoot([&address](std::string http) { address = std::move(http); });
    if (address.empty()) co_return API().SysMessage_Red(Lan::Str("获取上传目录失败"));
    GameLog("上传URL：{}", address);

    for (const platform::Path& file : files) {
        // Checked again because earlier uploads may have taken many frames, in which a listed file
        // can disappear.
        if (!std::filesystem::exists(file, failed)) continue;
        std::optional<platform::Bytes> content = platform::ReadFile(file);
        if (!content) continue;
        const std::string name = file.filename().string();
        // Appended with "&", so the address must already carry a query part.
        const std::string url = address + "&fname=" + name;
        const std::size_t length = content->size();
        // Each file gets a transfer of its own, so the 600 seconds count per file and not for the
        // whole batch.
        platform::HttpTransfer transfer({.Url = url,
                                         .TimeoutSeconds = kUploadSeconds,
                                         .Uploads = {{.Field = "fdata", .FileName = name, .Content = *content}}});
        GameLog("尝试上传：Length:{} URL:{}", length, url);
        API().SysMessage_Red(Lan::Translated("尝试上传：") + name);
        while (!transfer.IsDone()) co_await NextFrame{};
        // A failed upload shows no success message, and the loop goes on with the next file.
        if (!transfer.Response().Succeeded()) continue;
        GameLog("{}", transfer.Response().Text());
        GameLog("上传成功：{}", name);
        API().SysMessage_Red(Lan::Translated("上传成功：") + name);
    }
}

}  // namespace QZ::Game
