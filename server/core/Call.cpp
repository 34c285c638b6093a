/*
 * Builds the replies of success and failure; the given values go in last, over the keys set first.
 */
#include "server/core/Call.h"

namespace QZ::Server {

Message Ok(const KeyValues& values) {
    Message reply;
    reply.Set("Result", 1);
    reply.SetAll(values);
    return reply;
}

Message Fail(int errNo, const KeyValues& values) {
    Message reply({{"Result", 0}, {"ErrNo", errNo}});
    reply.SetAll(values);
    return reply;
}

}  // namespace QZ::Server
