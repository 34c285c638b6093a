// The stores that several features share are made before the first call, outside any transaction.
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Proofs.h"
#include "server/state/Roles.h"

namespace QZ::Server {
namespace {

const Feature kStores([](LocalServer& server) {
    server.State<Accounts>();
    server.State<Roles>();
    server.State<Proofs>();
});

}  // namespace
}  // namespace QZ::Server
