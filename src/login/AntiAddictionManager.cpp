/*
 * Checks a player's age and remaining play time before a game server is entered, and turns the
 * result into notifications for the login screens. AntiAddictionManager::StartUp hands the account
 * to RealNameService, which answers through the callback given in OnInit, either within the call
 * for a known account or after a box is answered. The callback then reads age and time back from
 * the service, so the service must have stored both before it answers. Ages are kept per account
 * in memory.
 */
#include "login/AntiAddictionManager.h"

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/LoginManager.h"
#include "login/LoginView.h"
#include "login/PlatformLoginManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr int kAdultAge = 18;
// Stands for everyone who answers "under 18"; the real age is not asked.
constexpr int kMinorAge = 16;

}  // namespace

// Must come before Start or Exit, since both answer through the callback stored here.
void RealNameService::Init(Config config, Handler<int, const std::string&> callback) {
    mConfig = std::move(config);
    mCallback = std::move(callback);
}

// The first start of an account asks its age; later ones answer from what it said, counting a minor's day.
void RealNameService::Start(std::string identifier) {
    // Set before anything else because RemainingSeconds and AgeRange look the player up by it.
    mCurrent = std::move(identifier);
    const auto known = Players.find(mCurrent);
    if (known != Players.end()) {
        Player& player = known->second;
        // On a new calendar day a minor's time begins afresh at this start.
        if (DateTime::Now().Date() != player.DayStart.Date()) player.DayStart = DateTime::Now();
        const bool outOfTime = player.Age < kAdultAge && RemainingSeconds() < 1;
        if (!outOfTime) return Answer(kLoginSuccess, "success");
        // Answered before the box is shown; the manager records the age but, with no time left,
        // does not report success.
        Answer(kDurationLimit, "play time used up");
        return ShowTimeUsedUp();
    }
    const auto answered = [this](int button) {
        // Nothing is stored on closing, so the next start asks again.
        if (button < 0) return Answer(kRealNameClosed, "real-name dialog closed");
        // Stored before the answer, as the callback reads the age and time at once.
        Players[mCurrent] = {button == 1 ? kAdultAge : kMinorAge, DateTime::Now()};
        Answer(kLoginSuccess, "success");
    };
    API().SysMessageBox("根据国家规定，游戏需要实名认证。请如实选择您的年龄：", "实名认证",
                        {API().MainObj.Get(), answered}, "已满18岁", "未满18岁", false);
}

// The service's own box: closing it gives the enter button back, and the switch leads to another account.
void RealNameService::ShowTimeUsedUp() const {
    static constexpr char kText[] = "根据国家规定，未成年人每日游戏时间有限。今日游戏时间已用完，请明天再来。";
    static constexpr char kTitle[] = "防沉迷提示";
    const auto answered = [this](int button) {
        if (button == 0) return Answer(kSwitchAccount, "switch account");
        Answer(kRealNameClosed, "play time dialog closed");
    };
    if (mConfig.ShowSwitchAccount) {
        return API().SysMessageBox(kText, kTitle, {API().MainObj.Get(), answered}, "确定", "切换账号", false);
    }
    API().SysMessageTips(kText, kTitle, "确定", {API().MainObj.Get(), answered});
}

// An account that has not answered counts as adult.
int RealNameService::AgeRange() const {
    const auto known = Players.find(mCurrent);
    return known == Players.end() ? kAdultAge : known->second.Age;
}

// Counts time on the clock since DayStart, not time in play. A minor who began at 10:00 has 1800
// of the 5400 seconds left at 11:00 and none from 11:30 on. Adults and unknown accounts get the
// full 5400, so they do not run out.
int RealNameService::RemainingSeconds() const {
    const auto known = Players.find(mCurrent);
    if (known == Players.end() || known->second.Age >= kAdultAge) return kMinorSeconds;
    const double played = TotalSeconds(DateTime::Now() - known->second.DayStart);
    return std::max(0, kMinorSeconds - static_cast<int>(played));
}

// Does nothing when no account is current, so a second call gives no second answer. The stored
// ages stay.
void RealNameService::Exit() {
    if (mCurrent.empty()) return;
    mCurrent.clear();
    Answer(kExited, "exit");
}

void AntiAddictionManager::OnInit() {
    GameLog("###  初始化设置防沉迷回调及环境");
    mClientId = PlatformLoginManager::kClientId;
    mService.Init({mClientId, mShowSwitchAccount, mUseAgeInfo}, {this, &AntiAddictionManager::AntiAddicationCallBack});
}

void AntiAddictionManager::StartUp(std::string userIdentifier) {
    GameLog("###### 调用实名认证接口 Account： {}", userIdentifier);
    // Raised before Start, which may run the callback before it returns.
    API().LoginMgr->isAntiAddictioning = true;
    mService.Start(std::move(userIdentifier));
}

void AntiAddictionManager::AntiAddicationCallBack(int code, const std::string& message) {
    if (code == RealNameService::kExited) return;
    GameLog("###### 实名认证 返回的code： {} ，message：{}", code, message);
    // The check is over without a result: the flag is lowered and the area view's button can be
    // pressed again.
    if (code == RealNameService::kRealNameClosed) {
        API().LoginMgr->isAntiAddictioning = false;
        API().NotifyMgr->Notify(NotifyKeys::OnResetAreaViewClickState);
        return;
    }
    if (code == RealNameService::kSwitchAccount) {
        API().LoginMgr->isAntiAddictioning = false;
        API().LoginMgr->isEnterAreaView = true;
        API().ViewMgr->Open(ViewList::LoginView,
                            ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::LoginOut}));
        return;
    }
    // Success and used-up time both arrive here, and the figures decide, not the code: age 16 with
    // 0 seconds stops below, while age 18 enters.
    const int age = GetUserAgeLimit();
    const int remain = GetCurrentUserRemainTime();
    GameLog("###### 当前实名认证的年龄： {}  剩余游戏时间：{}秒", age, remain);
    API().SetCurrentAge(age);
    if (age <= 17 && remain < 1) return;
    API().NotifyMgr->Notify(NotifyKeys::OnAntiAddictionSuccess);
}

REGISTER_COMPONENT(AgeTipChangeText);

void AgeTipChangeText::Declare(Fields& fields) {
    Component::Declare(fields);
    OPTIONAL_FIELDS(tipText);
}

// The text is converted once at the start, and a component without a text is left alone.
void AgeTipChangeText::OnStart() {
    if (tipText) tipText->SetText(ReplaceAll(tipText->GetText(), "#RN#", "\u00A0"));
}

}  // namespace QZ::Game
