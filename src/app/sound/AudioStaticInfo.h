// Where the clip of a sound key comes from.
#pragma once

#include <string>

#include "staticdata/cache/StaticInfo.h"
#include "tables/values/ResourceVO.h"

namespace QZ::Game {

struct AudioStaticInfo : StaticInfo<AudioStaticInfo> {
    static constexpr std::string_view kTable = TableDef::AudioRes;
    explicit AudioStaticInfo(int id);

    int IKey;
    std::string SKey;
    AudioResVO ResVO;
    // The row exists, and its cell has all four parts.
    bool IsValid;
};

}  // namespace QZ::Game
