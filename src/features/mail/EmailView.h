// The mail screen: the list of the player's mails, page by page, and the detail of one mail with its attachments;
// claiming one mail or all of them, and deleting. The records and calls are the mail manager's.
#pragma once

#include <string>
#include <vector>

#include "features/mail/EmailManager.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"
#include "ui/cells/AwardStrip.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class EmailView;
using Mail = EmailManager::Mail;

// A strip of attachment cells, for a row or the detail.
class EmailAwardViewUI : public AwardStripUI {
public:
    void Declare(Fields& fields) override;

    // Shows the mail's attachments for this player; a positive `showMax` becomes the strip's limit from now on. Gives
    // the number of attachments, of every kind.
    int SetEmailAwardShow(const EmailData& data, int showMax);
    // In place of the cells shown: the first `ShowMax` entries.
    void OnShowItems(const std::vector<GSDBCommonDropList::DropVo>& list) {
        ClearItems();
        AddItems(list);
    }
};

// One mail in the list.
class EmailViewListBut : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // Either may be absent, keeping what the row had; without a mail nothing is drawn.
    void OnInit(Ref<EmailView> view, Mail data);
    void Uix_OnClickEmail();
    void SetTextColor(bool showAsLight) const;
    void SetReadIcons() const;

    // The mail's title and, when a body text is given, its body, both translated with the placeholders filled in:
    // the title takes only "$Name$".
    static void SetEmailTitleContent(const EmailData& data, const Ref<Text>& titleText, const Ref<Text>& contentText);
    // Since publishing, and until the expiry.
    static std::string GetPubShowTime(QZBase::TimeSpan ts);
    static std::string GetCloseShowTime(QZBase::TimeSpan ts);
    // The texts of a mail's two dates at `now`, or the dates as they stand when they do not read as dates.
    static std::string PubText(const EmailData& data, QZBase::DateTime now);
    static std::string CloseText(const EmailData& data, QZBase::DateTime now);

    const Mail& CurEmailData() const { return mCurEmailData; }

private:
    Routine ShowEmail(Mail mail);

    Ref<Text> TitleTxt;
    Ref<Text> PubDateTxt;
    Ref<Text> CloseDateTxt;
    Ref<SceneObject> ReadIcon;
    Ref<SceneObject> NotReadIcon;
    Ref<EmailAwardViewUI> ItemView;
    Ref<SceneObject> GetOKIcon;
    Ref<SceneObject> MoreIcon;

    Mail mCurEmailData;
    Ref<EmailView> CallView;
};

// The list and its paging, claim-all and delete.
class EmailViewPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // Loads the first page.
    void OnInit();
    // Forgets the rows and the mails; the next opening starts from the first page.
    void OnClear();
    // The page after `data`, or the first; nothing once the list is complete.
    Routine GetEmailList(Mail data);
    void ReSize() const;
    void OnValueChg(Vec2 v);
    void Uix_OnClickGet();
    void Uix_OnClickDelete();
    // Marks the mails named by a claim-all reply as read and claimed.
    void RefListWithGet(const std::string& abortid);

    const std::vector<Mail>& Mails() const { return mEmailList; }
    bool IsComplete() const { return mGetALL; }

private:
    Routine OnClickGetAll();
    Routine OnClickDelete();
    void ShowEmptyMarkers();
    Mail LastMail() const { return mEmailList.empty() ? nullptr : mEmailList.back(); }
    Mail Find(int sysid, int emailid) const;

    Ref<SceneObject> PreEmail;
    Ref<SceneObject> EmailPfObj;
    Ref<Game::EmailView> EmailView;
    Ref<ScrollView> ViewScroll;
    Ref<SceneObject> ViewScrollObj;
    Ref<GridLayout> Grid;
    Ref<SceneObject> emptyTextObj;
    Ref<SceneObject> emptyImageObj;

    std::vector<Mail> mEmailList;
    std::vector<Ref<EmailViewListBut>> mEmailObj;
    float mLastTime = -1000;
    bool mGetALL = false;
    // Counts the openings, so that a page asked for by an earlier one is dropped.
    int mOpening = 0;
};

// The mail that a row opened.
class EmailViewInfoPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // Shows `data`, or without it redraws the mail shown.
    void OnInit(Mail data = nullptr);
    void Uix_OnClickEmail();
    void Uix_OnClickHide();
    void ClearItem() const;

    const Mail& CurEmailData() const { return mCurEmailData; }

private:
    Routine ClaimEmail(Mail mail);

    Ref<Game::EmailView> mEmailView;
    Ref<Text> TitleTxt;
    Ref<Text> InfoTxt;
    Ref<ScrollView> InfoScroll;
    Ref<Text> PubDateTxt;
    Ref<Text> CloseDateTxt;
    Ref<EmailAwardViewUI> ItemView;
    Ref<Button> GetBut;
    Ref<Text> CloseTxt;

    Mail mCurEmailData;
};

class EmailView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void ShowEmail(const Mail& data);
    // Takes the busy flag when it is free, and tells whether it did.
    bool Lock();
    void Unlock() { bLock = false; }
    bool IsLocked() const { return bLock; }
    void GetItemOk(const std::optional<AwardResultData>& award) const;
    // Back from the detail to the list, or else closes the screen.
    void Uix_OnCloseView();

    const Ref<EmailViewPanelUI>& ListPanel() const { return mEmailViewPanelUI; }
    const Ref<EmailViewInfoPanelUI>& InfoPanel() const { return mEmailViewInfoPanelUI; }

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

    Ref<EmailViewPanelUI> mEmailViewPanelUI;
    Ref<EmailViewInfoPanelUI> mEmailViewInfoPanelUI;
    bool bLock = false;
};

}  // namespace QZ::Game
