/*
 * Keeps the process-wide statement time limit as an atomic millisecond count and remembers the
 * error text of the last statement it stopped. stoppedStatementMessage builds that text and stores
 * it under a mutex. takeStoppedStatement hands it over once and leaves it empty.
 */
#include "platform/ado/statement_limit.h"

#include <atomic>
#include <mutex>

#include "platform/ado/statement_text.h"

namespace siq::ado {

namespace {

std::atomic<long long> limitMs{0};
std::mutex stoppedMutex;
std::string stopped;

}  // namespace

void setStatementTimeLimit(std::chrono::milliseconds limit) {
    // A negative limit is stored as 0, meaning no limit.
    limitMs = limit.count() > 0 ? limit.count() : 0;
}

std::chrono::milliseconds statementTimeLimit() {
    return std::chrono::milliseconds(limitMs.load());
}

std::string stoppedStatementMessage(const std::string& shownAs) {
    const long long ms = limitMs.load();
    // 5000 ms shows as "5 s", and 1500 ms as "1500 ms".
    const std::string limit =
        ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    std::string message =
        "The statement ran longer than " + limit + " and was stopped" + inStatement(shownAs);
    const std::lock_guard lock(stoppedMutex);
    stopped = message;
    return message;
}

std::string takeStoppedStatement() {
    const std::lock_guard lock(stoppedMutex);
    std::string message;
    message.swap(stopped);
    return message;
}

}  // namespace siq::ado
