// The looks that the player has unlocked along the four advancement trees: mounts, wings, costumes and weapons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

class ActorAttr;

// An owned node of a tree.
struct AppearanceItem {
    int TreeID = 0;  // a row of the advancement table
    int Level = 0;   // only carried

    void Tags(QZBase::RecordTags& tag) {
        tag(1, TreeID);
        tag(2, Level);
    }
};

using WindItem = AppearanceItem;
using RideItem = AppearanceItem;
using ModelClothItem = AppearanceItem;
using ModelWeaponItem = AppearanceItem;

enum class TreeState {
    NoNode,
    InUse,
    Owned,
    CanActivate,  // it is a root, or the node before it is owned
    Locked,
};

struct AppearanceBag {
    QZBase::MemoryStreamIntDic Dic;  // an `AppearanceItem` by its node
    int CurUse = 0;

    std::optional<AppearanceItem> Get(int treeId) const { return Dic.Get<AppearanceItem>(treeId); }
    bool HasTreeID(int treeId) const { return Dic.HasKey(treeId); }
    void ForAll(const std::function<void(const AppearanceItem& item)>& action) const;
    // Drops the damaged entries of a collection that has just arrived.
    void ConvertDataToT();

    TreeState GetTreeState(int treeId) const;
    // The equipment of the node in use; 0 unless that is owned.
    int TryGetCurEquipID() const;
    std::vector<int> TryGetAllEquipID() const;
    bool HasEquipID(int equipId) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Dic);
        tag(101, CurUse);
    }

protected:
    void AddAttrInUse(ActorAttr& attr) const;
    void AddAttrOfAll(ActorAttr& attr) const;
};

// The servers spell wings "Wind".
struct UserWindBag : AppearanceBag {
    TreeState GetWindTreeState(int treeId) const { return GetTreeState(treeId); }
    bool HasWindTreeID(int treeId) const { return HasTreeID(treeId); }
    bool IsHaveWindByEquipID(int equipId) const { return HasEquipID(equipId); }
    void AddAttrToActorAttr(ActorAttr& attr) const { AddAttrInUse(attr); }
    // The plain head frame for a node without an icon.
    static std::string GetWindEquipIcon(int treeId);
};

struct UserRideBag : AppearanceBag {
    TreeState GetRideTreeState(int treeId) const { return GetTreeState(treeId); }
    bool HasRideTreeID(int treeId) const { return HasTreeID(treeId); }
    bool IsHaveRideByEquipID(int equipId) const { return HasEquipID(equipId); }
    void AddAttrToActorAttr(ActorAttr& attr) const { AddAttrInUse(attr); }
};

struct UserModelClothBag : AppearanceBag {
    TreeState GetModelClothTreeState(int treeId) const { return GetTreeState(treeId); }
    bool HasModelClothTreeID(int treeId) const { return HasTreeID(treeId); }
    void AddAttrToActorAttr(ActorAttr& attr) const { AddAttrOfAll(attr); }
};

struct UserModelWeaponBag : AppearanceBag {
    TreeState GetModelWeaponTreeState(int treeId) const { return GetTreeState(treeId); }
    bool HasModelWeaponTreeID(int treeId) const { return HasTreeID(treeId); }
    void AddAttrToActorAttr(ActorAttr& attr) const { AddAttrOfAll(attr); }
};

}  // namespace QZ::Game
