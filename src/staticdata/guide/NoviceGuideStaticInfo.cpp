/*
 * Decodes one guide row up front, so that triggers, conditions and the ending are held as lists
 * and records of a kind with its data text. The three visiting methods hand these pairs to a
 * callback and leave their meaning to the caller.
 */
#include "staticdata/guide/NoviceGuideStaticInfo.h"

#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

NoviceGuideStaticInfo::NoviceGuideStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABNoviceGuide::SKey);
    GuideKind = row.Enum<NoviceGuideKind>(TABNoviceGuide::Kind);
    SkipKind = row.Enum<NoviceGuideSkipKind>(TABNoviceGuide::SkipKind);
    NeedGuide = row.Str(TABNoviceGuide::NeedGuide);
    Tips = row.Str(TABNoviceGuide::Tips);
    Trigger = GSDBNoviceGuideTrigger::AnalyzeStr(row.Text(TABNoviceGuide::Trigger));
    Condition = GSDBNoviceGuideCondition::AnalyzeStr(row.Text(TABNoviceGuide::Condition));
    Over = ReadRecord<GuideOverVO>(row.Text(TABNoviceGuide::OverKind));
    Position = StrToV2(row.Str(TABNoviceGuide::Position));
    Size = StrToV2(row.Str(TABNoviceGuide::Size));
    TipsOffset = StrToV2(row.Str(TABNoviceGuide::TipsOffset));
    AutoOverSec = row.Int(TABNoviceGuide::AutoSec);
}

// The first field is x and the second y: "120|-40" gives x 120 and y -40.
platform::Vec2 NoviceGuideStaticInfo::StrToV2(std::string_view str) {
    const auto fields = FieldsOf(str, '|', 2);
    return {fields[0].Float(), fields[1].Float()};
}

void NoviceGuideStaticInfo::ForAllTrigger(const Action<NoviceGuideTrigger>& action) const {
    // Calling an empty std::function throws, so without a callback the visit ends here.
    if (!action) return;
    for (const GuideTriggerVO& trigger : Trigger) action(trigger.Trigger, trigger.Data);
}

void NoviceGuideStaticInfo::ForAllCondition(const Action<NoviceGuideCondition>& action) const {
    if (!action) return;
    for (const GuideConditionVO& condition : Condition) action(condition.ConditionKind, condition.Data);
}

void NoviceGuideStaticInfo::OverKind(const Action<NoviceGuideOverKind>& action) const {
    // A step has a single ending, so the callback runs at most once.
    if (action) action(Over.OverKind, Over.Data);
}

}  // namespace QZ::Game
