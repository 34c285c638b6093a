// The four worn star souls, and the attribute sets of the player's constellation that they have made active.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "player/records/StarSoulItem.h"
#include "staticdata/buffs/BuffStaticInfo.h"

namespace QZ::Game {

struct ConstelltionAttrDB;

struct StarSoulEquipPart {
    std::shared_ptr<StarSoulItem> ItemData;

    bool HasData() const { return ItemData && ItemData->IsValid(); }
    void AddBuffToList(std::vector<BuffAddDB>& list) const {
        if (ItemData) ItemData->AddBuffToList(list);
    }

    void Tags(QZBase::RecordTags& tag) { tag(0, ItemData); }
};

// Rows of the constellations' attribute table.
struct ActiveConstellationKeys {
    std::string Base;
    std::vector<std::string> StarFortunes;
    std::string Universe;

    bool operator==(const ActiveConstellationKeys&) const = default;
};

struct UserStarSoulEquipList {
    static constexpr int kSlots = 4;

    QZBase::MemoryStreamDic StarFortuneSkeyDic;  // only its keys count
    std::string UniverseSkey;
    std::string BaseConstellationSkey;
    // An absent slot is not even an empty one: nothing can be put there.
    std::array<std::optional<StarSoulEquipPart>, kSlots> AllList;
    // As `CalcBuffList` last left it; not serialised.
    std::vector<BuffAddDB> AllBuffList;

    UserStarSoulEquipList() { AllList.fill(StarSoulEquipPart()); }
    // Makes every slot absent.
    void Clear() { AllList = {}; }

    // Null for an absent slot, and outside the four.
    StarSoulEquipPart* Item(int pos) { return HasSlot(pos) ? &*AllList[pos] : nullptr; }
    const StarSoulEquipPart* Item(int pos) const { return HasSlot(pos) ? &*AllList[pos] : nullptr; }
    const auto& GetAllStarSoulPart() const { return AllList; }
    void ForAll(const std::function<void(int pos, const StarSoulEquipPart* slot)>& action) const;
    // -1 for a slot that is not one of these.
    int GetPosByData(const StarSoulEquipPart& slot) const;
    std::shared_ptr<StarSoulItem> GetItemByPos(int pos) const { return HasSlot(pos) ? Item(pos)->ItemData : nullptr; }
    bool IsHasEmptyPos() const;

    // For the player's own constellation, `ownSkey`, what is active now. For another, what star souls of the highest
    // level would make active, without star fortunes.
    ActiveConstellationKeys GetActiveDataByConSkey(std::string_view constellSkey, std::string_view ownSkey) const;
    // Empty for an unknown constellation.
    static std::string GetBaseConSkey(std::string_view constellSkey);
    static std::string GetUniverseSkey(std::string_view constellSkey, int activeLv);
    // `haveStarTypes` holds a quality by `StarSoulType`. A fortune has the lowest quality of its three types.
    static std::vector<std::string> GetStarFortuneSkeys(std::string_view constellSkey,
                                                        const std::map<int, int>& haveStarTypes);

    void CalcBuffList();
    void AddBuffToList(const ConstelltionAttrDB& bonus);

    void Tags(QZBase::RecordTags& tag);

private:
    bool HasSlot(int pos) const { return pos >= 0 && pos < kSlots && AllList[pos]; }
};

}  // namespace QZ::Game
