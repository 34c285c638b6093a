/*
 * Answers lookups from a map built out of the template's two lists at the first call.
 */
#include "app/resources/QZImagePool.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZImagePool);

std::shared_ptr<Sprite> QZImagePool::GetImage(std::string_view key) {
    if (mDic.empty()) OnInitDic();
    const auto entry = mDic.find(key);
    return entry == mDic.end() ? nullptr : entry->second;
}

void QZImagePool::OnInitDic() {
    mDic.clear();
    // Pairs by position up to the shorter list: three keys and two sprites make two entries.
    for (std::size_t i = 0; i < std::min(Keys.size(), Pool.size()); ++i) mDic.try_emplace(Keys[i], Pool[i]);
}

void QZImagePool::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Keys, Pool);
}

}  // namespace QZ::Game
