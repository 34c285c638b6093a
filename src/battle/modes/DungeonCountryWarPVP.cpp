/*
 * Builds the end report from the common head, the stored war record and the check data.
 */
#include "battle/modes/DungeonCountryWarPVP.h"

namespace QZ::Game {

QZBase::KeyValues DungeonCountryWarPVP::MakeDungeonOverParamList() {
    QZBase::KeyValues list = ReportHead();
    list.push_back({"DunData", mFightWarData});
    AppendCheckDataToParamList(list);
    return list;
}

}  // namespace QZ::Game
