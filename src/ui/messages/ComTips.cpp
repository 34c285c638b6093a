#include "ui/messages/ComTips.h"

#include "ui/messages/SysMessageView.h"

namespace QZ::Game {

std::shared_ptr<ComTips> ComTips::Label(std::string text) {
    auto tips = std::make_shared<ComTips>();
    tips->Text = std::move(text);
    return tips;
}

std::shared_ptr<ComTips> ComTips::AttrLable(std::string text) {
    auto tips = Label(std::move(text));
    tips->Kind = TipsKind::AttrLable;
    tips->StartPos = {0, -250};
    tips->EndPos = {0, 350};
    tips->PosMoveTime = 1.3f;
    return tips;
}

std::shared_ptr<ComTips> ComTips::Gold(int gold) {
    const float way = gold > 0 ? 1 : -1;
    auto tips = std::make_shared<ComTips>();
    tips->Kind = TipsKind::GoldChg;
    tips->GoldChange = gold;
    tips->LabelColor = gold > 0 ? Color::FromBytes(233, 182, 0) : Color::FromBytes(244, 88, 88);
    tips->StartPos = {0, -50 * way};
    tips->EndPos = {0, 150 * way};
    return tips;
}

void ComTips::PlayPosMove(SceneObject& shownObject, float delay) {
    QZMB = shownObject;
    shownObject.SetActive(true);
    shownObject.SetAnchoredPosition(StartPos);
    // Tips that come together start at the same place: one that waits for those before it would cover them there.
    if (delay > 0) shownObject.SetLocalScale(0);
    // At an even pace, so that tips that leave one after another stay as far apart as they left: slowing down to
    // their end, the first would be caught up by those behind.
    Ter = Tween::MoveAnchored(shownObject, EndPos, PosMoveTime).SetDelay(std::max(delay, 0.0f)).SetEase(Ease::Linear);
    Ter.OnUpdate([self = shared_from_this()] {
        if (self->QZMB) self->QZMB->SetLocalScale(1);
    });
    Ter.OnComplete([self = shared_from_this()] { self->OnPlayComplete(); });
}

void ComTips::OnPlayComplete() {
    if (View) View->OnPlayComplete(*this);
    QZMB = nullptr;
}

}  // namespace QZ::Game
