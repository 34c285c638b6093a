// The developer's test requests.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Log.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Developer.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

// Wraps the developer's test calls, most of which send one call and show a fixed text for its
// outcome. They pass `DeclaredErrors` as false, and some add a failure handler that logs or shows
// its own message. `GetUploadLogRoot` differs: it uses `Ask`, reads a value from the reply and
// hands it to a callback.
Routine MyUserData::TryClearBag(std::string kind) {
    return Send(Calls::OnTestClearBag{.BKind = kind}, {.Done = "测试清理成功", .DeclaredErrors = false});
}

// `dropsys` is the drop's number as text: "25" is sent as 25.
Routine MyUserData::TestDropItem(std::string dropsys) {
    return Send(Calls::OnTestDrop{.DropID = QZBase::StringEx::ToInt(dropsys)}, {.DeclaredErrors = false});
}

Routine MyUserData::TestUserTask(std::string kind) {
    // Only the ending is translated; `kind` stays as typed, in the success text as well as in the
    // log.
    const std::string done = kind + Lan::Translated(" 成功");
    co_await Send(Calls::OnTestTask{.Kind = kind},
                  {.Done = done, .DeclaredErrors = false, .OnFailure = [kind](int errNo) {
                       platform::LogInfo("{} 失败:{}", kind, errNo);
                   }});
}

// Uses the same call as `TestUserTask`, with a fixed `Kind` and the wanted task in `Task`.
Routine MyUserData::TestJumpToTask(std::string tasksys) {
    return Send(Calls::OnTestTask{.Kind = "SkipToTask", .Task = tasksys},
                {.Done = "设置成功", .DeclaredErrors = false, .OnFailure = [](int errNo) {
                     platform::LogInfo("设置任务 失败:{}", errNo);
                 }});
}

Routine MyUserData::TestJumpToLevel(int level) {
    return Send(Calls::OnTestLevel{.Level = level}, {.Done = "设置成功", .DeclaredErrors = false});
}

Routine MyUserData::TestGiveItem(int kind, std::string skey, int count) {
    return Send(Calls::OnTestGiveItem{.Kind = kind, .SKey = skey, .Count = count},
                {.Failed = "错误_", .DeclaredErrors = false});
}

Routine MyUserData::TestPuzzy(int id) {
    return Send(Calls::OnSkipPuzzy{.ID = id}, {.Failed = "错误_", .DeclaredErrors = false});
}

Routine MyUserData::TestTower(int id) {
    return Send(Calls::OnSkipTower{.ID = id}, {.Failed = "错误_", .DeclaredErrors = false});
}

Routine MyUserData::TestEnhanceAllEquip() {
    return Send(Calls::OnTestEnhanceAllEquip{},
                {.Done = "强化成功", .Failed = "", .DeclaredErrors = false, .OnFailure = [](int) {
                     // The error number is ignored, so every failure shows the same text.
                     API().SysMessage_Red("再接再厉");
                 }});
}

Routine MyUserData::TestDestroyItem(int kind, int pos, int itemid) {
    return Send(
        Calls::OnTestDestroyItem{.BKind = kind, .Pos = pos, .ID = itemid},
        {.OnSuccess =
             [kind](const GNetMessage&) { API().NotifyMgr->Notify(NotifyKeys::OnUserBagUpdate, "ChgKind", kind); },
         .DeclaredErrors = false});
}

Routine MyUserData::TestSetUserInfo(int level, int growid, int transid) {
    return Send(
        Calls::OnTestSetUserInfo{.Level = level, .GrowthKind = growid, .TransKind = transid},
        {.Done = "设置成功", .DeclaredErrors = false, .OnFailure = [](int) { API().SysMessage_Red("设置失败"); }});
}

Routine MyUserData::GetUploadLogRoot(Handler<std::string> callback) {
    // Lives in the coroutine's frame, so the reply handler may fill it by reference while this
    // routine waits.
    std::string address;
    co_await Ask(Calls::GetUploadLogRoot{}, [&address](const GNetMessage& reply) {
        if (reply.Result() == 1) address = Calls::ReplyOf<Calls::GetUploadLogRoot>(reply).Http;
    });
    // Runs for any result; unless that was 1, the address is still empty, and the callback has to
    // allow for it.
    callback(address);
}

}  // namespace QZ::Game
