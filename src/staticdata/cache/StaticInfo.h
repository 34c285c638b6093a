// The base of the classes that hold one decoded table row, and the cache behind their `Get`.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/util/StringEx.h"
#include "tables/declarations/Columns.h"
#include "tables/store/PerTables.h"

namespace QZ::Game {

class TabStaticListener;

// Whether a cached row is read again after its table has loaded or the server has changed it.
enum class Refresh { WithTable, Never };

// The decoded rows of one table. Any thread may use it.
class RowCache {
public:
    using Decode = std::shared_ptr<const void> (*)(int id);

    RowCache(std::string_view table, Refresh refresh, Decode decode);
    ~RowCache();

    const void* Get(int id);

private:
    void OnTabOk();
    void OnTabChg(int ikey);

    Decode mDecode;
    std::mutex mLock;
    std::unordered_map<int, const void*> mDic;
    // Every row ever handed out, since someone may still hold one that was replaced. Tables seldom change.
    std::vector<std::shared_ptr<const void>> mRows;
    std::unique_ptr<TabStaticListener> mListener;
};

// `Row` names its table in `kTable`, and has a constructor that reads the row with a given key.
template <class Row, Refresh kRefresh = Refresh::WithTable>
class StaticInfo {
public:
    // A row that the table lacks has default values. The object never changes, and lives as long as the table
    // manager: keep a reference or a pointer to it freely.
    static const Row& Get(int id) { return id == 0 ? Null() : *static_cast<const Row*>(PerTables<Cache>().Get(id)); }
    static const Row& Get(std::string_view sysName) { return Get(QZBase::StringEx::ToInt(sysName)); }

    // The shared empty object, which key 0 gives.
    static const Row& Null() {
        static const Row empty(QZBase::StringEx::ToInt("null"));
        return empty;
    }
    bool IsNull() const { return this == &Null(); }

private:
    struct Cache : RowCache {
        Cache() : RowCache(Row::kTable, kRefresh, Read) {}
        static std::shared_ptr<const void> Read(int id) { return std::make_shared<const Row>(id); }
    };
};

}  // namespace QZ::Game
