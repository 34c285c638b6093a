/*
 * Makes a uniquely named folder under the system's temporary path and deletes it with its
 * contents, ignoring a failed deletion.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <system_error>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "emberroad-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}
