// The player's three month cards. `now` is always the server's time.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "foundation/records/Record.h"
#include "foundation/util/DateTime.h"
#include "staticdata/constants/EnumOrInt.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct UserMonthCard {
    enum : int { STATE_NOTOPEN = 0, STATE_AVAILABLE = 10, STATE_TIMEOUT = 20, STATE_INVALID = 100 };

    int UID = 0;
    int State = STATE_NOTOPEN;
    std::string PayTime;
    std::string EndTime;
    // The daily rewards claimed so far, and when the last one was.
    int GetCount = 0;
    std::string GetTime;
    int GetYMD = 0;
    int ResiduceDay = 0;  // days left
    int IKind = 0;

    static UserMonthCard CreateEmpty(int uid);
    // The card that a shop offer sells, if it sells one.
    static std::optional<MonthCardKind> GetMonthCardKind(std::string_view key);
    // The form of `GetYMD`: 20240305.
    static int ToYMD(QZBase::DateTime day) { return day.Year() * 10000 + day.Month() * 100 + day.Day(); }

    MonthCardKind Kind() const { return static_cast<MonthCardKind>(IKind); }
    void SetKind(MonthCardKind kind) { IKind = static_cast<int>(kind); }
    // In the available state it is, on purpose, whatever its end.
    bool GetMonthCardIsAvailable(QZBase::DateTime now) const;
    // Whether today's reward is claimed.
    bool GetIsGetAward(QZBase::DateTime now) const { return GetYMD == ToYMD(now); }

    void Tags(QZBase::RecordTags& tag);
};

struct UserALLMonthCard {
    std::optional<UserMonthCard> Card1;
    std::optional<UserMonthCard> Card2;
    std::optional<UserMonthCard> Card3;

    static UserALLMonthCard CreateUIDEmpty(int uid);
    // Stores each card by its kind, and keeps the others. Without a list, all are absent.
    void Init(std::optional<std::span<const UserMonthCard>> cards);

    std::optional<UserMonthCard> GetCard(EnumOrInt<MonthCardKind> kind) const;
    std::array<std::optional<UserMonthCard>, 3> AllCards() const { return {Card1, Card2, Card3}; }
    std::vector<UserMonthCard> AllNotNullCards() const;

    // The sum of 1, 10 and 100 for those of the three that are available.
    int CalcMonthCardState(QZBase::DateTime now) const;
    // `group` is such a sum. The three numbers share no bits.
    bool HasAnyMonthCard(int group, QZBase::DateTime now) const { return (group & CalcMonthCardState(now)) != 0; }
    // Whether the first card has a reward waiting today.
    bool GetMaxLvMonthCard(QZBase::DateTime now) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Card1);
        tag(2, Card2);
        tag(3, Card3);
    }
};

}  // namespace QZ::Game
