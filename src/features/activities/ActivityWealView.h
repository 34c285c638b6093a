// The welfare centre: the activities that the registry lists, on two pages, each a banner that opens its screen; and
// the pop-up with the strategy text of the current activity.
#pragma once

#include <optional>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ActivityManager.h"
#include "ui/params/ActivityParams.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// Loads "imgs/halfbody/NAME" and shows it on the image once it has arrived.
Routine LoadActivityPicture(Ref<Image> image, std::string name);

class ActivityWealItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const ActivityData& data, int index, int enterType);
    void SetRedSpot();
    void SetEndState();
    void ClickItem();
    bool IsEnd() const { return isEnd; }
    // Returns a reference into the item, not a copy: it is valid only while the item lives, and it
    // follows later changes to curData. Copy it if the values must outlast either.
    const ActivityData& Data() const { return curData; }

    Ref<SceneObject> titleBgObj, redSpotObj, endObj;
    Ref<Text> titleText, endText;
    Ref<Image> backImg, foreImg;

private:
    ActivityData curData;
    int curEnterType = 1;
    // Starts as true, so until something clears it a new item answers IsEnd() as though its
    // activity were over.
    bool isEnd = true;
    RoutineHandle mBackLoad, mForeLoad;
};

class ActivityWealView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_OnClickLeftBtn();
    void Uix_OnClickRightBtn();
    int CurrentPage() const { return currentPage; }
    // Hands out the view's own list. Adding or removing cells in the view can invalidate iterators
    // that a caller still holds, so don't keep them across a page change.
    const std::vector<Ref<ActivityWealItem>>& Cells() const { return mAllCell; }

    Ref<Text> titleText, leftBtnText, rightBtnText;
    Ref<SceneObject> itemParent, leftSelectImg, rightSelectImg, leftRedPointObj, rightRedPointObj;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void SelectPage(int page);
    void SetPageButtons();
    void RefreshList();
    void RefreshRedState();

    // Pages count from 1, so a new view stands on the first page before any button is pressed.
    int currentPage = 1;
    std::vector<Ref<ActivityWealItem>> mAllCell;
    // Empty until parameters are stored, so test it before reading any of its fields.
    std::optional<ActivityWealViewParams> curParams;
};

class ActivityTipsView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<Text> TextActiveTitle, contentText;
    Ref<Image> ImgActiveBg;
    Ref<SceneObject> ContentRoot;

private:
    void OnParams(const ViewParams& vp) override;
    void InitAvtivityShow();
    void ShowPicture(const std::string& path);

    // A new view holds this key until another is assigned.
    std::string mActiveSys = "活动_202104";
    std::string mImgActiveBgPath;
};

}  // namespace QZ::Game
