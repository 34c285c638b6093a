// Collects what the transport reports while it lives. Declare it before the links that it listens to.
#pragma once

#include "network/transport/KQNetDebug.h"
#include "tests/support/CapturedLog.h"

class CapturedNetLog : public CapturedLog {
public:
    CapturedNetLog() {
        Bind([](std::string_view line, std::string_view) { platform::Log(platform::LogLevel::Info, line); });
    }
    ~CapturedNetLog() { Bind(nullptr); }

    bool Has(std::string_view part) const { return Text().find(part) != std::string::npos; }

private:
    using Debug = KQNetwork::KQNetDebug;

    static void Bind(const Debug::OnComLogPrint& hook) {
        Debug::BindInfoFunc = Debug::BindLogFunc = Debug::BindErrorFunc = hook;
    }
};
