// One page of the player's potency: the levels of its charts, and how far it is awakened.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

struct ConstelltionAttrDB;

struct PotencyChartItem {
    int ID = 0;
    int Level = 0;
    int PotencyPageIkey = 0;

    // Adds the attribute set of its level.
    void CalcAttr(ActorAttr& attr, ActorAttrFloat& percent, std::vector<std::string>& buffs, ActorAttrEx* attrEx) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ID);
        tag(2, Level);
        tag(3, PotencyPageIkey);
    }
};

struct PotencyPage {
    int ID = 0;
    int Level = 0;
    QZBase::MemoryStreamIntDic PotencyItemDic;  // a `PotencyChartItem` by its key; one never raised may be absent
    std::string AwarkenSys;                     // the attribute set of its awakening, if it has one

    // Refuses a chart without a key.
    bool AddPotencyChartItemToDic(const PotencyChartItem& item);
    std::optional<PotencyChartItem> GetChartItemByID(int id) const;
    // False ends the walk.
    void ForAllEx(const std::function<bool(int id, const PotencyChartItem& item)>& step) const;

    // Adds the charts, then the awakening, whose fixed values are kept apart.
    void CalcAttr(ActorAttr& attr, ActorAttrFloat& percent, std::map<int, float>& awakenFixed,
                  std::vector<std::string>& buffs, ActorAttrEx* attrEx) const;
    static void AddAttrToDic(const ConstelltionAttrDB& awakening, ActorAttrFloat& percent,
                             std::map<int, float>& awakenFixed, std::vector<std::string>& buffs);

    // The level of its lowest chart, at most `minLevel`; 0 while one of `allCharts` is missing.
    void RefrashPotencyPageLevel(std::vector<int> allCharts, int minLevel);
    // Whether that many charts have reached that level.
    bool JudgeActiveCondition(int needCount, int needLevel) const;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ID);
        tag(2, Level);
        tag(3, PotencyItemDic);
        tag(4, AwarkenSys);
    }
};

}  // namespace QZ::Game
