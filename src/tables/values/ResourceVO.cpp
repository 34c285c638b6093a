/*
 * Reads the cells for scene resources and sounds, and builds file paths from the records. Both
 * `Init` methods check the number of fields before they assign, so a failed one leaves the record
 * as it was. A number that does not parse becomes 0 and does not make `Init` fail.
 */
#include "tables/values/ResourceVO.h"

namespace QZ::Game {

std::vector<CombineResVO> CombineResVO::Analyze(const CellText& text) {
    // From "0:a||x" only "0:a" is kept: the second entry is empty and the third has one field.
    return ReadList<CombineResVO>(text, KeepEntries::Usable);
}

bool CombineResVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<ResType>(), fields[1].Str()};
    return true;
}

std::string CombineResVO::GetResourcesPath() const {
    switch (RType) {
        case ResType::背景图:
            return "sceneimg/" + RName;
        case ResType::场景模型:
            return "prefibs/sceneobj/" + RName;
        case ResType::场景特效:
            return "prefibs/sceneeff/" + RName;
        case ResType::战斗内地板:
            return "prefibs/sceneobj/gameinfloors/" + RName;
        case ResType::天气文件:
            return "weather/" + RName;
        // Also reached by a number that names no member, since `Enum` keeps it.
        default:
            return {};
    }
}

bool AudioResVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(4)) return false;
    *this = {fields[0].Enum<AudioSrcType>(), fields[1].Enum<AudioReleaseType>(), fields[2].Str(),
             fields[3].Enum<AudioFileType>()};
    return true;
}

std::string AudioResVO::FileEx() const {
    if (FileType == AudioFileType::MP3) return "mp3";
    return FileType == AudioFileType::OGG ? "ogg" : "wav";
}

std::string AudioResVO::GetAssetsPath() const {
    if (SrcType != AudioSrcType::Inner && SrcType != AudioSrcType::ABRes) return {};
    // File name "hit" with type OGG gives "content/sound/hit.ogg".
    return "content/" + GetResourcesPath() + "." + FileEx();
}

}  // namespace QZ::Game
