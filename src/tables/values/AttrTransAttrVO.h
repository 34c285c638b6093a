// A rule by which one attribute yields another: every `AttrFromVal` of `AttrFrom` gives `AttrToVal` of `AttrTo`.
#pragma once

#include <string>
#include <vector>

#include "tables/values/CellText.h"

namespace QZ::Game {

// from,step,to,amount
struct AttrTransAttrVO {
    int AttrFrom = 0;
    int AttrFromVal = 1;
    int AttrTo = 0;
    float AttrToVal = 1;

    static std::vector<AttrTransAttrVO> Analyze(const CellText& text);
    bool Init(const CellText& text);
    std::string MakeStr() const;
};

}  // namespace QZ::Game
