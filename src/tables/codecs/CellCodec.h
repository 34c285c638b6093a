// What all codecs of structured text cells share. The rules of each cell are in its record's `Init` and `MakeStr`.
#pragma once

#include <string>
#include <vector>

#include "tables/store/GSDBField.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

// Whether an editor that parses a cell also replaces its text by the write form.
enum class Normalise { Never, UnlessEmpty, Always };

class CellCodec : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;

    TabCell Pack(std::string_view text, const TabCell& watched) const override;
    std::vector<RowLink> Links(const TabCell& cell, const TabCell& watched) const override;

    // Editing: from `CatchValue` to the codec's parsed value, and back.
    virtual void BuildCatch() = 0;
    virtual void BuildListCatchString() = 0;

    std::string CatchValue;

protected:
    // Reads a text that is not empty for its faults and links alone.
    virtual void Audit(const CellText& text, const TabCell& watched) const = 0;
    void NormaliseCatch(Normalise when);
};

// A cell that is one record.
template <CellRecord Record, Normalise kNormalise = Normalise::UnlessEmpty>
class RecordCodec : public CellCodec {
public:
    using VO = Record;
    using CellCodec::CellCodec;

    static Record AnalyzeStr(const CellText& text) { return ReadRecord<Record>(text); }

    void BuildCatch() override {
        CurData = AnalyzeStr(CatchValue);
        NormaliseCatch(kNormalise);
    }
    void BuildListCatchString() override { CatchValue = CurData.MakeStr(); }

    Record CurData;

protected:
    void Audit(const CellText& text, const TabCell&) const override { AnalyzeStr(text); }
};

// A cell that is a list of records.
template <CellRecord Record, KeepEntries kKeep = KeepEntries::Usable, Normalise kNormalise = Normalise::UnlessEmpty,
          char kSeparator = '|'>
class ListCodec : public CellCodec {
public:
    using VO = Record;
    using CellCodec::CellCodec;

    static std::vector<Record> AnalyzeStr(const CellText& text) { return ReadList<Record>(text, kKeep, kSeparator); }

    void BuildCatch() override {
        List = AnalyzeStr(CatchValue);
        NormaliseCatch(kNormalise);
    }
    void BuildListCatchString() override { CatchValue = JoinList(List, kSeparator); }

    std::vector<Record> List;

protected:
    void Audit(const CellText& text, const TabCell&) const override { AnalyzeStr(text); }
};

// A codec for which an edit that gives no value stays without one; the others turn it into the empty text.
template <class Codec>
class KeepingNull : public Codec {
public:
    using Codec::Codec;
    TabCell GUIValue(const TabCell&, const TabCell& newVal) override { return newVal; }
};

}  // namespace QZ::Game
