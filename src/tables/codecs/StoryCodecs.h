// The cells of chapters and story tasks.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// A chapter's number: 2003 is the third chapter of group 2.
class GSDBChapterGroup : public GSDBFieldInt {
public:
    using GSDBFieldInt::GSDBFieldInt;

    static constexpr int GroupOf(int chapter) { return chapter / kGroupSize; }
    static constexpr int IndexOf(int chapter) { return chapter % kGroupSize; }
    static constexpr int ChapterOf(int group, int index) { return group * kGroupSize + index; }

private:
    static constexpr int kGroupSize = 1000;
};

// A share or a chance, out of 100000.
using GSDBComProportion = GSDBFieldInt;

// event:weight:background
struct ChapterEventVO {
    std::string EventSys;
    int Proportion = 0;
    std::string BackGround;  // empty for the event's own

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', EventSys, Proportion, BackGround); }
};

class GSDBChapterEventPool : public ListCodec<ChapterEventVO, KeepEntries::All, Normalise::Never> {
public:
    using EventVO = ChapterEventVO;
    using ListCodec::ListCodec;

    static std::vector<EventVO> AnalyzeEventPool(const CellText& text) { return AnalyzeStr(text); }
};

// kind,system name,count
struct TaskConditionVO {
    TaskConditionType CType{};
    std::string SysName;  // may be empty
    int Count = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', CType, SysName, Count); }
};

class SqlTabTaskConditionList : public ListCodec<TaskConditionVO> {
public:
    using ListCodec::ListCodec;

    static std::vector<VO> StringToVOList(const CellText& text) { return AnalyzeStr(text); }
};

// portrait,text key[,background]
struct TaskDialogVO {
    std::string HalfBody;
    std::string DialogID;
    std::string BackGround;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using SqlTabTaskDialogList = ListCodec<TaskDialogVO>;

}  // namespace QZ::Game
