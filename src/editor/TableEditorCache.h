// What the table editor keeps between its runs: the address and the user of its last login. No password: that goes to
// the protected store that the game's login uses too, under a key that names the address and the user.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Files.h"

namespace QZ::Tools {

class TableEditorCache {
public:
    // A cache that is never written, as a build without the editor's storage has.
    TableEditorCache() = default;
    // Read from that file, and written back there.
    explicit TableEditorCache(platform::Path file);

    // The one of the editor, in its own folder.
    static std::shared_ptr<TableEditorCache> Ins();
    // The key of a password in the protected store.
    static std::string PasswordKey(const std::string& ip, int port, const std::string& user);

    void MaskAsSave() { mSave = true; }
    // Writes the cache when it is marked, and clears the mark.
    void CheckSave();
    void SaveCache(const TableEditorCache& data) const;

    std::string LastIP;
    int LastPort = 0;
    std::string LastUser;
    // Kept for the editor's windows; nothing here reads or writes it.
    std::string GMCheckKey;

private:
    platform::Path mFile;
    bool mSave = false;
};

}  // namespace QZ::Tools
