// The requests of costs, equipment, companions, pets, skills and looks, against a scripted server.
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Text.h"
#include "player/records/AlchemyBoxCost.h"
#include "player/records/GameUserFullInfo.h"
#include "protocol/Companions.h"
#include "protocol/Costs.h"
#include "protocol/Equipment.h"
#include "protocol/Growth.h"
#include "protocol/Heroes.h"
#include "protocol/Pets.h"
#include "protocol/Shops.h"
#include "tables/values/DropResult.h"
#include "tests/player/RequestTest.h"
#include "tests/support/HeldBackReplies.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using StringEx::ToInt;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kLevelUp[] = "动画音效_01升级音效";
constexpr char kSuccess[] = "事件音效_04成功_事件成功音效1";
constexpr char kReroll[] = "事件音效_05重置_事件重置音效";
constexpr char kGem[] = "事件音效_09物品_宝石_使用+掉落";

const int kAda = ToInt("援助_勇者_艾达");
const int kSword = ToInt("装备_旅人_长剑");
const int kRuby = ToInt("宝石_红玉_1");

// A forge's call for the piece at position 4 of the worn set.
template <class Call>
Call Worn() {
    // The forge methods take the set first and the position second, while the request names the
    // position first: OnTryUpEquipGrade(2, 4, 9) must become BPos 4, Type 2, EquipID 9. The three
    // numbers differ, so swapped arguments show up. The designators must follow the order in which
    // Call declares its fields.
    return {.BPos = 4, .Type = 2, .EquipID = 9};
}

// Each row gives, in order, the method to run, the request it must send, the text for code 10099,
// a code with its expected text, the text on success and the sound. A row may stop early. Wearing
// and taking off share one request and differ in Wear, 1 or 0. Locking and unlocking send the very
// same request, so the last argument, 0 or 1, shows in the success text alone.
std::vector<RequestCase> EquipmentCases() {
    // The refine, quality and grade steps share this text. Words for a code belong to one request:
    // 10021 reads 材料不足 for OnTryUpEquipQuality but falls back on 强化失败:10021 for
    // OnTryMaxEquipGrade.
    const std::string forge = "强化失败:10099";
    // clang-format off
    return {
        {RUN(OnTryWearEquip(2, 4, kSword)), Calls::OnTryWearEquip{.Wear = 1, .BagPos = 4, .EquipID = kSword, .CurEquipIdx = 2},
         "穿戴装备失败:10099", {10012, "无法穿戴该职业装备"}, "装备成功", "事件音效_09物品_武器_使用+掉落"},
        {RUN(OnTryUnWearEquip(2, 4, 9)), Calls::OnTryWearEquip{.Wear = 0, .BagPos = 4, .EquipID = 9, .CurEquipIdx = 2},
         "脱装备失败:10099", {10011, "装备背包已满，清理一下吧！"}},
        {RUN(OnTryUpEquipAppendLv(2, 4, 9)), Worn<Calls::OnUpEquipAppendLv>(), forge, {10011, "已达最大精炼等级"}, "强化成功", kLevelUp},
        {RUN(OnTryMaxEquipAppendLv(2, 4, 9)), Worn<Calls::OnMaxEquipAppendLv>(), forge, {10012, "钻石不足"}, "强化成功", kLevelUp},
        {RUN(OnTryUpEquipQuality(2, 4, 9)), Worn<Calls::OnUpEquipQuality>(), forge, {10021, "材料不足"}, "强化成功"},
        {RUN(OnTryMaxEquipQuality(2, 4, 9)), Worn<Calls::OnMaxEquipQuality>(), forge, {10011, "已达最大品质"}, "强化成功"},
        {RUN(OnTryUpEquipGrade(2, 4, 9)), Worn<Calls::OnUpEquipGrade>(), forge, {10011, "已达最大档次"}, "强化成功"},
        {RUN(OnTryMaxEquipGrade(2, 4, 9)), Worn<Calls::OnMaxEquipGrade>(), forge, {10021, "强化失败:10021"}, "强化成功"},
        {RUN(OnTryRandomEquipAffix(2, 4, 9)), Worn<Calls::OnRandomEquipAffix>(),
         "洗炼失败:10099", {10011, "只有紫色品质装备可以洗炼"}, "洗炼成功", kReroll},
        {RUN(OnTryReplaceEquipAffix(2, 4, 9)), Worn<Calls::OnReplaceEquipAffix>(), "替换失败:10099", {10011, "尚未洗炼"}, "替换成功"},
        {RUN(OnUpdateEquipGetFlag(4, 9)), Calls::OnUpdateEquipGetFlag{.BPos = 4, .EquipID = 9}, "更新失败:10099"},
        {RUN(OnChangeEquipLockFlag(4, 9, 0)), Calls::OnLockOrUnLockEquipItem{.BPos = 4, .Type = 1, .EquipID = 9},
         "修改装备锁定状态失败:10099", {10040, "请先卸下装备"}, "锁定成功"},
        {RUN(OnChangeEquipLockFlag(4, 9, 1)), Calls::OnLockOrUnLockEquipItem{.BPos = 4, .Type = 1, .EquipID = 9},
         "修改装备锁定状态失败:10099", {}, "解锁成功"},
        {RUN(OnSwitchCurUseEquip(2)), Calls::OnTrySwitchCurUseEquip{.SwitchEquip = 2},
         "切换装备失败:10099", {10011, "数据错误"}, "切换成功"},
        {RUN(OnInsetBaoShi(4, kRuby, 2, 3)), Calls::OnInsetBaoShi{.BPos = 4, .ItemID = kRuby, .EIndex = 2, .JIndex = 3},
         "镶嵌失败:10099", {10014, "镶嵌位置错误"}, "", kGem},
        {RUN(OnPickUpBaoShi(2, 3)), Calls::OnPickUpBaoShi{.EIndex = 2, .JIndex = 3}, "镶嵌失败:10099", {10013, "宝石错误"}},
        {RUN(OnWearSuitEffectItem("s", 2, 9)), Calls::OnWearSuitEffectItem{.SName = "s", .SlotID = 2, .ItemID = 9},
         "帝星镶嵌失败: 10099", {}, "", kGem},
        {RUN(OnUnwearSuitEffectItem("s", 2)), Calls::OnUnwearSuitEffectItem{.SName = "s", .SlotID = 2}, "帝星移除失败: 10099"},
        {RUN(OpenDynSuitEffectItem(9, 3)), Calls::OnOpenDynSuitEffectItem{.ItemID = 9, .Count = 3},
         "帝星熔炼失败:10099", {}, "", kLevelUp},
        {RUN(SellItem("EBag", 4, 9, 3)), Calls::SellItem{.BKind = "EBag", .BPos = 4, .ID = 9, .Count = 3},
         "出售失败:10099", {10500, "已锁定，无法出售"}},
        {RUN(OnTrySellEquipByQuality({1, 3})), Calls::OnSellSelectEquipItem{.Qualitys = std::vector{1, 3}}, "一键出售失败:10099"},
        {RUN(OnAlchemyCombine({.SysID = 5})), Calls::OnAlchemyCombine{.ACost = AlchemyBoxCost{.SysID = 5}},
         "合成失败:10099", {10021, "金币不足"}},
        {RUN(OnComCost("c", {})), Calls::OnComCost{.Sys = "c"}},
        {RUN(OnJudgeCostItemEnough("c", {})), Calls::OnJudgeCostItemEnough{.Sys = "c"}},
    };
    // clang-format on
}

// The argument order is not the same throughout: OnResetHelperItem(kAda, 1, 0) takes the companion
// first, while OnLvUpHelperItem(1, 0, kAda, 8) takes Type and BPos first, and both must fill the
// same named fields. OnWearPetHelper with a HelperID of 0 sends the same kind of request as with
// 9, but its failure text speaks of cancelling.
std::vector<RequestCase> CompanionAndPetCases() {
    using namespace Calls;
    // clang-format off
    return {
        {RUN(OnTryWearHelper(4)), OnEquipHelper{.Wear = 1, .BPos = 4},
         "装备失败:10099", {10012, "当前援助正在援助战援"}, "", "事件音效_09物品_援助_使用+掉落"},
        {RUN(OnTryUnWearHelper(4)), OnEquipHelper{.Wear = 0, .BPos = 4}},
        {RUN(OnGetCollectionAward(9)), OnGetCollectionAward{.HelperID = 9},
         "领取图鉴奖励失败:10099", {10010, "奖励已经领取了"}},
        {RUN(OnResetHelperItem(kAda, 1, 0)), OnResetHelperItem{.HelperID = kAda, .Type = 1, .BPos = 0},
         "", {10012, "材料不足"}, "重塑成功"},
        {RUN(OnLvUpHelperItem(1, 0, kAda, 8)), OnLvUpHelperItem{.HelperID = kAda, .Type = 1, .BPos = 0, .Level = 8},
         "升级失败:10099", {10013, ""}, "升级成功"},
        {RUN(OnAppendLvUpHelperItem(1, 0, kAda, 8)),
         OnAppendLvUpHelperItem{.HelperID = kAda, .Type = 1, .BPos = 0, .Level = 8},
         "调教失败:10099", {10022, "特训失败"}, "特训成功"},
        {RUN(OnRandomAffixHelperItem(1, 0, kAda)), OnRandomAffixHelperItem{.HelperID = kAda, .Type = 1, .BPos = 0},
         "基突失败:10099", {10050, "错误的背包类型"}, "", kReroll},
        {RUN(OnUseAffixHelperItem(1, 0, kAda)), OnUseAffixHelperItem{.HelperID = kAda, .Type = 1, .BPos = 0},
         "替换失败:10099", {10010, "数据错误"}},
        {RUN(OnActiveHelperRune(1, 0, kAda, 6)),
         OnActiveHelperRune{.HelperID = kAda, .Type = 1, .BPos = 0, .RuneID = 6},
         "激活神符之语失败:10099", {10014, "佣兵品质太低"}, "", kSuccess},
        {RUN(OnRandomHelperRune(1, 0, kAda, 6)),
         OnRandomHelperRune{.HelperID = kAda, .Type = 1, .BPos = 0, .RuneID = 6},
         "重置神符之语失败:10099", {10011, "尚未激活铭文"}, "", kReroll},
        {RUN(OnPickHelperRune(1, 0, kAda, 6)), OnPickHelperRune{.HelperID = kAda, .Type = 1, .BPos = 0, .RuneID = 6},
         "摘除神符之语失败:10099", {10011, "尚未激活神符之语"}},
        {RUN(OnReplaceHelperData(5, true)), OnReplaceHelperData{.ReplaceKey = 5, .Replace = std::uint8_t{1}},
         "替换失败:10099"},
        {RUN(GetCardRecordList({})), OnGetCardRecordList{}, "获取失败:10099", {20008, ""}},
        {RUN(OnFragmentToHelper(9)), OnFragmentToHelper{.ItemID = 9}, "合成失败:10099", {10021, "信物不足"}, "", kSuccess},
        {RUN(OnTryWearPet(4, -1001)), OnWearPet{.Wear = 1, .Pos = -1001, .BagPos = 4},
         "战援上阵失败:10099", {}, "战援上阵成功", "事件音效_09物品_战宠_使用+掉落"},
        {RUN(OnTryUnWearPet(-1002)), OnWearPet{.Wear = 0, .Pos = -1002},
         "战援下阵失败:10099", {10103, "战援背包已满"}, "战援下阵成功"},
        {RUN(OnWearPetHelper(21, 9)), OnWearPetHelper{.WearPos = 21, .HelperID = 9},
         "支援失败:10099", {10055, "这里只能出战“终结佣兵”，请重新选择"}},
        {RUN(OnWearPetHelper(33, 0)), OnWearPetHelper{.WearPos = 33, .HelperID = 0},
         "取消支援失败:10099", {10055, "这里只能使用“佣兵”，请重新选择"}},
        {RUN(OnLevelUpPet(4, 9, 8)), OnLevelUpPet{.BPos = 4, .PetID = 9, .Level = 8},
         "战援升级失败:10099", {10012, "战援不可以降级"}},
        {RUN(OnSpiritualUpPet(4, 9, 8)), OnSpiritualUpPet{.BPos = 4, .PetID = 9, .ToCount = 8},
         "战援灵性提升失败:10099", {10051, "战援数据错误"}},
        {RUN(OnRandomPetSkill(4, 9, 2)), OnRandomPetSkill{.BPos = 4, .PetID = 9, .SPos = 2},
         "战援技能重置失败:10099", {10012, "固有技能无法重置"}, "", kReroll},
        {RUN(TryDismissPetItem("PIbag", 4, 9, 1)), TryDismissPetBagItem{.BKind = "PIbag", .BPos = 4, .ID = 9, .Count = 1},
         "出售失败:10099", {10013, "请先卸下再遣散"}},
        {RUN(OnHelperPrizeDrawOne("pool")), OnHelperPrizeDrawOne{.SysID = ToInt("pool")},
         "抽卡失败:10099", {10014, "今日剩余解救次数不足"}},
        {RUN(OnHelperPrizeDrawTen("pool")), OnHelperPrizeDrawTen{.SysID = ToInt("pool")},
         "抽卡失败:10099", {10041, "预备援助背包空间不足"}},
    };
    // clang-format on
}

// Failure texts are not of one form: 设置技能失败 carries no code, and 解锁失败10099 lacks the usual colon.
// Code 10014 has words of its own for cloth but gives 装备失败:10014 for a weapon, so what holds for
// one row can't be carried over to its neighbour.
std::vector<RequestCase> HeroCases() {
    const std::string activation = "进阶失败:10099";
    const std::string use = "装备失败:10099";
    // clang-format off
    return {
        {RUN(TestSetUseSkill()), Calls::OnTestSetSkills{.Skills = std::vector<int>()}, "设置技能失败", {}, "设置技能成功"},
        {RUN(UnLockTempleSkill(9)), Calls::UnLockTempleSkill{.SkillID = 9}, "解锁失败10099", {10011, "已经解锁"}},
        {RUN(SetUseTempleSkill({1, 3})), Calls::SetTempleSkills{.TSkills = std::vector{1, 3}}, "设置失败", {}, "设置成功"},
        {RUN(OnTrySaveAddPoint({.AttrLuck = 2})), Calls::OnAddPoint{.APData = UserAddPoint{.AttrLuck = 2}},
         "加点失败:10099", {}, "保存加点成功", kLevelUp},
        {RUN(OnAddPhysicalByItem(9, 3)), Calls::OnAddPhysicalByItem{.ItemID = 9, .Count = 3},
         "兑换魔能失败:10099", {10011, "魔能已满"}},
        {RUN(OnActiveRide(9)), Calls::OnActiveRide{.TreeID = 9}, activation, {10011, "该坐骑已经激活"}, "激活成功", kSuccess},
        {RUN(OnActiveWind(9)), Calls::OnActiveWind{.TreeID = 9}, activation, {10011, "该翅膀已经激活"}, "激活成功", kSuccess},
        {RUN(OnActiveModelCloth(9)), Calls::OnActiveModelCloth{.TreeID = 9}, activation, {10011, "该时装已经激活"}, "激活成功", kSuccess},
        {RUN(OnActiveModelWeapon(9)), Calls::OnActiveModelWeapon{.TreeID = 9}, activation, {10011, "该武器已经装备"}, "激活成功", kSuccess},
        {RUN(OnUseRide(9)), Calls::OnUseRide{.TreeID = 9}, use, {10011, "已经装备"}},
        {RUN(OnUseWind(9)), Calls::OnUseWind{.TreeID = 9}, use, {10012, "尚未激活"}},
        {RUN(OnUserModelCloth(9)), Calls::OnUseModelCloth{.TreeID = 9}, use, {10014, "职业不符"}},
        {RUN(OnUserModelWeapon(9)), Calls::OnUseModelWeapon{.TreeID = 9}, use, {10014, "装备失败:10014"}},
    };
    // clang-format on
}

// Puts kAda in the companion bag from the start, so that requests about that companion find it,
// and holds the two steps that the tests of starting skills repeat.
class UserRequestsTest : public RequestTest {
protected:
    explicit UserRequestsTest(Language language = Language::Chinese) : RequestTest(language) {
        User().HelperBag.AddItemToBag(mAda);
    }

    // The save of the starting skills fails, so the list keeps what was added to the player's choice; where something
    // was, it was sent whole, and the refusal said so.
    void ExpectSkillsKeptAfterAFailedSave(const std::vector<int>& chosen, const std::vector<int>& kept) {
        // The held list is checked in either case. When it equals the choice nothing was added, so
        // there is no save to wait for: chosen {whirlwind} and kept {whirlwind, heavy} goes on,
        // chosen {} and kept {} stops here.
        EXPECT_EQ(User().UseSkillList(), kept);
        if (kept == chosen) return;
        ASSERT_TRUE(Eventually([&] { return RunFrames(), Sees("设置技能失败"); }));
        EXPECT_EQ(LastRequest<Calls::OnTestSetSkills>()->Skills.Value, kept);
        // Takes the text away, or the next row's wait would be met at once by this row's 设置技能失败.
        TakeMessages();
    }

    // As an entry from the server screen does, and then the role's login, on that server.
    static void LogOutAndIn(const std::string& server = "s1") {
        const std::string cellKey = User().GCUKey;
        User().Clear();
        User().SetFromCreateRole(kUID, "1", cellKey, "db key", "Ada", UserWork::战士, server, 0, "", 10);
        User().HasEntered = true;
    }

    // Tests change Level and AppendLv through this pointer after the constructor has put it in the
    // bag, and expect the requests to heed the change, so bag and test have to share one object.
    const std::shared_ptr<HelperItem> mAda = std::make_shared<HelperItem>(HelperItem{.HelperID = kAda, .Level = 1});
};

TEST_F(UserRequestsTest, EquipmentAndCosts) { Check(EquipmentCases()); }
TEST_F(UserRequestsTest, CompanionsAndPets) { Check(CompanionAndPetCases()); }
TEST_F(UserRequestsTest, SkillsAndLooks) { Check(HeroCases()); }

TEST_F(UserRequestsTest, CallbacksGetTheOutcomeAndNothingWithoutAReply) {
    // Runs nine requests one after the other and returns what their callbacks reported, as name
    // and value. The callbacks hold a reference to the local list, so Finish brings each request
    // to its end before the list is returned. A callback that is not called leaves no line.
    const auto runAll = [&] {
        Texts calls;
        const auto note = [&](std::string name) {
            return [&calls, name](int value) { calls.push_back(fmt::format("{} {}", name, value)); };
        };
        const auto gold = [](const std::optional<AwardResultData>& award) { return award ? award->Gold : -1; };
        Finish(User().OnComCost("c", note("cost")));
        Finish(User().OnTryUpEquipGrade(1, 0, 9, note("forge")));
        Finish(User().OnSwitchCurUseEquip(2, note("switch")));
        Finish(User().SellItem("EBag", 0, 9, 1, note("sell")));
        Finish(User().OnReplaceHelperData(5, false, note("replace")));
        Finish(User().OnActiveRide(9, note("ride")));
        Finish(User().GetCardRecordList([&](const auto& list) { note("records")(list ? std::ssize(*list) : -1); }));
        Finish(User().TryDismissPetItem("PIbag", 0, 9, 1, [&](const auto& award) { note("pet")(gold(award)); }));
        Finish(User().OnAlchemyCombine({}, [&](bool took, const auto& made, const auto& spent) {
            calls.push_back(fmt::format("alchemy {} {} {}", took, gold(made), gold(spent)));
        }));
        return calls;
    };
    // One reply goes to all nine functions, so it can carry the fields of every one of them, and
    // each request picks out its own.
    const auto answerAll = [&](const Server::Message& reply) {
        for (const char* function :
             {"OnComCost", "OnUpEquipGrade", "OnTrySwitchCurUseEquip", "SellItem", "OnReplaceHelperData",
              "OnActiveRide", "OnGetCardRecordList", "TryDismissPetBagItem", "OnAlchemyCombine"}) {
            Script(function, reply);
        }
    };

    const Calls::OnGetCardRecordList::Reply records{
        .CardRecordDataList = MemoryStreamIntDic::FromIMSList(std::vector<HelperCardRecordData>(2))};
    answerAll(Ok({{"Money", 40},
                  {"Success", 1},
                  {"Awards", AwardResultData{.Gold = 5}},
                  {"CostAwards", AwardResultData{.Gold = 6}},
                  Calls::Values(records).at(0)}));
    // The forge is silent here, since its callback is given a failure's code and not a success.
    // The ride reports twice: 0 without waiting for the outcome, as the run without a link shows,
    // then 1 for success. The switch gives back the set asked for, 2, and the sale the Money of
    // the reply, 40.
    EXPECT_THAT(runAll(), ElementsAre("cost 1", "switch 2", "sell 40", "replace 1", "ride 0", "ride 1", "records 2",
                                      "pet 5", "alchemy true 5 6"));
    answerAll(Fail(10010));
    EXPECT_THAT(runAll(),
                ElementsAre("cost 0", "forge 10010", "replace 0", "ride 0", "records -1", "alchemy false -1 -1"));
    // The failures' texts must go before the link is closed, or they would be counted against the
    // last check, which wants no text.
    TakeMessages();
    API().NetMgr->CloseAll();
    EXPECT_THAT(runAll(), ElementsAre("ride 0"));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

// A gift announced as sent to the bag, with no award to show for it, or a constellation without a key.
TEST_F(UserRequestsTest, AReplysValueOfAnotherKindIsReadAsAMissingOne) {
    User().MyBindSrc = "ASKED";
    User().ConstellationSkey = "星座_白羊";
    using Bound = Calls::OnBindSrc::Reply;
    // The names come from the protocol types, so the numbers arrive under the very keys that the
    // reply is read by. Under a misspelt key no value of the wrong kind would be tried.
    const KeyValues misread = {{std::string(decltype(Bound::BindSrc)::kName), 7},
                               {std::string(decltype(Bound::Award)::kName), 5}};
    EXPECT_THAT(Answer<Calls::OnBindSrc>(Server::Ok(misread), User().OnBindSrc("GIVEN", {})), IsEmpty());
    EXPECT_EQ(User().MyBindSrc, "ASKED");
    Answer("OnGetAstrologyData", Server::Ok({{"ConSkey", 3}, {"ReplaceSys", 4}}), User().OnGetConAstrologicData({}));
    // A ConSkey of the wrong kind leaves the held key as it was, whereas a ReplaceSys of the wrong
    // kind is read as an empty one.
    EXPECT_EQ(std::tie(User().ConstellationSkey, User().ReplaceConSkey), std::tuple("星座_白羊", ""));
}

TEST_F(UserRequestsTest, OnlyASingleForgeStepSaysThatItDidNotTake) {
    // Ok() carries no fields, so the step was answered but did not take. The single step then
    // shows 再接再厉, and the step to the maximum stays silent for the same answer.
    EXPECT_THAT(Answer("OnUpEquipGrade", Ok(), User().OnTryUpEquipGrade(1, 0, 9)), ElementsAre("再接再厉"));
    EXPECT_THAT(Answer("OnMaxEquipGrade", Ok(), User().OnTryMaxEquipGrade(1, 0, 9)), IsEmpty());
}

TEST_F(UserRequestsTest, AFailedWearIsNotRedButAFailedTakeOffIs) {
    // The colour has to be read while the text is still on the screen, and the text taken away
    // afterwards, or the second call could find the first one's text at index 0.
    const auto isRed = [&](Routine request) {
        Finish(std::move(request));
        const Color color = playtest::VisibleTexts("数据错误").at(0)->GetColor();
        TakeMessages();
        return color.G == 0;
    };
    Script<Calls::OnTryWearEquip>(Fail(10010));
    EXPECT_FALSE(isRed(User().OnTryWearEquip(1, 0, 9)));
    EXPECT_TRUE(isRed(User().OnTryUnWearEquip(1, 0, 9)));
}

TEST_F(UserRequestsTest, LocalGuardsSendNothing) {
    const int owned = ToInt("坐骑_01阶");
    User().RideBag.Dic.Set(owned, RideItem{.TreeID = owned});
    User().EquipBag.HasEquipCount = User().EquipBag.MaxCapacity();
    User().Work = UserWork::战士;
    // These points equal those that the last row saves, so there is nothing to send. The screens
    // are told all the same through OnUpdateAddPoint.
    User().UAddPoint = {.AttrLuck = 2};
    // The rows ask for one step more, 201 and 16, and get neither a request nor a text.
    mAda->Level = 200;
    mAda->AppendLv = 15;
    Watch({"OnUpdateAddPoint"});

    // A row holds the method, the function it would call and the texts to be shown. Position -1,
    // position 16 and the companion 9, which the player does not have, are bad arguments that must
    // be caught before sending.
    const std::tuple<std::function<Routine()>, std::string, Texts> cases[] = {
        {RUN(OnComCost("", {})), "OnComCost", {}},
        {RUN(OnTryUnWearEquip(1, 0, 9)), "OnTryWearEquip", {"装备背包已满，清理一下吧！"}},
        {RUN(OnLvUpHelperItem(1, 0, kAda, 201)), "OnLvUpHelperItem", {}},
        {RUN(OnAppendLvUpHelperItem(1, 0, kAda, 16)), "OnAppendLvUpHelperItem", {}},
        {RUN(OnLvUpHelperItem(3, -1, kAda, 2)), "OnLvUpHelperItem", {"位置错误"}},
        {RUN(OnUseAffixHelperItem(3, 0, kAda)), "OnUseAffixHelperItem", {"数据错误"}},
        {RUN(OnPickHelperRune(1, 0, 9, 6)), "OnPickHelperRune", {"数据错误"}},
        {RUN(OnPickHelperRune(2, 16, kAda, 6)), "OnPickHelperRune", {"数据错误"}},
        {RUN(OnActiveRide(owned)), "OnActiveRide", {"该坐骑已经激活"}},
        {RUN(OnActiveRide(ToInt("坐骑_03阶"))), "OnActiveRide", {"尚未满足激活条件"}},
        {RUN(OnTrySwitchWork(UserWork::战士)), "OnSwitchWork", {"相同职业无法转换"}},
        {RUN(OnTrySaveAddPoint({.AttrLuck = 2})), "OnAddPoint", {}},
    };
    for (const auto& [run, function, shown] : cases) {
        EXPECT_EQ(Answer(function, Ok(), run()), shown) << function;
        EXPECT_FALSE(LastRequest(function)) << function;
    }
    EXPECT_THAT(mEvents, ElementsAre("OnUpdateAddPoint"));
}

TEST_F(UserRequestsTest, ALevelUpIsSentOnceInHalfASecondButARefusedTapDoesNotCount) {
    User().HelperEquip.AllList[12].ItemData = mAda;
    mAda->Level = 199;
    Script<Calls::OnLvUpHelperItem>(Ok());
    const auto lastSent = [&] { return LastRequest<Calls::OnLvUpHelperItem>().value().Level.Value; };

    // Slot 11 was given no companion, so this call is refused. Had it started the half second, the
    // call right after it would be held back and 2 never sent.
    Finish(User().OnLvUpHelperItem(2, 11, kAda, 1));
    // Started and not finished, so that the next line can look at the time window while the
    // request is still under way. CheckNetCallSec is true inside the window.
    API().StartRoutine(User().OnLvUpHelperItem(2, 12, kAda, 2));
    EXPECT_TRUE(User().CheckNetCallSec("OnLvUpHelperItem", 0.5f));
    ASSERT_TRUE(Eventually([&] { return RunFrames(), Sees("升级成功"); }));
    EXPECT_EQ(lastSent(), 2);

    // However long that reply took.
    User().SetNetCallTick("OnLvUpHelperItem");
    // Counted from the tick just set: at 0.4 s the call with 3 is dropped, and after 0.2 s more,
    // at 0.6 s, the half second is over and the call with 4 goes out.
    RunSeconds(0.4f);
    Finish(User().OnLvUpHelperItem(2, 12, kAda, 3));
    EXPECT_EQ(lastSent(), 2);
    RunSeconds(0.2f);
    Finish(User().OnLvUpHelperItem(2, 12, kAda, 4));
    EXPECT_EQ(lastSent(), 4);
}

// A roll's result is held aside under the companion's id until an accepted replacement clears it.
// The second roll, of quality 4, takes the place of the first, of quality 3, and a refused
// replacement keeps it for another try.
TEST_F(UserRequestsTest, RolledAffixesWaitUntilTheServerAcceptsThem) {
    for (const int quality : {3, 4}) {
        const Calls::CandidateReply candidate{.HItem = HelperItem{.HelperID = kAda, .Quality = quality}};
        Answer<Calls::OnRandomAffixHelperItem>(Ok(candidate), User().OnRandomAffixHelperItem(1, 0, kAda));
    }
    Answer<Calls::OnUseAffixHelperItem>(Fail(), User().OnUseAffixHelperItem(1, 0, kAda));
    ASSERT_TRUE(User().GetRandomHelperAffixData(kAda));
    EXPECT_EQ(User().GetRandomHelperAffixData(kAda)->Quality, 4);
    Answer<Calls::OnUseAffixHelperItem>(Ok(), User().OnUseAffixHelperItem(1, 0, kAda));
    EXPECT_FALSE(User().GetRandomHelperAffixData(kAda));
}

TEST_F(UserRequestsTest, CompanionRepliesReachTheScreens) {
    std::vector<DropResult> drops;
    API().NotifyMgr->Reg("OnMainUIBarViewGetDropResult", [&](const NotifyParams& params) {
        EXPECT_EQ(params.GetParams<std::string>("Target"), "head");
        drops.push_back(params.GetParams<DropResult>("DR").value());
    });
    // Of these two entries, the one under 1001 turns into the drop with 6 and 2. The one under
    // 1000 gives none, and neither does the first answer, which has no award.
    AwardResultData refund;
    refund.AwardDic.Set(1000, BagItem{5, 1});
    refund.AwardDic.Set(1001, BagItem{6, 2});
    Answer<Calls::OnResetHelperItem>(Ok(), User().OnResetHelperItem(kAda, 1, 0));
    Answer<Calls::OnResetHelperItem>(Ok(Calls::RefundReply{.Award = refund}), User().OnResetHelperItem(kAda, 1, 0));
    EXPECT_THAT(drops, ElementsAre(DropResult{DropKind::Item, 6, 2}));

    API().NotifyMgr->Reg("OnHelperRuneViewUIEffect", [&](const NotifyParams& params) {
        mEvents.push_back(params.GetParams<std::string>("kind").value());
    });
    Answer<Calls::OnActiveHelperRune>(Ok(), User().OnActiveHelperRune(1, 0, kAda, 6));
    Answer<Calls::OnRandomHelperRune>(Ok(), User().OnRandomHelperRune(1, 0, kAda, 6));
    Answer<Calls::OnPickHelperRune>(Ok(), User().OnPickHelperRune(1, 0, kAda, 6));
    EXPECT_THAT(mEvents, ElementsAre("active", "reset", "pick"));

    Answer<Calls::OnHelperPrizeDrawTen>(Ok(Calls::OnHelperPrizeDrawTen::Reply{.CardTimes = 7}),
                                        User().OnHelperPrizeDrawTen("pool"));
    EXPECT_EQ(User().TodayCardLeftTimes, 7);
}

TEST_F(UserRequestsTest, SkillEditsAreSavedWholeAndKeptAfterAFailure) {
    // A position of -1 adds at the end, and one from 0 replaces what is there. Three is the limit:
    // adding 14 to {11, 12, 13} still sends the list, unchanged. Saved is empty where nothing may
    // be sent: 12 is in the list already, position 2 is past the end of {11, 12}, position 3 is
    // past the limit, or the skill to take off is not there.
    const struct {
        std::vector<int> Before;
        std::function<Routine()> Run;
        std::optional<std::vector<int>> Saved;
    } cases[] = {
        {{11, 12}, RUN(OnTrySetUseSkill(13, -1)), {{11, 12, 13}}},
        {{11, 12, 13}, RUN(OnTrySetUseSkill(14, -1)), {{11, 12, 13}}},
        {{11, 12, 13}, RUN(OnTrySetUseSkill(14, 1)), {{11, 14, 13}}},
        {{11, 12, 13}, RUN(OnTryDelUseSkill(12)), {{11, 13}}},
        {{11, 12, 13}, RUN(OnTrySetUseSkill(12, 0)), std::nullopt},
        {{11, 12}, RUN(OnTrySetUseSkill(14, 2)), std::nullopt},
        {{11, 12, 13, 15}, RUN(OnTrySetUseSkill(14, 3)), std::nullopt},
        {{11, 13}, RUN(OnTryDelUseSkill(12)), std::nullopt},
    };
    for (const auto& [before, run, saved] : cases) {
        // The push puts the row's list in place whatever the last row left. A failure brings no
        // list of its own, so what the player holds afterwards is the local edit.
        Push("OnUserSkill", {{"Skills", before}});
        EXPECT_EQ(Answer<Calls::OnTestSetSkills>(Fail(), run()).size(), saved ? 1u : 0u);
        EXPECT_EQ(User().UseSkillList(), saved.value_or(before));
        // Checked for rows that save and no others, because LastRequest could still give an
        // earlier row's request.
        if (saved) EXPECT_EQ(LastRequest<Calls::OnTestSetSkills>()->Skills.Value, *saved);
    }
}

TEST_F(UserRequestsTest, TheServersSkillListsReplaceOurs) {
    Watch({"OnCurSkillUpdate", "OnCurTempleSkillUpdate"});
    // The client would add 1 to its list, but the answer says 2, and the answer wins. So it is
    // with the temple skills: 3 is asked for and 4 is kept.
    Answer<Calls::OnTestSetSkills>(Ok(Calls::OnTestSetSkills::Reply{.Data = std::vector{2}}),
                                   User().OnTrySetUseSkill(1, -1));
    Answer<Calls::UnLockTempleSkill>(Ok(Calls::UnLockTempleSkill::Reply{.UnLockTSkills = std::vector{3, 4}}),
                                     User().UnLockTempleSkill(3));
    Answer<Calls::SetTempleSkills>(Ok(Calls::SetTempleSkills::Reply{.TSkills = std::vector{4}}),
                                   User().SetUseTempleSkill({3}));
    EXPECT_THAT(User().UseSkillList(), ElementsAre(2));
    EXPECT_THAT(User().OpenTempleSkills(), ElementsAre(3, 4));
    EXPECT_THAT(User().TempleSkills(), ElementsAre(4));
    EXPECT_THAT(mEvents, ElementsAre("OnCurSkillUpdate", "OnCurTempleSkillUpdate", "OnCurTempleSkillUpdate"));
}

TEST_F(UserRequestsTest, LevelThreeSavesTheStartingSkillsOfTheClass) {
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    User().Work = UserWork::战士;
    Script<Calls::OnTestSetSkills>(Fail());
    // One starting skill is held already, so it keeps its first place and is not sent twice. The
    // save adds the other after it.
    Push("OnUserSkill", {{"Skills", std::vector{whirlwind}}});
    Push("OnLvExp", {{"Lv", GameUserLv{.Level = 3}}});
    ASSERT_TRUE(Eventually([&] { return LastRequest<Calls::OnTestSetSkills>().has_value(); }));
    EXPECT_THAT(LastRequest<Calls::OnTestSetSkills>()->Skills.Value,
                ElementsAre(whirlwind, ToInt("角色技能_战士_重斩")));
}

// A push that takes the level past 3 in one jump, as a large award of experience does, gives the starting skills too,
// after those that the player chose; a role that was at 3 or beyond already never gets them again.
TEST_F(UserRequestsTest, ALevelThatPassesThreeInOneJumpStillSavesTheStartingSkills) {
    const int heavy = ToInt("角色技能_战士_重斩");
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    Script<Calls::OnTestSetSkills>(Fail());
    // The gift is due when From is below 3 and To is at least 3. From 1 to 4 gives both skills,
    // from 2 to 30 adds heavy behind the whirlwind held, from 1 to 2 stops short, and from 3 or 4
    // upwards there is nothing to cross.
    const struct {
        int From;
        int To;
        std::vector<int> Chosen;
        std::vector<int> Kept;
    } cases[] = {
        {1, 4, {}, {heavy, whirlwind}},   {2, 30, {whirlwind}, {whirlwind, heavy}}, {1, 2, {}, {}}, {3, 5, {}, {}},
        {4, 9, {whirlwind}, {whirlwind}},
    };
    for (const auto& [from, to, chosen, kept] : cases) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = from, .Work = static_cast<int>(UserWork::战士)}}});
        Push("OnUserSkill", {{"Skills", chosen}});
        Push("OnLvExp", {{"Lv", GameUserLv{.Level = to}}});
        ExpectSkillsKeptAfterAFailedSave(chosen, kept);
    }
}

// A role that reaches level 3 while its link is down gets the starting skills once it is logged in again, after those
// that the player chose, whether the reconnect brought it back or an entry from the server screen, which logs out
// first; a role that had them due already gets nothing, and nor does a login whose level held is another role's.
TEST_F(UserRequestsTest, ALevelReachedWhileTheLinkWasDownGivesTheStartingSkillsAtTheNextLogin) {
    const int heavy = ToInt("角色技能_战士_重斩");
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    const auto record = [](int level) {
        return KeyValues{{"UInfo", GameUserFullInfo{.Level = level, .Work = static_cast<int>(UserWork::战士)}}};
    };
    Script<Calls::OnTestSetSkills>(Fail());
    // A save of the role's skills was answered on this device before, so only what the run owes is given.
    Answer<Calls::OnTestSetSkills>(Fail(), User().TestSetUseSkill());
    User().HasEntered = true;
    // Held is the level known before the link went down and Logged the one that the next login
    // brings. From 1 to 6 crosses 3 and from 3 to 4 does not. In the last row 1 to 5 would cross
    // it, but the level held is marked as another role's, so nothing is given.
    const struct {
        int Held;
        bool AnotherRoles;
        int Logged;
        int Reconnect;
        std::vector<int> Chosen;
        std::vector<int> Kept;
    } cases[] = {
        {2, false, 3, 1, {}, {heavy, whirlwind}},
        {1, false, 6, 1, {whirlwind}, {whirlwind, heavy}},
        {2, false, 3, 0, {}, {heavy, whirlwind}},
        {2, false, 2, 1, {}, {}},
        {3, false, 4, 0, {}, {}},
        {1, true, 5, 0, {}, {}},
    };
    for (const auto& [held, anotherRoles, logged, reconnect, chosen, kept] : cases) {
        SCOPED_TRACE(testing::Message() << held << (anotherRoles ? " of another role" : "") << " to " << logged
                                        << (reconnect ? " on a reconnect" : ""));
        // The role's first record of the run holds its level, which the next one is held against.
        User().LevelRole = 0;
        Push("OnUserBaseInfo", record(held));
        if (anotherRoles) User().LevelRole = kUID + 1;
        // The login from the server screen goes through Clear, and the third row still expects the
        // gift, so the held level and its owner must outlive Clear.
        if (!reconnect) LogOutAndIn();
        Push("OnUserBaseInfo", record(logged));
        Push("OnUserSkill", {{"Skills", chosen}});
        // The skills are pushed before AllLoadOver, which sets the gift going, so that the
        // starting skills can be put after those chosen.
        Push("AllLoadOver", {{"UID", kUID}, {"isReConnect", reconnect}});
        ExpectSkillsKeptAfterAFailedSave(chosen, kept);
    }
}

// The save of the starting skills lost with the link, the server holds the skills that it held before: the role's next
// login, from the login screen as after a reconnect, saves them again after those, until the server has answered.
// A refusal is answer enough, and the player is told of it.
TEST_F(UserRequestsTest, StartingSkillsWhoseSaveWasLostAreSavedAgainAtTheNextLogin) {
    const HeldBackReplies heldBack(mServer);
    const int heavy = ToInt("角色技能_战士_重斩");
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    // Counts the saves in the server's record of calls. The space after the name keeps longer
    // names that begin alike out of the count, and the search goes on one character past each hit
    // so as not to find it again.
    const auto saves = [&] {
        const std::string calls = mServer.Command("calls");
        int count = 0;
        for (std::size_t at = calls.find("OnTestSetSkills "); at != std::string::npos;
             at = calls.find("OnTestSetSkills ", at + 1)) {
            ++count;
        }
        return count;
    };
    // One login of either kind, with the skills that the server holds. The level was at 3 before,
    // so a save made here is a repeat and not a new crossing. The second at the end leaves time
    // for an answer.
    const auto logIn = [&](int reconnect, const std::vector<int>& held) {
        if (!reconnect) LogOutAndIn();
        Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = 3, .Work = static_cast<int>(UserWork::战士)}}});
        Push("OnUserSkill", {{"Skills", held}});
        Push("AllLoadOver", {{"UID", kUID}, {"isReConnect", reconnect}});
        RunSeconds(1);
    };
    User().HasEntered = true;
    Script<Calls::OnTestSetSkills>(Ok(Calls::OnTestSetSkills::Reply{.Data = std::vector{heavy, whirlwind}}));
    Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = 2, .Work = static_cast<int>(UserWork::战士)}}});
    Push("OnUserSkill", {{"Skills", std::vector<int>()}});
    // The answers to the first and second saves are dropped and the third gets through, which
    // gives the counts below: lost at the level push, lost again at the login, answered on the
    // reconnect.
    ASSERT_EQ(mServer.Command("fault OnTestSetSkills 1 drop"), "ok");
    ASSERT_EQ(mServer.Command("fault OnTestSetSkills 2 drop"), "ok");
    Push("OnLvExp", {{"Lv", GameUserLv{.Level = 3}}});
    // Its wait runs out on the test's time.
    RunSeconds(8);
    ASSERT_EQ(saves(), 1);

    logIn(0, {});
    RunSeconds(8);
    ASSERT_EQ(saves(), 2);
    EXPECT_THAT(LastRequest<Calls::OnTestSetSkills>()->Skills.Value, ElementsAre(heavy, whirlwind));
    logIn(1, {});
    ASSERT_EQ(saves(), 3);
    EXPECT_THAT(User().UseSkillList(), ElementsAre(heavy, whirlwind));
    TakeMessages();
    logIn(0, {heavy, whirlwind});
    EXPECT_EQ(saves(), 3) << "the server has answered";

    Script<Calls::OnTestSetSkills>(Fail());
    Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = 2, .Work = static_cast<int>(UserWork::战士)}}});
    Push("OnUserSkill", {{"Skills", std::vector<int>()}});
    Push("OnLvExp", {{"Lv", GameUserLv{.Level = 3}}});
    ASSERT_TRUE(Eventually([&] { return RunFrames(), Sees("设置技能失败"); }));
    // The list is empty and the level still 3, as it was when the save was repeated, yet the
    // refusal has settled the matter and the count stays at 4.
    logIn(0, {});
    EXPECT_EQ(saves(), 4) << "a refused save is not made again";
}

// A game that ended before the save of the starting skills was sent or answered leaves nothing owed in memory: the
// next run's end of loading gives them to a role at level 3 or beyond whose server holds no skill, on a device that
// has never had an answer to a save of that role's skills, as after the game was put on it afresh. A player who took
// every skill off had that answered, and one who chose skills of their own has them on the server: both keep theirs.
TEST_F(UserRequestsTest, AGameEndedBeforeTheStartingSkillsWereSavedLeavesThemToTheNextRunsLogin) {
    const int heavy = ToInt("角色技能_战士_重斩");
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    // With nothing remembered, neither a crossing nor an owed save can decide, so level, list and
    // the note on the device do. Level 12 with no skill and no note gets both, though no passing
    // of 3 was seen. The same empty list with a note is the player's own wish and stays empty.
    const struct {
        int Level;
        std::vector<int> Held;
        bool TakenOffBefore;
        std::vector<int> Kept;
    } cases[] = {
        {3, {}, false, {heavy, whirlwind}},
        {12, {}, false, {heavy, whirlwind}},
        {3, {}, true, {}},
        {5, {whirlwind}, false, {whirlwind}},
        {2, {}, false, {}},
    };
    for (const auto& [level, held, takenOffBefore, kept] : cases) {
        SCOPED_TRACE(testing::Message() << "level " << level << (takenOffBefore ? ", every skill taken off" : ""));
        platform::Preferences::DeleteAll();
        if (takenOffBefore) {
            Push("OnUserSkill", {{"Skills", std::vector{whirlwind}}});
            // Taking off the one skill held sends an empty list. Its answer is what leaves the
            // note, so it has to come before the memory is reset below.
            Answer<Calls::OnTestSetSkills>(Ok(Calls::OnTestSetSkills::Reply{}), User().OnTryDelUseSkill(whirlwind));
        }
        Script<Calls::OnTestSetSkills>(Fail());
        // The new run remembers nothing of the last one.
        LogOutAndIn();
        // Both are put back by hand, because LogOutAndIn stays in one process, and the held level
        // and the owed save outlive its Clear.
        User().LevelRole = 0;
        User().StartingSkillsOwed = 0;
        Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = level, .Work = static_cast<int>(UserWork::战士)}}});
        Push("OnUserSkill", {{"Skills", held}});
        Push("AllLoadOver", {{"UID", kUID}, {"isReConnect", 0}});
        ExpectSkillsKeptAfterAFailedSave(held, kept);
    }
}

// Roles of two servers may have the same number: the note that a role's skills had a save answered here is the role's
// on its own server. A note that older builds kept under the number alone still counts.
TEST_F(UserRequestsTest, TheNoteOfASkillSaveAnsweredIsTheRolesOnItsServer) {
    const int heavy = ToInt("角色技能_战士_重斩");
    const int whirlwind = ToInt("角色技能_战士_旋风斩");
    // The login under test is on s1 each time. A note made on s2 does not count there, so both
    // skills are given. One made on s1 does, and so does the old one without a server, and the
    // list stays empty.
    const struct {
        std::string NotedOn;  // the server whose role of that number took every skill off; empty for an old note
        std::vector<int> Kept;
    } cases[] = {
        {"s2", {heavy, whirlwind}},
        {"s1", {}},
        {"", {}},
    };
    for (const auto& [notedOn, kept] : cases) {
        SCOPED_TRACE(testing::Message() << "noted on " << (notedOn.empty() ? "an older build" : notedOn));
        platform::Preferences::DeleteAll();
        if (notedOn.empty()) {
            // The old key holds the role's number and no server, so it answers for that number on
            // s1 as well.
            platform::Preferences::SetInt("SkillsAnswered_" + std::to_string(kUID), 1);
        } else {
            LogOutAndIn(notedOn);
            Push("OnUserSkill", {{"Skills", std::vector{whirlwind}}});
            Answer<Calls::OnTestSetSkills>(Ok(Calls::OnTestSetSkills::Reply{}), User().OnTryDelUseSkill(whirlwind));
        }
        Script<Calls::OnTestSetSkills>(Fail());
        LogOutAndIn("s1");
        User().LevelRole = 0;
        User().StartingSkillsOwed = 0;
        Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = 3, .Work = static_cast<int>(UserWork::战士)}}});
        Push("OnUserSkill", {{"Skills", std::vector<int>()}});
        Push("AllLoadOver", {{"UID", kUID}, {"isReConnect", 0}});
        ExpectSkillsKeptAfterAFailedSave({}, kept);
    }
}

TEST_F(UserRequestsTest, AClassChangeIsAnnouncedWhenTheClassArrivesOrTheWaitIsOver) {
    Watch({"OnRoleWorkChange", "OnMainUIBarViewRefrashHeadShow"});
    EXPECT_THAT(Answer<Calls::OnSwitchWork>(Fail(10011), User().OnTrySwitchWork(UserWork::法师)),
                ElementsAre("职业未开放"));
    EXPECT_EQ(LastRequest<Calls::OnSwitchWork>()->Work.Value, 2);

    Script<Calls::OnSwitchWork>(Ok());
    // Started and not finished: after the answer the request goes on waiting for the class itself,
    // which here comes from the assignment to Work below. Finish at this point would run the whole
    // wait out.
    API().StartRoutine(User().OnTrySwitchWork(UserWork::法师));
    ASSERT_TRUE(Eventually([&] { return RunFrames(), Sees("转职成功"); }));
    RunFrames(20);
    EXPECT_THAT(mEvents, IsEmpty());
    User().Work = UserWork::法师;
    RunFrames();
    EXPECT_THAT(mEvents, ElementsAre("OnRoleWorkChange", "OnMainUIBarViewRefrashHeadShow"));

    // This class never arrives. The request ends when its wait is over and announces the change
    // all the same, so two more events make four.
    Finish(User().OnTrySwitchWork(UserWork::牧师));
    EXPECT_EQ(mEvents.size(), 4u);
}

struct EnglishRequestsTest : UserRequestsTest {
    EnglishRequestsTest() : UserRequestsTest(Language::English) {}
};

// Three forms of failure are tried: words of its own for 10500, a text with the code right after a
// colon, and one with a space between colon and code, as in 帝星移除失败: 10099. The code 5 must come
// through into the English sentence.
TEST_F(EnglishRequestsTest, EveryFormOfFailureIsTranslated) {
    EXPECT_THAT(Answer("SellItem", Fail(10500), User().SellItem("EBag", 0, 9, 1)),
                ElementsAre("It is locked and cannot be sold"));
    EXPECT_THAT(Answer("SellItem", Fail(5), User().SellItem("EBag", 0, 9, 1)),
                ElementsAre("It could not be sold, error 5"));
    EXPECT_THAT(Answer("OnUnwearSuitEffectItem", Fail(5), User().OnUnwearSuitEffectItem("s", 1)),
                ElementsAre("The Sovereign star could not be removed, error 5"));
}

}  // namespace
}  // namespace QZ::Game
