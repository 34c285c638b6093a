// The finished guide steps of a role: kept at every call and sent again at the next entry.
#include "protocol/Guide.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace TableDef = Game::TableDef;
namespace Calls = Game::Calls;

class NoviceGuideServerTest : public PlayerServer {
protected:
    NoviceGuideServerTest() {
        Row(TableDef::NOVICEGUIDE, "引导_甲");
        Row(TableDef::NOVICEGUIDE, "引导_乙");
        Row(TableDef::NOVICEGUIDE, "初始引导_战斗");
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    std::vector<int> Listed() {
        const auto lists = Named(mEntry, Calls::OnGuideList::kFunction);
        return Calls::Read<Calls::OnGuideList>(lists.back()).CloseGuide;
    }
    int Call(const auto& declared) { return Result(mClient->CellCall(declared)); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(NoviceGuideServerTest, FinishedStepsStayFinishedAfterANewLogin) {
    EXPECT_THAT(Listed(), testing::IsEmpty());
    EXPECT_EQ(Call(Calls::OnOverGuide{.GuideID = Key("引导_乙")}), 1);
    // A repeated call, whose reply the client may have missed, changes nothing.
    EXPECT_EQ(Call(Calls::OnOverGuide{.GuideID = Key("引导_乙")}), 1);
    EXPECT_EQ(Call(Calls::OnOverGuide{.GuideID = Key("引导_甲")}), 1);
    EXPECT_NE(Call(Calls::OnOverGuide{.GuideID = Key("引导_没有")}), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::ElementsAre(Key("引导_乙"), Key("引导_甲")));
}

TEST_F(NoviceGuideServerTest, TheDeveloperCommandsClearOrFinishAllButTheGuideBattle) {
    // Without the debug right they are refused and change nothing.
    EXPECT_EQ(Call(Calls::OnTestFinishAllGuide{.K = 1}), 0);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::IsEmpty());
    Command("debug on");
    Command("debug-right " + std::to_string(mUID) + " on");
    EXPECT_EQ(Call(Calls::OnTestFinishAllGuide{.K = 1}), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::UnorderedElementsAre(Key("引导_甲"), Key("引导_乙")));
    EXPECT_EQ(Call(Calls::OnTestClearGuide{.K = 1}), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::IsEmpty());
}

}  // namespace
}  // namespace QZ::Server
