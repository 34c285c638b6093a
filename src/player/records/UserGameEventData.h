// One adventure event. The client makes it, and it travels to the server and back whole; beside it, the server's
// counts of the player's events for the day and the events that may be swept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/records/GameEventPVPTeam.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"

namespace QZ::Game {

struct DropMFValue;

// By which the server tells that an event was not altered after it was made: named pairs, sealed by a digest of their
// text and a key that the sealer chooses (the event's client key, or a battle's key).
struct UserGameEventCheckData {
    std::string StringKey;  // key=value|..., in the order the keys were first added
    int IntKey = 0;         // a digest of that and the sealing key
    std::optional<QZBase::MemoryStreamDic> SkillCheckDataDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, StringKey);
        tag(2, IntKey);
        tag(101, SkillCheckDataDic);
    }

    // An empty key changes nothing; a key that is there keeps its place and takes the new value.
    void AddKV(const std::string& key, const std::string& value);
    void AddKV(const std::string& key, int value) { AddKV(key, std::to_string(value)); }
    // Files a fighter's skill uses under `key`.
    void AddKV(const std::string& key, const SkillCheckData& checkdata);
    void DelK(std::string_view key);
    // Empty for an empty or absent key.
    std::string GetKV(std::string_view key) const;
    // 0 when absent or no decimal number.
    int GetKVInt(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return mPairs; }

    // Reads the pairs back from `StringKey`; a piece that is not one non-empty key and one non-empty value is dropped,
    // and a later key replaces the value of an earlier one.
    void ConvertToDic();
    // Writes `StringKey` from the pairs and seals it with `checkkey`.
    void ConvertFromDic(std::string_view checkkey);
    // The spelling is the servers'.
    int MackIntKey(std::string_view checkkey) const;
    bool IsStringKeyValid(std::string_view checkkey) const { return MackIntKey(checkkey) == IntKey; }

private:
    std::vector<std::pair<std::string, std::string>> mPairs;
};

struct UserGameEventData {
    // Each of the three sequences of `Dic` is read from entry 0 up to the first gap, and no further than this.
    static constexpr int kMaxEntries = 99;
    static constexpr int kMonsterBase = 10000;
    static constexpr int kPowerBase = 20000;

    int ChapterID = 0;
    int EventID = 0;
    int Power = 0;
    QZBase::MemoryStreamIntDic Dic;  // its awards, monsters and power windows
    int EventFlag = 0;               // the server sets it on the events of a trip
    std::optional<GameEventPVPTeam> PVPTeam;
    // The teammates against a boss.
    int LeftUID = 0;
    int RightUID = 0;
    int LeftUserPower = 0;
    int RightUserPower = 0;
    // Each is 1 or 0; the automatic fight writes them before it enters.
    int isAutoFight = 0;
    int isOpenSellSuit = 0;
    int isOpenSellEquip = 0;
    int ClnIKey = 0;  // random; identifies it
    std::optional<UserGameEventCheckData> CkData;
    // These two stay on the client. How often its card has asked for an opponent team:
    int CountGetPVPTeam = 0;
    // The key of an automatic entry, so that one event is entered by the automatic fight once. Stays on the client.
    std::string RandomString;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ChapterID);
        tag(2, EventID);
        tag(3, Power);
        tag(4, Dic);
        tag(5, EventFlag);
        tag(11, PVPTeam);
        tag(20, LeftUID);
        tag(21, RightUID);
        tag(22, LeftUserPower);
        tag(23, RightUserPower);
        tag(24, isAutoFight);
        tag(25, isOpenSellSuit);
        tag(26, isOpenSellEquip);
        tag(101, ClnIKey);
        tag(120, CkData);
    }

    using AwardAction = std::function<void(int index, int kind, int sysid, int count)>;
    using MonsterAction = std::function<void(int index, int npcid, int level, int count)>;
    using PowerAction = std::function<void(int index, int minpower, int maxpower)>;

    // Each writes entry `index` of its sequence in place of what was there.
    void SetAward(int index, int kind, int sysid, int count);
    void SetMonster(int index, int npcid, int level, int count);
    void SetPlayerPower(int index, int minpower, int maxpower);
    // In entry order, up to the first gap.
    void GetAllAward(const AwardAction& action) const;
    void GetAllMonster(const MonsterAction& action) const;
    void GetAllPlayerPower(const PowerAction& action) const;

    void SetEventBossTeammateInfo(int uid, int power, bool isLeft);
    void MakeRandomString();

    // The check data. The digests are the battle's own, so these three are built with the battle.
    // Fresh check data for the event as it stands; no bonus counts as a bonus of 0.
    void MakeCheckData(const DropMFValue* dmv);
    // The pairs that name the event and sum up its awards and monsters, not yet sealed; `CkData` stays.
    UserGameEventCheckData CreateOverCheckData() const;
    // Whether `ecd` was sealed with this event's client key and matches what the event holds.
    bool CheckData(std::optional<UserGameEventCheckData> ecd) const;
};

// The special event that the server opened last: the server's copy of the record and the key that its answers carry.
struct _UEDSpecialEvent {
    int ChapterID = 0;
    int EventID = 0;
    std::optional<UserGameEventData> EData;
    std::string CheckKey;
};

// The player's events of one day, as the server counts them.
struct UserGameEventDailyCount {
    std::optional<QZBase::MemoryStreamIntDic> Dic;     // event to times done
    int YMD = 0;                                       // year × 10000 + month × 100 + day
    std::optional<QZBase::MemoryStreamIntDic> BuyDic;  // event to counts bought

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Dic);
        tag(2, YMD);
        tag(3, BuyDic);
    }

    // Both give 0 for an absent event, and make the dictionary when it came without one.
    int GetCount(int eventid);
    int GetBuyCount(int eventid);
};

// The events that may be swept: the keys of `Dic`.
struct UserGameEventCanSweep {
    std::optional<QZBase::MemoryStreamIntDic> Dic;

    void Tags(QZBase::RecordTags& tag) { tag(1, Dic); }

    bool IsCanSweep(int eventid) const;
    void AddSweepEventID(int eventid);
};

}  // namespace QZ::Game
