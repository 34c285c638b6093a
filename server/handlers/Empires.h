// The least of the empire service that the events need until it is kept here: which empire a role belongs to (its
// record's `CountryID`, set at the console) and which one each player of the population does.
#pragma once

namespace QZ::Server {

class LocalServer;

// The empire of a player of the population: each belongs to one of table "country", in turn. 0 without empires.
int PopulationEmpire(int uid);

}  // namespace QZ::Server
