/*
 * Picks fighters out of enemy and companion lists for skills, through stateless selectors looked
 * up by name. A skill calls AutoSelTarget, which adds through TryAddToTargetList, where repeats
 * are refused and the row's state test applies; SelTargetToList works on a plain list without that
 * test. The HP selectors share one search, Best, reached through SkillSelectors. The factory
 * builds its table once and hands out the same const instances again and again, so a selector must
 * not keep anything between calls.
 */
#include "battle/skills/ActorSkillScripts.h"

#include <algorithm>

#include "battle/actors/DungeonActor.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/QZRandom.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

namespace {

using QZBase::QZRandom::NextInt;

// Compares addresses, so it is the same fighter that counts, not an equal one; an empty list gives
// false.
bool In(const ActorList& list, const DungeonActor* actor) {
    return std::any_of(list.begin(), list.end(), [actor](const ActorPtr& a) { return a.get() == actor; });
}

// The selectable fighters of `from` that `except` lacks.
ActorList Candidates(const ActorList& from, const ActorList& except) {
    ActorList out;
    for (const ActorPtr& actor : from) {
        // Source order is kept, which the pick of the first candidate relies on.
        if (actor && actor->ISCanSelAsTarget() && !In(except, actor.get())) out.push_back(actor);
    }
    return out;
}

// One pass that keeps the best so far and replaces it when the comparison says so. With HP 50, 30,
// 30 and a less-than test the second fighter is returned, since an equal value does not replace
// it. Null when nobody qualifies.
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
    static constexpr ASScriptAttribute Attribute{"全部目标"};

    // Enemies are entered before companions, which fixes the order of the targets. The answer is
    // true even if nobody was added, so in a skill's script list no later name is tried.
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
    static constexpr ASScriptAttribute Attribute{"顺序选择"};

    // Repeated calls walk the source in order: from [A, B, C] with A already listed, B is
    // appended.
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        const ActorList candidates = Candidates(srclist, list);
        if (!candidates.empty()) list.push_back(candidates.front());
    }
};

// "随机选择"
class ASScriptSelByRandom : public ActorSkillScriptsBase {
public:
    static constexpr ASScriptAttribute Attribute{"随机选择"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        // The side is drawn before anyone is counted, so the sizes of the two lists do not
        // influence it.
        const ActorList& from = NextInt(100) >= 50 ? enemy : companion;
        ActorList candidates;
        for (const ActorPtr& actor : from) {
            if (actor && si->FindTarget(actor.get()) < 0 && actor->ISCanSelAsTarget()) candidates.push_back(actor);
        }
        // False lets a skill's script list go on to its next name; leaving here also keeps the
        // draw below from an empty range.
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
    static constexpr ASScriptAttribute Attribute{"选择随机敌人"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList&, ActorSkillInfo* si) const override {
        if (enemy.empty() || !si) return false;
        const ActorList candidates = Candidates(enemy, si->Targets);
        // Enemies exist but none is left to pick: that counts as success and ends the script list,
        // whereas an empty enemy list is a failure and passes on to the next name.
        if (candidates.empty()) return true;
        const int last = static_cast<int>(candidates.size()) - 1;
        // The clamp keeps the index within the list even if the draw returned the size itself.
        si->TryAddToTargetList(candidates[std::min(NextInt(static_cast<int>(candidates.size())), last)]);
        return true;
    }
};

// The lowest-HP and highest-HP searches that the HP selectors share.
class ASScriptSelMinMaxHP : public ActorSkillScriptsBase {
public:
    // Leaves out the fighters that the skill already targets by passing its Targets as the
    // exclusion list; a null argument or an empty source gives null.
    virtual ActorPtr GetHPMinTarget(const ActorList* sellist, const ActorSkillInfo* si) const {
        return sellist && si && !sellist->empty() ? GetHPMinTargetList(sellist, &si->Targets) : nullptr;
    }
    virtual ActorPtr GetHPMinTargetList(const ActorList* sellist, const ActorList* list) const {
        return sellist && list ? SkillSelectors::GetHPMinTargetList(*sellist, *list) : nullptr;
    }
    virtual ActorPtr GetHPMaxTarget(const ActorList* sellist, const ActorSkillInfo* si) const {
        return sellist && si && !sellist->empty() ? GetHPMaxTargetList(sellist, &si->Targets) : nullptr;
    }
    virtual ActorPtr GetHPMaxTargetList(const ActorList* sellist, const ActorList* list) const {
        return sellist && list ? SkillSelectors::GetHPMaxTargetList(*sellist, *list) : nullptr;
    }

protected:
    // The found one of one list, added to the skill.
    static bool AddFound(const ActorList& list, ActorSkillInfo* si, const ActorPtr& found) {
        // Callers search before this test, which works because the search itself turns a null
        // skill into a null result. True means that a fighter was found; the state test in
        // TryAddToTargetList can still refuse it.
        if (list.empty() || !si || !found) return false;
        si->TryAddToTargetList(found);
        return true;
    }
};

// "选择血量最少敌人"
class ASScriptSelMinHPEnemy : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"选择血量最少敌人"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList&, ActorSkillInfo* si) const override {
        return AddFound(enemy, si, GetHPMinTarget(&enemy, si));
    }
};

// "选择血量最多敌人"
class ASScriptSelMaxHPEnemy : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"选择血量最多敌人"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList&, ActorSkillInfo* si) const override {
        return AddFound(enemy, si, GetHPMaxTarget(&enemy, si));
    }
};

// "选择血量最少队友"
class ASScriptSelMinHPCompanion : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"选择血量最少队友"};

    bool AutoSelTarget(DungeonActor*, const ActorList&, const ActorList& companion, ActorSkillInfo* si) const override {
        return AddFound(companion, si, GetHPMinTarget(&companion, si));
    }
};

// "选择血量最多队友"
class ASScriptSelMaxHPCompanion : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"选择血量最多队友"};

    bool AutoSelTarget(DungeonActor*, const ActorList&, const ActorList& companion, ActorSkillInfo* si) const override {
        return AddFound(companion, si, GetHPMaxTarget(&companion, si));
    }
};

// "血量最少": over both lists; the ally wins only when strictly lower.
class ASScriptSelMinHPFromList : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"血量最少"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        const ActorPtr a = GetHPMinTarget(&enemy, si);
        const ActorPtr b = GetHPMinTarget(&companion, si);
        if (!a && !b) return false;
        // Enemy 30 against ally 20 takes the ally; 30 against 30 takes the enemy. If one side has
        // nobody, the other's find is taken.
        si->TryAddToTargetList(a && b ? (b->HP() < a->HP() ? b : a) : (a ? a : b));
        return true;
    }
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        if (srclist.empty()) return;
        if (const ActorPtr found = GetHPMinTargetList(&srclist, &list)) list.push_back(found);
    }
};

// "血量最多": over both lists; the ally wins only when the enemy's is strictly lower.
class ASScriptSelMaxHPFromList : public ASScriptSelMinMaxHP {
public:
    static constexpr ASScriptAttribute Attribute{"血量最多"};

    bool AutoSelTarget(DungeonActor*, const ActorList& enemy, const ActorList& companion,
                       ActorSkillInfo* si) const override {
        if (!si) return false;
        const ActorPtr a = GetHPMaxTarget(&enemy, si);
        const ActorPtr b = GetHPMaxTarget(&companion, si);
        if (!a && !b) return false;
        // Enemy 80 against ally 90 takes the ally; 80 against 80 takes the enemy.
        si->TryAddToTargetList(a && b ? (a->HP() < b->HP() ? b : a) : (a ? a : b));
        return true;
    }
    void SelTargetToList(const ActorList& srclist, ActorList& list) const override {
        if (srclist.empty()) return;
        if (const ActorPtr found = GetHPMaxTargetList(&srclist, &list)) list.push_back(found);
    }
};

}  // namespace

ActorPtr SkillSelectors::GetHPMinTargetList(const ActorList& sellist, const ActorList& list) {
    return Best(sellist, list, [](int hp, int best) { return hp < best; });
}

ActorPtr SkillSelectors::GetHPMaxTargetList(const ActorList& sellist, const ActorList& list) {
    return Best(sellist, list, [](int hp, int best) { return hp > best; });
}

// The default reports failure, so a selector without its own version is passed over in a script
// list.
bool ActorSkillScriptsBase::AutoSelTarget(DungeonActor*, const ActorList&, const ActorList&, ActorSkillInfo*) const {
    return false;
}

void ActorSkillScriptsBase::SelTargetToList(const ActorList&, ActorList&) const {}

ActorSkillScriptsFactory& ActorSkillScriptsFactory::Ins() {
    // Built at the first call, once even with several threads, as the language guarantees for
    // local statics.
    static ActorSkillScriptsFactory factory;
    return factory;
}

namespace {

// One shared instance of each named class, filed under its name.
template <class... Scripts>
std::vector<std::pair<std::string_view, const ActorSkillScriptsBase*>> FileScripts() {
    // Each class expands to its own lambda and so to its own static instance, which lives until
    // the program ends; the table and the skills can therefore keep bare pointers to it.
    return {{Scripts::Attribute.Name, [] {
                 static const Scripts script;
                 return static_cast<const ActorSkillScriptsBase*>(&script);
             }()}...};
}

}  // namespace

// A new selector is found by Get only after its class is added here.
ActorSkillScriptsFactory::ActorSkillScriptsFactory()
    : mDic(FileScripts<ASScriptSelAll, ASScriptSelByOrder, ASScriptSelByRandom, ASScriptSelRandomEnemy,
                       ASScriptSelMinHPEnemy, ASScriptSelMaxHPEnemy, ASScriptSelMinHPCompanion,
                       ASScriptSelMaxHPCompanion, ASScriptSelMinHPFromList, ASScriptSelMaxHPFromList>()) {}

const ActorSkillScriptsBase* ActorSkillScriptsFactory::Get(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& [key, script] : mDic) {
        // No selector here overrides Clone, so this is the shared instance itself.
        if (key == name) return script->Clone();
    }
    GameLog("未找到 Skill脚本:{}", name);
    return nullptr;
}

// A row's script names take effect through target selection alone; no action on the targets follows here.
void ActorSkillScriptHandler::HandleSkillScripts(std::string_view, ActorSkillInfo&) const {}

}  // namespace QZ::Game
