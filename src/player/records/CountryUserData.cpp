/*
 * Merges a newer copy of a member's record into the one held, and looks up a rank's name and
 * colour. `Update` compares field by field through `Take`, and a caller can test the returned bits
 * with `IsChg`. Both rank lookups index one table, so a name and its colour stay paired.
 */
#include "player/records/CountryUserData.h"

#include <array>

namespace QZ::Game {
namespace {

struct Rank {
    std::string_view Name;
    platform::Color Colour;
};

// The index is the rank itself, so the order of the rows matters. Ranks 0 and 1 share a name and
// differ in colour.
constexpr std::array kRanks = {
    Rank{"平民", platform::kWhite},
    Rank{"平民", platform::Color::FromBytes(69, 240, 26)},
    Rank{"小贩", platform::Color::FromBytes(35, 199, 255)},
    Rank{"富商", platform::Color::FromBytes(249, 219, 19)},
    Rank{"爵士", platform::Color::FromBytes(250, 110, 18)},
    Rank{"国王", platform::Color::FromBytes(229, 0, 251)},
};

template <class T>
int Take(T& mine, const T& theirs, int field) {
    if (mine == theirs) return 0;
    mine = theirs;
    return field;
}

}  // namespace

int CountryUserData::Update(const CountryUserData& other) {
    if (other.UID != UID) return -1;
    // `|` runs every `Take`, where `||` would stop at the first change and leave the other fields
    // stale. A new nick and level give 1 | 2048 = 2049.
    return Take(Nick, other.Nick, CountryUserField::Nick) | Take(Power, other.Power, CountryUserField::Power) |
           Take(HeadIcon, other.HeadIcon, CountryUserField::HeadIcon) | Take(Work, other.Work, CountryUserField::Work) |
           Take(CountryID, other.CountryID, CountryUserField::CountryID) |
           Take(JoinDate, other.JoinDate, CountryUserField::JoinDate) |
           Take(OutDate, other.OutDate, CountryUserField::OutDate) |
           Take(TotalCost, other.TotalCost, CountryUserField::TotalCost) |
           Take(CurCost, other.CurCost, CountryUserField::CurCost) |
           Take(JoinLv, other.JoinLv, CountryUserField::JoinLv) | Take(Online, other.Online, CountryUserField::Online) |
           Take(Level, other.Level, CountryUserField::Level) |
           Take(HeadFrameIcon, other.HeadFrameIcon, CountryUserField::HeadFrameIcon);
}

std::string_view CountryUserData::GetJoinName(int joinLv) {
    // The range test comes before the cast, which would turn a negative rank into a huge index.
    return joinLv >= 0 && joinLv < std::ssize(kRanks) ? kRanks[static_cast<std::size_t>(joinLv)].Name : "??";
}

platform::Color CountryUserData::GetJobColor(int joinLv) {
    return joinLv >= 0 && joinLv < std::ssize(kRanks) ? kRanks[static_cast<std::size_t>(joinLv)].Colour
                                                      : platform::kWhite;
}

}  // namespace QZ::Game
