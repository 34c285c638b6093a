#include "server/handlers/Population.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <random>
#include <set>

#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/packing/Zip.h"
#include "player/records/PetItem.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Rewards.h"
#include "server/state/RoleAttributes.h"
#include "server/state/Wearing.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The name lists of a language pack, a name a line, as the random nicknames of the role screen take them.
std::vector<std::string> NameList(const platform::ZipReader& pack, const std::string& file) {
    std::vector<std::string> names;
    const std::optional<platform::Bytes> text = pack.Read(file);
    if (!text) return names;
    for (const std::string& line : platform::Split(std::string(text->begin(), text->end()), "\n")) {
        if (const std::string name(platform::Trim(line)); !name.empty()) names.push_back(name);
    }
    return names;
}

// Given name, "·", family name, as a random nickname is formed; each pair once, then again with a number.
std::vector<std::string> Nicknames(const std::optional<platform::Path>& englishPack, int count) {
    std::vector<std::string> given;
    std::vector<std::string> family;
    try {
        if (englishPack) {
            const platform::ZipReader pack(*englishPack);
            given = NameList(pack, "ming.txt");
            family = NameList(pack, "xing.txt");
        }
    } catch (const platform::ZipError&) {
    }
    if (given.empty() || family.empty()) {
        given = {"Traveller"};
        family = {""};
    }
    // A name twice in a list would give two travellers one name.
    for (std::vector<std::string>* names : {&given, &family}) {
        std::set<std::string> seen;
        std::erase_if(*names, [&seen](const std::string& name) { return !seen.insert(name).second; });
    }
    // Walks both lists at once, so that neighbours differ in both names. Such a walk comes back to its first pair
    // after the least common multiple of their lengths; each time it does, the family names move on by one, which
    // meets every pair exactly once.
    const std::size_t cycle = std::lcm(given.size(), family.size());
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < given.size() * family.size(); ++i) {
        const std::string& last = family[(i + i / cycle) % family.size()];
        pairs.push_back(last.empty() ? given[i % given.size()] : given[i % given.size()] + "·" + last);
    }
    std::vector<std::string> nicks;
    std::set<std::string> taken;
    for (int i = 0; i < count; ++i) {
        const int round = i / static_cast<int>(pairs.size());
        std::string nick = pairs[i % pairs.size()] + (round == 0 ? "" : " " + std::to_string(round + 1));
        // A listed name may itself end in a number, such as another round gives.
        for (int again = 2; taken.contains(nick); ++again) nick = pairs[i % pairs.size()] + " " + std::to_string(again);
        taken.insert(nick);
        nicks.push_back(std::move(nick));
    }
    return nicks;
}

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
    {3, 13, "角色技能_牧师_治愈之手"},
    {4, 1, "角色技能_刺客_双刺"},
    {4, 1, "角色技能_刺客_毒刃扇"},
    {4, 8, "角色技能_刺客_割喉"},
    {5, 1, "角色技能_学士_穿云箭"},
    {5, 1, "角色技能_学士_箭雨"},
    {5, 8, "角色技能_学士_猎人印记"},
}};

constexpr int kClasses = 5;
constexpr unsigned kSeed = 20260101;
// The level at which the story ends: the population spreads over the levels of the road.
constexpr int kHighestLevel = 100;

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

// The normal pieces of equipment ("装备_…") that a class can wear, by part, the lowest use level first.
class Wardrobe {
public:
    explicit Wardrobe(int work) {
        Tables().ForAllTable(TableDef::EQUIP, [&](int key, const Game::TabRow&) {
            const std::string skey = TableDef::GetTableString(TableDef::EQUIP, key, TABEquip::SKey);
            const int pieceWork = TableDef::GetTableInt(TableDef::EQUIP, key, TABEquip::Work);
            if (!skey.starts_with("装备_") || (pieceWork != 0 && pieceWork != work)) return;
            mParts[TableDef::GetTableInt(TableDef::EQUIP, key, TABEquip::Parts)].push_back(
                {TableDef::GetTableInt(TableDef::EQUIP, key, TABEquip::UseLevel), key});
        });
        for (auto& [part, pieces] : mParts) std::ranges::sort(pieces);
    }

    // How many of the weapons a player of the level can wear: 1 on the road's first steps, one more with each region.
    int Generations(int level) const {
        const auto weapons = mParts.find(static_cast<int>(Game::EquipParts::武器));
        if (weapons == mParts.end()) return 0;
        return static_cast<int>(
            std::ranges::count_if(weapons->second, [level](const auto& piece) { return piece.first <= level; }));
    }

    // The piece of each part that a player of the level finds last on the road, or, when `behind`, the one before
    // it; the weapon first. A part without a piece of that level is left out.
    std::vector<int> Latest(int level, const std::function<bool()>& behind) const {
        std::vector<int> pieces;
        for (const auto& [part, ordered] : mParts) {
            const auto end = std::ranges::upper_bound(ordered, std::pair(level, std::numeric_limits<int>::max()));
            const auto count = end - ordered.begin();
            if (count == 0) continue;
            const int chosen = static_cast<int>(count) - (count > 1 && behind() ? 2 : 1);
            const int piece = ordered[chosen].second;
            if (part == static_cast<int>(Game::EquipParts::武器)) {
                pieces.insert(pieces.begin(), piece);
            } else {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

private:
    std::map<int, std::vector<std::pair<int, int>>> mParts;
};

// A player of the level as the road makes one: the class's growth, and what it has found of the equipment of its
// level. The further on, the more of the parts it wears; some of them it has not yet replaced.
PlayerRecord Equipped(int level, int work, const Wardrobe& wardrobe, std::mt19937& random) {
    PlayerRecord record;
    record.Level = level;
    std::bernoulli_distribution behind(0.4);
    std::vector<int> pieces = wardrobe.Latest(level, [&] { return behind(random); });
    const int generations = wardrobe.Generations(level);
    std::uniform_int_distribution<int> worn(generations, generations + 2);
    pieces.resize(std::min<std::size_t>(pieces.size(), worn(random)));
    std::vector<Game::DropResult> drops;
    for (const int piece : pieces) drops.push_back({Game::DropKind::Equip, piece, 1});
    Grant(record, drops);
    record.EquipBag.ForAllValid([&](int pos, const auto&) { WearFromBag(record, work, pos); });
    return record;
}

std::vector<const OtherPlayer*> Nearest(const std::vector<OtherPlayer>& players, int level, int count) {
    std::vector<const OtherPlayer*> nearest;
    for (const OtherPlayer& player : players) nearest.push_back(&player);
    std::ranges::stable_sort(nearest, {},
                             [level](const OtherPlayer* player) { return std::abs(player->Level - level); });
    nearest.resize(std::min<std::size_t>(nearest.size(), std::max(count, 0)));
    return nearest;
}

// The heads that a player may choose besides its class's own: those of the companions, by the sprite names of their
// icons, which the head atlas shares.
std::vector<std::string> CompanionHeads() {
    std::vector<std::string> heads;
    Tables().ForAllTable(TableDef::HELPER, [&heads](int key, const Game::TabRow&) {
        const std::string icon = TableDef::GetTableString(TableDef::HELPER, key, TABHelper::Icon);
        if (const auto colon = icon.find(':'); colon != std::string::npos && colon + 1 < icon.size())
            heads.push_back(icon.substr(colon + 1));
    });
    return heads;
}

}  // namespace

Population::Population(LocalServer& server) : Population(server.State<FileSite>().Files.Find("lan/lan_en.zip")) {}

Population::Population(const std::optional<platform::Path>& englishPack) {
    const std::vector<std::string> nicks = Nicknames(englishPack, kCount);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> levels(1, kHighestLevel);
    std::uniform_int_distribution<int> works(1, kClasses);
    for (int i = 0; i < kCount; ++i) {
        OtherPlayer& player = mPlayers.emplace_back();
        player.UID = kFirstUID + i;
        player.Nick = nicks[i];
        player.Level = levels(random);
        player.Work = works(random);
        if (player.Level >= kOnePetLevel) player.Pet1 = QZBase::StringEx::ToInt(kPets[i % kPets.size()]);
        if (player.Level >= kTwoPetsLevel) player.Pet2 = QZBase::StringEx::ToInt(kPets[(i + 1) % kPets.size()]);
        for (const LoadoutSkill& skill : kLoadouts) {
            if (skill.Work == player.Work && skill.Level <= player.Level)
                player.Skills.push_back(QZBase::StringEx::ToInt(skill.Key));
        }
    }
}

// Their attributes are worked out on first use, from the tables as they stand then.
const std::vector<OtherPlayer>& Population::Players() const {
    std::call_once(mEquipped, [this] {
        std::vector<Wardrobe> wardrobes;
        for (int work = 1; work <= kClasses; ++work) wardrobes.emplace_back(work);
        const std::vector<std::string> heads = CompanionHeads();
        // The outfits and weapon looks of each class, in table order.
        std::map<std::pair<int, int>, std::vector<int>> looks;
        Tables().ForAllTable(TableDef::EQUIPADVANCED, [&looks](int key, const Game::TabRow&) {
            const Game::EquipAdvancedStaticInfo& node = Game::EquipAdvancedStaticInfo::Get(key);
            if (node.EquipType == static_cast<int>(Game::EquipAdvancedTreeType::时装) ||
                node.EquipType == static_cast<int>(Game::EquipAdvancedTreeType::时装武器))
                looks[{node.Work, node.EquipType}].push_back(key);
        });
        const auto lookOf = [&looks](std::mt19937& random, int work, Game::EquipAdvancedTreeType line) {
            const auto found = looks.find({work, static_cast<int>(line)});
            if (found == looks.end()) return 0;
            const auto pick = std::uniform_int_distribution<std::size_t>(0, found->second.size())(random);
            return pick < found->second.size() ? found->second[pick] : 0;
        };
        for (OtherPlayer& player : mPlayers) {
            std::mt19937 random(kSeed + player.UID);
            PlayerRecord record = Equipped(player.Level, player.Work, wardrobes[player.Work - 1], random);
            // One in as many keeps its class's head as chooses each companion's.
            const auto head = std::uniform_int_distribution<std::size_t>(0, heads.size())(random);
            player.HeadIcon = head < heads.size() ? heads[head] : "";
            // As many keep their class's plain look as wear each of its outfits, and so for the weapons.
            player.ClothTreeID = lookOf(random, player.Work, Game::EquipAdvancedTreeType::时装);
            player.WeaponTreeID = lookOf(random, player.Work, Game::EquipAdvancedTreeType::时装武器);
            const RoleAttributes attributes = CalcRoleAttributes(record, player.Work);
            player.Attr = attributes.Role;
            player.Power = attributes.Power;
        }
    });
    return mPlayers;
}

std::vector<std::string> Population::NicksNear(int level, int count) const {
    std::vector<std::string> nicks;
    for (const OtherPlayer* player : Nearest(mPlayers, level, count)) nicks.push_back(player->Nick);
    return nicks;
}

const OtherPlayer* Population::Find(int uid) const {
    const int index = uid - kFirstUID;
    return index >= 0 && index < kCount ? &Players()[index] : nullptr;
}

const OtherPlayer* Population::ByPower(int lowest, int highest, const std::vector<int>& excludes, unsigned draw) const {
    std::vector<const OtherPlayer*> fitting;
    for (const OtherPlayer& player : Players()) {
        if (player.Power >= lowest && player.Power <= highest &&
            std::ranges::find(excludes, player.UID) == excludes.end())
            fitting.push_back(&player);
    }
    return fitting.empty() ? nullptr : fitting[draw % fitting.size()];
}

std::vector<const OtherPlayer*> Population::Near(int level, int count) const {
    return Nearest(Players(), level, count);
}

std::string Population::ShownLook(int clothTreeId, int weaponTreeId) {
    const auto equip = [](int treeId) {
        return treeId == 0 ? std::string() : std::to_string(Game::EquipAdvancedStaticInfo::Get(treeId).EquipID);
    };
    return "||" + equip(clothTreeId) + "|" + equip(weaponTreeId);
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
            {"Pet2", PetOf(player.Pet2, player.Level)},
            {"MCloth", player.ClothTreeID},
            {"MWeapon", player.WeaponTreeID}};
}

}  // namespace QZ::Server
