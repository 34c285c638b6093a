/*
 * Checks the operator commands that print roles and their mail. The fixture fills the tables whose
 * names appear in the output and makes two roles, one of which a test loads with skills, a task,
 * companions and pets. The printed text is compared piece by piece, and the listing of all roles
 * must equal the single listings joined in the order the roles were made.
 */
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::TaskConditionType;
using testing::HasSubstr;
namespace TableDef = Game::TableDef;

class RoleCommands : public PlayerServer {
protected:
    RoleCommands() {
        Row(TableDef::SKILL, "斩");
        Row(TableDef::SKILL, "旋风");
        Row(TableDef::GAMEEVENT, "守住余烬");
        Row(TableDef::GAMETASK, "初始");
        // Two targets: the event twice, and a level of 3.
        Row(TableDef::GAMETASK, "林中灯火", {{Game::TABGameTask::Complete, "2,守住余烬,2|5,,3"}});
        Row(TableDef::HELPER, "lyra");
        Row(TableDef::FIGHTPET, "lantern fox");
        mAnn = MakeRole("晨星");
        mBo = MakeRole("暮光");
    }

    // Runs a command that must succeed and returns its output without the closing ok, so that
    // outputs can be joined and compared. The last ok is cut, since the text before it may contain
    // the same letters.
    std::string Shown(const std::string& line) {
        const std::string text = mServer.Command(line);
        EXPECT_THAT(text, testing::EndsWith("ok")) << line;
        return text.substr(0, text.rfind("ok"));
    }

    int mAnn = 0;
    int mBo = 0;
};

// What the role has earned beyond its goods is part of what an operator looks at, and what a check after a crash
// holds against the saved data.
TEST_F(RoleCommands, ARoleShowsItsSkillsTaskCompanionsAndPetsAndAllShowsEveryRole) {
    PlayerRecord record = Saved(mBo);
    record.Physical = 5;
    // A zero is an empty place and is printed as a dash, so the skills keep their positions.
    record.Skills = {Key("旋风"), 0, Key("斩")};
    record.CurTask.ResetTask(Key("林中灯火"));
    record.CurTask.SetState(Game::GameTaskState::WaitComplete);
    // Counts one event of the two needed. The level target has not been counted, hence done 1/2
    // 0/3 in the output.
    record.CurTask.CheckAddTarget(TaskConditionType::完成事件, "守住余烬", 1);
    record.ClosedTasks = {Key("初始")};
    const auto lyra = std::make_shared<Game::HelperItem>();
    lyra->HelperID = Key("lyra");
    lyra->Level = 12;
    lyra->Quality = 3;
    record.HelperBag.SetMaxCount(2);
    // The place in the bag is the number printed: the companion at 1 appears as bag 1, while the
    // pet added to an empty bag appears as bag 0.
    record.HelperBag.SetByPos(1, lyra);
    Game::PetItem fox;
    fox.PetID = Key("lantern fox");
    fox.Level = 4;
    fox.Quality = 2;
    fox.Spiritual = 30;
    // Printed after the plus sign, so spirit 30 with one rise reads 30+1.
    fox.UpSpiritualCount = 1;
    ASSERT_TRUE(record.PetBag.AddItemToBag(std::make_shared<Game::PetItem>(fox)));
    record.PetBag.CurPet1 = std::make_shared<Game::PetItem>(fox);
    record.PetHelper.AllList[1].HelperID = Key("lyra");
    Save(mBo, record);

    const std::string bo = Shown(fmt::format("role {}", mBo));
    EXPECT_THAT(bo, HasSubstr(fmt::format("{} 暮光, class 1, level 1", mBo)));
    EXPECT_THAT(bo, HasSubstr("\naccount "));
    EXPECT_THAT(bo, HasSubstr("\nskills: 旋风, -, 斩\n"
                              "task 林中灯火 state 1, done 1/2 0/3, 1 closed\n"
                              "companion bag 1: lyra level 12, quality 3\n"
                              "pet bag 0: lantern fox level 4, quality 2, spirit 30+1\n"
                              "fighting pet 1: lantern fox level 4, quality 2, spirit 30+1\n"
                              "pet supporter 11: lyra\n"));
    const std::string ann = Shown(fmt::format("role {}", mAnn));
    EXPECT_THAT(ann, HasSubstr("\nskills: none\n"));
    // A role without pets prints no pet line at all, not an empty one.
    EXPECT_THAT(ann, testing::Not(HasSubstr("pet")));
    EXPECT_EQ(Shown("role all"), ann + bo);

    // Looking changes nothing, not even the stamina that has come back since the role was saved.
    const auto stored = [this] {
        return mServer.With([this](LocalServer& server) { return server.State<Players>().LoadSaved(mBo).value(); });
    };
    Command("clock +1h");
    Shown("role all");
    EXPECT_EQ(stored().Physical, 5);
    EXPECT_EQ(stored().StaminaSince, record.StaminaSince);
}

TEST_F(RoleCommands, AllListsEveryRolesMailUnderItsUID) {
    Command(fmt::format("mail {} - 致晨星", mAnn));
    const std::string all = Shown("mails all");
    // The expected text is built from the single listings, so the two forms of the command cannot
    // drift apart in format.
    EXPECT_EQ(all, fmt::format("role {}:\n{}role {}:\n{}", mAnn, Shown(fmt::format("mails {}", mAnn)), mBo,
                               Shown(fmt::format("mails {}", mBo))));
    EXPECT_THAT(all, HasSubstr("致晨星"));
    // A missing argument and one that is no number both get the usage line, for either command.
    for (const std::string line : {"role", "role someone", "mails", "mails someone"})
        EXPECT_THAT(mServer.Command(line), HasSubstr("usage: ")) << line;
}

}  // namespace
}  // namespace QZ::Server
