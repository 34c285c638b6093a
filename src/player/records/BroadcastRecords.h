// The lines of the broadcast marquee as the notice service sends them.
#pragma once

#include <optional>
#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// The parameters of a line, filled into its template when it plays.
struct BroadcastInfo {
    std::string UNick;
    std::string ONick;
    std::string EquipName;
    std::string PetName;
    std::string HelperName;
    std::string UCountryName;
    std::string OCountryName;
    int BroadType = -1;
    int Quality = 0;
    int PetSpiritual = 0;
    int Lv = 0;
    // When not empty, the whole text of the line.
    std::string SystemInfo;
    // Placeholder to value, for the templates of the language pack's broadcast file.
    QZBase::MemoryStreamDic ReplaceDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, UNick);
        tag(2, ONick);
        tag(3, EquipName);
        tag(4, PetName);
        tag(5, HelperName);
        tag(6, UCountryName);
        tag(7, OCountryName);
        tag(8, BroadType);
        tag(9, Quality);
        tag(10, PetSpiritual);
        tag(11, Lv);
        tag(12, SystemInfo);
        tag(51, ReplaceDic);
    }
};

struct BroadcastData {
    // The lines that the client makes itself count down from -1.
    int BroadID = 0;
    // The server sends 0 for "without end"; the client keeps that as 99999 plays.
    int PlayCount = 0;
    // Server time after which the line no longer plays; empty for never.
    std::string StopDate;
    // Absent for a line with a fixed text.
    std::optional<BroadcastInfo> BroadInfo;
    // 0: a priority line, which plays before all others.
    int Lv = 0;
    // The client's own: the fixed text, and how often the line has played.
    std::string Info;
    int PlayCountEd = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, BroadID);
        tag(2, PlayCount);
        tag(3, StopDate);
        tag(4, BroadInfo);
        tag(5, Lv);
    }
};

struct BroadcastList {
    int Count = 0;
    QZBase::MemoryStreamIntDic BroadcastDic;  // `BroadcastData` under the keys from 0

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Count);
        tag(2, BroadcastDic);
    }
};

}  // namespace QZ::Game
