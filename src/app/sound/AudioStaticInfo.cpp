/*
 * Fills one sound record from its table row: reads the key, then parses the resource cell into the
 * clip's source.
 */
#include "app/sound/AudioStaticInfo.h"

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

AudioStaticInfo::AudioStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABAudio::SKey);
    IsValid = ResVO.Init(row.Text(TABAudio::Data));
}

}  // namespace QZ::Game
