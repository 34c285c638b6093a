// What the reward screens that other screens open are opened with: the idle claim's award from the world page, and
// the lucky bag's tip from the role's bag. They open them by their keys, so the records lie where both can reach them.
#pragma once

#include <optional>
#include <string>

#include "player/records/AwardResultData.h"
#include "player/records/BagItem.h"

namespace QZ::Game {

// The idle claim's award.
struct OnHookAwardViewParams {
    std::optional<AwardResultData> AwrdResult;
    // The start of the idle period that was paid out.
    std::string OStime;
};

// A titled tip of rewards just received, as the treasure hunt and the trips' rescue open it.
struct CommonAwardTipParams {
    std::string TitleStr;
    std::optional<AwardResultData> Awards;
};

// The lucky bag's tip: the bag and its slot.
struct LuckyBagParams {
    int PosInBag = -1;
    std::optional<BagItem> BagItem;

    int ItemID() const { return BagItem ? BagItem->ItemID : 0; }
};

}  // namespace QZ::Game
