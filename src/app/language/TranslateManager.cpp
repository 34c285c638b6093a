/*
 * Answers text lookups from a table that a worker fills from the language pack's file, and lends
 * the same lookup to `TabLan` for as long as the manager lives. Each reload empties the shared
 * table, takes a number and queues the reading; the result is put in place only if no later reload
 * has begun. Lookups fetch the current table under the lock and then search it without holding it.
 */
#include "app/language/TranslateManager.h"

#include <mutex>

#include "app/GlobalAPI.h"
#include "app/language/LanguageHost.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/base/Files.h"
#include "platform/routines/PendingWork.h"
#include "tables/store/TabLan.h"

namespace QZ::Game {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The file is split at real line breaks, so a text marks its own with "$rn$": "a$rn$b" becomes two
// lines.
std::string WithLineBreaks(std::string_view text) { return ReplaceAll(text, "$rn$", kLineBreak); }

struct Table {
    StringMap<std::string> Texts;
    std::vector<std::string> Keys;  // in the file's order
};

// Skips lines that start with '#', lack a text or do not split into exactly two parts, as "a|b|c"
// does. Of a repeated key the first text stays, and the key is listed once.
Table LoadTabelDes(const std::string& path) {
    const auto file = ReadTextFile(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    Table table;
    for (const std::string& line : SplitAny(*file, "\r\n", EmptyPieces::Drop)) {
        const auto parts = Split(line, "|");
        if (line.starts_with('#') || parts.size() != 2 || parts[1].empty()) continue;
        if (table.Texts.try_emplace(parts[0], parts[1]).second) table.Keys.push_back(parts[0]);
    }
    return table;
}

}  // namespace

// What the manager and its workers share. The table is only ever replaced whole.
class TranslateManager::Shared {
public:
    std::shared_ptr<const Table> Current() const {
        const std::scoped_lock lock(mLock);
        return mTabelTranslateDic;
    }

    // Empties the table, and gives the number of this read.
    int BeginRead() {
        const std::scoped_lock lock(mLock);
        mTabelTranslateDic = std::make_shared<Table>();
        return ++mLatestRead;
    }

    // A read that another has overtaken would bring back the language before.
    void EndRead(int read, Table table) {
        const std::scoped_lock lock(mLock);
        // If read 1 ends after read 2 has begun, 1 is not 2 and its table is dropped.
        if (read == mLatestRead) mTabelTranslateDic = std::make_shared<Table>(std::move(table));
    }

private:
    mutable std::mutex mLock;
    std::shared_ptr<const Table> mTabelTranslateDic = std::make_shared<Table>();
    int mLatestRead = 0;
};

TranslateManager::TranslateManager() : mShared(std::make_shared<Shared>()) {
    // The hook captures this manager, so the destructor has to clear it.
    TabLan::TranslateDes = [this](std::string_view key) { return GetTabelDesByID(key); };
}

TranslateManager::~TranslateManager() { TabLan::TranslateDes = nullptr; }

void TranslateManager::OnInit() { API().StartRoutine(CopyAndLoadTableTranslateText()); }

Routine TranslateManager::CopyAndLoadTableTranslateText() {
    const std::string path = LanguageHost::Get().PackFolder() + "/tabletranslate.txt";
    // `BeginRead` runs here, before the worker is handed the job, so numbers follow the order of
    // the calls. The worker holds the shared part and not the manager, which may be destroyed
    // meanwhile.
    AsyncCall::Ins().Call([shared = mShared, read = mShared->BeginRead(), path, pending = PendingWork()] {
        shared->EndRead(read, LoadTabelDes(path));
    });
    co_return;
}

std::string TranslateManager::GetTabelDesByID(std::string_view key) const {
    // Holding the pointer keeps this table alive if a reload replaces it during the search.
    const auto table = mShared->Current();
    const auto entry = table->Texts.find(key);
    return WithLineBreaks(entry != table->Texts.end() ? entry->second : LanguageHost::Get().Translated(key));
}

std::string TranslateManager::GetTabDesByPartSkey(std::string_view partskey) const {
    const auto table = mShared->Current();
    std::string joined;
    for (const std::string& key : table->Keys) {
        if (!Contains(key, partskey)) continue;
        joined += WithLineBreaks(table->Texts.at(key));
        if (&key != &table->Keys.back()) joined += kLineBreak;
    }
    return joined;
}

}  // namespace QZ::Game
