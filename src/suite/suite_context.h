#pragma once
// Per-thread state of the suite components. The original kept the connection in a module
// variable, so a component created without `adocon` (the error routine's user lookup) still
// reached the database: here the last connection handed to any component on this thread
// plays that part.
#include <memory>
#include <vector>

#include "suite/error_record.h"

namespace siq::ado {
class Connection;
}

namespace siq::suite {

struct SuiteContext {
    // Not owned: the screens and the caller context keep the connection alive.
    std::weak_ptr<ado::Connection> connection;
    // Error rows that could not be written while a transaction was open on their connection.
    std::weak_ptr<ado::Connection> pendingConnection;
    std::vector<ErrorRecord> pendingErrors;
};

SuiteContext& suiteContext();

// Hosts may call this at the start of a thread; setting `adocon` or OpenObject does it too.
void setSharedConnection(const std::shared_ptr<ado::Connection>& conn);
// The thread's connection when it is still alive and open, else nullptr.
std::shared_ptr<ado::Connection> sharedConnection();

}  // namespace siq::suite
