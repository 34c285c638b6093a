#include "network/calls/AreaRecords.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

std::string SvrGroup::GetShowSvrName() const {
    std::string name = Lan::Translated(SvrName);
    std::erase(name, '_');
    return name;
}

std::string SvrGroup::GetShowSvrNameWithArea() const { return Lan::Translated(AreaId) + " " + GetShowSvrName(); }

std::string SvrGroup::GetHaveRoleShowSvrNameWithArea() const { return Lan::Translated(AreaId) + GetShowSvrName(); }

std::string SvrGroup::GetShowSvrNum() const { return SvrName.substr(0, SvrName.find('_')); }

}  // namespace QZ::Game
