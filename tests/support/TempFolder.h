// An empty folder that lasts as long as this object.
#pragma once

#include "platform/base/Files.h"

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const platform::Path& Path() const { return mPath; }
    platform::Path operator/(const platform::Path& name) const { return mPath / name; }

private:
    platform::Path mPath;
};
