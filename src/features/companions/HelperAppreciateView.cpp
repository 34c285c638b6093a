/*
 * Shows one companion at a time in a gallery, with figure, text and collection award, and pages
 * through a list of system names. The list and an index into it are the panel's state: opening
 * finds the index, arrows and swipes move it, and RefrashHelper redraws everything from it. Text
 * and award are filled at once; the picture comes through a routine, as it may have to be loaded.
 * Ownership decides between the colour and black look, and between a claim button and a locked
 * notice. The view keeps its opening parameters to hand them back to the map.
 */
#include "features/companions/HelperAppreciateView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/TableDef.h"
#include "tables/values/CellText.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/figures/SkeloManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperAppreciatePanel);
REGISTER_COMPONENT(HelperAppreciateView);

namespace {

// The lowest alpha above zero in eight bits: the image is practically unseen while it waits for a
// picture.
constexpr Color kNearlyClear = kWhite.WithAlpha(1 / 255.0f);

// Loaded at first use and then shared by the locked pictures; assigning null instead gives the
// image its normal look back.
const std::shared_ptr<Material>& BlackMaterial() {
    static const std::shared_ptr<Material> material = LoadManager::LoadMaterial("UIPureColor");
    return material;
}

bool Claimed(int helperId) {
    const std::vector<int>& claimed = API().MyUser->HelperCollectionList();
    return std::ranges::find(claimed, helperId) != claimed.end();
}

}  // namespace

// Reads kind, item name and count from parts 0, 1 and 4; parts 2 and 3 are skipped. For example,
// "2:name:a:b:5" gives kind 2, the number of that name and count 5. Fewer than four parts mean no
// award, and a kind that is no number becomes 0.
std::optional<GalleryAward> ReadGalleryAward(std::string_view text) {
    const auto parts = CellText(text).Split(':');
    if (parts.size() < 4) return std::nullopt;
    // A text of four parts has no count: it shows none.
    const int count = parts.size() > 4 ? platform::ParseInt(parts[4].Str()).value_or(0) : 0;
    return GalleryAward{.Kind = platform::ParseInt(parts[0].Str()).value_or(0),
                        .Item = QZBase::StringEx::ToInt(parts[1].Str()),
                        .Count = count};
}

// ---- The panel

void HelperAppreciatePanel::Declare(Fields& fields) {
    FIELDS(TextDes, ImgHalf, PrefabAwardItem, ItemRoot, TextName, TextLockDes, skeloParent, skeloMaskRect);
    HANDLERS(Uix_OnClickLeftArrowButton, Uix_OnClickRightArrowButton, Uix_OnClickReceiveAward);
}

// Called before each opening is filled, so the companion seen last does not flash up;
// SetBackGround restores full white.
void HelperAppreciatePanel::SetImgHalfShow() const { ImgHalf->SetColor(kNearlyClear); }

void HelperAppreciatePanel::OpenHelperAppreciate(const std::string& skey,
                                                 std::shared_ptr<const std::vector<std::string>> list) {
    mSkey = skey;
    mSkeyList = std::move(list);
    // Stays -1 when there is no list or the name is not in it. RefrashHelper then returns at once,
    // and both arrows refuse to move.
    mSkeyListIndex = -1;
    if (mSkeyList) {
        const auto found = std::ranges::find(*mSkeyList, skey);
        if (found != mSkeyList->end()) mSkeyListIndex = static_cast<int>(found - mSkeyList->begin());
    }
    RefrashHelper();
}

void HelperAppreciatePanel::RefrashHelper() {
    if (!mSkeyList || mSkeyListIndex < 0 || mSkeyListIndex >= static_cast<int>(mSkeyList->size())) return;
    const std::string& skey = (*mSkeyList)[mSkeyListIndex];
    const int id = QZBase::StringEx::ToInt(skey);
    const bool locked = !API().MyUser->IsHasHelper(id);
    const auto award = ReadGalleryAward(TableDef::GetTableString(TableDef::HELPER, id, TABHelper::CollectionAward));
    if (award) {
        mAwardCount = award->Count;
        mItemID = award->Item;
    }
    // The claimed list is consulted just for a companion that has an award; without one the flag
    // is false.
    DynamicLoadHelperAppreciate(skey, award, locked, award && Claimed(id));
}

void HelperAppreciatePanel::DynamicLoadHelperAppreciate(const std::string& skey,
                                                        const std::optional<GalleryAward>& award, bool locked,
                                                        bool haveAward) {
    DynamicLoadOtherContent(skey, locked);
    DynamicLoadItem(award, locked, haveAward);
}

void HelperAppreciatePanel::DynamicLoadOtherContent(const std::string& skey, bool locked) {
    mHelperId = QZBase::StringEx::ToInt(skey);
    const std::string name =
        Lan::Translated(TableDef::GetTableString(TableDef::HELPER, mHelperId, TABHelper::ShowName));
    // Exactly one of the two texts is active, so a locked companion shows her name with a suffix
    // in place of her description.
    TextDes->Object().SetActive(!locked);
    TextLockDes->Object().SetActive(locked);
    if (locked) {
        TextLockDes->SetText(name + Lan::Translated("的秘籍"));
    } else {
        Lan::SetLanguageText(TextDes, TableDef::GetTableString(TableDef::HELPER, mHelperId, TABHelper::Des));
    }
    TextName->SetText(name);
    const std::string model = TableDef::GetTableString(TableDef::HELPER, mHelperId, TABHelper::Model);
    // A picture still on its way for the companion before is no longer wanted.
    mLoad.Stop();
    mLoad = API().StartRoutine(SetBackGround("imgs/halfbody/" + model, locked, model));
}

void HelperAppreciatePanel::DynamicLoadItem(const std::optional<GalleryAward>& award, bool locked, bool haveAward) {
    const Ref<SceneObject> first = ItemRoot->ChildCount() > 0 ? ItemRoot->Child(0) : nullptr;
    // Without an award the slot is hidden and the rest skipped, so label and button keep their
    // former state under it.
    if (!award) {
        if (first) first->SetActive(false);
        return;
    }
    mHaveAward = haveAward;
    if (mHaveAward) {
        if (first) first->SetActive(false);
    } else {
        // The clone is found again by the name given to it below. Without SetName this lookup
        // would miss it, and paging would add a new cell each time.
        Ref<SceneObject> cell = ItemRoot->Find("QZBagItem");
        if (!cell) {
            cell = PrefabAwardItem->Clone(ItemRoot);
            cell->SetName("QZBagItem");
            cell->SetAnchoredPosition({0, 0});
            // The label and button are looked up once, when the cell is made, and serve the later
            // companions too.
            mGetAwardText = cell->FindDescendant("GetText") ? cell->FindDescendant("GetText")->Get<Text>() : nullptr;
            mObgBtn = cell->FindDescendant("GetBtn");
            const Ref<SceneObject> slot = cell->FindDescendant("Slot");
            mAwardCell = API().LoadMgr->Instantiate<QZAwardItem>(slot ? slot : cell);
        }
        // Needed for a reused cell as well: a claimed companion shown before, or a press on the
        // claim button, has hidden it.
        cell->SetActive(true);
        if (mAwardCell) {
            mAwardCell->SetDataDropResult({static_cast<DropKind>(award->Kind), award->Item, award->Count});
            mAwardCell->Object().SetActive(true);
        }
    }
    if (mGetAwardText) Lan::Show(mGetAwardText, locked ? "未解锁" : "点击领取");
    // A locked companion still shows what she would give, with the notice but without the button.
    if (mObgBtn) mObgBtn->SetActive(!locked);
}

// The texts come by value because the routine may outlive the call that started it, and that
// caller builds them as locals.
Routine HelperAppreciatePanel::SetBackGround(std::string path, bool locked, std::string model) {
    if (CheckAddSkelo(model, locked)) co_return;
    if (path.empty()) co_return;
    // The material follows the companion at every fill: one seen locked turns to colour once she is owned.
    if (path == mImgHalfPath) {
        // The image may have been made nearly clear by SetImgHalfShow when the screen was opened
        // again on the same companion.
        ImgHalf->SetColor(kWhite);
        ImgHalf->SetMaterial(locked ? BlackMaterial() : nullptr);
        co_return;
    }
    // Noted before the wait, so the check after it can tell whether another picture has been asked
    // for since.
    mImgHalfPath = path;
    const Ref<HelperAppreciatePanel> self = this;
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(path, [&picture](std::shared_ptr<Sprite> loaded) { picture = loaded; });
    // The screen may have gone, or paged on, meanwhile.
    if (!self || mImgHalfPath != path) co_return;
    ImageEx::SetHalfBodySprite(ImgHalf, picture);
    // If the picture fails to load, the image stays nearly clear rather than showing a white
    // block.
    ImgHalf->SetColor(picture ? kWhite : kNearlyClear);
    if (picture) ImgHalf->SetNativeSize();
    ImgHalf->SetMaterial(locked ? BlackMaterial() : nullptr);
}

// Puts up the animated figure and returns true if it takes the picture's place. A locked companion
// gets the flat picture even when a figure exists, as that is what SetBackGround blackens.
bool HelperAppreciatePanel::CheckAddSkelo(const std::string& model, bool locked) {
    // The former figure goes first on both paths, so neither a new figure nor a flat picture
    // shares the space with it.
    ClearSkelo();
    const int offset = SkeloManager::HelperIsHaveSkelo(model);
    if (offset == SkeloManager::kNoSkelo || locked) {
        ImgHalf->Object().SetActive(true);
        return false;
    }
    const int id = platform::ParseInt(model).value_or(0);
    const bool newStyle = SkeloManager::IsNewHelperSkelo(id);
    if (skeloMaskRect) skeloMaskRect->SetSize({GetMaskWidth(model), 860});
    skeloHelperobj = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(id), skeloParent);
    if (skeloHelperobj) {
        // The scale for the model sits on the parent, while the figure itself keeps scale 1. It is
        // set anew for each figure, as the parent is shared and would keep the last value.
        skeloParent->SetLocalScale(GetSkeloScale(model));
        // The offset from SkeloManager shifts figures of the older style vertically; the newer
        // style stands at 0.
        skeloHelperobj->SetLocalPosition({0, newStyle ? 0.0f : static_cast<float>(offset), 0});
        skeloHelperobj->SetLocalScale(1);
        skeloHelperobj->SetActive(true);
    }
    ImgHalf->Object().SetActive(false);
    return true;
}

void HelperAppreciatePanel::ClearSkelo() {
    if (skeloHelperobj) skeloHelperobj->DestroyNow();
    skeloHelperobj = nullptr;
}

float HelperAppreciatePanel::GetSkeloScale(std::string_view model) {
    if (model == "0116") return 0.62f;
    if (model == "1504" || model == "0716") return 0.7f;
    if (model == "0607") return 0.8f;
    if (model == "0316") return 1.0f;
    return 0.85f;
}

// Gives the mask's width alone; the height is 860 for all models. A model not named here gets
// 1080.
float HelperAppreciatePanel::GetMaskWidth(std::string_view model) {
    if (model == "0101" || model == "0202") return 970;
    if (model == "0704") return 846;
    return 1080;
}

// Does not check the index: the two arrow handlers do so before they call, which also keeps the
// page sound from playing at either end.
void HelperAppreciatePanel::MoveTo(int index) {
    mSkeyListIndex = index;
    PlayEffect(kPageSound);
    RefrashHelper();
}

void HelperAppreciatePanel::Uix_OnClickLeftArrowButton() {
    if (!mSkeyList || mSkeyListIndex <= 0 || mSkeyListIndex >= static_cast<int>(mSkeyList->size())) return;
    MoveTo(mSkeyListIndex - 1);
}

void HelperAppreciatePanel::Uix_OnClickRightArrowButton() {
    // In a list of five the last index is 4, and 4 + 1 reaches the size, so the page stays.
    if (!mSkeyList || mSkeyListIndex < 0 || mSkeyListIndex + 1 >= static_cast<int>(mSkeyList->size())) return;
    MoveTo(mSkeyListIndex + 1);
}

void HelperAppreciatePanel::Uix_OnClickReceiveAward() {
    // The award flies at once; the server's word follows, and the claimed list with it.
    API().StartRoutine(API().MyUser->OnGetCollectionAward(mHelperId));
    // Takes the cell away with its button, so the award cannot be pressed again while the server's
    // answer is pending.
    for (const Ref<SceneObject>& child : ItemRoot->Children()) child->SetActive(false);
    // The arguments are pairs of name and value. The count is the number sent with the animation,
    // not the award: 8 items send 1, and 9 or more send 5.
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetAward, "pos", ItemRoot->Position(), "count",
                            mAwardCount < 9 ? 1 : 5, "path",
                            TableDef::GetTableString(TableDef::ITEM, mItemID, TABItem::Icon), "startPos",
                            Vec3(264, 364, 0), "endPos", Vec3(364, 464, 0), "target", std::string("diamond"));
}

// ---- The screen

void HelperAppreciateView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(helperAppreciatePanel);
}

void HelperAppreciateView::OnParams(const ViewParams& vp) {
    helperAppreciatePanel->SetImgHalfShow();
    const auto* params = vp.GetData<HelperAppreciateViewParams>();
    // Kept as a copy, because closing needs the parameters long after this call; they go back to
    // the map unchanged, even if the player has paged on.
    curParams = params ? std::optional(*params) : std::nullopt;
    if (curParams) helperAppreciatePanel->OpenHelperAppreciate(curParams->Skey, curParams->SKeyList);
}

void HelperAppreciateView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::HelperMapView,
                        curParams ? ViewParams::CloseOther(*curParams) : ViewParams::CloseOther());
}

void HelperAppreciateView::OnEndDrag(const PointerEvent& event) {
    const float dx = event.Position.x - mPosBeginDrag.x;
    // Only the horizontal distance counts, and it must exceed kSwipe; exactly that much does
    // nothing.
    if (std::abs(dx) <= kSwipe) return;
    // A drag to the right brings the previous companion, like the left arrow: from x 300 to x 700
    // gives dx 400, and the index goes down by one. The arrow handlers guard both ends.
    if (dx > 0) {
        helperAppreciatePanel->Uix_OnClickLeftArrowButton();
    } else {
        helperAppreciatePanel->Uix_OnClickRightArrowButton();
    }
}

}  // namespace QZ::Game
