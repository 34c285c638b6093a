// The notice board: the operator's notices, newest first, each with a body that is fetched when first selected.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/records/NoticeRecords.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// Whether `a` goes before `b`: the later publication date first, and a date that cannot be read after all others.
bool ComparerNoticeDate(const NoticeData& a, const NoticeData& b);
// Newest first, notices of one date in the order they came.
void SortNoticesByDate(std::vector<NoticeData>& list);

class NoticeViewPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;

    void FormatButton(const std::vector<NoticeData>& list);
    // Hides every list button and empties the detail.
    void Clear();
    void Uix_OnClickNotice(int msgid);
    // At most one body is fetched at a time; the notice chosen meanwhile is shown when it ends.
    Routine GetNoticeInfo(int msgid);

    int SelectedId() const { return CurSelId; }

private:
    void ShowNotice(int msgid);

    Ref<Button> BtnPref;
    Ref<SceneObject> BtnParent;
    Ref<Text> NoticeTitle;
    Ref<Text> NoticePubDate;
    Ref<Text> NoticeInfo;
    Ref<SceneObject> RTFTopPart;

    std::vector<Ref<Button>> AllBtn;
    std::map<int, std::string> OldNotice;
    std::vector<NoticeData> NoticeList;
    int CurSelId = 0;
    bool LockClick = false;
    // The body whose last request failed: it is asked for again only when the player selects it again.
    int mFailedId = 0;
};

class NoticeView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    const std::vector<NoticeData>& Notices() const { return NoticeList; }

private:
    void OnParams(const ViewParams& vp) override;
    void OnViewActive() override;

    std::vector<NoticeData> NoticeList;
    Ref<NoticeViewPanelUI> NoticeViewPanel;
};

}  // namespace QZ::Game
