// The text cells that say what a row gives or drops. The drop table's own entries are in BlobRecords.h.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// kind:key[:probability[:min[:max]]]
struct CommonDropVo {
    DropKind Kind{};
    std::string SKey;
    int Probability = 0;  // out of 100000
    int Min = 0;
    int Max = 0;

    // Refuses only the empty text.
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Kind, SKey, Probability, Min, Max); }
};

class GSDBCommonDropList : public ListCodec<CommonDropVo> {
public:
    using DropVo = CommonDropVo;
    using ListCodec::ListCodec;

    static std::vector<DropVo> ConvertFromString(const CellText& text) { return AnalyzeStr(text); }
};

// drop|drop|...|seconds: what an empire's trade run yields and how long it takes
struct CountryBusiVO {
    std::vector<CommonDropVo> GroupList;
    int BusiTimeSec = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', JoinList(GroupList), BusiTimeSec); }
};

using GSDBCountryBusi = RecordCodec<CountryBusiVO, Normalise::Always>;

// The drop groups of which the row's thing is a member.
class GSDBDropGroup : public CellCodec {
public:
    // group:weight[:min[:max]]
    struct DropGroupVo {
        std::string Group;
        int Weight = 0;
        int Min = 1;
        int Max = 1;
        bool NoCount = false;  // set before `Init`, which then reads no count

        bool Init(const CellText& text);
        std::string MakeStr() const;
    };

    using CellCodec::CellCodec;

    GSDBDropGroup& SetNoCount();
    void BuildCatch() override;
    void BuildListCatchString() override { CatchValue = JoinList(List); }

    std::vector<DropGroupVo> List;

protected:
    void Audit(const CellText& text, const TabCell&) const override { Read(text); }

private:
    std::vector<DropGroupVo> Read(const CellText& text) const;

    bool mNoCount = false;
};

// An affix that raises the chances of a drop row.
struct AffixExture {
    std::string AffixSys;

    bool Init(const CellText& text);
    std::string MakeStr() const { return AffixSys; }
};

using GSDBDropAffixExture = ListCodec<AffixExture>;

}  // namespace QZ::Game
