#include "suite/suite_context.h"

#include "platform/ado/connection.h"

namespace siq::suite {

SuiteContext& suiteContext() {
    thread_local SuiteContext context;
    return context;
}

void setSharedConnection(const std::shared_ptr<ado::Connection>& conn) {
    if (conn) suiteContext().connection = conn;
}

std::shared_ptr<ado::Connection> sharedConnection() {
    auto conn = suiteContext().connection.lock();
    if (conn && conn->State() == 1) return conn;
    return nullptr;
}

}  // namespace siq::suite
