// Who belongs to which empire: every role that has ever been in one keeps its row, with the dates of its joining and
// leaving, so that a role that left stays out until it joins again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/util/DateTime.h"

namespace QZ::Server {

class Database;
class LocalServer;

struct EmpireMember {
    int UID = 0;
    // The row key of table "country"; 0 once it has left.
    int CountryID = 0;
    std::string JoinDate;
    // Empty until it first leaves.
    std::string OutDate;
    int TotalCost = 0;
    int CurCost = 0;
    // Its rank, from 1.
    int JoinLv = 1;
};

class EmpireMembers {
public:
    explicit EmpireMembers(LocalServer& server);

    // None for a role that has never been in an empire.
    std::optional<EmpireMember> Find(int uid);
    // A new member starts at the lowest rank, with nothing contributed.
    void Join(int uid, int countryid, QZBase::DateTime now);
    void Leave(int uid, QZBase::DateTime now);
    // The roles in it: how many, and who, the first to join first.
    int RolesIn(int countryid);
    std::vector<int> RolesOf(int countryid);
    // Every role that is in an empire now, by uid.
    std::vector<EmpireMember> AllMembers();
    // A member's contributions and rank.
    void SetStanding(int uid, int totalCost, int curCost, int joinLv);

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
