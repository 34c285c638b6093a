/*
 * Builds, stores and queries the month cards of a player. A card counts as available through its
 * state or its end time, and the other answers about rewards and card sums rest on that one test.
 * The three cards sit in optional slots: an absent slot is skipped by the list and adds nothing to
 * the sum.
 */
#include "player/records/UserMonthCard.h"

namespace QZ::Game {

using QZBase::DateTime;

UserMonthCard UserMonthCard::CreateEmpty(int uid) {
    UserMonthCard card;
    card.UID = uid;
    return card;
}

std::optional<MonthCardKind> UserMonthCard::GetMonthCardKind(std::string_view key) {
    // The match is exact, so a key with anything before or after these texts sells no card.
    if (key == "购买_月卡_1") return MonthCardKind::Card1;
    if (key == "购买_月卡_2") return MonthCardKind::Card2;
    if (key == "购买_月卡_3") return MonthCardKind::Card3;
    return std::nullopt;
}

bool UserMonthCard::GetMonthCardIsAvailable(DateTime now) const {
    const std::optional<DateTime> end = DateTime::Parse(EndTime);
    // In a state other than available the end time decides, and the end moment itself is already
    // too late. An end time that can't be parsed leaves only the state.
    return State == STATE_AVAILABLE || (end && now < *end);
}

void UserMonthCard::Tags(QZBase::RecordTags& tag) {
    tag(1, UID);
    tag(2, State);
    tag(3, PayTime);
    tag(4, EndTime);
    tag(5, GetCount);
    tag(6, GetTime);
    tag(7, GetYMD);
    tag(9, ResiduceDay);
    tag(10, IKind);
}

UserALLMonthCard UserALLMonthCard::CreateUIDEmpty(int uid) {
    const UserMonthCard card = UserMonthCard::CreateEmpty(uid);
    // The slots hold unopened cards rather than being absent, so `GetCard` returns a card for each
    // kind.
    return {card, card, card};
}

void UserALLMonthCard::Init(std::optional<std::span<const UserMonthCard>> cards) {
    if (!cards) {
        *this = {};
        return;
    }
    // Of two cards of one kind the later wins. An empty list changes nothing, and a card of
    // another kind is dropped.
    for (const UserMonthCard& card : *cards) {
        if (card.Kind() == MonthCardKind::Card1) Card1 = card;
        if (card.Kind() == MonthCardKind::Card2) Card2 = card;
        if (card.Kind() == MonthCardKind::Card3) Card3 = card;
    }
}

std::optional<UserMonthCard> UserALLMonthCard::GetCard(EnumOrInt<MonthCardKind> kind) const {
    // `kind` may carry a raw number, so one that names none of the cards ends in the default.
    switch (static_cast<MonthCardKind>(kind.Value)) {
        case MonthCardKind::Card1:
            return Card1;
        case MonthCardKind::Card2:
            return Card2;
        case MonthCardKind::Card3:
            return Card3;
        default:
            return std::nullopt;
    }
}

std::vector<UserMonthCard> UserALLMonthCard::AllNotNullCards() const {
    std::vector<UserMonthCard> cards;
    for (const auto& card : AllCards()) {
        if (card) cards.push_back(*card);
    }
    return cards;
}

int UserALLMonthCard::CalcMonthCardState(DateTime now) const {
    const auto worth = [now](const std::optional<UserMonthCard>& card, int value) {
        return card && card->GetMonthCardIsAvailable(now) ? value : 0;
    };
    // With the first and third available the sum is 101. A group of 10 shares no bit with it,
    // while a group of 11 does, through the 1.
    return worth(Card1, 1) + worth(Card2, 10) + worth(Card3, 100);
}

bool UserALLMonthCard::GetMaxLvMonthCard(DateTime now) const {
    return Card1 && Card1->GetMonthCardIsAvailable(now) && !Card1->GetIsGetAward(now);
}

}  // namespace QZ::Game
