#include "battle/skills/ActorSkillScripts.h"

#include <algorithm>

#include "battle/actors/DungeonActor.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

namespace {

using QZBase::QZRandom::NextInt;

bool In(const ActorList& list, const DungeonActor* actor) {
    return std::any_of(list.begin(), list.end(), [actor](const ActorPtr& a) { return a.get() == actor; });
}

// The selectable fighters of `from` that `except` lacks.
ActorList Candidates(const ActorList& from, const ActorList& except) {
    ActorList out;
    for (const ActorPtr& actor : from) {
        if (actor && actor->ISCanSelAsTarget() && !In(except, actor.get())) out.push_back(actor);
    }
    return out;
}

template <class Better>
ActorPtr Best(const ActorList& sellist, const ActorList& list, Better better) {
    ActorPtr best;
    for (const ActorPtr& actor : sellist) {
        if (!actor || !actor->ISCanSelAsTarget() || In(list, actor.get())) continue;
        if (!best || better(actor->HP(), best->HP())) best = actor;
    }
    return best;
}

// "全部目标"
class ASScriptSelAll : public ActorSkillScriptsBase {
public:
    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        for (const ActorList* list : {&enemy, &companion}) {
            for (const ActorPtr& actor : *list) {
                if (actor && actor->ISCanSelAsTarget()) si->TryAddToTargetList(actor);
            }
        }
        return true;
    }
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        for (const ActorPtr& actor : Candidates(srclist, list)) list.push_back(actor);
    }
};

// "顺序选择"
class ASScriptSelByOrder : public ActorSkillScriptsBase {
public:
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        const ActorList candidates = Candidates(srclist, list);
        if (!candidates.empty()) list.push_back(candidates.front());
    }
};

// "随机选择"
class ASScriptSelByRandom : public ActorSkillScriptsBase {
public:
    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        const ActorList& from = NextInt(100) >= 50 ? enemy : companion;
        ActorList candidates;
        for (const ActorPtr& actor : from) {
            if (actor && si->FindTarget(actor.get()) < 0 && actor->ISCanSelAsTarget()) candidates.push_back(actor);
        }
        if (candidates.empty()) return false;
        si->TryAddToTargetList(candidates[NextInt(static_cast<int>(candidates.size()))]);
        return true;
    }
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        if (srclist.empty()) return;
        const ActorList candidates = Candidates(srclist, list);
        if (!candidates.empty()) list.push_back(candidates[NextInt(static_cast<int>(candidates.size()))]);
    }
};

// "选择随机敌人"
class ASScriptSelRandomEnemy : public ActorSkillScriptsBase {
public:
    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList&, ActorSkillInfo* si) const override {
        if (enemy.empty() || !si) return false;
        const ActorList candidates = Candidates(enemy, si->Targets);
        if (candidates.empty()) return true;
        const int last = static_cast<int>(candidates.size()) - 1;
        si->TryAddToTargetList(candidates[std::min(NextInt(static_cast<int>(candidates.size())), last)]);
        return true;
    }
};

// The four HP pickers of one side.
template <bool Enemy, bool Lowest>
class ASScriptSelHPOfSide : public ActorSkillScriptsBase {
public:
    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        const ActorList& list = Enemy ? enemy : companion;
        if (list.empty() || !si) return false;
        const ActorPtr found = Lowest ? SkillSelectors::GetHPMinTargetList(list, si->Targets)
                                      : SkillSelectors::GetHPMaxTargetList(list, si->Targets);
        if (!found) return false;
        si->TryAddToTargetList(found);
        return true;
    }
};

// "血量最少" and "血量最多": over both lists.
template <bool Lowest>
class ASScriptSelHPFromList : public ActorSkillScriptsBase {
public:
    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        const ActorPtr a = Pick(enemy, si->Targets);
        const ActorPtr b = Pick(companion, si->Targets);
        if (!a && !b) return false;
        ActorPtr choice = a ? a : b;
        if (a && b) {
            const bool bWins = Lowest ? b->HP() < a->HP() : a->HP() < b->HP();
            choice = bWins ? b : a;
        }
        si->TryAddToTargetList(choice);
        return true;
    }
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        if (srclist.empty()) return;
        if (const ActorPtr found = Pick(srclist, list)) list.push_back(found);
    }

private:
    static ActorPtr Pick(const ActorList& from, const ActorList& except) {
        if (from.empty()) return nullptr;
        return Lowest ? SkillSelectors::GetHPMinTargetList(from, except)
                      : SkillSelectors::GetHPMaxTargetList(from, except);
    }
};

}  // namespace

ActorPtr SkillSelectors::GetHPMinTargetList(const ActorList& sellist, const ActorList& list) {
    return Best(sellist, list, [](int hp, int best) { return hp < best; });
}

ActorPtr SkillSelectors::GetHPMaxTargetList(const ActorList& sellist, const ActorList& list) {
    return Best(sellist, list, [](int hp, int best) { return hp > best; });
}

bool ActorSkillScriptsBase::AutoSelTarget(DungeonActor*, const ActorList&, const ActorList&, ActorSkillInfo*) const {
    return false;
}

void ActorSkillScriptsBase::SelTargetToList(const ActorList&, ActorList&) const {}

ActorSkillScriptsFactory& ActorSkillScriptsFactory::Ins() {
    static ActorSkillScriptsFactory factory;
    return factory;
}

ActorSkillScriptsFactory::ActorSkillScriptsFactory() {
    static const ASScriptSelAll all;
    static const ASScriptSelByOrder order;
    static const ASScriptSelByRandom random;
    static const ASScriptSelRandomEnemy randomEnemy;
    static const ASScriptSelHPOfSide<true, true> minEnemy;
    static const ASScriptSelHPOfSide<true, false> maxEnemy;
    static const ASScriptSelHPOfSide<false, true> minCompanion;
    static const ASScriptSelHPOfSide<false, false> maxCompanion;
    static const ASScriptSelHPFromList<true> minHP;
    static const ASScriptSelHPFromList<false> maxHP;
    mDic = {{"全部目标", &all},
            {"顺序选择", &order},
            {"随机选择", &random},
            {"选择随机敌人", &randomEnemy},
            {"选择血量最少敌人", &minEnemy},
            {"选择血量最多敌人", &maxEnemy},
            {"选择血量最少队友", &minCompanion},
            {"选择血量最多队友", &maxCompanion},
            {"血量最少", &minHP},
            {"血量最多", &maxHP}};
}

const ActorSkillScriptsBase* ActorSkillScriptsFactory::Get(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& [key, script] : mDic) {
        if (key == name) return script->Clone();
    }
    GameLog("未找到 Skill脚本:{}", name);
    return nullptr;
}

// A row's script names take effect through target selection alone; no action on the targets follows here.
void ActorSkillScriptHandler::HandleSkillScripts(std::string_view, ActorSkillInfo&) const {}

}  // namespace QZ::Game
