// The requests that field, support, raise and dismiss battle pets.
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

constexpr RequestError kBadPet{10051, "战援数据错误"};

bool IsFinisherPosition(int wearpos) { return wearpos == 1 || wearpos == 21; }

}  // namespace

Routine MyUserData::OnTryWearPet(int bagpos, int pos) {
    return Send({.Function = "OnWearPet",
                 .Args = {{"Wear", 1}, {"Pos", pos}, {"BagPos", bagpos}},
                 .Done = "战援上阵成功",
                 .Sound = "事件音效_09物品_战宠_使用+掉落",
                 .Failed = "战援上阵失败:"});
}

Routine MyUserData::OnTryUnWearPet(int pos) {
    return Send({.Function = "OnWearPet",
                 .Args = {{"Wear", 0}, {"Pos", pos}},
                 .Done = "战援下阵成功",
                 .Failed = "战援下阵失败:",
                 .Errors = {{10103, "战援背包已满"}}});
}

Routine MyUserData::OnWearPetHelper(int wearpos, int helperid) {
    const char* wrongKind =
        IsFinisherPosition(wearpos) ? "这里只能出战“终结佣兵”，请重新选择" : "这里只能使用“佣兵”，请重新选择";
    return Send({.Function = "OnWearPetHelper",
                 .Args = {{"WearPos", wearpos}, {"HelperID", helperid}},
                 .Failed = helperid != 0 ? "支援失败:" : "取消支援失败:",
                 .Errors = {{10055, wrongKind}}});
}

Routine MyUserData::OnLevelUpPet(int epos, int petid, int tolevel) {
    return Send(
        {.Function = "OnLevelUpPet",
         .Args = {{"BPos", epos}, {"PetID", petid}, {"Level", tolevel}},
         .Failed = "战援升级失败:",
         .Errors = {kBadData, {10011, "战援已经达到最大等级"}, {10012, "战援不可以降级"}, kNoMaterials, kBadPet}});
}

Routine MyUserData::OnSpiritualUpPet(int epos, int petid, int tocount) {
    return Send(
        {.Function = "OnSpiritualUpPet",
         .Args = {{"BPos", epos}, {"PetID", petid}, {"ToCount", tocount}},
         .Failed = "战援灵性提升失败:",
         .Errors = {kBadData, {10011, "战援已经无法再提灵"}, {10012, "战援灵性不可以降低"}, kNoMaterials, kBadPet}});
}

Routine MyUserData::OnRandomPetSkill(int epos, int petid, int skillpos) {
    return Send(
        {.Function = "OnRandomPetSkill",
         .Args = {{"BPos", epos}, {"PetID", petid}, {"SPos", skillpos}},
         .Sound = kRerollSound,
         .Failed = "战援技能重置失败:",
         .Errors = {kBadData, {10011, "战援技能位置错误"}, {10012, "固有技能无法重置"}, kNoMaterials, kBadPet}});
}

Routine MyUserData::TryDismissPetItem(std::string bkind, int bagpos, int id, int count,
                                      Handler<const std::optional<AwardResultData>&> action) {
    return Send({.Function = "TryDismissPetBagItem",
                 .Args = {{"BKind", bkind}, {"BPos", bagpos}, {"ID", id}, {"Count", count}},
                 .OnSuccess = [=](const GNetMessage& reply) { action(reply.Get<AwardResultData>("Awards")); },
                 .Failed = "出售失败:",
                 .Errors = {{10009, "无法出售该类型物品"},
                            kBadData,
                            {10011, "升级返还有误"},
                            {10012, "灵性返还有误"},
                            {10013, "请先卸下再遣散"}}});
}

}  // namespace QZ::Game
