// What the tests of the award screens share: awards of table rows, and the open screens.
#pragma once

#include <string>
#include <vector>

#include "foundation/util/StringEx.h"
#include "player/records/AwardResultData.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

inline int Key(std::string_view skey) { return QZBase::StringEx::ToInt(skey); }

inline const int kCompass = Key("通用物品_寻宝_罗盘");
inline const int kParcel = Key("福袋_材料");

// An award with these items, equipment, pets and companions, each in its own slot.
inline AwardResultData Award(std::vector<int> items, int equipment = 0, int pets = 0,
                             std::vector<HelperItem> helpers = {}) {
    AwardResultData award;
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        award.AwardDic.Set(AwardResultData::START_POS_ITEM + int(slot), BagItem{items[slot], 2});
    for (int slot = 0; slot < equipment; ++slot)
        award.AwardDic.Set(AwardResultData::START_POS_EQUIP + slot, EquipItem::MakeClnEquip(Key("装备_旅人_长剑")));
    for (int slot = 0; slot < pets; ++slot)
        award.AwardDic.Set(AwardResultData::START_POS_PET + slot,
                           PetItem{.PetID = Key("战宠_灯狐_w7yh4"), .Quality = 2});
    for (std::size_t slot = 0; slot < helpers.size(); ++slot)
        award.AwardDic.Set(AwardResultData::START_POS_HELPER + int(slot), helpers[slot]);
    return award;
}

inline HelperItem Companion(int replaceKey) {
    HelperItem helper;
    helper.HelperID = Key("援助_勇者_艾达");
    helper.Quality = 3;
    helper.ReplaceInfo = HelperReplaceInfo{.ReplaceKey = replaceKey};
    return helper;
}

inline std::vector<std::string> Names(const Ref<SceneObject>& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->Children()) names.push_back(child->Name());
    return names;
}

template <class View>
Ref<View> OpenView(std::string_view key) {
    const auto view = API().ViewMgr->GetOpenViewByKey(key);
    return view ? Ref<View>(dynamic_cast<View*>(view.Get())) : nullptr;
}

// The common cells are there from a second after the start.
class RewardsTest : public PlayerTest {
protected:
    RewardsTest() { RunSeconds(1.2f); }
};

}  // namespace QZ::Game
