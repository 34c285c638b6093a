// A list split into pages, each a grid, that the player swipes through. It sits beside the scroll view that moves them.
#pragma once

#include <string_view>
#include <vector>

#include "ui/widgets/QZGridList.h"

namespace QZ::Game {

// The strip of pages: they run to the right, or downward.
class QZGridPageLayout : public QZVelk {
public:
    enum class LayoutKind { Horizontal, Vertical };

    void OnLayoutChild();
    // Pages count from 1.
    Vec2 GetScrollPage(int page) const;
    Vec2 CalcPos(int count) const;
    Vec2 CalcSize(int count) const;
    int PageWidth() const;
    int PageHeight() const;
    // The coordinate along which the pages run.
    int Axis() const { return static_cast<int>(Kind); }

    void Declare(Fields& fields) override;

    LayoutKind Kind = LayoutKind::Horizontal;
    int Spacing = 0;
    Vec2 PageSize{100};
};

constexpr std::string_view EnumNames(QZGridPageLayout::LayoutKind) { return "horizontal vertical"; }

class QZGridPage : public QZVelk, public DragListener {
public:
    // Shows page 1.
    template <std::derived_from<IQZGridItemData> T>
    void SetAllDataList(const std::vector<std::shared_ptr<T>>& list, int pagesize) {
        Fill({list.begin(), list.end()}, pagesize);
    }
    // Here pages count from 0, and -1 means all of them.
    template <class T, class Action>
    void ForAllCell(Action action, int page) const {
        for (int index = 0; index < std::ssize(mAllPage); ++index) {
            if (page == -1 || page == index) mAllPage[index]->template ForEach<T>(action);
        }
    }

    // From 1.
    int CurPage() const { return mCurPage; }
    // Settles there smoothly.
    void SetCurPage(int page);
    void SetCurPageNow(int page);
    int MaxPage() const;
    int PageSize() const { return mPageSize; }
    void SetPageSize(int size) { mPageSize = std::max(size, 1); }
    // Called at once, and then on every change, with the current page and the page count.
    void OnSetPageUpdate(Handler<int, int> action);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    virtual void OnClickItem(QZGridItem& cell) { ActionItemClick(cell); }
    void Declare(Fields& fields) override;

    Ref<QZGridPageLayout> PageContent;
    Ref<QZGridList> PagePrefab;
    Handler<QZGridItem&> ActionItemClick;

protected:
    void OnUpdate() override;

private:
    void Fill(std::vector<GridEntry> list, int pagesize);
    void RefreshPageShow();
    std::span<const GridEntry> GetPageData(int page) const;
    void AimAt(int page);
    void SetScrollPosNow(float position);

    Handler<int, int> ActionPageRefresh;
    std::vector<GridEntry> mAllDataList;
    std::vector<Ref<QZGridList>> mAllPage;
    int mCurPage = 1;
    int mPageSize = 1;
    Vec2 StartDragPos{0};

    // The settle, along the pages' axis.
    struct ScrollMoveCtrl {
        // Of the smoothing, in seconds.
        float Time = 0.1f;
        bool Moving = false;
        float TargetPos = 0;
    };
    ScrollMoveCtrl SMCtrl;
    // Carried from one settle to the next.
    float MoveSpeed = 0.5f;
};

}  // namespace QZ::Game
