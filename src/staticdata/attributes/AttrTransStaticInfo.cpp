/*
 * Loads a row's conversion rules and either lists them or applies them to a set of attributes in
 * place.
 */
#include "staticdata/attributes/AttrTransStaticInfo.h"

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

AttrTransStaticInfo::AttrTransStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABAttrTrans::SKey);
    mTrans = AttrTransAttrVO::Analyze(row.Text(TABAttrTrans::Trans));
}

void AttrTransStaticInfo::ForEach(const std::function<void(int, int, int, float)>& action) const {
    if (!action) return;
    for (const AttrTransAttrVO& rule : mTrans) action(rule.AttrFrom, rule.AttrFromVal, rule.AttrTo, rule.AttrToVal);
}

void AttrTransStaticInfo::TransActorAttr(ActorAttr& attr) const {
    for (const AttrTransAttrVO& rule : mTrans) {
        const int source = attr[rule.AttrFrom];
        // Keeps the division below from meeting a zero, and a source that is not positive from
        // taking anything away.
        if (rule.AttrFromVal < 1 || source <= 0) continue;
        const float steps = static_cast<float>(source) / static_cast<float>(rule.AttrFromVal);
        attr.Add(rule.AttrTo, platform::ToInt(steps * rule.AttrToVal));
    }
}

}  // namespace QZ::Game
