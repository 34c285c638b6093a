// The companions who support the two fighting pets: for each, one whose skills it uses, and five more.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "player/records/UserHelperBag.h"
#include "staticdata/buffs/BuffStaticInfo.h"

namespace QZ::Game {

struct UserHelperPetEquipPart {
    std::uint8_t Pos = 0;
    int HelperID = 0;                   // 0: free
    std::shared_ptr<HelperItem> HItem;  // the companion bag's own, once `BuildCacheDic` has run

    void CalcSkill(std::vector<int>& list) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(0, Pos);
        tag(1, HelperID);
        tag(2, HItem);
    }
};

// What its supporters bring to each pet.
template <class Buff>
struct PetSupportTotals {
    ActorAttr AAttr1;
    std::vector<Buff> AffixBuffList1;
    std::vector<int> SkillList1;
    ActorAttr AAttr2;
    std::vector<Buff> AffixBuffList2;
    std::vector<int> SkillList2;
};

// The totals are as `ReCalcAAttr` last left them, and are not serialised.
struct UserHelperPetEquipList : PetSupportTotals<BuffAddDB> {
    using Slot = UserHelperPetEquipPart;
    static constexpr int kSlotsPerPet = 6;

    // The positions 1, 11 to 15, 21 and 31 to 35.
    std::array<Slot, 2 * kSlotsPerPet> AllList;

    UserHelperPetEquipList() { CheckDB(); }
    // Gives each slot its position, whatever the server sent.
    void CheckDB();

    // The pet of a position: 1 or 2.
    static int GetPosKind(int pos) { return pos < 20 ? 1 : 2; }
    static bool IsFightHelperPos(int pos) { return pos == 1 || pos == 21; }

    std::span<const Slot, kSlotsPerPet> List1() const { return std::span(AllList).first<kSlotsPerPet>(); }
    std::span<const Slot, kSlotsPerPet> List2() const { return std::span(AllList).last<kSlotsPerPet>(); }
    // In the order of the supporter box.
    std::array<Slot, kSlotsPerPet> ShowList1() const { return ShowOrder(List1()); }
    std::array<Slot, kSlotsPerPet> ShowList2() const { return ShowOrder(List2()); }

    // -1 when she supports no pet. Companion 0 finds the first free position.
    int FindHelperPos(int helperId) const;
    const Slot* FindHelperByPos(int pos) const;
    bool IsEmpty() const;

    void SetHelper(const UserHelperBag& bag, int wearPos, int helperId);
    // Points the slots at the bag's companions: all of them, or only that one's, whose position it then gives.
    // Otherwise -1. Due whenever either record is replaced.
    int BuildCacheDic(const UserHelperBag& bag, int helperId = 0);
    // For pet 1 or 2; 0 is both.
    void ReCalcAAttr(int posKind);

    void ClearCache();
    void ClearForSaveDB();

    void Tags(QZBase::RecordTags& tag);

private:
    static std::array<Slot, kSlotsPerPet> ShowOrder(std::span<const Slot, kSlotsPerPet> slots) {
        return {slots[1], slots[2], slots[3], slots[4], slots[0], slots[5]};
    }
};

// The totals as the server worked them out.
struct UserHelperPetEquipAttrCln : PetSupportTotals<int> {
    // `Message` is a push or any other bag of named values. What it lacks becomes empty.
    template <class Message>
    void OnNetChangeAttrs(const Message& msg) {
        *this = {};
        AAttr1.FromBytesArr(msg.template Get<platform::Bytes>("Attr1"));
        AAttr2.FromBytesArr(msg.template Get<platform::Bytes>("Attr2"));
        AffixBuffList1 = msg.template Get<std::vector<int>>("Buff1");
        AffixBuffList2 = msg.template Get<std::vector<int>>("Buff2");
        SkillList1 = msg.template Get<std::vector<int>>("Skill1");
        SkillList2 = msg.template Get<std::vector<int>>("Skill2");
    }
};

}  // namespace QZ::Game
