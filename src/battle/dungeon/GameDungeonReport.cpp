// What a battle records of its kills and drops, and how it turns them into the report and its check data.
#include "battle/BattleCheck.h"
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

// Gathers kills and drops as the battle goes on and turns them into the report at its end. The
// recording methods append to plain lists, and each drop also adds to the running digest
// mCKDropVal. MakeDungeonOverParamList starts the report and calls AppendCheckDataToParamList,
// whose check step compares the digest with a recount, merges the drops and, on a mismatch, holds
// them against what the recorded kills could give. That step changes mNPCDropList, so it has to
// run before the list is written out.
void DungeonCheckPairs::Add(std::string key, std::string value) {
    for (auto& [name, held] : Pairs) {
        if (name == key) {
            held = std::move(value);
            return;
        }
    }
    Pairs.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into Pairs, so a later Add can leave it dangling or change the value behind
// it; null means that the key is absent.
const std::string* DungeonCheckPairs::Find(std::string_view key) const {
    for (const auto& [name, value] : Pairs) {
        if (name == key) return &value;
    }
    return nullptr;
}

void GameDungeon::OnAddNPCDropList(const std::vector<DropResult>* list) {
    if (!list) return;
    // Works on a copy because the caller may pass mNPCDropList itself, and push_back would then
    // invalidate the loop's iterators.
    const std::vector<DropResult> copy = *list;
    for (const DropResult& drop : copy) {
        // Skipped drops enter neither the list nor the digest, which keeps the two in step for the
        // recount in CheckKillNPCDrop.
        if (drop.Count <= 0) continue;
        mNPCDropList.push_back(drop);
        mCKDropVal += BattleCheck::DropDigest(drop);
    }
}

// Stores each kill as two neighbouring entries: NPC 101 at level 5 and then 102 at level 6 give
// {101, 5, 102, 6}. MakeAllKillDropSys steps by two and depends on this layout.
void GameDungeon::OnAddKillNPC(int npcid, int level) {
    if (npcid == 0) return;
    mKillNPCList.push_back(npcid);
    mKillNPCList.push_back(level);
}

void GameDungeon::RecordNPCKillMFValue(const DropMFValue* dmv) {
    if (dmv) mKillNPCMFList.push_back(*dmv);
}

QZBase::KeyValues GameDungeon::MakeDungeonOverParamList() {
    QZBase::KeyValues list{{"WorldKey", DunWorldKey},
                           {"DunKey", DunKey},
                           {"NetKey", NetKey},
                           {"OverKind", static_cast<int>(OverKind)},
                           {"UED", mEventData}};
    int pet = 1;
    for (const ActorPtr& actor : mListA) {
        if (!actor || actor->CampFlag() != CampA) continue;
        if (dynamic_cast<DungeonPlayer*>(actor.get())) {
            list.push_back({"AAU", actor->MaxAttr().ToBytesArr()});
        } else if (dynamic_cast<DungeonFightPet*>(actor.get())) {
            // Pets are numbered as they are met, not by slot, so a lone pet in slot 2 is still
            // reported as "AAP1".
            list.push_back({"AAP" + std::to_string(pet++), actor->MaxAttr().ToBytesArr()});
        }
    }
    AppendCheckDataToParamList(list);
    return list;
}

void GameDungeon::AppendCheckDataToParamList(QZBase::KeyValues& paramlist) {
    DungeonCheckPairs record;
    std::vector<int> maxattr;
    // Has to precede the "DropList" entry: it merges and may shorten mNPCDropList, and the report
    // must carry the same list that the "DL" total was made from.
    AddOverDungeonCheckData(record, maxattr);
    paramlist.push_back({"DropList", DropResult::ListToBytes(mNPCDropList)});
    paramlist.push_back({"KillNPC", mKillNPCList});
    paramlist.push_back({"MaxAttr", maxattr});
    paramlist.push_back({"ECData", BattleCheck::Seal(record.Pairs, record.SkillCheckDataDic, DunKey)});
}

void GameDungeon::AddOverDungeonCheckData(DungeonCheckPairs& ecd, std::vector<int>& maxattr) {
    ecd.Add("WK", DunWorldKey);
    ecd.Add("DK", DunKey);
    ecd.Add("NK", std::to_string(NetKey));
    ecd.Add("OK", std::to_string(static_cast<int>(OverKind)));
    CheckKillNPCDrop(ecd);
    // Starting at 0 gives "0" when no kill recorded a value.
    int mmf = 0;
    for (const DropMFValue& value : mKillNPCMFList) mmf = std::max(mmf, value.ComMFValue);
    ecd.Add("MMF", std::to_string(mmf));
    std::vector<ActorPtr> pets;
    for (const ActorPtr& actor : mListA) {
        if (!actor) continue;
        if (dynamic_cast<DungeonFightPet*>(actor.get())) {
            pets.push_back(actor);
            continue;
        }
        const std::string uid = std::to_string(actor->UID());
        ecd.Add("MP" + uid, actor->MakeMaxPowerCheckString());
        ecd.Add("MA" + uid, actor->MakeMaxAttrCheckString());
        ecd.SkillCheckDataDic.Set("MSK" + uid, actor->GetSkillCheckData());
    }
    maxattr.clear();
    // Builds the highest value of each kind over all pets: the first pet fills the list, later
    // ones raise it. {10, 50} and {30, 20} give {30, 50}; without pets the list stays empty.
    for (const ActorPtr& pet : pets) {
        const ActorAttr& attr = pet->MaxAttr();
        for (int kind = 0; kind < ActorAttr::Length; ++kind) {
            if (kind < static_cast<int>(maxattr.size())) {
                maxattr[kind] = std::max(maxattr[kind], attr[kind]);
            } else {
                maxattr.push_back(attr[kind]);
            }
        }
        ecd.SkillCheckDataDic.Set("MSK" + pet->DunActorKey(), pet->GetSkillCheckData());
    }
}

void GameDungeon::CheckKillNPCDrop(DungeonCheckPairs& ecd) {
    ecd.Add("KN", std::to_string(BattleCheck::KillTotal(mKillNPCList)));
    // Recounted before the merge, because mCKDropVal was summed over the single entries as they
    // arrived.
    const std::int64_t recount = BattleCheck::DropTotal(mNPCDropList);
    DropResult::CombineSameData(mNPCDropList);
    if (recount != mCKDropVal) CorrectKillDrop();
    ecd.Add("DL", std::to_string(BattleCheck::DropTotal(mNPCDropList)));
}

void GameDungeon::CorrectKillDrop() {
    std::vector<DropResult> allowed;
    for (const std::string& name : platform::Split(MakeAllKillDropSys(), "|", platform::EmptyPieces::Drop)) {
        DropStaticInfo::Get(QZBase::StringEx::ToInt(name)).ExportAllToDropList(allowed);
    }
    // Merged like the drops themselves, so that one entry per kind holds the full allowance that a
    // drop is compared with.
    DropResult::CombineSameData(allowed);
    for (std::size_t i = 0; i < mNPCDropList.size();) {
        const DropResult& drop = mNPCDropList[i];
        const auto match = std::find_if(allowed.begin(), allowed.end(),
                                        [&](const DropResult& a) { return DropResult::IsSameKind(a, drop); });
        // A kind that no recorded kill can give has an allowance of 0, so any positive count
        // exceeds it. With 5 allowed and 3 held the excess is -2 and the entry stays.
        const int allowedCount = match == allowed.end() ? 0 : match->Count;
        const int excess = drop.Count - allowedCount;
        if (excess > 0) {
            DropResult over = drop;
            over.Count = excess;
            GameLog("<color=#FF0000>删除 不应该出现的掉落 : {} {} {}", over.DebugPrintInfo(),
                    match == allowed.end() ? std::string() : match->DebugPrintInfo(), drop.DebugPrintInfo());
            // The index is not advanced here, since the next entry has moved into this place.
            // `drop` refers into the list and must not be used after the erase.
            mNPCDropList.erase(mNPCDropList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Joins the drop entries of the killed NPCs with "|". Repeated kills are kept on purpose: two
// kills of an NPC with "7|8" give "7|8|7|8", so its drops are exported once for each kill.
std::string GameDungeon::MakeAllKillDropSys() const {
    std::string joined;
    for (std::size_t i = 0; i + 1 < mKillNPCList.size(); i += 2) {
        const std::string drops = TableDef::GetTableString(TableDef::NPC, mKillNPCList[i], TABNPC::Drops);
        if (drops.empty()) continue;
        if (!joined.empty()) joined += '|';
        joined += drops;
    }
    return joined;
}

}  // namespace QZ::Game
