/*
 * Picks the target of a skill by asking a fighter's AIs in turn until one gives an answer. The
 * manager first filters the candidates by the skill's state conditions; a null from an AI means it
 * has no clear choice and passes the question on. The AIs hold no state, so fighters share one
 * instance of each.
 */
#include "battle/ai/DungeonAIManager.h"

#include <cstdlib>

#include "battle/actors/DungeonActor.h"
#include "foundation/util/QZRandom.h"

namespace QZ::Game {

DungeonActor* DungeonActorSkillAIBase::SelectActorOne(DungeonActor* me, const ActorList& list) const {
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front().get();
    if (me) {
        DungeonActor* nearest = nullptr;
        int bound = 99;
        for (const ActorPtr& candidate : list) {
            if (!candidate) continue;
            if (candidate->ActorIndex == me->ActorIndex) return candidate.get();
            const int distance = std::abs(me->ActorIndex - candidate->ActorIndex);
            // Strictly less, so of two equally near lanes the earlier in the list wins: from lane
            // 2, lanes 1 and 3 tie and the first listed is taken. A distance of 99 or more never
            // counts as near.
            if (distance < bound) {
                bound = distance;
                nearest = candidate.get();
            }
        }
        if (nearest) return nearest;
    }
    return list[QZBase::QZRandom::NextInt(static_cast<int>(list.size()))].get();
}

DungeonActor* ActorAICom2::SelectActorOne(DungeonActor*, const ActorList& list) const {
    int best = 0;
    DungeonActor* bestActor = nullptr;
    int ties = 0;
    for (const ActorPtr& candidate : list) {
        if (!candidate) continue;
        const int threat = candidate->DangerValue();
        // Threats 5, 5, 9 give the 9, as a higher value restarts the count; 5, 5 give none, and
        // threats of 0 leave bestActor null.
        if (threat == best) {
            ++ties;
        } else if (threat > best) {
            best = threat;
            bestActor = candidate.get();
            ties = 1;
        }
    }
    return ties < 2 ? bestActor : nullptr;
}

DungeonActor* ActorAICom3::SelectActorOne(DungeonActor*, const ActorList& list) const {
    int count = 0;
    DungeonActor* first = nullptr;
    for (const ActorPtr& candidate : list) {
        if (candidate && candidate->HPPercent() < 0.2f) {
            if (!first) first = candidate.get();
            ++count;
        }
    }
    // Two or more weak candidates are no clear choice, so the next AI is asked.
    return count < 2 ? first : nullptr;
}

namespace {

template <class... AIs>
std::vector<std::pair<std::string_view, const DungeonActorSkillAIBase*>> FileAIs() {
    return {{AIs::Attribute.Name, [] {
                 static const AIs ai;
                 return static_cast<const DungeonActorSkillAIBase*>(&ai);
             }()}...};
}

}  // namespace

const DungeonActorSkillAIBase* DungeonActorSkillAIBase::Get(std::string_view name) {
    // Built on the first call; a new AI class is found by name only once it is listed here.
    static const auto registry = FileAIs<ActorAIDefault, ActorAICom2, ActorAICom3>();
    if (name.empty()) return nullptr;
    for (const auto& [key, ai] : registry) {
        if (key == name) return ai;
    }
    return nullptr;
}

void DungeonAIManager::AddAI(std::string_view ainame) {
    // An unknown name is dropped silently.
    if (const DungeonActorSkillAIBase* ai = DungeonActorSkillAIBase::Get(ainame)) mAIList.insert(mAIList.begin(), ai);
}

// Appends to listto without emptying it first.
void DungeonAIManager::FilterList(const ActorList& listfrom, ActorList& listto, int needstate, int nostate) {
    for (const ActorPtr& actor : listfrom) {
        if (actor && actor->ISCanSelAsTarget() && actor->StateHasAll(needstate) && actor->StateNoAll(nostate)) {
            listto.push_back(actor);
        }
    }
}

DungeonActor* DungeonAIManager::SelectActorOne(DungeonActor* me, const ActorSkillInfo* si,
                                               const ActorList& list) const {
    if (!si || !me) return nullptr;
    ActorList candidates;
    FilterList(list, candidates, si->SInfo->TargetState, si->SInfo->TargetNoState);
    if (candidates.empty()) return nullptr;
    // A lone candidate is taken without asking the AIs, so "二级AI" cannot turn it down for a threat
    // of 0.
    if (candidates.size() == 1) return candidates.front().get();
    for (const DungeonActorSkillAIBase* ai : mAIList) {
        if (DungeonActor* chosen = ai->SelectActorOne(me, candidates)) return chosen;
    }
    return nullptr;
}

}  // namespace QZ::Game
