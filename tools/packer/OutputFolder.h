// A folder that is kept equal to what a list of jobs makes. A ledger holds the key that each file was made from.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/packer/Plan.h"

namespace packer {

class OutputFolder {
public:
    OutputFolder(Path folder, Path ledger);

    // Runs the jobs whose file is missing or out of date, and removes the files that it made for jobs now gone.
    // Gives the number of files made; the errors of failed jobs are added to `errors`, in the jobs' order.
    int Update(const std::vector<FileJob>& jobs, int threads, std::vector<std::string>& errors);

private:
    bool IsCurrent(const FileJob& job) const;
    void Make(const FileJob& job) const;
    bool RemoveStale(const std::vector<FileJob>& jobs);
    void SaveLedger() const;

    Path mFolder;
    Path mLedger;
    std::map<std::string, std::string> mKeys;
};

}  // namespace packer
