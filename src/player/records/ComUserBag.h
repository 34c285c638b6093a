// The row of numbered slots that each of the player's bags is.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

// An invalid item leaves its slot free, but `GetByPos` still gives it.
template <class T>
concept IComUseBagItem = requires(T item) {
    { item.IsValid() } -> std::same_as<bool>;
    item.DeleteCount(1);
};

// What a search found, and where. Nothing is at -1.
template <class T>
struct FoundAt {
    int Pos = -1;
    T Item{};

    explicit operator bool() const { return Item != nullptr; }
};

// Items are held by reference: whoever has one changes it in the bag, and a copy of the bag shares them.
// A position outside the bag reads as empty and refuses a store.
template <IComUseBagItem T>
class ComUserBag {
public:
    using ItemPtr = std::shared_ptr<T>;
    using Found = FoundAt<ItemPtr>;
    using Action = std::function<void(int pos, const ItemPtr& item)>;
    // False ends the walk.
    using Step = std::function<bool(int pos, const ItemPtr& item)>;

    static constexpr int MAX_CAPACITY = 999;

    // The number of slots. One that is not from 1 to the capacity is ignored.
    int MaxCount() const { return mMaxCount; }
    void SetMaxCount(int count) {
        if (count >= 1 && count <= MAX_CAPACITY) mMaxCount = count;
    }

    ItemPtr GetByPos(int pos) const {
        const auto slot = mItems.find(pos);
        return IsSlot(pos) && slot != mItems.end() ? slot->second : nullptr;
    }

    // Null empties the slot.
    bool SetByPos(int pos, ItemPtr item) {
        if (!IsSlot(pos)) return false;
        mItems.erase(pos);
        if (item) mItems.emplace(pos, std::move(item));
        return true;
    }

    ItemPtr RemoveByPos(int pos) {
        ItemPtr item = GetByPos(pos);
        SetByPos(pos, nullptr);
        return item;
    }

    bool ExchangePos(int pos1, int pos2) {
        if (pos1 == pos2 || !IsSlot(pos1) || !IsSlot(pos2)) return false;
        ItemPtr first = GetByPos(pos1);
        return SetByPos(pos1, GetByPos(pos2)) && SetByPos(pos2, std::move(first));
    }

    // The slots stay.
    void Clear() { mItems.clear(); }
    // Takes the slots alone, and shares their items.
    void CloneFrom(const ComUserBag& bag) { *this = bag; }

    // In slot order, with null for an empty slot. The callback may change the bag.
    void ForAllEx(const Step& step) const {
        for (int pos = 0, count = mMaxCount; pos < count; ++pos) {
            if (!step(pos, GetByPos(pos))) return;
        }
    }
    void ForAll(const Action& action) const { ForAllEx(ToTheEnd(action)); }
    void ForAllValidEx(const Step& step) const {
        ForAllEx([&](int pos, const ItemPtr& item) { return !IsValid(item) || step(pos, item); });
    }
    void ForAllValid(const Action& action) const { ForAllValidEx(ToTheEnd(action)); }

    // The first valid item that matches.
    Found FindValid(const std::function<bool(const T&)>& matches) const {
        for (const auto& [pos, item] : mItems) {
            if (IsSlot(pos) && item->IsValid() && matches(*item)) return {pos, item};
        }
        return {};
    }

    int ValidCount() const {
        int count = 0;
        ForAllValid([&](int, const ItemPtr&) { ++count; });
        return count;
    }

    // Empties the slots of invalid items.
    void CheckValidItem() {
        std::erase_if(mItems, [](const auto& slot) { return !slot.second->IsValid(); });
    }

    // Closes the gaps, and leaves no more slots than items.
    void ConvertDataToTAndCalcCount() { Refill(HeldItems()); }

    void Tags(QZBase::RecordTags& tag) {
        tag(2, this, &ComUserBag::BagData, &ComUserBag::SetBagData);
        tag(1, this, &ComUserBag::MaxCount, &ComUserBag::SetMaxCount);
    }

protected:
    static bool IsValid(const ItemPtr& item) { return item && item->IsValid(); }

    // Valid or not, in slot order.
    std::vector<ItemPtr> HeldItems() const {
        std::vector<ItemPtr> items;
        for (const auto& [pos, item] : mItems) {
            if (IsSlot(pos)) items.push_back(item);
        }
        return items;
    }
    int HeldCount() const { return static_cast<int>(HeldItems().size()); }

    bool Holds(const ItemPtr& item) const {
        return static_cast<bool>(FindValid([&](const T& held) { return &held == item.get(); }));
    }

    // Into the first free slot, or else into a new one while there are fewer than `slotLimit`.
    bool AddToFreeSlot(ItemPtr item, int slotLimit = MAX_CAPACITY) {
        if (!IsValid(item) || Holds(item)) return false;
        int pos = 0;
        while (IsValid(GetByPos(pos))) ++pos;
        if (pos == mMaxCount && pos < slotLimit) SetMaxCount(pos + 1);
        return SetByPos(pos, std::move(item));
    }

    void Refill(const std::vector<ItemPtr>& items) {
        Clear();
        SetMaxCount(static_cast<int>(items.size()));
        for (int pos = 0; const ItemPtr& item : items) SetByPos(pos++, item);
    }

private:
    bool IsSlot(int pos) const { return pos >= 0 && pos < mMaxCount; }

    static Step ToTheEnd(const Action& action) {
        return [&action](int pos, const ItemPtr& item) {
            action(pos, item);
            return true;
        };
    }

    QZBase::MemoryStreamIntDic BagData() const {
        QZBase::MemoryStreamIntDic data;
        for (const auto& [pos, item] : mItems) data.Set(pos, item);
        return data;
    }

    // The number of slots may arrive after their contents. A damaged item leaves its slot empty.
    void SetBagData(const QZBase::MemoryStreamIntDic& data) {
        Clear();
        for (const auto& [pos, value] : data.Entries()) {
            if (auto item = value.template Get<ItemPtr>()) mItems.emplace(pos, std::move(item));
        }
    }

    int mMaxCount = 1;
    std::map<int, ItemPtr> mItems;
};

}  // namespace QZ::Game
