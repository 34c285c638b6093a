// The player's progress with the sign-in week, the recharge gifts and the treasure map; the level push; hire events.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/records/Record.h"
#include "foundation/util/DateTime.h"

namespace QZ::Game {

struct UserSevenDays {
    enum : int { STATE_NOTLOGIN = 0, STATE_LOGIN = 1, STATE_GET = 2 };
    static constexpr int kDays = 7;

    int UID = 0;
    std::string RegTime;
    std::string EndTime;
    std::array<int, kDays> Days{};
    QZBase::DateTime LastRefrashTime;  // when it arrived; not serialised

    // Days count from 1.
    int GetDayState(int day) const { return day >= 1 && day <= kDays ? Days[day - 1] : STATE_NOTLOGIN; }
    // By the server's time. 7 is the last day before the end, and after the end it is -1.
    int GetCurDay(QZBase::DateTime now) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, RegTime);
        tag(3, EndTime);
        for (int day = 0; day < kDays; ++day) tag(11 + day, Days[day]);
    }
};

struct UserRechargeGift {
    enum : int { FRSTATE_NOTGET = 0, FRSTATE_GET = 1, RFSTATE_TIMEOUT = 2 };

    int TotalRec = 0;
    std::string CreateTime;           // since when it counts
    std::vector<int> GiftKeyGetList;  // those claimed

    bool IfHasGetGift(int key) const;
    // A gift can be claimed once the total reaches its amount, while it is not claimed yet.
    bool JudgeIsCanGetAward(int giftKey, int needed) const { return !IfHasGetGift(giftKey) && TotalRec >= needed; }
    // key|key|... What is no number, or comes again, is left out.
    void InitRecKeyFromString(std::string_view text);
    std::string ConvertKeyListToString() const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, TotalRec);
        tag(2, CreateTime);
        tag(21, GiftKeyGetList);
    }
};

struct UserTreasureData {
    int CurPoints = 0;
    std::vector<int> AwardKeyGetList;  // the point levels whose reward is claimed
    std::vector<int> HaveTreasureIDs;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, CurPoints);
        tag(2, AwardKeyGetList);
        tag(3, HaveTreasureIDs);
    }
};

struct GameUserLv {
    int UID = 0;
    int Level = 0;
    int LvExp = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Level);
        tag(3, LvExp);
    }
};

struct UserHireEventInfo {
    QZBase::MemoryStreamDic hireDic;  // an event's key by a player's name

    void AddHireEventInfo(std::string_view name, int eventId) { hireDic.Set(name, eventId); }

    void Tags(QZBase::RecordTags& tag) { tag(1, hireDic); }
};

}  // namespace QZ::Game
