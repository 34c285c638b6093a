/*
 * Brings a folder in line with a list of jobs, making only the files whose key has changed or that
 * are gone. The ledger keeps the key of each output between runs. Update first removes the outputs
 * that no job names, then marks the due ones as unfinished in the ledger, makes them in parallel
 * and records the keys of those that succeeded.
 */
#include "tools/packer/OutputFolder.h"

#include <atomic>
#include <thread>

#include "platform/base/Strings.h"

namespace packer {

using namespace platform;

namespace {

// The workers draw indices from one counter, so a slow item holds up only its own thread. Three
// items and eight threads start three workers. The vector is declared after the counter, so its
// threads are joined before the counter goes. An exception from work would end the process, so
// work has to catch its own.
void InParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    while (workers.size() < std::min<std::size_t>(count, threads)) {
        workers.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++) work(index);
        });
    }
}

}  // namespace

OutputFolder::OutputFolder(Path folder, Path ledger) : mFolder(std::move(folder)), mLedger(std::move(ledger)) {
    // A missing ledger reads as empty, which makes every job due.
    for (const std::string& line : Split(ReadTextFile(mLedger).value_or(""), "\n", EmptyPieces::Drop)) {
        const std::size_t tab = line.find('\t');
        mKeys[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

int OutputFolder::Update(const std::vector<FileJob>& jobs, int threads, std::vector<std::string>& errors) {
    std::vector<const FileJob*> due;
    for (const FileJob& job : jobs) {
        if (!IsCurrent(job)) due.push_back(&job);
    }
    // RemoveStale stands first so that it runs even when nothing is due.
    if (!RemoveStale(jobs) && due.empty()) return 0;

    // A run that is killed must not leave a new file under an old key.
    for (const FileJob* job : due) mKeys[job->Output] = "";
    SaveLedger();

    // Each worker writes only its own slot, which needs no lock and keeps the errors in the order
    // of the jobs.
    std::vector<std::optional<std::string>> failures(due.size());
    InParallel(due.size(), threads, [&](std::size_t index) {
        try {
            Make(*due[index]);
        } catch (const std::exception& error) {
            failures[index] = error.what();
        }
    });

    int made = 0;
    for (std::size_t index = 0; index < due.size(); ++index) {
        if (failures[index]) {
            // The empty key stays in the ledger, so the failed file is tried again next time.
            errors.push_back(*failures[index]);
        } else {
            mKeys[due[index]->Output] = due[index]->Key;
            ++made;
        }
    }
    SaveLedger();
    return made;
}

bool OutputFolder::IsCurrent(const FileJob& job) const {
    const auto known = mKeys.find(job.Output);
    return known != mKeys.end() && known->second == job.Key && std::filesystem::exists(mFolder / job.Output);
}

void OutputFolder::Make(const FileJob& job) const {
    const Path file = mFolder / job.Output;
    if (!WriteFile(file, job.Make())) throw std::runtime_error("cannot write " + file.string());
}

bool OutputFolder::RemoveStale(const std::vector<FileJob>& jobs) {
    std::map<std::string, std::string> stale = mKeys;
    for (const FileJob& job : jobs) stale.erase(job.Output);
    for (const auto& [output, key] : stale) {
        // The file, then each folder that it leaves empty.
        std::error_code notEmpty;
        // The path is relative to the output folder, so the climb stops before that folder itself.
        // For "a/b/c" it tries the file, then "a/b", then "a"; removing a folder that still holds
        // something fails and ends the loop.
        Path path = output;
        while (!path.empty() && std::filesystem::remove(mFolder / path, notEmpty)) path = path.parent_path();
        mKeys.erase(output);
    }
    return !stale.empty();
}

void OutputFolder::SaveLedger() const {
    std::string text;
    for (const auto& [output, key] : mKeys) text += output + '\t' + key + '\n';
    if (!WriteTextFile(mLedger, text)) throw std::runtime_error("cannot write " + mLedger.string());
}

}  // namespace packer
