/*
 * Works out the current day of the sign-in week, and converts the claimed gift keys from and to
 * text joined by bars.
 */
#include "player/records/RewardRecords.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

int UserSevenDays::GetCurDay(QZBase::DateTime now) const {
    const auto end = QZBase::DateTime::Parse(EndTime);
    if (!end || now > *end) return -1;
    // The cast drops the part of a day: with two and a half days left, 7 - 2 gives day 5. At the
    // very end it is still 7.
    return kDays - static_cast<int>((*end - now) / std::chrono::days(1));
}

bool UserRechargeGift::IfHasGetGift(int key) const { return std::ranges::count(GiftKeyGetList, key) > 0; }

void UserRechargeGift::InitRecKeyFromString(std::string_view text) {
    GiftKeyGetList.clear();
    for (const std::string& piece : platform::Split(text, "|")) {
        if (const auto key = platform::ParseInt(piece); key && !IfHasGetGift(*key)) GiftKeyGetList.push_back(*key);
    }
}

std::string UserRechargeGift::ConvertKeyListToString() const { return fmt::to_string(fmt::join(GiftKeyGetList, "|")); }

}  // namespace QZ::Game
