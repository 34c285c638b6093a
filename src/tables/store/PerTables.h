// Program-wide data that is derived from the tables. The table manager owns it, so a new manager starts clean.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace QZ::Game {

class DerivedData {
public:
    // That of `Tables()`.
    static DerivedData& Current();

    template <class Data>
    Data& Get() {
        static const std::size_t slot = NextSlot();
        return *static_cast<Data*>(GetOrMake(slot, [] { return std::shared_ptr<void>(std::make_shared<Data>()); }));
    }

private:
    static std::size_t NextSlot();
    void* GetOrMake(std::size_t slot, std::shared_ptr<void> (*make)());

    std::recursive_mutex mLock;  // making one may ask for another
    std::vector<std::shared_ptr<void>> mSlots;
};

// The one `Data` of the program's table manager, made on first use. Any thread may ask.
template <class Data>
Data& PerTables() {
    return DerivedData::Current().Get<Data>();
}

}  // namespace QZ::Game
