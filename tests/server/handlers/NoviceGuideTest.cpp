// The finished guide steps of a role: kept at every call and sent again at the next entry.
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace TableDef = Game::TableDef;

class NoviceGuideServerTest : public PlayerServer {
protected:
    NoviceGuideServerTest() {
        Row(TableDef::NOVICEGUIDE, "引导_甲");
        Row(TableDef::NOVICEGUIDE, "引导_乙");
        Row(TableDef::NOVICEGUIDE, "初始引导_战斗");
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    std::vector<int> Listed() { return Named(mEntry, "OnGuideList").back().Get<std::vector<int>>("CloseGuide"); }
    int Call(const std::string& function, const QZBase::KeyValues& values = {{"K", 1}}) {
        return Result(mClient->CellCall(function, values));
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(NoviceGuideServerTest, FinishedStepsStayFinishedAfterANewLogin) {
    EXPECT_THAT(Listed(), testing::IsEmpty());
    EXPECT_EQ(Call("OnOverGuide", {{"GuideID", Key("引导_乙")}}), 1);
    // A repeated call, whose reply the client may have missed, changes nothing.
    EXPECT_EQ(Call("OnOverGuide", {{"GuideID", Key("引导_乙")}}), 1);
    EXPECT_EQ(Call("OnOverGuide", {{"GuideID", Key("引导_甲")}}), 1);
    EXPECT_NE(Call("OnOverGuide", {{"GuideID", Key("引导_没有")}}), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::ElementsAre(Key("引导_乙"), Key("引导_甲")));
}

TEST_F(NoviceGuideServerTest, TheDeveloperCommandsClearOrFinishAllButTheGuideBattle) {
    EXPECT_EQ(Call("OnTestFinishAllGuide"), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::UnorderedElementsAre(Key("引导_甲"), Key("引导_乙")));
    EXPECT_EQ(Call("OnTestClearGuide"), 1);
    mClient = &LogIn(mUID);
    EXPECT_THAT(Listed(), testing::IsEmpty());
}

}  // namespace
}  // namespace QZ::Server
