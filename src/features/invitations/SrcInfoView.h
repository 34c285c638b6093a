// The invitation-code screen: the player's own code and the share gift it earns, binding a friend's code (or a gift
// code) for the bind gift, and a page that explains the gifts.
#pragma once

#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tables/values/DropResult.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

// A row of award cells, which it reuses in order.
class SrcInfoViewAwardList : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetAwards(const std::vector<DropResult>& list);

private:
    Ref<SceneObject> RTFItemRoot;
};

class SrcInfoViewMainPanel : public QZUIPanel {
public:
    static constexpr int GetShareNeedCount() { return 2; }

    void Declare(Fields& fields) override;
    // At every opening: reloads the code state from the server and redraws the gift lists.
    void OnInit();
    void InitAwardShow();
    void RefreshMySrc();

    void Uix_BindSrc();
    void Uix_GetMySrc();
    void Uix_GetInviteAward();

    // False while a bind is under way.
    bool couldSend = true;

private:
    // Run on the application object, so that they finish even when the screen is gone.
    static Routine OnGetMySrcData(Ref<SrcInfoViewMainPanel> panel);
    static Routine OnApplySrc(Ref<SrcInfoViewMainPanel> panel);
    static Routine OnGetShareAward(Ref<SrcInfoViewMainPanel> panel);
    static Routine TryBindSrc(Ref<SrcInfoViewMainPanel> panel, std::string src);
    static void RefreshIfShown(const Ref<SrcInfoViewMainPanel>& panel);

    Ref<InputField> InputBindSrc;
    Ref<Text> TextMySrc;
    Ref<Text> TextDesLabel;
    Ref<Text> TextBtnGetInviteAward;
    Ref<Button> btnGetInviteAward;
    Ref<SceneObject> btnGetInviteCodeObj;
    Ref<SrcInfoViewAwardList> BindAwardList;
    Ref<SrcInfoViewAwardList> ShareAwardList;
};

// Its content is the template's.
class SrcInfoViewGiftPanel : public QZUIPanel {};

class SrcInfoView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void Uix_OnSwitchGiftPanel() { GiftPanel->SetShow(true); }
    void Uix_OnSwitchSrcPanel() { MainPanel->SetShow(true); }

private:
    void OnParams(const ViewParams& vp) override;

    Ref<SrcInfoViewMainPanel> MainPanel;
    Ref<SrcInfoViewGiftPanel> GiftPanel;
};

}  // namespace QZ::Game
