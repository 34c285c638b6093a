/*
 * Runs role creation from the first picture load to the hand-over of a chosen server. OnInit
 * starts two routines: one gathers the class pictures and then draws the last class, the other
 * fills in a random nickname. Arrows and swipes both change CurSelWork and go through
 * RefreshWorkShow, which swaps the picture and builds the camera rig and each figure when first
 * needed, keeping them for later. A server change fetches the list, opens the group screen, and
 * returns through SelSvrGroupFuns to the view given to SetView, which may call OnInit again for
 * the new server.
 */
#include "login/SvrListViewCreatePanel.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "app/sound/AudioManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringTools.h"
#include "login/AreaManager.h"
#include "login/LoginManager.h"
#include "login/SvrGroupInitParams.h"
#include "login/SvrListView.h"
#include "platform/animation/Particles.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tables/store/TableDef.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kCameraRig[] = "prefibs/CreateRoleCamera";
constexpr char kBackground[] = "sceneimg/createrole_";
constexpr Vec3 kRigPosition(5000, -1000, 0);
constexpr int kTextureWidth = 720;
constexpr int kTextureHeight = 1080;
constexpr int kFirstWork = 1;
constexpr int kLastWork = 5;
// Height divided by width, 16:9 upright; only narrower screens than this get the camera widened in
// CreateCamera.
constexpr float kTallScreen = 1.7777778f;

int Number(UserWork work) { return static_cast<int>(work); }

}  // namespace

REGISTER_COMPONENT(SvrListViewCreatePanel);

void SvrListViewCreatePanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(ImgBK, TextWork, InputNick, TextSvrNum, RawImgRole, ImgRoleView, TFEffRoot, checkTipObj);
    HANDLERS(Uix_ChgNextWork, Uix_ChgLeftWork, Uix_RandomNick, Uix_OnChgSvrList);
}

// Must come before a server can be chosen: with no view, SelSvrGroupFuns has nowhere to send the
// choice.
void SvrListViewCreatePanel::SetView(SvrListView* view) { mView = view; }

void SvrListViewCreatePanel::OnStart() {
    QZUIPanel::OnStart();
    InputNick->OnChange.Add(this, &SvrListViewCreatePanel::OnInputNickFilter);
    checkTipObj->SetActive(false);
}

void SvrListViewCreatePanel::OnDestroy() {
    ReleaseWorkPictures();
    // The rig was loaded without a parent, so it does not go down with the panel. The figures hang
    // under its "Model" node and go with it.
    if (ObjPlayerCamera) ObjPlayerCamera->DestroyNow();
    mModelCamera = {};
    QZUIPanel::OnDestroy();
}

std::string SvrListViewCreatePanel::WorkName(UserWork work) {
    switch (Number(work)) {
        case 0:
            return "全 职 业";
        case 1:
            return "战    士";
        case 2:
            return "法    师";
        case 3:
            return "圣    骑";
        case 4:
            return "刺    客";
        case 5:
            return "射    手";
        default:
            return "未 开 放";
    }
}

// The arrows go round 1, 2, 4, 5 and back to 1. Class 3 is passed over, though its picture is
// loaded with the others; from 3 itself the way leads on to 4. PreviousWork walks the same ring
// backwards, and the two must be changed together.
UserWork SvrListViewCreatePanel::NextWork(UserWork work) {
    switch (Number(work)) {
        case 1:
            return static_cast<UserWork>(2);
        case 2:
        case 3:
            return static_cast<UserWork>(4);
        case 4:
            return static_cast<UserWork>(5);
        default:
            return static_cast<UserWork>(1);
    }
}

UserWork SvrListViewCreatePanel::PreviousWork(UserWork work) {
    switch (Number(work)) {
        case 5:
            return static_cast<UserWork>(4);
        case 3:
        case 4:
            return static_cast<UserWork>(2);
        case 2:
            return static_cast<UserWork>(1);
        default:
            return static_cast<UserWork>(5);
    }
}

std::string SvrListViewCreatePanel::CheckInputWord(std::string_view text) {
    return QZBase::StringUtil::Tools_String_SubLength(text, nickLengthLimit);
}

void SvrListViewCreatePanel::OnInputNickFilter(std::string text) {
    const std::string cut = CheckInputWord(text);
    // Set without a notification, or the filter would call itself again.
    if (cut != text) InputNick->SetText(cut, Notify::No);
    // Checked on the field's text after the cut, so that the verdict fits what GetInputNick hands
    // over. SvrListView reads it through HaveBadWord before it creates a role.
    haveBadWord = API().AreaMgr->CheckHaveBadWord(InputNick->GetText());
    checkTipObj->SetActive(haveBadWord);
}

// Runs again whenever the panel is shown for another server, so its steps must bear repeating. The
// name files are loaded before the nickname routine draws from them. An unknown server is only
// logged, and the label keeps its former text.
void SvrListViewCreatePanel::OnInit(std::string sid) {
    API().StartRoutine(TryLoadAllWorkRes());
    mLastName.Load("ming.txt");
    mFamilyName.Load("xing.txt");
    API().StartRoutine(GetFirstRandomNick());
    if (const SvrGroupPtr server = API().LoginMgr->FindSvr(sid)) {
        TextSvrNum->SetText(server->GetShowSvrNum());
    } else {
        GameLog("没有这个服务器:{}", sid);
    }
}

// The background too, or the class that was shown last would stay in memory without a bundle.
void SvrListViewCreatePanel::ReleaseWorkPictures() {
    if (ImgBK) ShowBackground(nullptr);
    // Each stored picture holds one reference. Clearing the map afterwards makes a second call,
    // such as the one from OnDestroy after a hiding, give nothing back twice.
    for (const auto& [work, picture] : mBKSpriteDic) ImageEx::DecReferencedSceneImgSprite(picture);
    mBKSpriteDic.clear();
}

// Loads the pictures one after another with a short pause between, to spread the work. It runs on
// API() and not on the panel, so the panel may be gone after any wait; self is tested before
// members are touched.
Routine SvrListViewCreatePanel::TryLoadAllWorkRes() {
    const Ref<SvrListViewCreatePanel> self = this;
    for (int work = kFirstWork; work <= kLastWork; ++work) {
        const auto arrived = [self, work](std::shared_ptr<Sprite> picture) {
            if (!self || !picture) return;
            GameLog("成功加载职业图片：{}", WorkName(static_cast<UserWork>(work)));
            // A picture that an earlier showing loaded already has its reference.
            if (!self->mBKSpriteDic.try_emplace(work, picture).second) ImageEx::DecReferencedSceneImgSprite(picture);
        };
        co_await LoadManager::AsyncLoadSceneImg(kBackground + std::to_string(work), arrived);
        if (!self) co_return;
        // Selects and draws the last class even if its picture failed to arrive; RefreshWorkShow
        // then tries to load it by itself.
        if (work == kLastWork) {
            CurSelWork = static_cast<UserWork>(kLastWork);
            RefreshWorkShow();
        }
        co_await Seconds{0.1f};
    }
}

Routine SvrListViewCreatePanel::GetFirstRandomNick() {
    const Ref<SvrListViewCreatePanel> self = this;
    co_await Seconds{0.5f};
    if (self) InputNick->SetText(SetRandomNick());
}

// Sets nothing despite its name; the callers put the result into the field. Both tables are
// dereferenced, so OnInit must have loaded them.
std::string SvrListViewCreatePanel::SetRandomNick() const {
    return RandomNick(*mFamilyName.Table(), *mLastName.Table());
}

std::string SvrListViewCreatePanel::GetInputNick() const { return InputNick->GetText(); }

void SvrListViewCreatePanel::Uix_RandomNick() { InputNick->SetText(SetRandomNick()); }

// The wish is remembered even while there is no camera, and CreateCamera applies it at its end.
// Without a camera the role image stays hidden, having no texture to show.
void SvrListViewCreatePanel::SetCameraShow(bool show) {
    mShowPlayer = show;
    if (mModelCamera) mModelCamera->SetEnabled(mShowPlayer);
    if (ImgRoleView) ImgRoleView->Object().SetActive(mShowPlayer && mModelCamera);
}

void SvrListViewCreatePanel::CreateCamera() {
    const auto rig = LoadManager::LoadSceneobj(kCameraRig, {});
    // ObjPlayerCamera stays empty on a failure, so the next RefreshWorkShow tries again.
    if (!rig) return;
    rig->SetPosition(kRigPosition);
    ObjPlayerCamera = rig;
    TFModelRoot = rig->Find("Model");
    mModelCamera = rig->GetInChildren<Camera>();
    const Vec2 screen = Screen::Size();
    // On a 1080 by 2400 screen the ratio is 2.22, above 1.78, and the size is multiplied by 0.5625
    // / 0.45 = 1.25, so the figure is drawn at 0.8 of its size. The test for a positive width
    // keeps the division sound.
    if (screen.x > 0 && screen.y / screen.x > kTallScreen)
        mModelCamera->SetOrthographicSize(mModelCamera->OrthographicSize() * 0.5625f / (screen.x / screen.y));
    const auto texture = std::make_shared<RenderTexture>(kTextureWidth, kTextureHeight);
    texture->Name = "CreateRoleTexture";
    mModelCamera->SetTarget(texture);
    ImgRoleView->SetTexture(texture);
    RawImgRole->SetActive(false);
    SetCameraShow(mShowPlayer);
}

// An image without a picture is drawn white: until the class's picture is in, the screen's ink shows instead.
void SvrListViewCreatePanel::ShowBackground(std::shared_ptr<Sprite> picture) {
    ImgBK->Object().SetActive(picture != nullptr);
    ImgBK->SetSprite(std::move(picture));
}

void SvrListViewCreatePanel::RefreshWorkShow() {
    const int work = Number(CurSelWork);
    if (const auto stored = mBKSpriteDic.find(work); stored != mBKSpriteDic.end()) {
        ShowBackground(stored->second);
    } else {
        // Reached when an arrow is pressed before the routine has brought this class's picture.
        // This one is not put in the map, so ReleaseWorkPictures returns no reference for it.
        ShowBackground(LoadManager::ResourcesLoad<Sprite>(kBackground + std::to_string(work)));
    }
    Lan::Show(TextWork, WorkName(CurSelWork));

    if (!ObjPlayerCamera) CreateCamera();
    if (!TFModelRoot) return;
    // All figures are hidden before one is shown, since they stand at the same spot under the same
    // root.
    for (const auto& [each, model] : workObjDic) {
        if (model) model->SetActive(false);
    }
    if (const auto made = workObjDic.find(work); made != workObjDic.end() && made->second) {
        made->second->SetActive(true);
        return;
    }
    const auto model = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(work), TFModelRoot);
    if (!model) return;
    model->SetLocalPosition({0, 0, 0});
    model->SetLocalScale(1);
    model->SetActive(true);
    // Kept for the panel's life: choosing the class again only switches the figure on, without
    // loading or dressing it anew.
    workObjDic[work] = model;
    if (const auto figure = model->Peek<UISkeloChange>()) {
        figure->CombineSkelo(SuitType::Weapon, SkeloManager::GetDefaultWeapon(CurSelWork), SuitType::Body,
                             SkeloManager::GetDefaultCloth(CurSelWork), figure->isZheng);
        figure->PlayFightAnimation("Idle", true);
    }
}

void SvrListViewCreatePanel::Uix_ChgNextWork() {
    CurSelWork = NextWork(CurSelWork);
    RefreshWorkShow();
}

void SvrListViewCreatePanel::Uix_ChgLeftWork() {
    CurSelWork = PreviousWork(CurSelWork);
    RefreshWorkShow();
}

void SvrListViewCreatePanel::OnBeginDrag(const PointerEvent& event) { mPosBeginDrag = event.Position; }

void SvrListViewCreatePanel::OnEndDrag(const PointerEvent& event) {
    // In design units, whatever the screen's pixels.
    const float scale = Screen::DesignScale(Screen::Size());
    const float distance = (event.Position.x - mPosBeginDrag.x) / (scale > 0 ? scale : 1);
    // With a scale of 1.5, 180 pixels make 120 units and change the class, while 150 make exactly
    // 100 and do not. Only the sideways movement counts; to the right means the previous class.
    if (std::abs(distance) <= kSwipe) return;
    distance > 0 ? Uix_ChgLeftWork() : Uix_ChgNextWork();
}

// SvrListView calls this too when a login finds the server closed. The flag stays down until the
// list has been fetched, so a second press starts no second fetch.
void SvrListViewCreatePanel::Uix_OnChgSvrList() {
    if (!canClickArea) return;
    canClickArea = false;
    API().StartRoutine(OpenServerChoice());
}

Routine SvrListViewCreatePanel::OpenServerChoice() {
    const Ref<SvrListViewCreatePanel> self = this;
    co_await API().AreaMgr->GetServerGroupList();
    if (!self) co_return;
    canClickArea = true;
    SetCameraShow(false);
    API().ViewMgr->Open(ViewList::SvrGroupView, ViewParams::NotCloseOher(SvrGroupInitParams{
                                                    .SelSvrGroupFuns = {this, &SvrListViewCreatePanel::SelSvrGroupFuns},
                                                    .isImmediatelyEnter = true}));
}

// The camera comes back first, because an empty sid, meaning no choice, must also restore the
// panel that OpenServerChoice left without its figure. A server without a role passes UID 0, which
// leads ChangeServer to creation there; any other UID logs that role in.
void SvrListViewCreatePanel::SelSvrGroupFuns(const std::string& sid) {
    SetCameraShow(true);
    if (sid.empty()) return;
    const SvrGroupPtr server = API().LoginMgr->FindSvr(sid);
    if (!server) return GameLog("没有这个服务器:{}", sid);
    if (mView) mView->ChangeServer(server->SID, server->User ? server->User->UID : 0);
}

void SvrListViewCreatePanel::PlayWeatherEff() {
    const std::string name = "UI-ty06";
    LoadWeather(name);
    if (API().AudioMgr->JudgeWeatherIsPlaying()) return;
    // The sound's number is what follows the first 'y': "UI-ty06" gives "06".
    const auto y = name.find('y');
    const std::string part = y == std::string::npos ? "" : name.substr(y + 1);
    if (part.empty()) {
        API().AudioMgr->StopWeather();
    } else {
        API().AudioMgr->PlayWeather("环境音效_" + part);
    }
}

void SvrListViewCreatePanel::LoadWeather(std::string name) {
    if (mWeatherEffect) return;
    const Ref<SvrListViewCreatePanel> self = this;
    const auto arrived = [self, name](Ref<SceneObject> effect) {
        if (!self || !effect) return;
        effect->SetName(name);
        for (const auto& particles : effect->GetAllInChildren<Particles>()) {
            // Halved in width and height on each particle object; the depth is kept.
            const Vec3 scale = particles->Object().LocalScale();
            particles->Object().SetLocalScale({scale.x * 0.5f, scale.y * 0.5f, scale.z});
        }
        effect->SetActive(true);
        self->mWeatherEffect = effect;
    };
    API().StartRoutine(LoadManager::AsyncLoadSceneobj("weather/" + name, TFEffRoot, arrived));
}

}  // namespace QZ::Game
