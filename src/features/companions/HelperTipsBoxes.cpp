/*
 * Fills the boxes of a companion's details, namely attributes, skills, legend, suit and rune, and
 * stacks children below one another. Each box takes a HelperItem, looks its texts up in the tables
 * and writes them to its own widgets. The attribute, skill, legend and suit boxes then set their
 * height from the result. UpdateY reads heights and visibility as they are when it runs, so it
 * belongs after the boxes have been filled. The skill, legend and suit boxes hide themselves when
 * they have nothing to show.
 */
#include "features/companions/HelperTipsBoxes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/records/MemoryStreamEx.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/PlayerSuitWearer.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperTipsAttrBoxUI);
REGISTER_COMPONENT(HelperTipsSkillInfoCellUI);
REGISTER_COMPONENT(HelperTipsSkillBoxUI);
REGISTER_COMPONENT(HelperTipsLegendBoxUI);
REGISTER_COMPONENT(HelperTipsSuitBoxUI);
REGISTER_COMPONENT(HelperTipsRunBoxUI);
REGISTER_COMPONENT(HelperTipsContentAutoSizeUI);

namespace {

constexpr char kLineBreak[] = "\r\n";
// Bounds a count that is read from table bytes: 64 is still accepted, while 65 makes Triggers
// return an empty list.
constexpr int kMostTriggers = 64;
constexpr Color kInactiveRune = Color::FromBytes(124, 124, 124);

// The text has to be set before this call, since the height is measured from it. The height is
// returned so that the caller can size the surrounding box.
float FitTextHeight(const Ref<Text>& text) {
    const float height = text->PreferredHeight();
    text->Object().SetHeight(height);
    return height;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The break depends on the text so far and not on the index, so empty lines at the start
        // vanish: an empty line, A and B give just A and B. An empty line further on keeps its
        // break.
        if (!text.empty()) text += kLineBreak;
        text += line;
    }
    return text;
}

std::string AttrName(int kind) { return Lan::Translated(ALLAttrDef::String(kind)); }

// Reads a count from the buff's binary cell and then that many records. A missing or empty cell,
// or a count that is unreadable or too large, gives an empty list. A record that cannot be read
// ends the loop, and those before it are kept.
std::vector<BuffTakeSkillEffect> Triggers(int buffId) {
    std::vector<BuffTakeSkillEffect> list;
    const auto bytes = TableDef::GetTableBytes(TableDef::BUFF, buffId, TABBuff::ATKTrigger);
    if (!bytes || bytes->empty()) return list;
    QZBase::ByteReader in(*bytes);
    const auto count = QZBase::MemoryStreamEx::ReadInt(in);
    if (!count || *count > kMostTriggers) return list;
    for (int i = 0; i < *count; ++i) {
        BuffTakeSkillEffect record;
        if (!record.ReadFromStream(in)) break;
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace

// A line with its own description uses that text; otherwise the name, the value and, for percent
// kinds, a % sign are put together. The companion's extra attack or defence percentage is added as
// text behind each matching line and not worked into the value, so 120 with 15 extra still reads
// +120, followed by 15% and its label. The separator stands only between lines.
std::string HelperAttrLines(const HelperItem& helper, std::string_view separator) {
    const std::vector<AttrShow> lines = helper.MakeAttrShow();
    const int attack = helper.GetExtureAttackPercent();
    const int defence = helper.GetExtureDefencePercent();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const AttrShow& line = lines[i];
        if (line.Des.empty()) {
            // A name keeps its value on its line.
            text += AttrName(line.AttrKind) + "\u00A0+" + std::to_string(line.Value) +
                    (ALLAttrDef::IsPercent(line.AttrKind) ? "%" : "");
        } else {
            text += Lan::Translated(line.Des);
        }
        if (attack > 0 && ALLAttrDef::IsAtk(line.AttrKind))
            text += "    " + std::to_string(attack) + "%" + Lan::Translated("增强攻击");
        if (defence > 0 && ALLAttrDef::IsDef(line.AttrKind))
            text += "    " + std::to_string(defence) + "%" + Lan::Translated("增强防御");
        if (i + 1 < lines.size()) text += separator;
    }
    return text;
}

// ---- Attributes

void HelperTipsAttrBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextComAttr);
}

void HelperTipsAttrBoxUI::SetHelperData(const HelperItem& hitem) const {
    TextComAttr->SetText("<color=#F9DB13>" + Lan::Translated("战斗属性：") + "</color>" +
                         HelperAttrLines(hitem, "   "));
    Object().SetHeight(std::max(FitTextHeight(TextComAttr) + 6, 0.0f));
}

// ---- Skills

void HelperTipsSkillInfoCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgSkillIcon, ImgSkillBK, TextSkillName, TextSkillDes);
}

void HelperTipsSkillInfoCellUI::SetSkillID(int skillid) const {
    Lan::Show(TextSkillName, Tables().GetTableString(TableDef::SKILL, skillid, TABSkill::ShowName));
    Lan::Show(TextSkillDes, Tables().GetTableString(TableDef::SKILL, skillid, TABSkill::Des));
    if (!ImgSkillBK->GetSprite()) ImgSkillBK->SetSprite(API().IconMgr->GetComAtlasImg("skillicon:skillbk1"));
    ImgSkillIcon->SetSprite(
        API().IconMgr->GetComAtlasImg(Tables().GetTableString(TableDef::SKILL, skillid, TABSkill::Icon)));
    // Without an icon the sprite is empty, and the clear colour keeps the bare image from showing.
    // White brings it back when the cell is reused for a skill that has one.
    ImgSkillIcon->SetColor(ImgSkillIcon->GetSprite() ? kWhite : kClear);
    // The cell adds 65 to the description's height but is at least 150 high: a description of 100
    // gives 165, while one of 50 would give 115 and is raised to 150.
    Object().SetHeight(std::max(FitTextHeight(TextSkillDes) + 65, 150.0f));
}

void HelperTipsSkillBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SkillCell);
}

// A null companion, id 0 and a companion without skills all end as the same empty list, which
// hides the box.
void HelperTipsSkillBoxUI::SetHelperData(const HelperItem* hitem) {
    const std::vector<std::string> skills = hitem && hitem->HelperID != 0
                                                ? TabHelperSkillAnalyze::GetSkillSysList(hitem->HelperID)
                                                : std::vector<std::string>();
    if (skills.empty()) return SetShow(false);
    SetSkillList(skills);
    SetShow(true);
}

void HelperTipsSkillBoxUI::SetSkillList(const std::vector<std::string>& skills) {
    CheckBuildSkillCount(static_cast<int>(skills.size()));
    float y = 0;
    std::size_t i = 0;
    for (; i < skills.size() && i < mSkills.size(); ++i) {
        const auto& cell = mSkills[i];
        // Sets the cell's height too, so it has to come before the height is added to y. Cells 150
        // and 180 high are placed at 0 and 150, and the box becomes 330 high.
        cell->SetSkillID(QZBase::StringEx::ToInt(skills[i]));
        cell->SetShow(true);
        // The cells stack upward from the box's foot.
        cell->Object().SetAnchoredPosition({cell->Object().AnchoredPosition().x, y});
        y += cell->Object().Size().y;
    }
    for (; i < mSkills.size(); ++i) mSkills[i]->SetShow(false);
    Object().SetHeight(y);
}

// Makes cells only when there are too few; surplus ones are hidden by SetSkillList. The list is
// gathered again from the scene children first, so cells already placed there are used before any
// are cloned.
void HelperTipsSkillBoxUI::CheckBuildSkillCount(int count) {
    if (static_cast<int>(mSkills.size()) >= count) return;
    mSkills.clear();
    for (const auto& child : Object().Children()) {
        if (const auto cell = child->Get<HelperTipsSkillInfoCellUI>()) mSkills.push_back(cell);
    }
    while (static_cast<int>(mSkills.size()) < count) {
        const auto cell = Clone(*SkillCell, Ref<SceneObject>(&Object()));
        cell->Object().SetName(SkillCell->Object().Name());
        mSkills.push_back(cell);
    }
    // These heights are provisional. SetSkillList computes y again once the texts are in, but it
    // keeps the x of 0 given here.
    float y = 0;
    for (const auto& cell : mSkills) {
        cell->Object().SetAnchoredPosition({0, y});
        y += cell->Object().Size().y;
    }
}

// ---- Legend

void HelperTipsLegendBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextLegend);
}

// Keeps up to two decimals as they are and cuts longer fractions to two: 12.25 stays 12.25, and
// 33.333 becomes 33.33.
std::string HelperTipsLegendBoxUI::ChanceText(float value) {
    std::string text = fmt::format("{}", value);
    if (const auto dot = text.find('.'); dot != std::string::npos && text.size() - dot - 1 > 2)
        text = fmt::format("{:.2f}", value);
    return text;
}

std::optional<std::vector<float>> HelperTipsLegendBoxUI::LegendTriggerChances(const HelperItem& hi) {
    const std::string key = Tables().GetTableString(TableDef::HELPER, hi.HelperID, TABHelper::Buff);
    if (key.empty()) return std::nullopt;
    const int buffId = QZBase::StringEx::ToInt(key);
    const std::vector<BuffTakeSkillEffect> triggers = Triggers(buffId);
    if (triggers.empty()) return std::nullopt;
    // The enhancement is a fraction and becomes percent here, while RandomVal counts thousandths
    // of a percent. A rate of 0.25 gives 25, a RandomVal of 20000 gives 20, and the chance is 45.
    const float rate =
        BuffStaticInfo::Get(buffId).GetAddEnhanceRate(hi.Level, BUFFLevelEnhance::战斗触发概率增强) * 100;
    std::vector<float> list;
    for (const BuffTakeSkillEffect& trigger : triggers)
        list.push_back(rate + static_cast<float>(trigger.RandomVal) / 1000);
    return list;
}

std::optional<std::vector<std::string>> HelperTipsLegendBoxUI::SetLegendProbabilityShow(const HelperItem& hi) {
    const auto chances = LegendTriggerChances(hi);
    if (!chances) return std::nullopt;
    std::vector<std::string> list;
    // The cap applies only to the text: 104 is shown as 100%, while LegendTriggerChances returns
    // the uncapped number.
    for (const float chance : *chances) list.push_back(ChanceText(std::min(chance, 100.0f)) + "%");
    return list;
}

// The growth is added to percentages and multiplied into fixed values. At a rate of 0.25 a
// percentage of 15 becomes 40, and a fixed 200 becomes 250. Fractions are cut off toward zero.
std::optional<std::vector<std::string>> HelperTipsLegendBoxUI::SetLegendAttrProShow(const HelperItem& hi) {
    const std::string key = Tables().GetTableString(TableDef::HELPER, hi.HelperID, TABHelper::Buff);
    if (key.empty() || !Tables().HasTab(TableDef::BUFF, key)) return std::nullopt;
    const BuffStaticInfo& buff = BuffStaticInfo::Get(QZBase::StringEx::ToInt(key));
    const float rate = buff.GetAddEnhanceRate(hi.Level, BUFFLevelEnhance::属性增强);
    std::vector<std::string> list;
    for (const ActorBuffAttrVO& entry : buff.AttrList) {
        // A zero entry takes no place in the result, so the next entry moves up to its number in
        // the description's marks.
        if (entry.Value == 0) continue;
        float v = 0;
        if (ALLAttrDef::IsPercent(entry.Attr) || entry.AKind == DefPercent::百分比)
            v = rate * 100 + static_cast<float>(entry.Value);
        else if (entry.AKind == DefPercent::固定值)
            v = (rate + 1) * static_cast<float>(entry.Value);
        list.push_back(std::to_string(static_cast<int>(std::trunc(v))));
    }
    return list;
}

void HelperTipsLegendBoxUI::SetHelperData(const HelperItem* hitem) {
    if (!hitem || hitem->HelperID == 0) return Clear();
    const std::string key = Tables().GetTableString(TableDef::HELPER, hitem->HelperID, TABHelper::Buff);
    if (key.empty() || !Tables().HasTab(TableDef::BUFF, key)) return Clear();
    const std::string des = Tables().GetTableString(TableDef::BUFF, QZBase::StringEx::ToInt(key), TABBuff::Des);
    std::string text = Lan::Marked("金色传说：%des%", "%des%", Lan::Translated(des));
    // Marks are numbered from 1: $p1$ takes the first chance and $v2$ the second attribute value.
    // Without values the marks stay in the text. The description is translated before this runs,
    // with its marks still in place, so the numbers do not affect the lookup.
    const auto fill = [&text](char mark, const std::optional<std::vector<std::string>>& values) {
        if (!values) return;
        for (std::size_t i = 0; i < values->size(); ++i)
            text = ReplaceAll(text, fmt::format("${}{}$", mark, i + 1), "<color=#45F01A>" + (*values)[i] + "</color>");
    };
    fill('p', SetLegendProbabilityShow(*hitem));
    fill('v', SetLegendAttrProShow(*hitem));
    TextLegend->SetText(text);
    Object().SetHeight(FitTextHeight(TextLegend) + 20);
    SetShow(true);
}

void HelperTipsLegendBoxUI::Clear() {
    TextLegend->SetText("");
    SetShow(false);
}

// ---- Suit

void HelperTipsSuitBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextSuitName, TextSuitPart, TextSuitAttr);
}

void HelperTipsSuitBoxUI::SetHelperData(const HelperItem* hitem) {
    if (!hitem || hitem->HelperID == 0) return Clear();
    const std::string key = Tables().GetTableString(TableDef::HELPER, hitem->HelperID, TABHelper::Suit);
    if (key.empty()) return Clear();
    // The companion's cell leads to a suit row, and that row's IKey gives the id used from here
    // on. The id is checked again, since 0 or an id without a row has no suit to show.
    const int id = Tables().GetTableInt(TableDef::SUIT, QZBase::StringEx::ToInt(key), TABSuit::IKey);
    if (id == 0 || !Tables().HasTab(TableDef::SUIT, id)) return Clear();
    const SuitStaticInfo& suit = SuitStaticInfo::Get(id);
    const MyUserData& user = *API().MyUser;
    const PlayerSuitWearer wearer(user);
    TextSuitPart->SetText(Join(suit.GetPartNameList(wearer)));
    TextSuitAttr->SetText(Join(suit.GetAllPartAttrList(wearer, user.EquipList.GetSuitSubCount().Helper, false)));
    TextSuitName->SetText(
        Lan::Marked("佣兵团:【$Name$】($cur$/$tol$)",
                    {{"$Name$", Lan::Translated(Tables().GetTableString(TableDef::SUIT, id, TABSuit::ShowName))},
                     {"$cur$", suit.GetActiveSuitCount(wearer)},
                     {"$tol$", suit.TolCount}}));
    // Only the taller of the two texts counts, so parts 120 high and attributes 200 high make a
    // box of 290.
    Object().SetHeight(std::max({FitTextHeight(TextSuitPart), FitTextHeight(TextSuitAttr), 0.0f}) + 90);
    SetShow(true);
}

void HelperTipsSuitBoxUI::Clear() {
    for (const auto& text : {TextSuitName, TextSuitPart, TextSuitAttr}) text->SetText("");
    SetShow(false);
}

// ---- Rune

void HelperTipsRunBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRunName);
}

// A null companion leaves the box as it was. A rune whose name is empty hides the box, while a
// companion without a rune keeps it visible with a grey line saying that none is active.
void HelperTipsRunBoxUI::SetRunBoxData(const HelperItem* hi) {
    if (!hi) return;
    SetShow(true);
    if (hi->Rune && hi->Rune->RuneID != 0) {
        const std::string name =
            Lan::Translated(Tables().GetTableString(TableDef::Rune, hi->Rune->RuneID, TABRune::ShowName));
        if (name.empty()) return SetShow(false);
        const auto quality = RuneStaticInfo::Get(hi->Rune->RuneID).Quality;
        TextRunName->SetText(
            Lan::Marked("佣兵铭文：%name%", "%name%", DEFQuality::MakeQualityColorStrEx(quality, name)));
        return;
    }
    TextRunName->SetText(Lan::Translated("佣兵铭文：未激活"));
    TextRunName->SetColor(kInactiveRune);
}

// ---- Stacking

void HelperTipsContentAutoSizeUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    fields.Add("ExtureY", ExtureY);
    fields.Add("SizeYRange", SizeYRange);
}

// A negative bound switches its side off: with a range of 100 and -1, a height of 60 becomes 100
// and 500 stays. The upper bound is applied last, so it wins if the two cross.
float HelperTipsContentAutoSizeUI::ClampHeight(float height, Vec2 range) {
    if (range.x >= 0 && range.x > height) height = range.x;
    if (range.y >= 0 && range.y < height) height = range.y;
    return height;
}

void HelperTipsContentAutoSizeUI::OnEnable() { Collect(); }

// Takes the direct children as they are now. This runs whenever the object is enabled, or from
// UpdateY when the list is empty, so a child added in between is not stacked until the next
// enabling.
void HelperTipsContentAutoSizeUI::Collect() {
    mChildList.clear();
    for (const auto& child : Object().Children()) mChildList.push_back({child});
}

// Hidden children take no space. With ExtureY at 10 and shown children 50 and 30 high, they are
// placed at -10 and -60, and y ends at 90, which is clamped before it becomes the height.
void HelperTipsContentAutoSizeUI::UpdateY() {
    if (mChildList.empty()) Collect();
    float y = ExtureY;
    for (const ContentAutoSizeChild& child : mChildList) {
        if (!child.IsInShow()) continue;
        child.RTF->SetAnchoredPosition({child.RTF->AnchoredPosition().x, -y});
        y += child.RTF->Size().y;
    }
    if (Object().Size().y != y) Object().SetHeight(ClampHeight(y, SizeYRange));
}

}  // namespace QZ::Game
