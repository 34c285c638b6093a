// A bounty team of up to three players, which fights other teams for a pool.
#pragma once

#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct GameEventPVPUser {
    int UID = 0;
    int Power = 0;
    std::string Nick;
    std::string Equip;  // four equipment keys between bars; the last two are the costume and the weapon
    int Work = 0;
    std::string HeadIcon;
    std::string SIDGroup;
    std::string HeadFrame;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Power);
        tag(3, Nick);
        tag(4, Equip);
        tag(5, Work);
        tag(6, HeadIcon);
        tag(7, SIDGroup);
        tag(8, HeadFrame);
    }

    // Takes over what `other` shows of the member but the head frame; true when any of it differed.
    bool CheckCopy(const GameEventPVPUser* other) {
        if (other == nullptr) return false;
        bool changed = false;
        const auto take = [&changed](auto& mine, const auto& theirs) {
            if (mine == theirs) return;
            mine = theirs;
            changed = true;
        };
        take(UID, other->UID);
        take(Power, other->Power);
        take(Nick, other->Nick);
        take(Equip, other->Equip);
        take(Work, other->Work);
        take(HeadIcon, other->HeadIcon);
        take(SIDGroup, other->SIDGroup);
        return changed;
    }
};

struct GameEventPVPTeam {
    std::string TeamID;  // empty for no team
    int State = 0;       // 0 waiting, 1 and 3 fighting, 4 won
    std::string StartTime;
    int AwardKind = 0;
    int AwardID = 0;     // the item that is staked
    int AwardCount = 0;  // the pool
    int OpenUCount = 0;  // places, taken or free
    std::string SIDGroup;
    int TolPower = 0;
    int AtkCount = 0;
    int AtkWinCount = 0;
    int DefCount = 0;
    int DefWinCount = 0;
    int UID1 = 0;
    int UID2 = 0;
    int UID3 = 0;
    std::optional<GameEventPVPUser> User1;
    std::optional<GameEventPVPUser> User2;
    std::optional<GameEventPVPUser> User3;

    bool IsFull() const { return UID1 != 0 && UID2 != 0 && UID3 != 0; }
    bool IsEmpty() const { return UID1 == 0 && UID2 == 0 && UID3 == 0; }
    int UserCount() const { return (UID1 != 0) + (UID2 != 0) + (UID3 != 0); }
    bool IsInTeam(int uid) const { return uid == UID1 || uid == UID2 || uid == UID3; }
    // A member's share of the pool, in single precision: kind 2 rounds up (the price of joining), kind 1 drops the
    // fraction, any other rounds to the nearest. A pool of 100 among 3 gives 34, 33 and 33.
    // A team without members has no shares.
    int CalcPartAwardCount(int kind) const {
        if (UserCount() == 0) return 0;
        const float value = 1.0f / static_cast<float>(UserCount()) * static_cast<float>(AwardCount);
        if (kind == 2) return static_cast<int>(std::ceil(value));
        if (kind == 1) return static_cast<int>(value);
        return static_cast<int>(value + 0.5f);
    }

    void Tags(QZBase::RecordTags& tag) {
        tag(1, TeamID);
        tag(2, State);
        tag(3, StartTime);
        tag(4, AwardKind);
        tag(5, AwardID);
        tag(6, AwardCount);
        tag(7, OpenUCount);
        tag(8, SIDGroup);
        tag(10, TolPower);
        tag(11, AtkCount);
        tag(12, AtkWinCount);
        tag(13, DefCount);
        tag(14, DefWinCount);
        tag(21, UID1);
        tag(22, UID2);
        tag(23, UID3);
        tag(31, User1);
        tag(32, User2);
        tag(33, User3);
    }
};

// One fight of a bounty team, as its history lists it.
struct PVPFightResultInfo {
    std::string UteamId;
    std::string OteamId;
    int AwardCount = 0;
    int AwardId = 0;
    int AwardKind = 0;
    int FightResult = 0;  // 0: the challenger won
    std::string Stime;
    int FightID = 0;  // a later fight has a larger number
    std::string UNick;
    std::string ONick;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UteamId);
        tag(2, OteamId);
        tag(3, AwardCount);
        tag(4, AwardId);
        tag(5, AwardKind);
        tag(6, FightResult);
        tag(7, Stime);
        tag(8, FightID);
        tag(9, UNick);
        tag(10, ONick);
    }

    // Newest first.
    static bool Sort(const PVPFightResultInfo& a, const PVPFightResultInfo& b) { return a.FightID > b.FightID; }
};

// The teams that a search found.
struct PVPTeamList {
    static constexpr int kMaxTeams = 20;

    std::vector<GameEventPVPTeam> TeamList;

    // The teams under "Team_0", "Team_1", ... up to the first that is missing; none without a message.
    template <class Message>
    void ReadDataFromMSG(const Message* reply) {
        TeamList.clear();
        if (reply == nullptr) return;
        for (int i = 0; i < kMaxTeams; ++i) {
            auto team = reply->template Get<GameEventPVPTeam>("Team_" + std::to_string(i));
            if (!team) return;
            TeamList.push_back(*team);
        }
    }
};

// The player's own bounty team, and the opponents queued for it.
struct _PVPEventInfo {
    bool IsIniting = false;      // the own team is being fetched
    bool InitOver = false;       // it has been fetched since the last clearing
    bool HasTeam = false;        // the player owns a team that can fight
    bool IsGettingData = false;  // opponents are being fetched

    // No team for none, for one without members or without an id; one that fights when its state is 1 or 3.
    void CheckSetTeam(const std::optional<GameEventPVPTeam>& team) {
        if (!team || team->TeamID.empty() || team->IsEmpty()) {
            HasTeam = false;
            return;
        }
        InitOver = true;
        HasTeam = team->State == 1 || team->State == 3;
    }
    void ClearOpponentList() { mTeamQueue.clear(); }
    std::optional<GameEventPVPTeam> GetOpponentTeam() {
        if (mTeamQueue.empty()) return std::nullopt;
        GameEventPVPTeam team = std::move(mTeamQueue.front());
        mTeamQueue.pop_front();
        return team;
    }
    void SetOpponentList(const std::vector<GameEventPVPTeam>& list) { mTeamQueue.assign(list.begin(), list.end()); }
    int OpponentListCount() const { return static_cast<int>(mTeamQueue.size()); }
    // At log-out and link loss. A fetch under way keeps its mark until its reply ends it.
    void Clear() {
        IsIniting = false;
        InitOver = false;
        HasTeam = false;
        ClearOpponentList();
    }

private:
    std::deque<GameEventPVPTeam> mTeamQueue;
};

}  // namespace QZ::Game
