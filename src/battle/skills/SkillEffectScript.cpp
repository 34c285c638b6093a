/*
 * Finds the behaviour that a skill effect names and lets it act on a fighter. Get builds the
 * registry if BuildCache has not run yet, then searches it under the same lock; the instances are
 * stateless and shared, and the registry stays unchanged once gRegistry points to it.
 */
#include "battle/skills/SkillEffectScript.h"

#include <map>
#include <mutex>
#include <string>

#include "battle/actors/DungeonActor.h"

namespace QZ::Game {

namespace {

// Each script class with the name that the tables write.
struct NamedScript {
    std::string_view Name;
    const SkillEffectScript* Script;
};

std::mutex gRegistryLock;
// Null until built; the transparent comparison lets find take a string_view without making a
// string.
std::map<std::string, const SkillEffectScript*, std::less<>>* gRegistry = nullptr;

template <class... Scripts>
std::vector<NamedScript> FileScripts() {
    return {{Scripts::Attribute.Name, [] {
                 static const Scripts script;
                 return static_cast<const SkillEffectScript*>(&script);
             }()}...};
}

const std::vector<NamedScript>& ScriptClasses() {
    static const std::vector<NamedScript> classes = FileScripts<ClearDeBuff>();
    return classes;
}

}  // namespace

void SkillEffectScript::HandleScripts(DungeonActor*) const {}

void ClearDeBuff::HandleScripts(DungeonActor* actor) const {
    if (actor && actor->BuffMgr) actor->BuffMgr->DispelDeBuff();
}

void SkillEffectScript::BuildCache() {
    const std::lock_guard lock(gRegistryLock);
    if (gRegistry) return;
    static std::map<std::string, const SkillEffectScript*, std::less<>> registry;
    for (const NamedScript& named : ScriptClasses()) registry[std::string(named.Name)] = named.Script->Clone();
    gRegistry = &registry;
}

const SkillEffectScript* SkillEffectScript::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    // Comes before the lock: BuildCache takes the same mutex, which is not recursive, so calling
    // it with the lock held would deadlock.
    BuildCache();
    const std::lock_guard lock(gRegistryLock);
    const auto found = gRegistry->find(name);
    return found == gRegistry->end() ? nullptr : found->second;
}

}  // namespace QZ::Game
