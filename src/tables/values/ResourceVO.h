// The cells that name a scene's resources and a sound's file.
#pragma once

#include <string>
#include <vector>

#include "tables/values/CellText.h"

namespace QZ::Game {

// clang-format off
TABLE_ENUM(ResType,
    背景图 = 0,      // background picture
    场景模型 = 1,    // scene object
    场景特效 = 2,    // scene effect
    战斗内地板 = 3,  // battle floor
    天气文件 = 4,    // weather file
    随机天气组 = 5)  // group of random weathers

TABLE_ENUM(AudioSrcType,
    Inner = 0,  // packaged with the client
    ABRes = 1)  // in the bundle group "sound"

TABLE_ENUM(AudioReleaseType,
    播放结束后释放 = 0,  // released when it no longer plays
    手动释放 = 1)        // kept for the whole run

TABLE_ENUM(AudioFileType, MP3 = 0, WAV = 1, OGG = 2)
// clang-format on

// type:name
struct CombineResVO {
    ResType RType = ResType::背景图;
    std::string RName;

    static std::vector<CombineResVO> Analyze(const CellText& text);
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', RType, RName); }
    // Empty for a weather group, which is no file.
    std::string GetResourcesPath() const;
};

// source:release:file:type
struct AudioResVO {
    AudioSrcType SrcType = AudioSrcType::Inner;
    AudioReleaseType ReleaseType = AudioReleaseType::播放结束后释放;
    std::string FileName;  // without its extension
    AudioFileType FileType = AudioFileType::MP3;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', SrcType, ReleaseType, FileName, FileType); }
    std::string FileEx() const;
    std::string GetResourcesPath() const { return "sound/" + FileName; }
    // Where an author finds the sound's file; empty for an unknown source.
    std::string GetAssetsPath() const;
};

}  // namespace QZ::Game
