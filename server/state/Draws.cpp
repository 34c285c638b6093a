/*
 * Keeps a role's daily draw count in its record and turns a drop row's roll into companion ids.
 * `LeftToday` only reads, and takes a stored day other than today's as unused; `CountDraws` is
 * what moves the record to the new day.
 */
#include "server/state/Draws.h"

#include "server/state/PlayerRecord.h"
#include "server/state/Rewards.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server::Draws {
namespace {

// One number for each date: 2027-01-02 gives 20270102.
int DayOf(QZBase::DateTime time) { return time.Year() * 10000 + time.Month() * 100 + time.Day(); }

}  // namespace

std::optional<Game::STabParamShopPrizeDraw::DataVO> Pool() {
    return Game::Tables().GetParameter<Game::STabParamShopPrizeDraw::Value>(kPool);
}

int LeftToday(const PlayerRecord& record, QZBase::DateTime now) {
    return record.DrawDay == DayOf(now) ? std::max(kADay - record.DrawsThatDay, 0) : kADay;
}

void CountDraws(PlayerRecord& record, QZBase::DateTime now, int count) {
    const int today = DayOf(now);
    if (record.DrawDay != today) record.DrawsThatDay = 0;
    record.DrawDay = today;
    record.DrawsThatDay += count;
}

std::vector<int> Roll(std::string_view dropRow) {
    std::vector<int> companions;
    for (const Game::DropResult& drop : RollDrop(dropRow)) {
        // A helper drop with a count of 3 adds its id three times; other kinds add nothing.
        for (int count = 0; drop.Kind == Game::DropKind::Helper && count < drop.Count; ++count)
            companions.push_back(drop.ID);
    }
    return companions;
}

}  // namespace QZ::Server::Draws
