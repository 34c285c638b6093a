// The adventure page's paging list: a drag moves the pages, and when the finger lifts the list glides to one page,
// chosen by the drag's direction, length and speed. Lists nest: one inside a page hands a drag across its own
// direction to the list that holds it. The row of page dots under the carousel is here too.
#pragma once

#include <span>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "platform/ui/ScrollView.h"

namespace QZ::Game {

class MainViewScrollRect;

enum class MainViewScrollRectKind { Horizontal = 0, Vertical = 1 };

// How a list decides whose a drag is.
enum class DragState { None = 0, WaitCheck = 1, Draging = 2, DragShield = 3 };

// Where a list glides to. `pages` are the pages' normalised positions in the list's order: ascending for a
// horizontal list, top first (descending) for a vertical one. `rate` is below 1 for a quick drag.
struct PageSnap {
    static constexpr float kMarginShare = 5;
    static float Margin(std::size_t count, float rate);
    static float ToLeft(std::span<const float> pages, float pos, float rate);
    static float ToRight(std::span<const float> pages, float pos, float rate);
    static float ToUp(std::span<const float> pages, float pos, float rate);
    static float ToBottom(std::span<const float> pages, float pos, float rate);
};

class MainViewScrollRectConfig : public QZVelk {
public:
    // Moves decided for or against a list once they pass this many screen units.
    static constexpr float kDecideDistance = 10;

    void OnInit(MainViewScrollRect& list);
    void OnBeginDrag(const PointerEvent& event);
    // True when the move was taken over and the list does not follow it.
    bool OnDrag(const PointerEvent& event);
    // True when the end was taken over.
    bool OnEndDrag(const PointerEvent& event);

    float ToLeftCalcPosition(float pos, float rate);
    float ToRightCalcPosition(float pos, float rate);
    float ToUpCalcPosition(float pos, float rate);
    float ToBottomCalcPosition(float pos, float rate);

    void ScrollToContent(const Ref<SceneObject>& page, bool now);
    float CalcPositionByRectTFH(const Ref<SceneObject>& page) const;
    float CalcPositionByRectTFV(const Ref<SceneObject>& page) const;
    const std::vector<Ref<SceneObject>>& ReCalcChildList();
    float GetMaxPositionH() const;
    float GetMaxPositionV() const;
    Ref<SceneObject> GetFirstShowChildH() const;
    Ref<SceneObject> GetLastShowChildH() const;
    Ref<SceneObject> GetFirstShowChildV() const;
    Ref<SceneObject> GetLastShowChildV() const;
    void SortChildV();
    static int SortChildH(const Ref<SceneObject>& a, const Ref<SceneObject>& b);
    static int SortChildV(const Ref<SceneObject>& a, const Ref<SceneObject>& b);
    MainViewScrollRect* CurScroll() const { return mCurScroll.Get(); }
    // How far the list reaches past a cell on either side, on a screen wider than the design.
    float SideRoomH() const;

    void Declare(Fields& fields) override;

    MainViewScrollRectKind ScrollKind = MainViewScrollRectKind::Horizontal;
    DragState State = DragState::None;
    Vec2 CellSize{1080, 1920};
    Ref<MainViewScrollRect> ParentScroll;
    std::vector<Ref<SceneObject>> ContentChilds;

private:
    // The pages' normalised positions in the list's order.
    std::vector<float> PagePositions();
    float PositionOfPageH(const SceneObject& page) const;

    Vec2 mBeginDropPos{0};
    Ref<MainViewScrollRect> mCurScroll;
};

class MainViewScrollRect : public ScrollView {
public:
    // One fraction of the remaining way is covered per second, at most, and at least 2 normalised units.
    static constexpr float kGlideSpeed = 10;
    static constexpr float kArriveWithin = 0.01f;
    static constexpr float kSlowDragMilliseconds = 500;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // The companion arbitrates every drag.
    bool WantsDrag(const PointerEvent&) const override { return true; }
    void OnWheel(const PointerEvent&) override {}

    const std::vector<Ref<SceneObject>>& ReCalcChildList();
    void ScrollToContent(const Ref<SceneObject>& page, bool now);
    // Kind 1 slides one page towards the right end, 2 towards the left end, 3 up, 4 down.
    void OnDragOverByKind(int kind);
    Ref<SceneObject> TryGetCurPosContent() const;
    Ref<SceneObject> TryGetMoveToContent() const;
    Ref<SceneObject> TryGetCurOrMoveToContent() const;
    void ReSetToNoAutoMove();
    void SetScrollPosH(float pos);
    void SetScrollPosV(float pos);
    void ScrollTo(Vec2 pos);
    bool IsAutoScrolling() const { return mIsAutoPosition; }
    Vec2 GetContentSize() const;
    Vec2 Target() const { return mAutoPosition; }
    void SetDragOverCallBack(Handler<> action) { mDragOverCallBack = std::move(action); }
    void SetDragOverCallBackPage(Handler<> action) { mDragOverCallBackPage = std::move(action); }
    void SetDragBeginCallBack(Handler<const Ref<SceneObject>&> action) {
        mDragBeginAutoMoveCallBack = std::move(action);
    }
    MainViewScrollRectConfig& Config();
    static bool ChgDragPos(Vec2 pos, Vec2& out) {
        out = pos;
        return false;
    }

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void StartAutoMove();
    void OnScreenResized();

    bool mIsAutoPosition = false;
    Vec2 mAutoPosition{0};
    Vec2 mBeginDropPos{0};
    DateTime mDTBeginDrag;
    Ref<MainViewScrollRectConfig> mConfig;
    Handler<> mDragOverCallBack;
    Handler<> mDragOverCallBackPage;
    Handler<const Ref<SceneObject>&> mDragBeginAutoMoveCallBack;
};

// One dot of the page row.
class MainViewPageButton : public QZVelk {
public:
    void SetAsSel(bool sel) const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjSel;
    Ref<SceneObject> ObjNormal;
};

class MainViewSetPageBox : public QZVelk {
public:
    static constexpr float kDotWidth = 30;
    static constexpr float kMostRowWidth = 900;

    void InitSetPageBox(const Ref<SceneObject>& btn, const Ref<SceneObject>& chapter, const Ref<SceneObject>& event1,
                        const Ref<SceneObject>& event2);
    void SetBtnActive(int btnid, int max);
    void SetBtnCount(int count);
    void OnDragPageOver();
    int CurSelBtnID() const { return mCurSelBtnID; }
    std::size_t DotCount() const { return mImgList.size(); }

    void Declare(Fields& fields) override;

    Ref<MainViewPageButton> PrefabPageBtn;
    Ref<SceneObject> RTFBtnRoot;
    Ref<MainViewPageButton> FirstPagingImage;
    Ref<MainViewScrollRect> Scroll;
    Ref<SceneObject> RTFBtnUI;
    Ref<SceneObject> RTFChapterUI;
    Ref<SceneObject> RTFEventUI1;
    Ref<SceneObject> RTFEventUI2;
    int MaxPageCount = 2;

private:
    std::vector<Ref<MainViewPageButton>> mImgList;
    int mCurSelBtnID = -1;
};

}  // namespace QZ::Game
