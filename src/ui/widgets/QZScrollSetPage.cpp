/*
 * Keeps the current page, the swipe sound and the row of dots in step with a QZScrollPage.
 * ScrollToLeftContent and ScrollToRightContent only move the index and ask Scroll for a glide; as
 * the glide starts, it calls OnDragPageOver, just as after a swipe, and that records the cell,
 * plays the sound and redraws the dots. InitPage has to supply the pages first, in order, since a
 * page's index is its place in that list.
 */
#include "ui/widgets/QZScrollSetPage.h"

#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

constexpr std::string_view kSwipeSound = "事件音效_07滑动_滑动切换音效";
constexpr int kDotWidth = 30;
constexpr int kWidestRow = 900;

}  // namespace

REGISTER_COMPONENT(PetItemPageActiveImg);
REGISTER_COMPONENT(QZScrollPageBox);
REGISTER_COMPONENT(QZScrollSetPage);

void PetItemPageActiveImg::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjActive);
}

void QZScrollPageBox::SetBtnCount(int count) {
    if (std::ssize(mObjList) == count + 1) return;
    // Everything under the root goes, so PrefabPage must not lie there: it is cloned just below.
    RTFBtnRoot->DestroyChildren();
    mObjList.clear();
    for (int number = 1; number <= count; ++number) {
        const auto dot = mObjList.emplace_back(Clone(*PrefabPage, RTFBtnRoot));
        dot->Object().SetName(fmt::format("PagingImg{}", number));
        dot->SetShow(true);
    }
}

void QZScrollPageBox::SetBtnActive(int btnid, int max) {
    SetBtnCount(max);
    // A `max` of 4 gives 30 * 5 = 150; the cap is reached at 29.
    RTFBtnRoot->SetWidth(static_cast<float>(std::min(kDotWidth * (max + 1), kWidestRow)));
    for (int index = 0; index < std::ssize(mObjList); ++index) mObjList[index]->SetAsActive(index == btnid);
}

void QZScrollPageBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabPage, RTFBtnRoot);
}

void QZScrollSetPage::InitPage(std::vector<Ref<SceneObject>> list) { mPageList = std::move(list); }

void QZScrollSetPage::OnDragPageOver(const Ref<SceneObject>& cell) {
    // Compares cells, not indices, because the two ScrollTo methods have already moved
    // mCurSelBtnID by now.
    mIsChangePage = !mCurRTF || mCurRTF != cell;
    if (!mIsChangePage) return;
    const auto found = std::ranges::find(mPageList, cell);
    PlayEffect(kSwipeSound);
    // A cell that is not in the list counts as page 0.
    mCurSelBtnID = found == mPageList.end() ? 0 : static_cast<int>(found - mPageList.begin());
    mCurRTF = cell;
    PageBox->SetBtnActive(mCurSelBtnID, LastPage());
}

void QZScrollSetPage::ScrollToLeftContent() {
    if (mCurSelBtnID > 0 && mCurSelBtnID <= LastPage()) Scroll->ScrollToContent(mPageList[--mCurSelBtnID]);
}

void QZScrollSetPage::ScrollToRightContent() {
    if (mCurSelBtnID < LastPage()) Scroll->ScrollToContent(mPageList.at(++mCurSelBtnID));
}

void QZScrollSetPage::SetCurSelBtnId(int id) {
    mCurSelBtnID = id;
    // Makes the cell current without sound, dots or scrolling, so a later glide to it counts as no
    // change.
    if (id >= 0 && id <= LastPage()) mCurRTF = mPageList[id];
}

void QZScrollSetPage::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PageBox, Scroll);
    HANDLERS(ScrollToLeftContent, ScrollToRightContent);
}

}  // namespace QZ::Game
