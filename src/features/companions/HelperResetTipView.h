// The confirmation of a companion's reset: the share refunded, what the reset costs, and the refund as one item.
// Confirming hands her id back to the detail screen, which sends the request.
#pragma once

#include <functional>

#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;

class HelperResetTipView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void OnClose() override;

    void SetCostItemInfo();
    void SetGetItemInfo() const;
    // The refund of a companion at `level`.
    int GetCostLevel(int level) const;
    bool CostEnough() const { return costEnough; }
    void Uix_OnOK();
    void Uix_OnCancel();
    void Uix_OnClose() { Uix_OnCancel(); }
    // At log-out.
    void OnClear() { mActionCallBack = nullptr; }

    Ref<Text> desText;
    Ref<QZAwardItem> getAwardItem;
    Ref<SceneObject> costItemRoot;

private:
    void OnViewStart() override;
    void OnParams(const ViewParams& vp) override;

    std::function<void(int)> mActionCallBack;
    int helperId = 0;
    int helperLevel = 0;
    int helperDefaultCostLevel = 0;
    int reGetRatio = 0;
    bool costEnough = false;
};

}  // namespace QZ::Game
