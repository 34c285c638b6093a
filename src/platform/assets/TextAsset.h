// A packed plain text.
#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace platform {

class TextAsset : public Asset {
public:
    std::string Text;
};

}  // namespace platform
