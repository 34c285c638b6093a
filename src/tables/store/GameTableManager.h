// The registry of the game tables, and the one door through which they are read.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/managers/BaseManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "tables/declarations/Columns.h"
#include "tables/store/GameBaseTable.h"
#include "tables/store/OnTableChgNotify.h"
#include "tables/store/PerTables.h"
#include "tables/store/TableEvents.h"
#include "tables/store/UixTabVersion.h"

namespace QZ::Game {

// A number that is missing reads as 0, anything else as none.
template <class T>
using ParameterResult = std::conditional_t<std::is_arithmetic_v<T>, T, std::optional<T>>;

// Reading never fails: what is not there gives 0, the empty text or none. Only an unknown table is logged.
// For the main thread, except that any thread may register a callback, and read single rows once the tables are added.
class GameTableManager : public BaseManager {
public:
    GameTableManager();
    ~GameTableManager() override;

    // Makes the table folder, and loads the list of the engine-side tables.
    void OnInit();
    // Registers the table and loads it at once, unless the name is taken.
    void AddTable(std::string_view tab, std::unique_ptr<GameBaseTable> table);
    GameBaseTable* GetGameTable(std::string_view tab) const;
    // The table kept in that file ("itemtab.qzd"); none for a name that no table has.
    GameBaseTable* FindByFileName(std::string_view file) const;

    int GetTableInt(std::string_view tab, int ikey, TabColumn field) const;
    virtual bool GetTableIntAsBool(std::string_view tab, int ikey, TabColumn field) const;
    std::string GetTableString(std::string_view tab, int ikey, TabColumn field) const;
    std::optional<platform::Bytes> GetTableBytes(std::string_view tab, int ikey, TabColumn field) const;
    std::optional<TabRow> GetAllTable(std::string_view tab, int ikey) const;
    void ForAllTable(std::string_view tab, const RowAction& action, bool useLan = false) const;
    bool HasTab(std::string_view tab, int ikey) const;
    bool HasTab(std::string_view tab, std::string_view skey) const;

    // `T` must be exactly the type that the row's code converts to: an "INT" row read as a float gives 0.
    // Every read converts the text anew.
    template <class T>
    ParameterResult<T> GetParameter(int ikey) const {
        std::any value = ConvertParameter(ikey);
        if (T* typed = std::any_cast<T>(&value)) return std::move(*typed);
        return {};
    }
    template <class T>
    ParameterResult<T> GetParameter(std::string_view sysName) const {
        return GetParameter<T>(QZBase::StringEx::ToInt(sysName));
    }
    // A count or price that the world may leave out: `fallback` where the row is missing or below 1.
    int GetParameterOr(std::string_view sysName, int fallback) const {
        const int value = GetParameter<int>(sysName);
        return value < 1 ? fallback : value;
    }

    // A copy of one entry of an engine-side table.
    template <class Table, class Entry>
    std::unique_ptr<Entry> GetUTabData(std::string_view sysName) const {
        return mUixTabVersion ? mUixTabVersion->GetCloneData<Table, Entry>(sysName) : nullptr;
    }

    // Caches subscribe through a `TabStaticListener`. A load callback runs at once if the table is already loaded.
    void RegTabOKAction(std::string_view tab, const TabLoadCallback& callback);
    void RegTabChgAction(std::string_view tab, const TabChangeCallback& callback);
    void NotifyTabLoadOK(std::string_view tab);
    void NotifyTabChange(std::string_view tab, const TabChanges& changes);
    GTabEvent* GetTableEvent(std::string_view tab, bool create);

    // Handles the push `OnTableChgNotify::kPushName`. A message is anything with a typed `Get`, such as a bag.
    template <class Message>
    void OnNetTableChgNotify(const Message* message) {
        if (!message) return LogEmptyPush("Message");
        const auto change = message->template Get<OnTableChgNotify>(OnTableChgNotify::kPayloadKey);
        if (!change) return LogEmptyPush("Data");
        ApplyRowChange(*change);
    }
    void ApplyRowChange(const OnTableChgNotify& change);

    // Makes a parameter's value from its type code and its text.
    std::function<std::any(std::string_view dbType, std::string_view data)> FuncAnalyzeParamValue;

    // See `PerTables`.
    DerivedData Derived;

private:
    static void LogEmptyPush(std::string_view missing);
    const GameBaseTable* FindOrLog(std::string_view tab) const;
    std::any ConvertParameter(int ikey) const;

    platform::StringMap<std::unique_ptr<GameBaseTable>> mTable;
    std::mutex mListenerLock;
    std::map<std::string, GTabEvent, std::less<>> mTableListener;
    UixTabVersion* mUixTabVersion = nullptr;
};

// The program's table manager, which is the one that was made last. Throws when there is none.
GameTableManager& Tables();

}  // namespace QZ::Game
