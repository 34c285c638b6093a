/*
 * Gives each thread its own generator, so drawing needs no lock, and redirects the shared string
 * helper to it during a call.
 */
#include "network/transport/KQTCPRandom.h"

#include "foundation/util/StringTools.h"

namespace KQNetwork::KQTCPRandom {

QZBase::RandomStream& GetRandom() {
    thread_local QZBase::RandomStream stream;
    return stream;
}

std::string GetRandomString(int len) {
    const QZBase::QZRandom::Redirect redirect(GetRandom());
    return QZBase::StringTools::GetRandomString(len, QZBase::StringTools::CharPool::Simple);
}

}  // namespace KQNetwork::KQTCPRandom
