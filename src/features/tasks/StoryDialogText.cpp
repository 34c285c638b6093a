/*
 * Indexes a dialog file by key on a worker and later fetches single lines from disk by number.
 * Load draws a ticket and has LoadMainTaskDialog read the file; the finished map goes in through
 * EndRead, which drops it if a newer ticket has been drawn. Read looks the key up in the current
 * map and counts through the file again with the same ReadLine, so both passes must agree on what
 * a line is. The mutex guards the map pointer and the ticket counter, not the file reading.
 */
#include "features/tasks/StoryDialogText.h"

#include <chrono>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "platform/routines/PendingWork.h"

namespace QZ::Game {
namespace {

using QZBase::AsyncCall;

constexpr int kLinesBetweenPauses = 50;
constexpr int kPauseMs = 5;
constexpr int kLastLine = 999999;

using KeyPosDic = std::unordered_map<std::string, int>;

// Lines end at LF, CR LF or CR. False at the end of the file.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    // A line break at the very end of the file starts no further line, so two terminated lines
    // count as two, not three.
    if (in.peek() == std::char_traits<char>::eof()) return false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            // The LF of a CR LF pair goes with its CR; left in, it would count as an empty line
            // and shift the numbers after it.
            if (in.peek() == '\n') in.get();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

KeyPosDic LoadMainTaskDialog(const std::string& path, const StoryDialogIndex::DebugAction& debug) {
    const auto start = std::chrono::steady_clock::now();
    KeyPosDic index;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        GameLogError("无法读取剧情对话文件:{}", path);
        // EndRead takes this empty index like any other, so lookups then find nothing.
        return index;
    }
    int pacing = kLinesBetweenPauses;
    int number = 0;
    for (std::string line; ReadLine(in, line);) {
        // Counted before the skips below, because empty, broken and repeated lines still take up a
        // number when Read counts.
        ++number;
        // Rests 5 ms on every 50th line: 500 lines bring ten rests, about 50 ms in all.
        if (--pacing == 0) {
            AsyncCall::Wait(kPauseMs);
            pacing = kLinesBetweenPauses;
        }
        if (line.empty()) continue;
        const auto comma = line.find(',');
        // One broken line must not cost the dialog after it.
        if (comma == std::string::npos) {
            GameLogError("剧情对话第{}行缺少逗号，已跳过:{}", number, line);
            continue;
        }
        std::string key = line.substr(0, comma);
        if (index.contains(key)) {
            GameLogError("重复添加剧情对话ID:{}", key);
            continue;
        }
        index.emplace(std::move(key), number);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (debug) debug(fmt::format("<<<<<<< 初始化对话文本完成 耗时:{}毫秒 : 共计:{}", ms, index.size()));
    return index;
}

}  // namespace

std::string CheckConvertString(std::string_view strLine) {
    if (strLine.size() >= 2 && strLine.front() == '"' && strLine.back() == '"') {
        return std::string(strLine.substr(1, strLine.size() - 2));
    }
    return std::string(strLine);
}

std::vector<std::string> CSVStrToAry(std::string_view strLine) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : strLine) {
        // The quotes stay in the field so that CheckConvertString can strip the pair: k1,"Hi,
        // you",end gives k1, then Hi, you, then end.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.push_back(CheckConvertString(field));
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    if (!field.empty()) fields.push_back(CheckConvertString(field));
    return fields;
}

// The index is only ever replaced whole, so that a lookup sees the old one or the finished new one.
class StoryDialogIndex::Shared {
public:
    std::shared_ptr<const KeyPosDic> Current() const {
        // The lock covers only the pointer's copy; the caller's share keeps that map alive while
        // EndRead puts in another.
        const std::scoped_lock lock(mLock);
        return mKeyPosDic;
    }

    int BeginRead() {
        const std::scoped_lock lock(mLock);
        return ++mLatestRead;
    }

    // A load that another has overtaken would bring back the language before.
    void EndRead(int read, KeyPosDic index) {
        const std::scoped_lock lock(mLock);
        // If load 1 ends after load 2 has begun, 1 is not 2 and its map is dropped.
        if (read == mLatestRead) mKeyPosDic = std::make_shared<const KeyPosDic>(std::move(index));
    }

private:
    mutable std::mutex mLock;
    std::shared_ptr<const KeyPosDic> mKeyPosDic = std::make_shared<const KeyPosDic>();
    int mLatestRead = 0;
};

StoryDialogIndex::StoryDialogIndex() : mShared(std::make_shared<Shared>()) {}

void StoryDialogIndex::Load(std::string path, DebugAction debug) {
    mDialogFilePath = path;
    // The ticket is drawn here, on the calling thread, so the order of the Load calls decides
    // which result stays, not the order in which workers finish. The task holds its own share of
    // the state, which may outlive this object.
    AsyncCall::Ins().Call(
        [shared = mShared, read = mShared->BeginRead(), path = std::move(path), debug = std::move(debug),
         pending = platform::PendingWork()] { shared->EndRead(read, LoadMainTaskDialog(path, debug)); });
}

std::optional<std::vector<std::string>> StoryDialogIndex::Read(std::string_view key) const {
    const auto index = mShared->Current();
    const auto entry = index->find(std::string(key));
    if (entry == index->end() || entry->second < 1 || entry->second > kLastLine) return std::nullopt;
    std::ifstream in(mDialogFilePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    for (int number = 1; number <= entry->second; ++number) {
        if (!ReadLine(in, line)) return std::nullopt;
    }
    return CSVStrToAry(line);
}

}  // namespace QZ::Game
