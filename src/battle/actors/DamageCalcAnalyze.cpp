/*
 * Parses a damage formula once into terms and then sums those terms for given fighters. The three
 * Calc methods differ in which fighter each term reads, and TermValue works out a single term.
 * Each term becomes a whole number before it is added, so fractions of different terms do not add
 * up.
 */
#include "battle/actors/AttackData.h"
#include "battle/actors/DungeonActor.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

// "2*1.5+#3*0.5+30" gives three terms: attribute 2 times 1.5, the other side's attribute 3 times
// 0.5, and a fixed 30. A number that cannot be parsed counts as 0.
DamageCalcAnalyze::DamageCalcAnalyze(std::string_view text) {
    if (text.empty()) return;
    for (std::string piece : platform::Split(text, "+", platform::EmptyPieces::Drop)) {
        VO term;
        if (piece.starts_with('#')) {
            term.ByOther = true;
            piece.erase(0, 1);
        }
        const std::size_t star = piece.find('*');
        if (star == std::string::npos) {
            term.FixedDmg = true;
            term.DmgVal = platform::ParseInt(piece).value_or(0);
        } else {
            term.AType = platform::ParseInt(std::string_view(piece).substr(0, star)).value_or(0);
            const std::string_view rest = std::string_view(piece).substr(star + 1);
            // The factor ends at a second star, so "2*1.5*4" reads 1.5.
            term.DmgMagnification = platform::ParseFloat(rest.substr(0, rest.find('*'))).value_or(0);
        }
        mList.push_back(term);
    }
}

int DamageCalcAnalyze::TermValue(const VO& term, const DungeonActor* actor, const AtkTriggerData* td) {
    if (term.FixedDmg) return term.DmgVal;
    // Tested after the fixed amount, which needs no fighter. A null fighter makes the other terms
    // 0.
    if (!actor) return 0;
    int v = 0;
    if (term.AType >= 0 && term.AType < ActorAttr::Length) {
        v = actor->Attr[term.AType];
    } else if (term.AType == 1001) {
        // With 300 hit points left, "1001*0.5" gives 150; 1002 does the same with mana.
        v = actor->HP();
    } else if (term.AType == 1002) {
        v = actor->MP();
    } else if (term.AType == 1003 && td) {
        v = td->Damage;
    }
    return platform::ToInt(term.DmgMagnification * static_cast<float>(v));
}

int DamageCalcAnalyze::CalcDamage(const DungeonActor* me, const DungeonActor* enemy) const {
    int sum = 0;
    for (const VO& term : mList) sum += TermValue(term, term.ByOther ? enemy : me, nullptr);
    return sum;
}

int DamageCalcAnalyze::CalcDamageDHOT(const DungeonActor* me) const {
    int sum = 0;
    for (const VO& term : mList) sum += TermValue(term, me, nullptr);
    return sum;
}

int DamageCalcAnalyze::CalcAtkTriggerDamage(const AtkTriggerData& td) const {
    int sum = 0;
    for (const VO& term : mList) {
        const DungeonActor* actor = term.ByOther ? td.EffAccepter.get() : td.EffInitiator.get();
        // Handled here because TermValue answers 0 for a null fighter, while the trigger's damage
        // does not depend on one.
        if (term.AType == 1003 && !term.FixedDmg) {
            sum += platform::ToInt(term.DmgMagnification * static_cast<float>(td.Damage));
        } else {
            sum += TermValue(term, actor, nullptr);
        }
    }
    return sum;
}

}  // namespace QZ::Game
