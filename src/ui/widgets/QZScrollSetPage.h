// A row of page dots, and the switcher that keeps it in step with a snapping scroll view.
#pragma once

#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "ui/widgets/QZScrollPage.h"

namespace QZ::Game {

// One dot.
class PetItemPageActiveImg : public QZVelk {
public:
    void SetAsActive(bool active) const { ObjActive->SetActive(active); }
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjActive;
};

class QZScrollPageBox : public QZVelk {
public:
    // With one dot more than `count` it keeps them: the switcher passes the last page's index, not the page count.
    void SetBtnCount(int count);
    void SetBtnActive(int btnid, int max);
    void Declare(Fields& fields) override;

    Ref<PetItemPageActiveImg> PrefabPage;
    Ref<SceneObject> RTFBtnRoot;

private:
    std::vector<Ref<PetItemPageActiveImg>> mObjList;
};

// Pages count from 0.
class QZScrollSetPage : public QZVelk {
public:
    void InitPage(std::vector<Ref<SceneObject>> list);
    // As each glide starts.
    virtual void OnDragPageOver(const Ref<SceneObject>& cell);
    void ScrollToLeftContent();
    void ScrollToRightContent();

    int CurSelBtnID() const { return mCurSelBtnID; }
    void SetCurSelBtnId(int id);
    // Whether the last glide led to another page.
    bool IsChangePage() const { return mIsChangePage; }

    void Declare(Fields& fields) override;

    Ref<QZScrollPageBox> PageBox;
    Ref<QZScrollPage> Scroll;

protected:
    void OnStart() override { Scroll->SetBeginDragToContent({this, &QZScrollSetPage::OnDragPageOver}); }

private:
    int LastPage() const { return static_cast<int>(mPageList.size()) - 1; }

    std::vector<Ref<SceneObject>> mPageList;
    int mCurSelBtnID = 0;
    Ref<SceneObject> mCurRTF;
    bool mIsChangePage = false;
};

}  // namespace QZ::Game
