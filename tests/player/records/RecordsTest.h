// Empty tables for the tests of the player's records, and short ways to fill them.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <gmock/gmock.h>

#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/values/ActorAttr.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {

using testing::ElementsAre;
using testing::IsEmpty;
using Slots = std::map<int, int>;

// Those that are not 0.
inline Slots SlotsOf(const ActorAttr& attr) {
    Slots slots;
    for (int kind = 0; kind < ActorAttr::Length; ++kind) {
        if (attr[kind] != 0) slots[kind] = attr[kind];
    }
    return slots;
}

inline int Key(std::string_view name) { return QZBase::StringEx::ToInt(name); }

// An item that has nothing but its row.
template <class T>
std::shared_ptr<T> Make(int T::* id, int value) {
    auto item = std::make_shared<T>();
    (*item).*id = value;
    return item;
}

class RecordsTest : public testing::Test {
protected:
    RecordsTest() { mTables.Load(); }
    // With the table files that `fill` puts into the folder, in place of empty tables.
    explicit RecordsTest(const std::function<void(const platform::Path& folder)>& fill) {
        fill(mTables.StorageFolder());
        mTables.Load();
    }

    int Row(std::string_view table, std::string_view name, TestTables::Cells cells = {}) {
        return mTables.Push(table, name, cells);
    }
    void Parameter(std::string_view name, std::string type, std::string data) {
        Row(TableDef::PARAMETER, name, {{TABParameter::DBType, type}, {TABParameter::Data, data}});
    }
    // start level,step,kind,value|...
    void Growth(std::string_view name, std::string records) {
        const TabCell packed = BlobListCodec<AttrGrowthVO>("growth", "").Pack(records, {});
        Row(TableDef::AttrGrowth, name, {{TABAttrGrowth::Growth, packed}});
    }

private:
    TestTables mTables;
};

}  // namespace QZ::Game
