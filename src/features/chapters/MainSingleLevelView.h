// The single-level list ("MainSingleLevelView"): the chapters of a range of groups as one flat list, without tabs.
// The regions' entrance gates each chapter by the level at which its region opens; the others by story tasks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/chapters/ChapterListCells.h"
#include "features/chapters/ChapterListData.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/WholeEntries.h"

namespace QZ::Game {

class MainSingleLevelItem : public ChapterXBCellBtn {
public:
    void SetChatperData(const ChapterListGroup::VO* vo) override;
    bool GetIsUnlock() const override;
    // Sends the main screen to an unlocked chapter and closes the list; says what a locked one lacks.
    void Uix_OnClickCell() override;
    Routine LoadBackground(std::string bgname);
    void StopLoadBackground();

    int Type() const { return mType; }
    int AreaIndex() const { return mAreaIndex; }

private:
    int mType = 0;
    int mAreaIndex = 0;
    RoutineHandle mLoadBackground;
};

class MainSingleLevelView : public BaseView {
public:
    static constexpr char kRegionEntrance[] = "@冒险界面入口_2";

    void RefreshList(int startchapter, int endchapter);
    void SetTitleText(const std::string& showname) const;
    void HideAllItem() const;
    // Every chapter of a region carries the region's place, counted from 1.
    std::vector<SingleLevelDataGroup> BuildAllChapterData(int startchapter, int endchapter) const;
    void ClickClose();

    const std::vector<Ref<MainSingleLevelItem>>& Items() const { return mAllCell; }

    void Declare(Fields& fields) override;

    Ref<Text> titleText;
    Ref<MainSingleLevelItem> PrefabItem;
    Ref<SceneObject> itemParent;
    std::optional<MainSingleLevelParams> paramData;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& /*vp*/) override {}
    void OnResized() override { FitToWholeBanners(); }
    void FitToWholeBanners();

    std::vector<Ref<MainSingleLevelItem>> mAllCell;
    std::string showNameId;
    WholeEntries mFit;
};

}  // namespace QZ::Game
