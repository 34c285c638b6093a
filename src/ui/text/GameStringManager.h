// The strings of the built-in document "qzdata/string", by key.
#pragma once

#include <memory>
#include <string>

#include "foundation/managers/BaseManager.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

class XmlDocFile;

class GameStringManager : public BaseManager {
public:
    void OnInit();
    void OnInitConfig();
    // The key itself when there is no such string.
    std::string Get(std::string_view key) const;

private:
    std::shared_ptr<XmlDocFile> mConfigFile;
    platform::StringMap<std::string> mDic;
};

}  // namespace QZ::Game
