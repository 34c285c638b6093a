// Named values, mostly colours, that a drawing uses as "$name".
#pragma once

#include <map>
#include <string>

#include "tools/packer/Source.h"

namespace packer {

class Palette {
public:
    // The value may use the names set before it.
    void Set(const std::string& name, std::string_view value, const Place& where);

    // Replaces each "$name". After a colour, "+30" mixes in 30 % white and "-30" 30 % black.
    std::string Apply(std::string_view text, const Place& where) const;

private:
    std::map<std::string, std::string, std::less<>> mValues;
};

}  // namespace packer
