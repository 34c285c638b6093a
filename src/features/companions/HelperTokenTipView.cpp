/*
 * Fills the token tip and turns a click into a combine request. SetHelperTokenPanel stores the
 * token's id, the bag count and the cost, and the button handler judges by those stored numbers,
 * so the panel has to be filled before a click means anything. TryOnFragmentToHelper waits for the
 * server's award and then branches: companions open their own view, while pets go to
 * GetAnimEffect, which plays them one after another and closes the tip.
 */
#include "features/companions/HelperTokenTipView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/companions/DrawCardOverViewPanels.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperTokenTipViewMainPanel);
REGISTER_COMPONENT(HelperTokenTipView);

void HelperTokenTipViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFTokenRoot, TextName, ImgBtn, TextTip);
    HANDLERS(Uix_OnClickCompoundBtn);
}

void HelperTokenTipViewMainPanel::SetHelperTokenPanel(const HelperTokenTipViewParam* param) {
    if (!param) return;
    const int itemId = param->ItemID();
    Lan::SetLanguageText(TextName, TableDef::GetTableString(TableDef::ITEM, itemId, TABItem::ShowName));
    if (TextName)
        TextName->SetColor(
            DEFQuality::GetQualityColor(TableDef::GetTableInt(TableDef::ITEM, itemId, TABItem::Quality)));
    mTokenCount = param->BagItem ? param->BagItem->Count : 0;
    // The last entry's count applies.
    mCostCount = 0;
    for (const ItemInnerScriptDB& entry : ItemStaticInfo::Get(itemId).ScriptDBList) mCostCount = entry.NeedCount;
    if (TextTip) TextTip->SetText(Lan::Format("每次合成消耗{0}信物", mCostCount));
    if (ImgBtn) {
        ImgBtn->SetSprite(API().IconMgr->GetAtlasImg("comui", "btn_green"));
        // Grey changes the look alone; the click handler makes the same comparison again. With a
        // cost of 30, a count of 29 is grey and refused, and 30 passes.
        ImgBtn->SetMaterial(mTokenCount < mCostCount ? QZButton::GrayMaterial() : nullptr);
    }
    mTokenId = itemId;
    // The cell is made once and refilled by later calls. Activating it below also undoes the
    // hiding done by GetAnimEffect.
    if (!AwardItem && RTFTokenRoot) {
        AwardItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFTokenRoot);
        if (AwardItem) {
            AwardItem->Object().SetLocalPosition(Vec3(0));
            AwardItem->Object().SetName("TokenItem");
        }
    }
    if (!AwardItem) return;
    AwardItem->SetDataDropResult({DropKind::Item, itemId, mTokenCount});
    AwardItem->Object().SetActive(true);
}

void HelperTokenTipViewMainPanel::Uix_OnClickCompoundBtn() {
    if (mTokenCount < mCostCount) return API().SysMessage_Green("数量不足");
    API().StartRoutine(TryOnFragmentToHelper());
}

Routine HelperTokenTipViewMainPanel::TryOnFragmentToHelper() {
    // The tip can be closed while the request is under way, so this reference is tested after the
    // wait, before the panel is used again.
    const Ref<HelperTokenTipViewMainPanel> self = this;
    std::optional<AwardResultData> award;
    co_await API().MyUser->OnFragmentToHelper(mTokenId,
                                              [&award](const std::optional<AwardResultData>& got) { award = got; });
    if (!award) co_return;
    HelperList helpers;
    award->ForAllHelperItem([&](const HelperItem& helper) { helpers.push_back(std::make_shared<HelperItem>(helper)); });
    if (!helpers.empty()) {
        API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(helpers));
        co_return;
    }
    std::vector<PetItem> pets;
    award->ForAllPetItem([&](const PetItem& pet) { pets.push_back(pet); });
    // The fly-in starts from the token's cell, which is gone with a closed tip.
    if (!pets.empty() && self) API().StartRoutine(GetAnimEffect(std::move(pets)));
}

// The list is taken by value so that it lives in the routine's own frame; the caller's vector is
// gone while this one still waits.
Routine HelperTokenTipViewMainPanel::GetAnimEffect(std::vector<PetItem> pets) {
    const Ref<HelperTokenTipViewMainPanel> self = this;
    for (const PetItem& pet : pets) {
        if (self && AwardItem) {
            const Vec3 position = AwardItem->Object().Position();
            AwardItem->Object().SetActive(false);
            API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetAward, "pos", position, "count", 1, "path",
                                    TableDef::GetTableString(TableDef::FIGHTPET, pet.PetID, TABFightPet::Icon),
                                    "startPos", Vec3(0), "endPos", Vec3(0), "target", std::string("helper"));
        }
        // This wait runs even when nothing was sent, so the pace depends on the number of pets:
        // three take 3 × 0.2 s, and with the closing 0.8 s the tip goes after 1.4 s.
        co_await Seconds{kFlyApart};
    }
    co_await Seconds{kCloseAfter};
    // A panel that is already gone has no tip left to close.
    if (self) API().ViewMgr->Close(ViewList::HelperTokenTipView, ViewParams::NotCloseOher());
}

void HelperTokenTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnCloseThisView);
}

void HelperTokenTipView::OnParams(const ViewParams& vp) {
    if (const auto* params = vp.GetData<HelperTokenTipViewParam>(); params && MainPanel)
        MainPanel->SetHelperTokenPanel(params);
}

}  // namespace QZ::Game
