// The parts of the head and profile screen: the player's box, the panel of heads to choose from, and one head.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Image;
class ScrollView;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class CommonHeadItem;

// The head that the player has picked while the screen is up; it is sent once, when the screen hides.
struct HeadTipViewTempData {
    int HelperID = -1;  // 0 the class head, -1 no choice
    std::string HeadStr;
    // Once the player has tapped a head, binding the head in use no longer takes the choice over.
    bool Clicked = false;
};

// One head on offer: the class head (`HelperID` 0) or a companion's.
struct HeadTipViewHeadInfo {
    int HelperID = 0;
    int GroupSortValue = 0;
    int SortValue = 0;
    bool IsGray = false;  // a companion whom the player does not own

    static bool Sort(const HeadTipViewHeadInfo& a, const HeadTipViewHeadInfo& b) {
        return a.GroupSortValue != b.GroupSortValue ? a.GroupSortValue < b.GroupSortValue : a.SortValue < b.SortValue;
    }
};

namespace HeadSetTipViewUI {

class HeadTipViewUserInfoBoxUI : public QZVelk {
public:
    void SetUserInfoBox() const;
    void SetHeadInfo() const;
    void RefreshNick() const;
    // What the big picture previews; empty shows the class head.
    void RefrashHeadShow(const std::string& headicon) const;
    void Declare(Fields& fields) override;

    Ref<Image> ImgHeadIcon;
    Ref<Text> TextNick;
    Ref<Text> TextFight;
    Ref<Text> TextMF;
    Ref<Text> TextRecovery;
    Ref<Text> TextMoveRate;
    Ref<CommonHeadItem> headItem;
};

class HeadItem : public QZVelk, public ClickListener {
public:
    void SetHelperHeadItem(int helperId, bool isGray, std::shared_ptr<HeadTipViewTempData> tempdata);
    void SetWorkHeadItem(int work, bool isGray, std::shared_ptr<HeadTipViewTempData> tempdata);
    void SetImgGrayShow(bool isGray) const;

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgHeadIcon;
    Ref<Image> ImgHeadBg;
    Ref<Toggle> ToggleHead;
    int HelperID = 0;
    Handler<const std::string&> BindClick;

private:
    void MarkChoice(bool inUse, int helperId, const std::string& name);

    bool mIsGray = false;
    std::string mHeadStr;
    std::shared_ptr<HeadTipViewTempData> mTempData;
};

// Binds the heads in batches, so that a long list neither stalls a frame nor makes cells that are never seen.
class HeadTipViewHeadPanelUI : public QZVelk {
public:
    // A batch completes the last row of this many and adds four more.
    static constexpr int kRowLength = 5;
    static constexpr int kBatchRows = 4;
    static constexpr float kScrollPause = 1.5f;

    void SetHeadPanel(const Ref<HeadTipViewUserInfoBoxUI>& box, std::shared_ptr<HeadTipViewTempData> tempdata);
    Routine RefrashHeadPanel();
    Routine CreateHeadItems(std::vector<Ref<HeadItem>> itemlist);
    static std::vector<HeadTipViewHeadInfo> GetHeadInfoList();
    // Bound to the scroll of the heads: pulling past the bottom asks for more.
    void OnChangeVal(Vec2 v);
    void GetAllHeadItem(std::vector<Ref<SceneObject>>* list) const;
    Ref<SceneObject> InitHeadItemTmpl(const Ref<SceneObject>& tmpl, const Ref<SceneObject>& parent, int index,
                                      int count, std::vector<Ref<SceneObject>>* list) const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplHeadItem;
    Ref<SceneObject> RootHeadItem;
    Ref<platform::ScrollView> ScrollHead;

    int CurCount() const { return mCurCount; }
    int EntryCount() const { return static_cast<int>(mHeadInfoList.size()); }

private:
    void OnWake() override;
    void OnDestroy() override;
    std::vector<Ref<HeadItem>> Cells() const;
    void Bind(HeadItem& cell, const HeadTipViewHeadInfo& info) const;

    int mCurCount = 0;
    std::vector<HeadTipViewHeadInfo> mHeadInfoList;
    Ref<HeadTipViewUserInfoBoxUI> mHeadInfoBox;
    std::shared_ptr<HeadTipViewTempData> mTempData;
    RoutineHandle mRefresh;
    RoutineHandle mBatch;
    bool mRefreshing = false;
    bool mBatching = false;
    float mLastTime = -kScrollPause;
};

}  // namespace HeadSetTipViewUI
}  // namespace QZ::Game
