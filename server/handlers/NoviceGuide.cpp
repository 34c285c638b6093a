// The novice guide: the steps that a role has finished, sent at every entry, and the calls that finish them. A step
// is finished for good; finishing it again is answered as success, since the client may repeat a call whose reply it
// lost.
#include "foundation/util/StringEx.h"
#include "protocol/Guide.h"
#include "server/core/Console.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/handlers/Developer.h"
#include "server/state/GuideSteps.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The steps of the guide battle, which "finish all" leaves to be played.
constexpr std::string_view kGuideBattle = "初始引导";

bool IsStep(int id) { return !TableDef::GetTableString(TableDef::NOVICEGUIDE, id, TABNoviceGuide::SKey).empty(); }

// Every step, or every one but those of the guide battle.
void FinishAll(GuideSteps& steps, int uid, bool withBattle) {
    Tables().ForAllTable(TableDef::NOVICEGUIDE, [&](int id, const TabRow&) {
        const std::string key = TableDef::GetTableString(TableDef::NOVICEGUIDE, id, TABNoviceGuide::SKey);
        if (withBattle || key.find(kGuideBattle) == std::string::npos) steps.Finish(uid, id);
    });
}

void PushList(Session& session, GuideSteps& steps, int uid) {
    Push(session, Calls::OnGuideList{.CloseGuide = steps.Finished(uid)});
}

// "guide UID" counts a role's finished steps; "all" finishes every step, "clear" none and a step's key that step, and
// an online role is told.
std::string GuideCommand(LocalServer& server, GuideSteps& steps, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    if (!arguments.AtEnd()) {
        const std::string word = arguments.Word();
        if (word == "all") {
            FinishAll(steps, uid, true);
        } else if (word == "clear") {
            steps.Clear(uid);
        } else if (const int step = QZBase::StringEx::ToInt(word); IsStep(step)) {
            steps.Finish(uid, step);
        } else {
            throw CommandError(fmt::format("there is no guide step {}", word));
        }
        if (Session* session = server.SessionOf(uid)) PushList(*session, steps, uid);
    }
    return fmt::format("{} guide steps finished", steps.Finished(uid).size());
}

const Feature kNoviceGuide([](LocalServer& server) {
    server.State<Roles>();
    GuideSteps& steps = server.State<GuideSteps>();
    server.State<Roles>().OnEntry([&steps](Session& session, int uid) { PushList(session, steps, uid); });
    OnCell<Calls::OnOverGuide>(server, [&steps](const Calls::OnOverGuide& request, Call& call) {
        const int id = request.GuideID;
        Require(IsStep(id), Errors::kData);
        steps.Finish(call.From.UID, id);
        return Ok();
    });
    OnTestCell<Calls::OnTestClearGuide>(server, [&steps](const Calls::OnTestClearGuide&, Call& call) {
        steps.Clear(call.From.UID);
        return Ok();
    });
    OnTestCell<Calls::OnTestFinishAllGuide>(server, [&steps](const Calls::OnTestFinishAllGuide&, Call& call) {
        FinishAll(steps, call.From.UID, false);
        return Ok();
    });
    server.Command("guide UID [all|clear|KEY]", "counts a role's finished guide steps, or finishes all, none or one",
                   [&server, &steps](Arguments& arguments) { return GuideCommand(server, steps, arguments); });
});

}  // namespace
}  // namespace QZ::Server
