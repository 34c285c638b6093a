// A plain bag screen of three swiped pages: items, equipment and companions. A tapped entry opens its short tip, and a
// bag push that names what changed shows that page.
#pragma once

#include "foundation/events/NotifyParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZGridPage.h"

namespace QZ::Game {

class BagView : public BaseView {
public:
    static constexpr int kPageSize = 20;

    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;
    void Uix_OnShowItem();
    void Uix_OnShowEquip();
    void Uix_OnShowHelper();
    void OnClickItem(QZGridItem& cell);

    Ref<QZGridPage> PageItem;
    Ref<QZGridPage> PageEquip;
    Ref<QZGridPage> PageHelper;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& args);
    void ShowOnly(const Ref<QZGridPage>& page) const;
};

}  // namespace QZ::Game
