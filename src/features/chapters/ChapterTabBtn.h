// A group tab of the chapter and level selections: its title, and under it, when unfolded, one cell per chapter of
// the group. A treasure-hunt tab loads its chapters' pictures before it first unfolds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "features/chapters/ChapterListCells.h"
#include "features/chapters/ChapterListData.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui/widgets/WholeEntries.h"

namespace QZ::Game {

class ChapterTabBtn : public QZVelk {
public:
    static constexpr float kFoldedHeight = 94;

    // Folds the tab and titles it with the group's name, or else its number.
    void SetChapter(std::shared_ptr<ChapterListGroup> csdg, ChapterType type, int uiIndex);
    void Uix_OnClickTabBtn();
    void XBCellShow();
    Routine LoadButtonBK();
    void OnRefreshContentShow();
    void OnRefreshShow();
    void SetMiJingCellShow(const std::vector<Ref<ChapterCellBtn>>& cells,
                           const std::vector<Ref<ChapterXBCellBtn>>& xbcells);
    void SetXunBaoCellShow(const std::vector<Ref<ChapterCellBtn>>& cells,
                           const std::vector<Ref<ChapterXBCellBtn>>& xbcells);
    // The tab's heading, and its cells when it is unfolded, as entries of the list whose content has the tab's top
    // `top` down.
    void AddEntries(std::vector<WholeEntries::Entry>& entries, float top) const;
    // "第%C%章", with the group's number within its hundred.
    static std::string GetChapterShow(int group);

    bool IsShowContent() const { return mIsShowContent; }
    const std::shared_ptr<ChapterListGroup>& Group() const { return mCSDG; }
    int UIIndex() const { return m_UIIndex; }
    bool IsLoading() const { return mLoading; }

    void Declare(Fields& fields) override;

    Ref<Text> TextLabel;
    Ref<SceneObject> RTFDropRoot;
    Ref<Image> ImgAdd;
    Ref<platform::VerticalLayout> VerticalLayout;
    Ref<ChapterCellBtn> PrefabTabCell;
    Ref<ChapterXBCellBtn> PrefabXBCell;
    // Set by the screen, to lay the tabs out again.
    std::function<void()> ActionOnLayout;

protected:
    // Before a treasure-hunt tab unfolds or folds.
    virtual void OnXBPress() {}

private:
    void Measure();
    void Toggle();
    // Reuses the cells of the kind, makes the missing ones, hides the rest and those of the other kind.
    template <class Cell, class Other>
    void ShowCells(const std::vector<Ref<Cell>>& cells, const Ref<Cell>& prefab, const std::vector<Ref<Other>>& others);

    std::shared_ptr<ChapterListGroup> mCSDG;
    float mTopSpace = 0;
    float mSpace = 0;
    float mStartHeight = kFoldedHeight;
    float mTabHeight = 0;
    bool mMeasured = false;
    ChapterType mChapterType = ChapterType::MiJing;
    std::map<std::string, std::shared_ptr<platform::Sprite>> mButtonSpriteDic;
    bool mLoading = false;
    int m_UIIndex = -1;
    bool mIsShowContent = false;
};

// Remembers in the preference "SecertGungeonIndex" which treasure hunt was unfolded last.
class MainViewChapterSelectTabBtn : public ChapterTabBtn {
public:
    static constexpr char kIndexPreference[] = "SecertGungeonIndex";

protected:
    void OnXBPress() override;
};

class MainViewLevelSelectTabBtn : public ChapterTabBtn {};

}  // namespace QZ::Game
