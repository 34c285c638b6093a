/*
 * Loads name files on a worker and builds random nicknames from the tables. Load and Table meet in
 * one Shared block under its lock: a read swaps in a finished table, and the pointer that Table
 * gives stays valid while later loads replace it. RandomNick works only on the tables it is given.
 */
#include "login/NameTables.h"

#include <mutex>

#include "foundation/threads/AsyncCall.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/routines/PendingWork.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr int kDraws = 101;
constexpr int kShorterThan = 8;

}  // namespace

// Worker jobs hold this block by shared pointer, so a read that ends after the NameFile is gone
// still has somewhere to write.
struct NameFile::Shared {
    mutable std::mutex Lock;
    std::shared_ptr<const NameTable> Table = std::make_shared<NameTable>();
    int LatestRead = 0;
};

NameFile::NameFile() : mShared(std::make_shared<Shared>()) {}

NameTable NameFile::Read(const std::string& path) {
    const auto file = platform::ReadTextFile(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    NameTable table;
    std::vector<std::string> lines = platform::Split(*file, "\n");
    // A final line break ends the last line; it begins none.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (int n = 0; std::string & line : lines) {
        if (line.ends_with('\r')) line.pop_back();
        table.emplace(n++, std::move(line));
    }
    return table;
}

void NameFile::Load(std::string name) {
    mPath = Lan::GetCurLanUnPackPath() + "/" + name;
    int read = 0;
    {
        const std::scoped_lock lock(mShared->Lock);
        // The old table goes at once: readers get an empty one until the read ends, and still do
        // if Read throws.
        mShared->Table = std::make_shared<NameTable>();
        read = ++mShared->LatestRead;
    }
    AsyncCall::Ins().Call([shared = mShared, read, path = mPath, pending = platform::PendingWork()] {
        auto table = std::make_shared<const NameTable>(Read(path));
        const std::scoped_lock lock(shared->Lock);
        // With two loads in a row, read 1 may finish after read 2; LatestRead is 2 by then, so its
        // table is dropped.
        if (read == shared->LatestRead) shared->Table = std::move(table);
    });
}

std::shared_ptr<const NameTable> NameFile::Table() const {
    const std::scoped_lock lock(mShared->Lock);
    return mShared->Table;
}

std::string RandomNick(const NameTable& family, const NameTable& given) {
    if (family.empty() || given.empty()) return std::string(FallbackNick);
    std::string nick;
    for (int draw = 0; draw < kDraws; ++draw) {
        const auto first = std::next(family.begin(), QZRandom::NextInt(static_cast<int>(family.size())));
        const auto last = std::next(given.begin(), QZRandom::NextInt(static_cast<int>(given.size())));
        nick = last->second + "·" + first->second;
        // Four units, the dot and three more make 8 and are drawn again; four, the dot and two
        // make 7 and are taken.
        if (platform::Utf16Length(nick) < kShorterThan) break;
    }
    return nick;
}

}  // namespace QZ::Game
