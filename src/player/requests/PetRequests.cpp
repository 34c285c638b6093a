// The requests that field, support, raise and dismiss battle pets.
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Pets.h"

namespace QZ::Game {
namespace {

// Only picks the wording of a refusal in OnWearPetHelper; it doesn't stop the request.
bool IsFinisherPosition(int wearpos) { return wearpos == 1 || wearpos == 21; }

}  // namespace

Routine MyUserData::OnTryWearPet(int bagpos, int pos) {
    // Nothing held here changes on success: the handler only brings the text and the sound.
    return Send(Calls::OnWearPet{.Wear = 1, .Pos = pos, .BagPos = bagpos},
                {.Done = "战援上阵成功", .Sound = "事件音效_09物品_战宠_使用+掉落", .Failed = "战援上阵失败:"});
}

Routine MyUserData::OnTryUnWearPet(int pos) {
    using Call = Calls::OnWearPet;
    // Taking a pet off needs no bag position, so BagPos keeps its default. The bag may have no
    // room for the returning pet, hence the listed refusal.
    return Send(Call{.Wear = 0, .Pos = pos},
                {.Done = "战援下阵成功", .Failed = "战援下阵失败:", .Errors = {Call::kBagFull}});
}

Routine MyUserData::OnWearPetHelper(int wearpos, int helperid) {
    using Call = Calls::OnWearPetHelper;
    // Position 21 gets the finisher text, position 2 the general one. The pointer is to a string
    // literal, so it stays valid after this function has returned and the error text is read.
    const char* wrongKind =
        IsFinisherPosition(wearpos) ? "这里只能出战“终结佣兵”，请重新选择" : "这里只能使用“佣兵”，请重新选择";
    // A helperid of 0 withdraws the support, and the failure text changes to match.
    return Send(Call{.WearPos = wearpos, .HelperID = helperid},
                {.Failed = helperid != 0 ? "支援失败:" : "取消支援失败:", .Errors = {{Call::kWrongKind, wrongKind}}});
}

Routine MyUserData::OnLevelUpPet(int epos, int petid, int tolevel) {
    return Send(Calls::OnLevelUpPet{.BPos = epos, .PetID = petid, .Level = tolevel}, {.Failed = "战援升级失败:"});
}

Routine MyUserData::OnSpiritualUpPet(int epos, int petid, int tocount) {
    return Send(Calls::OnSpiritualUpPet{.BPos = epos, .PetID = petid, .ToCount = tocount},
                {.Failed = "战援灵性提升失败:"});
}

Routine MyUserData::OnRandomPetSkill(int epos, int petid, int skillpos, Handler<int> refused) {
    // On failure refused receives the error number. Success has no callback here, just the sound,
    // so a caller can't learn of the new skill through this method.
    return Send(Calls::OnRandomPetSkill{.BPos = epos, .PetID = petid, .SPos = skillpos},
                {.Sound = kRerollSound, .Failed = "战援技能重置失败:", .OnFailure = std::move(refused)});
}

Routine MyUserData::TryDismissPetItem(std::string bkind, int bagpos, int id, int count,
                                      Handler<const std::optional<AwardResultData>&> action) {
    using Call = Calls::TryDismissPetBagItem;
    // The handler copies action, since it outlives this call. The awards may be none even on
    // success, and action must cope with that.
    return Send(Call{.BKind = bkind, .BPos = bagpos, .ID = id, .Count = count},
                {.OnSuccess = [=](const GNetMessage& reply) { action(Calls::ReplyOf<Call>(reply).Awards); },
                 .Failed = "出售失败:"});
}

}  // namespace QZ::Game
