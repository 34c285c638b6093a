#include "server/handlers/Population.h"

#include <algorithm>
#include <array>
#include <random>

#include "foundation/util/StringEx.h"
#include "player/records/PetItem.h"

namespace QZ::Server {
namespace {

using Game::ALLAttrDef;

constexpr std::array kFamilies = {"灰", "烬", "霜", "琥", "潮", "岚", "墨", "赤", "银", "夜", "澜", "松"};
constexpr std::array kNames = {"羽", "歌", "川", "影", "辰", "铃", "风", "焰", "舟", "星", "岩", "月", "弦", "棘"};

// Each class's loadout, by the level at which each skill opens.
struct LoadoutSkill {
    int Work;
    int Level;
    const char* Key;
};
constexpr std::array<LoadoutSkill, 15> kLoadouts = {{
    {1, 1, "角色技能_战士_重斩"},
    {1, 1, "角色技能_战士_旋风斩"},
    {1, 8, "角色技能_战士_盾击"},
    {2, 1, "角色技能_法师_火球术"},
    {2, 1, "角色技能_法师_霜环"},
    {2, 8, "角色技能_法师_连锁闪电"},
    {3, 1, "角色技能_牧师_圣锤"},
    {3, 1, "角色技能_牧师_晨光"},
    {3, 8, "角色技能_牧师_治愈之手"},
    {4, 1, "角色技能_刺客_双刺"},
    {4, 1, "角色技能_刺客_毒刃扇"},
    {4, 8, "角色技能_刺客_割喉"},
    {5, 1, "角色技能_学士_穿云箭"},
    {5, 1, "角色技能_学士_箭雨"},
    {5, 8, "角色技能_学士_猎人印记"},
}};

// Those of the population above these levels have one fighting pet, or two.
constexpr int kOnePetLevel = 20;
constexpr int kTwoPetsLevel = 50;
constexpr std::array kPets = {"战宠_灯狐_w7yh4", "战宠_苔龟_1wygu", "战宠_霜鸮_44rko", "战宠_烬龙_ggeh7"};

std::optional<Game::FightPetItem> PetOf(int petId, int level) {
    if (petId == 0) return std::nullopt;
    Game::PetItem pet{.PetID = petId, .Level = level};
    Game::ActorAttr attr;
    pet.CalcAttrForCln(attr);
    return Game::FightPetItem{.BaseAAttr = attr.ToBytesArr(), .PItem = pet};
}

// Grows with the level, and differs a little from player to player.
Game::ActorAttr AttributesAt(int level, std::mt19937& random) {
    std::uniform_int_distribution<int> spread(90, 110);
    const auto scaled = [&](int base, int perLevel) { return (base + perLevel * level) * spread(random) / 100; };
    Game::ActorAttr attr;
    attr.Set(ALLAttrDef::力量, scaled(10, 3));
    attr.Set(ALLAttrDef::耐力, scaled(10, 3));
    attr.Set(ALLAttrDef::智力, scaled(10, 3));
    attr.Set(ALLAttrDef::敏捷, scaled(10, 2));
    attr.Set(ALLAttrDef::幸运, scaled(5, 1));
    attr.Set(ALLAttrDef::生命, scaled(600, 140));
    attr.Set(ALLAttrDef::魔法, scaled(200, 20));
    attr.Set(ALLAttrDef::物攻, scaled(40, 14));
    attr.Set(ALLAttrDef::物防, scaled(20, 6));
    attr.Set(ALLAttrDef::命中, scaled(100, 8));
    attr.Set(ALLAttrDef::闪避, scaled(20, 3));
    attr.Set(ALLAttrDef::暴击, scaled(20, 3));
    attr.Set(ALLAttrDef::攻速, 100);
    attr.Set(ALLAttrDef::魔攻, scaled(40, 14));
    attr.Set(ALLAttrDef::魔防, scaled(20, 6));
    return attr;
}

int PowerOf(const Game::ActorAttr& attr) {
    return attr[ALLAttrDef::生命] / 10 + 2 * (attr[ALLAttrDef::物攻] + attr[ALLAttrDef::魔攻]) +
           3 * (attr[ALLAttrDef::物防] + attr[ALLAttrDef::魔防]);
}

}  // namespace

Population::Population() {
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> levels(1, 80);
    std::uniform_int_distribution<int> works(1, 5);
    for (int i = 0; i < kCount; ++i) {
        OtherPlayer& player = mPlayers.emplace_back();
        player.UID = kFirstUID + i;
        player.Nick = std::string(kFamilies[i % kFamilies.size()]) +
                      kNames[(i * 7 + i / kFamilies.size()) % kNames.size()] +
                      std::to_string(i / (kFamilies.size() * kNames.size()) + 1);
        player.Level = levels(random);
        player.Work = works(random);
        player.Attr = AttributesAt(player.Level, random);
        player.Power = PowerOf(player.Attr);
        if (player.Level >= kOnePetLevel) player.Pet1 = QZBase::StringEx::ToInt(kPets[i % kPets.size()]);
        if (player.Level >= kTwoPetsLevel) player.Pet2 = QZBase::StringEx::ToInt(kPets[(i + 1) % kPets.size()]);
        for (const LoadoutSkill& skill : kLoadouts) {
            if (skill.Work == player.Work && skill.Level <= player.Level)
                player.Skills.push_back(QZBase::StringEx::ToInt(skill.Key));
        }
    }
}

const OtherPlayer* Population::Find(int uid) const {
    const int index = uid - kFirstUID;
    return index >= 0 && index < kCount ? &mPlayers[index] : nullptr;
}

const OtherPlayer* Population::ByPower(int lowest, int highest, const std::vector<int>& excludes, unsigned draw) const {
    std::vector<const OtherPlayer*> fitting;
    for (const OtherPlayer& player : mPlayers) {
        if (player.Power >= lowest && player.Power <= highest &&
            std::ranges::find(excludes, player.UID) == excludes.end())
            fitting.push_back(&player);
    }
    return fitting.empty() ? nullptr : fitting[draw % fitting.size()];
}

std::vector<const OtherPlayer*> Population::Near(int level, int count) const {
    std::vector<const OtherPlayer*> nearest;
    for (const OtherPlayer& player : mPlayers) nearest.push_back(&player);
    std::ranges::stable_sort(nearest, {},
                             [level](const OtherPlayer* player) { return std::abs(player->Level - level); });
    nearest.resize(std::min<std::size_t>(nearest.size(), std::max(count, 0)));
    return nearest;
}

KeyValues Population::FightProfile(const OtherPlayer& player) {
    return {{"Level", player.Level},
            {"Work", player.Work},
            {"Nick", player.Nick},
            {"AAttr", player.Attr.ToBytesArr()},
            {"Skills", player.Skills},
            {"TSkills", std::vector<int>()},
            {"GrowthID", 0},
            {"TransID", 0},
            {"Pet1", PetOf(player.Pet1, player.Level)},
            {"Pet2", PetOf(player.Pet2, player.Level)}};
}

}  // namespace QZ::Server
