// The developer's console: buttons that send the test calls of the player's own cell, the empire service's and the
// guide's developer commands, a list of the test drops, a panel that gives any item, piece, companion or battle pet by
// its key, the upload of the log files, an account switch and one local setting. Only the main bar's test button
// opens it, and only in the inner debug mode; the server decides whether the role may use it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

// The one-line input dialog: the callback gets 1 and the text on OK, 0 and the empty text on cancel.
class UpgradeRoleTipsViewInputPanel : public QZUIPanel {
public:
    using QZUIPanel::SetShow;
    void OnShowDialog(std::string title, std::string tips, Handler<int, std::string> callback);
    // Hiding also drops the callback and empties the title and the input.
    void SetShow(bool show) override;
    void Uix_OnOK();
    void Uix_OnCancle();
    void Declare(Fields& fields) override;

    Ref<InputField> Input;
    Ref<Text> TextTitle;
    Ref<Text> TextTips;
    Handler<int, std::string> ActionCallBack;
};

// One test drop.
class UpgradeRoleTipsViewRechargeBtn : public QZVelk {
public:
    void SetBtnShow(std::string sys, std::string show);
    void Uix_OnRecharge();
    void Declare(Fields& fields) override;

    Ref<Text> TextShow;
    std::string SysKey;
};

// One key that the search found.
class UpgradeRoleTipsViewGodHandSearchCellUI : public QZVelk {
public:
    void SetData(const std::string& skey, const std::string& show);
    void Uix_OnSelectMe();
    void Declare(Fields& fields) override;

    Ref<Text> TextSKey;
    Ref<Text> TextSName;
    Handler<std::string> ActionSel;
};

// Gives what the chosen key names: the kinds are those of the server's "OnTestGiveItem".
class UpgradeRoleTipsViewGodHandPanel : public QZUIPanel {
public:
    struct TabDB {
        std::string SKey;
        std::string ShowName;
    };
    struct ItemKind {
        std::string_view Text;
        int Kind;
        std::string_view Table;
    };
    // The selector's texts in their order; there is no kind 4.
    static constexpr ItemKind kKinds[] = {
        {"物品", 1, "item"}, {"装备", 2, "equip"}, {"援助", 3, "helper"}, {"战宠", 5, "fightpet"}};
    // The cells that a search fills at most, and how many it fills in a frame.
    static constexpr int kMostCells = 50;
    static constexpr int kCellsAFrame = 10;

    using QZUIPanel::SetShow;
    // Builds the panel the first time it shows; both ways, reads the kind from the selector.
    void SetShow(bool show) override;
    void OnItemKindChanged();
    void RefreshFilter();
    void OnInputFilter();
    void OnClickSearchCell(std::string key);
    void Uix_TryGetItem();
    void Declare(Fields& fields) override;

    // Whether a candidate passes the filters: its key holds every key word and its name every name word.
    static bool Matches(const TabDB& candidate, const std::vector<std::string>& keyWords,
                        const std::vector<std::string>& nameWords);
    // -1 for a text that names no kind.
    static int KindOfText(std::string_view text);

    int CurSelItemKind() const { return mCurSelItemKind; }
    const std::string& CurSelSkey() const { return mCurSelSkey; }

    Ref<UpgradeRoleTipsViewGodHandSearchCellUI> PrefabSCell;
    Ref<SceneObject> RTFCellList;
    Ref<Dropdown> DpItemKind;
    Ref<InputField> InputSkey;
    Ref<InputField> InputName;
    Ref<Text> TextCurSKey;
    Ref<InputField> InputCount;

private:
    void Build();
    Routine Refresh();

    bool mIsInitOver = false;
    int mCurSelItemKind = -1;
    std::string mCurSelSkey;
    std::vector<TabDB> mCurList;
    std::map<int, std::vector<TabDB>> mItemKindDic;
};

class UpgradeRoleTipsView : public BaseView {
public:
    // The drops that the list shows, beside the test drops of table "gamedrop".
    static constexpr std::string_view kTestDropPrefix = "测试掉落_";
    static constexpr std::string_view kCommonDrop = "通用掉落";
    // A log file's upload may take this long.
    static constexpr float kUploadSeconds = 600;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::TopAndBottom; }

    void Uix_OnTestDrop();
    void Uix_OnTestClearBag(std::string kind);
    void Uix_OnTestTask(std::string kind);
    void Uix_OnCloseOpenEventMainUIBar();
    void Uix_OnJumpToTask();
    void Uix_OnJumpToLevel();
    void Uix_OnOverGuide();
    void Uix_OnOpenGodHandPanel();
    void Uix_OnUploadLog();
    void Uix_ChgUserAcc();
    void Uix_ClearCountry();
    void Uix_PutWeekAward();
    void Uix_OffGradeUp();
    void Uix_WarReady();
    void Uix_WarFight();
    void Uix_WarRef();
    void Uix_WarClose();
    void Uix_OnSkipPuzzy();
    void Uix_OnSkipTower();
    void Uix_OnOpenWorldBoss();
    void Uix_OnCloseWorldBoss();
    void Uix_OnClearAllGuide();
    void Uix_OnFinishAllGuide();
    void Uix_OnEnhanceAllEquip();
    void Uix_OnShowMainPanel();

    // The keys of table "gamedrop" that the list shows, unsorted: the test drops (rows of all eight cells) and the
    // common one.
    static std::vector<std::string> TestDropKeys();
    // Uploads every file that lies directly in the log folder, one at a time, each past the failure of another.
    static Routine TryUploadAllLogFile();

    const std::vector<std::string>& AllTestDropList() const { return mAllTestDropList; }

    Ref<QZUIPanel> MainPanel;
    Ref<QZUIPanel> DropListPanel;
    Ref<UpgradeRoleTipsViewInputPanel> InputPanel;
    Ref<UpgradeRoleTipsViewGodHandPanel> GodHandPanel;
    Ref<SceneObject> RTFTestDropRoot;
    Ref<SceneObject> RTFTestDropContent;
    Ref<UpgradeRoleTipsViewRechargeBtn> PrefabBtn;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void RefreshEventBarLabel();
    // Asks for a text; `onText` gets it on OK. Either way the main panel shows again.
    void AskText(std::string title, std::string tips, Handler<std::string> onText);
    // Asks for a whole number, 0 for a text that is not one.
    void AskNumber(std::string title, Handler<int> onNumber);
    Routine LoadTestDrops();
    Routine DrawTestDrops();

    std::vector<std::string> mAllTestDropList;
};

}  // namespace QZ::Game
