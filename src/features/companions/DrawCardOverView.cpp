/*
 * Presents drawn companions: an opening effect, a reveal for each, then a summary or the replace
 * panel, and at last the draw screen again. OnParams copies the companions into mHelperItemList
 * and starts the opening, whose end comes back as a notification that shows index 0 and sets the
 * animation type. From then on clicks drive the flow, and Uix_OnClickAnyPos picks the step by
 * which panel is visible. Routines started through API() keep a Ref to their own component and
 * test it after each wait, since the screen may close in between.
 */
#include "features/companions/DrawCardOverView.h"

#include <cmath>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "features/companions/HelperTipsBoxes.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/figures/SkeloManager.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

REGISTER_COMPONENT(DrawCardOverViewEffectPanelUI);
REGISTER_COMPONENT(DrawCardOverViewMainPanelUI);
REGISTER_COMPONENT(DrawCardOverView);

namespace {

// Covers both openings, so that closing the screen need not know which one was played.
const std::vector<std::string> kOpeningEffects{"kailong", "kailongbeijing", "UIkailong",
                                               "kailian", "kailianbeijing", "Uikailian"};
// Indexed by quality counted from Green, so the order must follow the quality values.
const std::vector<std::string> kQualityEffects{"kaikalvse", "kaikalanse", "kaikajinse", "kaikachengse", "kaikazise"};
constexpr char kGeneralDescription[] = "可以在佣兵界面中上阵，增加终结技或激活佣兵团、提升属性";
constexpr platform::Color kWhite{1, 1, 1, 1};
// All but invisible until the picture arrives.
constexpr platform::Color kNearlyClear{1, 1, 1, 1.0f / 255};

// Stands the label or badge after the name as wide as it is written, by its follower where the template gives one.
void Follow(const Ref<QZUISetPosFollow>& follower, SceneObject& object, const Ref<Text>& name, float gap) {
    if (follower) return follower->SetPosFollow();
    if (!name) return;
    // With the name at x 100, 200 wide and a gap of 24, the object lands at x 324 and keeps its
    // own y. The name must have its final width by then.
    const Vec2 at = name->Object().AnchoredPosition();
    object.SetAnchoredPosition({at.x + name->Object().Size().x + gap, object.AnchoredPosition().y});
}

std::string BuffKeyOf(const HelperItem& item) {
    return Tables().GetTableString(TableDef::HELPER, item.HelperID, TABHelper::Buff);
}

}  // namespace

// ---- The opening

void DrawCardOverViewEffectPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjBg, EffectUIPanel);
}

void DrawCardOverViewEffectPanelUI::SetOneEffectPanel() { API().StartRoutine(InitOneEffect()); }

void DrawCardOverViewEffectPanelUI::SetTenEffectPanel() { API().StartRoutine(InitTenEffect()); }

Routine DrawCardOverViewEffectPanelUI::InitOneEffect() {
    return InitEffect({"kailong", "UIkailong"}, "动画音效_07解救一次", kOneSeconds,
                      NotifyKeys::OnDrawCardViewOneAnimOver);
}

Routine DrawCardOverViewEffectPanelUI::InitTenEffect() {
    return InitEffect({"kailian", "Uikailian"}, "动画音效_08解救十次", kTenSeconds,
                      NotifyKeys::OnDrawCardViewTenAnimOver);
}

// Plays either opening and reports its end under the given key. The arguments are taken by value
// because the routine goes on after its caller's temporaries are gone.
Routine DrawCardOverViewEffectPanelUI::InitEffect(std::vector<std::string> effects, std::string sound, float seconds,
                                                  std::string done) {
    const Ref<DrawCardOverViewEffectPanelUI> self = this;
    if (EffectUIPanel) EffectUIPanel->SetShow(true);
    if (ObjBg) ObjBg->SetActive(false);
    for (const std::string& effect : effects)
        API().UIEffMgr->LoadEffect(effect, &Object(), true, static_cast<int>(seconds * 1000));
    PlayEffect(sound);
    co_await Seconds{seconds};
    // A screen closed meanwhile, as at log-out, has nothing left to reveal.
    if (!self) co_return;
    // The screen answers this by filling the main panel with the first companion.
    API().NotifyMgr->Notify(done);
    if (ObjBg) ObjBg->SetActive(true);
}

void DrawCardOverViewEffectPanelUI::DestroyEffOnViewClose() const {
    API().UIEffMgr->DestroyEffectAndPrefab(kOpeningEffects);
}

// ---- A reveal

void DrawCardOverViewMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(MainUIPanel, ImgHalf, TextName, TextDes, objNew, EffectRoot, skeloParent, skeloMaskRect);
    OPTIONAL_FIELDS(TextQuality, UINew, UIQuality);
}

std::string DrawCardOverViewMainPanelUI::GetShowQualityLable(int quality) {
    switch (quality) {
        case DEFQuality::Green:
            return "普通";
        case DEFQuality::Blue:
            return "精致";
        case DEFQuality::Golden:
            return "稀有";
        case DEFQuality::Orange:
            return "史诗";
        case DEFQuality::Violet:
            return "传奇";
        default:
            return "";
    }
}

// Green gives index 0 and Violet index 4, which relies on the five qualities being consecutive
// numbers. A value outside them is logged and gets the first effect instead of reading past the
// list.
std::string DrawCardOverViewMainPanelUI::EffectOfQuality(int quality) {
    if (quality >= DEFQuality::Green && quality <= DEFQuality::Violet)
        return kQualityEffects[quality - DEFQuality::Green];
    platform::LogError("援助品质错误，显示为绿色");
    return kQualityEffects.front();
}

std::optional<std::vector<std::string>> DrawCardOverViewMainPanelUI::SetLegendProbabilityShow(const HelperItem& item) {
    const auto chances = HelperTipsLegendBoxUI::LegendTriggerChances(item);
    if (!chances) return std::nullopt;
    std::vector<std::string> texts;
    // Up to seven significant digits without trailing zeros: 12.5 becomes "12.5%" and 30 becomes
    // "30%".
    for (const float chance : *chances) texts.push_back(fmt::format("{:.7g}%", chance));
    return texts;
}

std::optional<std::vector<std::string>> DrawCardOverViewMainPanelUI::SetLegendAttrProShow(const HelperItem& item) {
    return HelperTipsLegendBoxUI::SetLegendAttrProShow(item);
}

// Builds the text under the name. A companion counts as legendary only if it has a buff key, the
// buff has a description and its row exists; otherwise the general sentence is used. The flag is
// optional and is written before either return.
std::string DrawCardOverViewMainPanelUI::Description(const HelperItem& item, bool* legendary) {
    const std::string key = BuffKeyOf(item);
    const std::string des =
        key.empty() ? "" : Tables().GetTableString(TableDef::BUFF, QZBase::StringEx::ToInt(key), TABBuff::Des);
    const bool legend = !key.empty() && !des.empty() && Tables().HasTab(TableDef::BUFF, key);
    if (legendary) *legendary = legend;
    if (!legend) return Lan::Translated(kGeneralDescription);
    std::string text = Lan::Marked("金色传说：%des%", "%des%", Lan::Translated(des));
    // Marks are numbered from 1: with chances of 12.5 and 30, "$p1$" becomes "12.5%" and "$p2$"
    // becomes "30%". Without values the marks stay as they are.
    const auto fill = [&text](char mark, const std::optional<std::vector<std::string>>& values) {
        if (!values) return;
        for (std::size_t i = 0; i < values->size(); ++i)
            text = platform::ReplaceAll(text, fmt::format("${}{}$", mark, i + 1), (*values)[i]);
    };
    fill('p', SetLegendProbabilityShow(item));
    fill('v', SetLegendAttrProShow(item));
    return text;
}

// Shows the companion at the index, or, when called while her effect is still playing, cuts that
// effect short. An index outside the list or an empty entry still shows the panel but leaves its
// contents alone.
void DrawCardOverViewMainPanelUI::SetMainPanel(const HelperList& list, int index) {
    curIndex = index;
    if (MainUIPanel) MainUIPanel->SetShow(true);
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    const HelperItem& item = *list[index];
    bool legendary = false;
    if (TextDes) {
        TextDes->SetText(Description(item, &legendary));
        TextDes->SetColor(legendary ? platform::Color{1, 1, 0, 1}
                                    : platform::Color{243 / 255.0f, 241 / 255.0f, 215 / 255.0f, 1});
        TextDes->SetFontSize(legendary ? 38 : 48);
    }
    // The last companion's picture and figure go first, or they would be seen behind the new one's
    // effect.
    if (ImgHalf) ImgHalf->SetColor(kNearlyClear);
    ClearSkelo();
    const std::string model = Tables().GetTableString(TableDef::HELPER, item.HelperID, TABHelper::Model);
    if (mObjEffect && mIsPlayEffect && !mEffectRoutine.IsDone()) {
        // A press during the effect cuts it short and shows her at once.
        mEffectRoutine.Stop();
        mObjEffect->DestroyNow();
        mObjEffect = nullptr;
        mIsPlayEffect = false;
        API().StartRoutine(SetBackGround("imgs/halfbody/" + model, model));
    } else {
        SetEffectByQuality(item.Quality, model);
    }
    Lan::SetLanguageText(TextName, Tables().GetTableString(TableDef::HELPER, item.HelperID, TABHelper::ShowName));
    if (TextName) {
        // The badge and the label stand against the name as wide as it is written.
        const float width = QZText::GetFontLen(&TextName->GetFont(), TextName->FontSize(), TextName->GetText());
        if (width > 0) TextName->Object().SetSize({width, TextName->Object().Size().y});
        TextName->SetColor(DEFQuality::GetQualityColor(item.Quality));
    }
    if (TextQuality) {
        Follow(UIQuality, TextQuality->Object(), TextName, 24);
        Lan::Show(TextQuality, GetShowQualityLable(item.Quality));
        TextQuality->SetColor(DEFQuality::GetQualityColor(item.Quality));
    }
    // Replace info comes with a companion already owned, so its absence marks a new one. The
    // badge's gap of 160 against the label's 24 puts it further to the right.
    if (objNew) objNew->SetActive(!item.ReplaceInfo);
    if (!item.ReplaceInfo && objNew) Follow(UINew, *objNew, TextName, 160);
}

void DrawCardOverViewMainPanelUI::SetEffectByQuality(int quality, std::string model) {
    // The handle is kept so that SetMainPanel can tell whether the effect is still running and
    // stop it.
    mEffectRoutine = API().StartRoutine(InitEffectByName(EffectOfQuality(quality), std::move(model)));
}

// Plays the quality effect for kRevealSeconds, then brings in the picture and removes the effect.
// If the effect fails to load, the wait and the picture still follow.
Routine DrawCardOverViewMainPanelUI::InitEffectByName(std::string effect, std::string model) {
    const Ref<DrawCardOverViewMainPanelUI> self = this;
    const auto loaded = API().UIEffMgr->LoadEffect(effect, EffectRoot, true, static_cast<int>(kRevealSeconds * 1000));
    mObjEffect = loaded ? Ref<SceneObject>(&loaded->Object()) : nullptr;
    mIsPlayEffect = true;
    // The first companion comes with the opening's sound instead.
    if (curIndex > 0) PlayEffect("动画音效_15解救援助");
    co_await Seconds{kRevealSeconds};
    if (!self) co_return;
    API().StartRoutine(SetBackGround("imgs/halfbody/" + model, model));
    if (mObjEffect) mObjEffect->DestroyNow();
    mObjEffect = nullptr;
    mIsPlayEffect = false;
}

// Shows the companion as an animated figure if the model has one, otherwise as a picture that is
// loaded while the routine waits.
Routine DrawCardOverViewMainPanelUI::SetBackGround(std::string path, std::string model) {
    const Ref<DrawCardOverViewMainPanelUI> self = this;
    if (path.empty()) co_return;
    // Numbers the requests so that a late picture can be recognised. If one companion's load got 4
    // and the next raised the count to 5, the first finds 4 against 5 and is dropped. Counting
    // before the figure check lets a companion with a figure cancel an older load too.
    const int wanted = ++mPictureWanted;
    if (CheckAddSkelo(model)) co_return;
    std::shared_ptr<Sprite> picture;
    co_await LoadManager::AsyncLoadHalfBody(path, [&picture](std::shared_ptr<Sprite> got) { picture = got; });
    // Gone, or on to the next companion: her picture is no longer wanted.
    if (!self || wanted != mPictureWanted || !ImgHalf) co_return;
    ImageEx::SetHalfBodySprite(ImgHalf, picture);
    // Without a picture the image stays nearly clear instead of showing as a white block.
    ImgHalf->SetColor(picture ? kWhite : kNearlyClear);
    if (picture) ImgHalf->SetNativeSize();
}

// Models are compared as text, leading zero included: "0116" gives 0.62, while "116" would get the
// default 0.85.
float DrawCardOverViewMainPanelUI::GetSkeloScale(std::string_view model) {
    if (model == "0116") return 0.62f;
    if (model == "1504" || model == "0716") return 0.7f;
    if (model == "0607") return 0.8f;
    if (model == "0316") return 1.0f;
    return 0.85f;
}

float DrawCardOverViewMainPanelUI::GetMaskWidth(std::string_view model) {
    if (model == "0101" || model == "0202") return 970;
    if (model == "0704") return 846;
    return 1080;
}

// Replaces the current figure with the model's own. True means that the model has one, even if it
// could not be placed, and SetBackGround then loads no picture.
bool DrawCardOverViewMainPanelUI::CheckAddSkelo(const std::string& model) {
    ClearSkelo();
    // One value answers two questions: kNoSkelo says that there is no figure, anything else is its
    // height offset.
    const int offset = SkeloManager::HelperIsHaveSkelo(model);
    if (offset == SkeloManager::kNoSkelo) return false;
    const int id = platform::ParseInt(model).value_or(0);
    const bool newStyle = SkeloManager::IsNewHelperSkelo(id);
    if (skeloMaskRect) skeloMaskRect->SetSize({GetMaskWidth(model), 910});
    if (!skeloParent) return true;
    skeloHelperobj = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(id), skeloParent);
    if (!skeloHelperobj) return true;
    // An offset of 150 puts an older figure at y 30; the newer style stands at 0 whatever the
    // offset.
    skeloHelperobj->SetLocalPosition({0, newStyle ? 0.0f : static_cast<float>(offset - 120), 0});
    // The model's scale goes on the parent, which stays between companions, so it is set anew for
    // each figure.
    skeloParent->SetLocalScale(GetSkeloScale(model));
    skeloHelperobj->SetLocalScale(1);
    skeloHelperobj->SetActive(true);
    return true;
}

// May be called with no figure present. SetMainPanel and CheckAddSkelo both call it, so one reveal
// can clear twice.
void DrawCardOverViewMainPanelUI::ClearSkelo() {
    if (skeloHelperobj) skeloHelperobj->DestroyNow();
    skeloHelperobj = nullptr;
}

void DrawCardOverViewMainPanelUI::DestroyEffOnViewClose() const {
    API().UIEffMgr->DestroyEffectAndPrefab(kQualityEffects);
}

// ---- The screen

void DrawCardOverView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(DrawCardOverViewEffectPanel, DrawCardOverViewMainPanel, DrawCardOverViewTenCardPanel,
           DrawCardOverViewRelpacePanel, JumpAnimBtn, EffectParent);
    HANDLERS(Uix_OnClickAnyPos, Uix_OnClickJumpAnimBtn);
}

void DrawCardOverView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardViewOneAnimOver, {this, &DrawCardOverView::OnDrawCardViewOneAnimOver});
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardViewTenAnimOver, {this, &DrawCardOverView::OnDrawCardViewTenAnimOver});
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardViewGetRelpaceList,
                         {this, &DrawCardOverView::OnDrawCardViewGetRelpaceList});
    // The state of an earlier opening is cleared before the early returns below, so a call without
    // awards leaves an empty list and not the old one.
    mIndex = 0;
    mReplaceIndex = 0;
    mCanReplaceList = nullptr;
    mHelperItemList.clear();
    if (JumpAnimBtn) JumpAnimBtn->SetActive(false);
    const auto* params = vp.GetData<AwardViewParam>();
    mAwardParams = params ? std::optional(*params) : std::nullopt;
    if (!mAwardParams || !mAwardParams->ARData) return;
    // Each companion is copied into a shared record that the panels can be handed later.
    mAwardParams->ARData->ForAllHelperItem(
        [this](const HelperItem& helper) { mHelperItemList.push_back(std::make_shared<HelperItem>(helper)); });
    if (!DrawCardOverViewEffectPanel) return;
    // One companion gets the single opening, two or more the ten-draw opening, and an empty list
    // starts none.
    if (mHelperItemList.size() == 1) DrawCardOverViewEffectPanel->SetOneEffectPanel();
    if (mHelperItemList.size() > 1) DrawCardOverViewEffectPanel->SetTenEffectPanel();
}

void DrawCardOverView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardViewOneAnimOver, {this, &DrawCardOverView::OnDrawCardViewOneAnimOver});
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardViewTenAnimOver, {this, &DrawCardOverView::OnDrawCardViewTenAnimOver});
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardViewGetRelpaceList,
                           {this, &DrawCardOverView::OnDrawCardViewGetRelpaceList});
    // The effects are removed by name, whichever of them were played.
    if (DrawCardOverViewEffectPanel) DrawCardOverViewEffectPanel->DestroyEffOnViewClose();
    if (DrawCardOverViewMainPanel) DrawCardOverViewMainPanel->DestroyEffOnViewClose();
}

void DrawCardOverView::OnDrawCardViewOneAnimOver(const NotifyParams&) {
    if (!mAwardParams) return;
    if (DrawCardOverViewMainPanel) DrawCardOverViewMainPanel->SetMainPanel(mHelperItemList, 0);
    // Decides what the next click leads to: after a single draw the replace or one-card panel,
    // after several the next companion.
    mAnimType = AnimType::OneDrawCard;
}

void DrawCardOverView::OnDrawCardViewTenAnimOver(const NotifyParams&) {
    if (!mAwardParams) return;
    if (DrawCardOverViewMainPanel) DrawCardOverViewMainPanel->SetMainPanel(mHelperItemList, 0);
    mAnimType = AnimType::TenDrawCard;
    // Offered only after a multiple draw, once the opening is over.
    if (JumpAnimBtn) JumpAnimBtn->SetActive(true);
}

void DrawCardOverView::OnDrawCardViewGetRelpaceList(const NotifyParams& params) {
    // A message without a list leaves null, and clicks on the summary then go straight back to the
    // draws.
    mCanReplaceList = params.GetData<std::shared_ptr<HelperList>>().value_or(nullptr);
}

void DrawCardOverView::BackToDraws() const {
    API().ViewMgr->Open(ViewList::GetHelperCardView, ViewParams::CloseOther());
}

bool DrawCardOverView::Visible(const Ref<QZUIPanel>& panel) { return panel && panel->Object().IsActive(); }

// Moves on to whatever follows the current companion. In a draw of ten, mIndex goes from 0 to 1 on
// the first step and shows the second companion; when it reaches 10 the summary comes up instead.
void DrawCardOverView::PlayNextHelperAnim() {
    // While a quality effect plays the same companion is shown again, which cuts it short.
    if (!EffectParent || EffectParent->ChildCount() == 0) ++mIndex;
    const int count = static_cast<int>(mHelperItemList.size());
    if (mAnimType == AnimType::OneDrawCard) {
        // For a single draw mIndex counts steps, not companions: after the first step it is 1 and
        // the item is at 0. A further step makes it 2, and 2 - 1 is no longer below the count of
        // 1, so nothing happens.
        if (mIndex - 1 >= count) return;
        // Still 0 only if the effect was playing, so the same companion is shown again to cut it
        // short.
        if (mIndex == 0) {
            if (DrawCardOverViewMainPanel) DrawCardOverViewMainPanel->SetMainPanel(mHelperItemList, 0);
            return;
        }
        const auto& item = mHelperItemList[mIndex - 1];
        const auto owned = item ? OwnedHelper(item->HelperID) : nullptr;
        // A new companion has nothing to settle, so the way leads straight back to the draws.
        if (!item || !item->ReplaceInfo || !owned) return BackToDraws();
        // A key other than 0 names a replacement to settle; with 0 the duplicate is shown on the
        // one-card panel.
        if (item->ReplaceInfo->ReplaceKey != 0) {
            if (DrawCardOverViewRelpacePanel)
                DrawCardOverViewRelpacePanel->SetReplacePanel(item, owned, item->ReplaceInfo->ReplaceKey);
            return;
        }
        if (DrawCardOverViewTenCardPanel) DrawCardOverViewTenCardPanel->SetOneCardPanel(item);
        return;
    }
    if (mIndex >= count) {
        if (DrawCardOverViewTenCardPanel) DrawCardOverViewTenCardPanel->SetTenCardPanel(mHelperItemList);
        if (JumpAnimBtn) JumpAnimBtn->SetActive(false);
        return;
    }
    if (DrawCardOverViewMainPanel) DrawCardOverViewMainPanel->SetMainPanel(mHelperItemList, mIndex);
}

Routine DrawCardOverView::AdvanceSoon() {
    const Ref<DrawCardOverView> self = this;
    // The index moves only after this wait, and PlayNextHelperAnim looks at the effect again at
    // that time.
    co_await Seconds{0.1f};
    if (self) PlayNextHelperAnim();
}

// Takes the click for the first visible panel in the order opening, reveal, summary, replace.
// While the opening plays the click is swallowed, so it cannot be skipped.
void DrawCardOverView::Uix_OnClickAnyPos() {
    if (DrawCardOverViewEffectPanel && Visible(DrawCardOverViewEffectPanel->EffectUIPanel)) return;
    if (DrawCardOverViewMainPanel && Visible(DrawCardOverViewMainPanel->MainUIPanel)) {
        // A playing effect is cut short at once; otherwise the step to the next companion is
        // slightly delayed.
        if (EffectParent && EffectParent->ChildCount() > 0) return PlayNextHelperAnim();
        API().StartRoutine(AdvanceSoon());
        return;
    }
    if (DrawCardOverViewTenCardPanel && Visible(DrawCardOverViewTenCardPanel->TenCardPanel)) {
        if (mCanReplaceList && !mCanReplaceList->empty()) return OpenReplacePanel(0);
        return BackToDraws();
    }
    if (DrawCardOverViewRelpacePanel && Visible(DrawCardOverViewRelpacePanel->ReplacePanel)) {
        if (!mCanReplaceList) return BackToDraws();
        // With three entries the summary opens index 0, the next clicks open 1 and 2, and the one
        // after that reaches 3, resets the index and returns to the draws.
        ++mReplaceIndex;
        if (mReplaceIndex < static_cast<int>(mCanReplaceList->size())) return OpenReplacePanel(mReplaceIndex);
        mReplaceIndex = 0;
        return BackToDraws();
    }
    BackToDraws();
}

// Shows one duplicate next to the owned companion. A bad index, an entry without replace info or a
// companion no longer found leads back to the draws, so the player always has a way on.
void DrawCardOverView::OpenReplacePanel(int index) {
    if (mCanReplaceList && index >= 0 && index < static_cast<int>(mCanReplaceList->size())) {
        const auto& item = (*mCanReplaceList)[index];
        const auto owned = item && item->ReplaceInfo ? OwnedHelper(item->HelperID) : nullptr;
        if (owned && DrawCardOverViewRelpacePanel)
            return DrawCardOverViewRelpacePanel->SetReplacePanel(item, owned, item->ReplaceInfo->ReplaceKey);
    }
    BackToDraws();
}

// Skips the remaining reveals and shows the whole list, the same end that PlayNextHelperAnim
// reaches after the last companion.
void DrawCardOverView::Uix_OnClickJumpAnimBtn() {
    if (DrawCardOverViewTenCardPanel) DrawCardOverViewTenCardPanel->SetTenCardPanel(mHelperItemList);
    if (JumpAnimBtn) JumpAnimBtn->SetActive(false);
}

}  // namespace QZ::Game
