// What differs between the kinds of phone.
#pragma once

#include <string>

namespace QZ::Game {

class IPlatformInterface {
public:
    virtual ~IPlatformInterface() = default;
    virtual bool InitInterface() = 0;
    virtual std::string GetDeviceADID() const = 0;
};

// Needs no set-up, and has no advertising id.
class AndroidInterface : public IPlatformInterface {
public:
    bool InitInterface() override { return true; }
    std::string GetDeviceADID() const override { return ""; }
};

}  // namespace QZ::Game
