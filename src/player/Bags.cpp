// The push that replaces the bags, and the look-ups of what lies in them.
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/GNetMessage.h"
#include "player/MyUserData.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// Takes records from a push, and raises an event that names their keys.
class Replacements {
public:
    // The message is held by reference, so an instance must not outlive the handler that was given
    // it.
    explicit Replacements(const GNetMessage& msg) : mMsg(msg) {}

    // A record that cannot be read counts as empty; a value of another kind, as one that did not come.
    template <class Record>
    bool Take(std::string_view key, Record& record) {
        // A key that did not come leaves the record as it was, so a push may carry only the bags
        // that changed.
        const bool came = mMsg.Holds<Record>(key);
        if (came) {
            record = mMsg.Get<Record>(key).value_or(Record());
            Note(key);
        }
        // Runs even when the key did not come, on the record already held, and only for record
        // types that have such a conversion.
        if constexpr (requires { record.ConvertDataToT(); }) record.ConvertDataToT();
        return came;
    }

    void Note(std::string_view key) {
        mKeys.Set(key, 1);
        mAny = true;
    }

    // A push that brought none of the noted keys raises nothing, so listeners are not woken for
    // another group's change.
    void Raise(std::string_view event) const {
        if (mAny) API().NotifyMgr->NotifyWithParam(event, NotifyParams(mKeys));
    }

private:
    const GNetMessage& mMsg;
    QZDic mKeys;
    bool mAny = false;
};

}  // namespace

// Two groups are gathered apart so that each event names only its own keys. A push with just
// "HEquip" raises OnHelperBagUpdate alone.
void MyUserData::Net_OnUserBag(const GNetMessage& msg) {
    GameLog("接收服务器消息： OnUserBag");
    Replacements bags(msg);
    bags.Take("IBag", ItemBag);
    bags.Take("EBag", EquipBag);
    bags.Take("EEquip", EquipList);
    bags.Take("PBag", UserPetBag);
    bags.Take("RBag", RideBag);
    bags.Take("WBag", WindBag);
    bags.Take("MCBag", ModelClothBag);
    bags.Take("MWBag", ModelWeaponBag);
    bags.Take("SSBag", StarSoulBag);
    bags.Take("SSEList", StarSoulEquipList);
    bags.Take("DynSuits", DynamicSuits);

    Replacements helpers(msg);
    if (helpers.Take("HBag", HelperBag)) {
        BuildHelperBagFlagFastSearchDic();
        // The pets' supporters lie in this bag, so they change with it.
        if (mHasBags) helpers.Note("PHEquip");
    }
    if (helpers.Take("HEquip", HelperEquip)) BuildHelperEquipFlagFastSearchDic();
    helpers.Take("PHEquip", PetHelper);
    // Follows both "HBag" and "PHEquip" because the cache joins the two: a push with either one
    // leaves the old cache out of date.
    PetHelper.CheckDB();
    PetHelper.BuildCacheDic(HelperBag);

    // Set after the records are taken, so the first push does not report "PHEquip" merely because
    // "HBag" came, and before the events, so listeners already find it true.
    mHasBags = true;
    bags.Raise(NotifyKeys::OnUserBagUpdate);
    helpers.Raise(NotifyKeys::OnHelperBagUpdate);
}

void MyUserData::Net_OnPetHelperAttr(const GNetMessage& msg) { PetHelperAttr.OnNetChangeAttrs(msg); }

void MyUserData::BuildHelperBagFlagFastSearchDic() {
    mHelperBagFlag.clear();
    HelperBag.ForAllValid([this](int, const auto& helper) { mHelperBagFlag.insert(helper->HelperID); });
}

// Both indexes are emptied first, or a companion taken off would go on counting.
void MyUserData::BuildHelperEquipFlagFastSearchDic() {
    mHelperEquipFlag.clear();
    mMFAffixDic.clear();
    for (const HelperEquipPart& slot : HelperEquip.AllList) {
        if (!slot.HasData()) continue;
        mHelperEquipFlag.insert(slot.ItemData->HelperID);
        for (const HelperAffix& affix : slot.ItemData->PresentAffixes()) {
            const AffixStaticInfo& row = affix.AffixInfo();
            // Affixes with the same AffixSys add up over all worn companions: values of 3 and 5
            // give 8 under that key.
            if (row.IntAttrType == ALLAttrDef::特定寻宝值) mMFAffixDic[row.AffixSys] += affix.CalcAttrByGradeEnhance(1);
        }
    }
}

// A worn companion is found before one in the bag. Its position counts down from kFirstWornPos, so
// slot position 2 becomes kFirstWornPos - 2.
UserHelperBag::Found MyUserData::GetHelperAndPosByID(int hid) const {
    const auto slot = HelperEquip.GetHelperPosByID(hid);
    if (!slot) return HelperBag.GetItemAndPosByID(hid);
    return {kFirstWornPos - slot.Pos, slot.Item->ItemData};
}

// With set 1 in use the sets are tried as 1, 2, and with set 2 as 2, 1. The bag is searched only
// when neither holds the piece.
UserEquipBag::Found MyUserData::GetEquipAndPosByID(int eid) const {
    // The set in use comes first, since both may hold such a piece.
    for (const int set : {EquipList.CurUseEquip, EquipList.CurUseEquip == 1 ? 2 : 1}) {
        const int pos = EquipList.FindPos([&](const EquipEquipPart& slot) {
            return slot.HasData(set) && slot.GetCurEquipItemData(set)->EquipID == eid;
        });
        if (pos >= 0) return {kFirstWornPos - pos, EquipList.Item(pos)->GetCurEquipItemData(set)};
    }
    return EquipBag.GetItemAndPosByEquipID(eid, false);
}

// Null when nothing is stored for the companion. The pointer leads into mHelperRandomAffixDic, so
// it must not be kept past Clear, which empties that map.
const HelperItem* MyUserData::GetRandomHelperAffixData(int hid) const {
    const auto rolled = mHelperRandomAffixDic.find(Tables().GetTableString(TableDef::HELPER, hid, TABHelper::SKey));
    return rolled == mHelperRandomAffixDic.end() ? nullptr : &rolled->second;
}

bool MyUserData::IsCanDropNewEquip() const { return EquipBag.CanDropNewEquip(); }

// Until the first bag push has arrived the pet bag's contents are unknown, so the answer is no.
bool MyUserData::IsCanDropNewPet() const { return mHasBags && UserPetBag.CanDropNewPet(); }

DropMFValue MyUserData::MakeDropMFValue() const { return {.ComMFValue = MFValue, .MFDic = mMFAffixDic}; }

}  // namespace QZ::Game
