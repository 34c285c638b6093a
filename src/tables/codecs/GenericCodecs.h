// The column kinds that many tables share: enumerations, flag sets, vectors and the names of other tables' rows.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "tables/codecs/CellCodec.h"
#include "tables/store/TableEnum.h"

namespace QZ::Game {

// The integer for a member that is written as its name or its number, and for several such joined by "|".
int PackMember(std::span<const EnumMember> members, std::string_view text);
int PackFlags(std::span<const EnumMember> members, std::string_view text);

// `T` is declared with TABLE_ENUM.
template <class T>
class GSDBFieldSingleEnum : public GSDBFieldInt {
public:
    using GSDBFieldInt::GSDBFieldInt;
    TabCell Pack(std::string_view text, const TabCell&) const override { return PackMember(EnumMembers<T>(), text); }
};

// `T` is declared with TABLE_ENUM, and its members are single bits.
template <class T>
class GSDBFieldMulEnum : public GSDBFieldInt {
public:
    using EInfo = EnumMember;
    using GSDBFieldInt::GSDBFieldInt;

    TabCell Pack(std::string_view text, const TabCell&) const override { return PackFlags(EnumMembers<T>(), text); }
    std::span<const EInfo> EList() const { return EnumMembers<T>(); }
    // Has an editor show the flags without a switch that folds them away.
    GSDBFieldMulEnum& HideToggle() {
        ForceShowEdit = true;
        return *this;
    }

    bool ForceShowEdit = false;
};

// x|y
class GSDBFieldStringVector2 : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
    static platform::Vec2 BuildCatchInfo(const CellText& text);
};

// x|y|z
class GSDBFieldStringVector3 : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
    static platform::Vec3 BuildCatchInfo(const CellText& text);
};

// The system name of one row of the table whose declaration is named `tabName`.
class GSDBFieldTabSysTab : public GSDBFieldString {
public:
    GSDBFieldTabSysTab(std::string name, std::string show, std::string tabName);
    std::vector<RowLink> Links(const TabCell& cell, const TabCell& watched) const override;

    std::string TabName;
};

// key|key|... of such a table.
class GSDBFieldTabSysList : public CellCodec {
public:
    GSDBFieldTabSysList(std::string name, std::string show, std::string tabName);

    void BuildCatch() override;
    void BuildListCatchString() override { CatchValue = JoinList(List); }

    std::string TabName;
    std::vector<std::string> List;

protected:
    void Audit(const CellText& text, const TabCell& watched) const override;
};

}  // namespace QZ::Game
