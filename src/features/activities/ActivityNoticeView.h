// The notice board: the notices of the player's server, fetched at every opening, on an activity tab and a system tab.
// A notice folds open to show its text, whose links open in the browser; opening one folds the others.
#pragma once

#include <optional>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/NoticeRecords.h"
#include "ui/text/QZHyperLinkText.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class ActivityNoticeItem : public QZVelk {
public:
    // Runs on an item that has no notice yet: curData is default-built and isOpen is false until
    // other calls change them.
    void Declare(Fields& fields) override;
    void SetData(const ActivityNoticeData& data, int _index);
    void ClickItem();
    void RefreshOpenState(bool open);
    void SetArrowState();
    void OnClickUrlText(const std::string& url, const std::string& value);
    bool IsOpen() const { return isOpen; }
    int Index() const { return index; }
    // Returns a reference to the item's own copy, so a caller sees later changes to it and must
    // not keep it longer than the item lives.
    const ActivityNoticeData& Data() const { return curData; }

    Ref<SceneObject> itemParent, titleBgObj, arrowTF, pointObj_0, pointObj_1;
    Ref<Text> titleText;
    Ref<Image> backImg, foreImg;
    Ref<QZHyperLinkText> desText;

private:
    void ShowText(bool open);

    bool isOpen = false;
    int index = 0;
    ActivityNoticeData curData;
    // Two handles, so either load can be stopped without touching the other.
    RoutineHandle mBackLoad, mForeLoad;
    bool mLinked = false;
};

class ActivityNoticeView : public BaseView {
public:
    // Pages count from 1, so 0 names neither tab.
    static constexpr int kSystemPage = 1;
    static constexpr int kActivityPage = 2;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnClickActivityBtn();
    void Uix_OnClickSystemBtn();
    int CurrentPage() const { return currentPage; }
    // This is the live vector and not a copy; iterators taken from it do not survive its growth.
    const std::vector<Ref<ActivityNoticeItem>>& Items() const { return mAllCell; }

    Ref<SceneObject> itemParent, activitySelectImg, systemSelectImg;
    Ref<Text> activityText, systemText;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDestroy() override;
    void SelectPage(int page);
    void SetTabButtons();
    void RefreshList();
    void OnActNoticeOpenRefresh(const NotifyParams& params);
    Routine Fetch();

    // A new view stands on page 2, the activity tab, until another page is chosen.
    int currentPage = kActivityPage;
    std::vector<ActivityNoticeData> dataList;
    std::vector<Ref<ActivityNoticeItem>> mAllCell;
    // Kept as a member so that calls after the one that starts a routine can still reach it.
    RoutineHandle mFetch;
};

}  // namespace QZ::Game
