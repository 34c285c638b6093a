// The ladder's records: the player's standing, the opponents, the rank lists and the challenges against the player,
// a ladder battle as the server sets it up, and its verdict.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// The player's own standing on the ladder.
struct LadderUserData {
    int MyRank = 0;
    int MyRankGroup = 0;  // 1 … 5
    int MyScore = 0;
    int MyLadderPower = 0;
    int ChallengeCount = 0;  // attempts left today
    std::string DateStr;
    int BuyChallengeCount = 0;  // attempts bought today

    void Tags(QZBase::RecordTags& tag) {
        tag(2, MyRank);
        tag(3, MyRankGroup);
        tag(4, MyScore);
        tag(5, MyLadderPower);
        tag(6, ChallengeCount);
        tag(7, DateStr);
        tag(8, BuyChallengeCount);
    }
};

struct LadderOpponentData {
    enum RecordState { None = 0, Record_Win = 1, Record_Lost = 10 };

    int UID = 0;
    int Power = 0;
    int Score = 0;
    int Work = 0;
    int State = None;
    int ChallengeCount = 0;  // the player's challenges of this opponent
    std::string Nick;
    std::string HeadIcon;
    std::string HeadFrameIcon;

    // Not beaten yet, and lost to fewer than three times.
    bool IsCanAttack() const { return State == None || (State == Record_Lost && ChallengeCount < 3); }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(3, Power);
        tag(4, Score);
        tag(5, Work);
        tag(6, State);
        tag(7, ChallengeCount);
        tag(11, Nick);
        tag(12, HeadIcon);
        tag(13, HeadFrameIcon);
    }
};

struct LadderRankData {
    int UID = 0;
    int Rank = 0;  // from 1
    int Power = 0;
    int Score = 0;
    int Work = 0;
    std::string Nick;
    std::string HeadIcon;
    std::string HeadFrameIcon;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Rank);
        tag(3, Power);
        tag(4, Score);
        tag(5, Work);
        tag(11, Nick);
        tag(12, HeadIcon);
        tag(13, HeadFrameIcon);
    }
};

// Another player's challenge of the player, and the player's revenge of it.
struct LadderRecordData {
    enum RecordState {
        None = 0,
        Record_Win = 1,  // the defence held
        Record_Lost = 10,
        Record_Revenge_Win = 11,
        Record_Revenge_Lost = 12,
    };

    int UID = 0;
    int Power = 0;
    int Work = 0;
    int State = None;
    int RevengeCount = 0;  // revenges left
    std::uint8_t IsAttack = 0;
    std::string Nick;
    std::string HeadIcon;
    std::string HeadFrameIcon;
    int RandomKey = 0;  // sent back with a revenge

    bool IsCanAttack() const {
        return State == None || ((State == Record_Win || State == Record_Lost) && RevengeCount > 0);
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(3, Power);
        tag(5, Work);
        tag(6, State);
        tag(7, RevengeCount);
        tag(8, IsAttack);
        tag(11, Nick);
        tag(12, HeadIcon);
        tag(13, HeadFrameIcon);
        tag(21, RandomKey);
    }
};

struct LadderDungeonData {
    int ChallengeUID = 0;
    int OpponentUID = 0;
    int Type = 0;  // 1 a challenge, 2 a revenge

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChallengeUID);
        tag(2, OpponentUID);
        tag(3, Type);
    }
};

struct LadderDungeonResult {
    int UID = 0;
    int OUID = 0;
    int Type = 0;
    int OverKind = 0;  // 3 is a win
    int CheScore = 0;  // the opponent's score changes by its negation
    std::string ONick;
    std::string OHead;
    int ItemCount = 0;
    int OWork = 0;
    std::string OHeadFrame;
    int MyOldScore = 0;
    int OtherOldScore = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, OUID);
        tag(3, Type);
        tag(4, OverKind);
        tag(5, CheScore);
        tag(6, ONick);
        tag(7, OHead);
        tag(8, ItemCount);
        tag(9, OWork);
        tag(10, OHeadFrame);
        tag(12, MyOldScore);
        tag(13, OtherOldScore);
    }
};

}  // namespace QZ::Game
