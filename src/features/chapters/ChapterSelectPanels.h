// The chapter selection ("MainChapterSelectView") and its twin, the level selection ("MainLevelSelectView"): the
// chapter groups of a range as a column of tabs that unfold into chapter cells. Both open with a range of groups.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/chapters/ChapterListData.h"
#include "features/chapters/ChapterTabBtn.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/WholeEntries.h"

namespace QZ::Game {

struct UserTreasureData;

class ChapterListPanel : public BaseView {
public:
    static constexpr float kRootSpare = 200;

    void OnInitShow(int startchapter, int endchapter, const std::string& shownameid);
    void InitTabBtnList(int startchapter, int endchapter);
    static std::vector<std::shared_ptr<ChapterListGroup>> BuildAllChapterData(int startchapter, int endchapter);
    // The tab root is as high as its tabs, and some room below them; the list shows whole tabs and cells and the top
    // of the next.
    void OnLayout();
    void CloseSelectPanel();
    void OnClose() override;
    virtual void ClickClose() = 0;

    ChapterType Kind() const { return mChapterType; }
    const std::vector<Ref<ChapterTabBtn>>& Tabs() const { return mSelectTabList; }

    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextTip;
    Ref<SceneObject> ImgMJ;
    Ref<SceneObject> ImgXB;
    Ref<SceneObject> RTFTabBtnRoot;
    Ref<ChapterTabBtn> PrefabTabBtn;

protected:
    virtual void InitTitleShow(const std::string& shownameid) = 0;
    void ShowTitle(ChapterType kind, std::string_view title, std::string_view tip) const;
    void OnResized() override { FitToWholeEntries(); }
    void FitToWholeEntries();
    // Presses the tab, which then unfolds (or, for a treasure hunt, loads its pictures first).
    static void Press(const Ref<ChapterTabBtn>& tab) { tab->Uix_OnClickTabBtn(); }

    std::vector<std::shared_ptr<ChapterListGroup>> mChatperDataList;
    std::vector<Ref<ChapterTabBtn>> mSelectTabList;
    ChapterType mChapterType = ChapterType::MiJing;
    Ref<ChapterTabBtn> mFirstXBCell;
    Ref<ChapterTabBtn> mCurChapterCell;
    WholeEntries mFit;
};

class MainViewChapterSelectPanel : public ChapterListPanel {
public:
    static constexpr char kMiJingEntrance[] = "@冒险界面入口_1";

    void SetShow(bool show) override;
    void ClickClose() override;
    void ClickAlchemyBox();
    // The collection-book mark shows while some award of "宝鉴_收集奖励" can be claimed.
    void SetTreasureTip();
    static bool JudgeIsShowTreasureTip(const std::string& getlvpoints, const std::string& itemgroupsys,
                                       const UserTreasureData* utd);

    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjTreasureTip;
    std::optional<ChapterSelectViewParams> paramData;

protected:
    void InitTitleShow(const std::string& shownameid) override;

private:
    void OnParams(const ViewParams& vp) override;
};

class MainViewLevelSelectPanel : public ChapterListPanel {
public:
    void SetShow(bool show) override;
    void ClickClose() override;
    // Loads the pictures of every chapter shown, then shows the screen.
    Routine TryLoadButtonBK();

    std::optional<LevelSelectViewParams> paramData;

protected:
    void InitTitleShow(const std::string& shownameid) override;

private:
    void OnParams(const ViewParams& vp) override;

    std::map<std::string, std::shared_ptr<platform::Sprite>> mButtonSpriteDic;
};

}  // namespace QZ::Game
