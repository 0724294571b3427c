#include "suite/error_log_sinks.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/ado/connection.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/utf8_text.h"
#include "suite/sql_values.h"
#include "suite/suite_context.h"

namespace siq::suite {

namespace {

// Kept rows beyond this are dropped: the log file has them.
constexpr size_t kMaxPendingRows = 200;

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// Each text cut to its column's size: a database refuses a longer one, and the log must not
// lose the row for it (the log file keeps the whole text).
void insertRow(ado::Connection& conn, const ErrorRecord& r) {
    const auto cut = [](const std::string& text, size_t size) {
        return Variant(firstCharacters(text, size));
    };
    conn.Execute(
        "insert into sysErrorLog (elLoggedTime, elFormName, elUserName, elRoutine, "
        "elErrorNumber, elSource, elDescription, elMode) values " +
        sqlValueList({Variant(r.loggedTime), cut(r.formName, 100), cut(r.userName, 50),
                      cut(r.routine, 100), Variant(static_cast<long long>(r.number)),
                      cut(r.source, 250), cut(r.description, 1000), cut(r.mode, 10)}));
}

// The database that just kept a till waiting would keep the row waiting as long, and then
// lose it: such a row waits for the next call instead.
bool aboutBusyDatabase(const std::string& description) {
    return description.find("database is busy") != std::string::npos ||
           description.find("database is locked") != std::string::npos;
}

}  // namespace

std::string errorLogPath() {
    return appFolder() + "/siq-error.log";
}

void appendErrorLine(const ErrorRecord& r, const std::string& path) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error("cannot open " + path);
    out << dateToIso(r.loggedTime) << '\t' << oneLine(r.formName) << '\t' << oneLine(r.userName)
        << '\t' << oneLine(r.routine) << '\t' << r.number << '\t' << oneLine(r.source) << '\t'
        << oneLine(r.description) << '\t' << oneLine(r.mode) << '\n';
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeErrorRow(const std::shared_ptr<ado::Connection>& conn, const ErrorRecord& record) {
    if (!conn->inTransaction() && !aboutBusyDatabase(record.description)) {
        insertRow(*conn, record);
        return;
    }
    auto& ctx = suiteContext();
    if (ctx.pendingConnection.lock() != conn) {
        ctx.pendingErrors.clear();
        ctx.pendingConnection = conn;
    }
    if (ctx.pendingErrors.size() < kMaxPendingRows) ctx.pendingErrors.push_back(record);
}

void flushPendingErrorRows() {
    auto& ctx = suiteContext();
    if (ctx.pendingErrors.empty()) return;
    auto conn = ctx.pendingConnection.lock();
    if (!conn) {
        ctx.pendingErrors.clear();
        return;
    }
    if (conn->State() != 1 || conn->inTransaction()) return;
    auto rows = std::move(ctx.pendingErrors);
    ctx.pendingErrors.clear();
    for (auto& r : rows) {
        try {
            insertRow(*conn, r);
        } catch (const std::exception& e) {
            // busy still: try again later; a table that refuses the row must not fail the
            // caller (the log file has the error)
            if (aboutBusyDatabase(e.what()) && ctx.pendingErrors.size() < kMaxPendingRows) {
                ctx.pendingConnection = conn;
                ctx.pendingErrors.push_back(std::move(r));
            }
        } catch (...) {
        }
    }
}

}  // namespace siq::suite
