// The companion screen: the formation above and the bag below, switched together by three tabs (fighting, supporting,
// battle pets). It only shows the player's record: every change is made on the detail screens, which a tap on a
// card opens, and the screen redraws on the pushes that follow. The adventure page keeps its page between openings.
#pragma once

#include <cstddef>
#include <utility>

#include "features/companions/HelperBagPartUI.h"
#include "features/companions/HelperEquipPartUI.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;

class HelperBagView : public BaseView {
public:
    static constexpr char kMusic[] = "背景音乐_主体界面_04援助";

    static int GetTotalHelperCount();

    void SetRedState() const;
    void Uix_OnOpenHelperAppreciateView();
    int TotalHelperCount() const { return mTotalHelperCount; }

    void Declare(Fields& fields) override;

    Ref<HelperEquipPartUI> EquipPart;
    Ref<HelperBagPartUI> BagPart;
    Ref<SceneObject> RTFContent;
    Ref<SceneObject> ObjGetAwardTip;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void SaveCurrentPage() const;
    void RevertContent() const;

    void OnHelperBagUpdate(const NotifyParams& args);
    void OnHelperBagClickBagItem(const NotifyParams& args);
    void OnHelperBagClickEquipItem(const NotifyParams& args);
    void OnHelperEquipPartChgBtnPage(const NotifyParams& args);
    void OnHelperTipsClickForPet(const NotifyParams& args);
    void OnHelperBagSwitchBagKind(const NotifyParams& args);
    void OnNoviceGuideViewRevertScroll(const NotifyParams& args);
    void OnHelperBagRefrashAwardTip(const NotifyParams& args);
    void OnUpdateUserAttr(const NotifyParams& args);
    void OnUserBagUpdate(const NotifyParams& args);
    void OnSaveHelperBagIndex(const NotifyParams& args);

    static const std::pair<const char*, void (HelperBagView::*)(const NotifyParams&)>* Events(std::size_t& count);

    int mTotalHelperCount = 0;
};

}  // namespace QZ::Game
