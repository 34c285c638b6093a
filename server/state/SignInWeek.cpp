#include "server/state/SignInWeek.h"

namespace QZ::Server {

bool SignInToday(PlayerRecord& record, int uid, QZBase::DateTime now) {
    Game::UserSevenDays& week = record.SevenDay;
    bool changed = false;
    if (week.EndTime.empty()) {
        const QZBase::DateTime start = now.Date();
        week.UID = uid;
        week.RegTime = start.ToString();
        // A second short of seven days, so that the first day counts as day 1 from its first moment.
        week.EndTime = (start + std::chrono::days(Game::UserSevenDays::kDays) - std::chrono::seconds(1)).ToString();
        changed = true;
    }
    const int day = week.GetCurDay(now);
    if (day >= 1 && week.GetDayState(day) == Game::UserSevenDays::STATE_NOTLOGIN) {
        week.Days[day - 1] = Game::UserSevenDays::STATE_LOGIN;
        changed = true;
    }
    return changed;
}

}  // namespace QZ::Server
