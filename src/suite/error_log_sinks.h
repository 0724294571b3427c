#pragma once
// Where ErrorTrack writes: a line in the application folder's log file and a row of
// sysErrorLog.
//
// A screen logs an error before it rolls back its transaction, so a row written through the
// shared connection then would be rolled back with the save, and a second connection would
// wait for the save's write lock. A row that meets an open transaction is therefore kept and
// written after it: at the next ErrorTrack or database-component call on this thread, or by
// flushPendingErrorRows. The log file has the error at once either way.
#include <memory>
#include <string>

#include "suite/error_record.h"

namespace siq::ado {
class Connection;
}

namespace siq::suite {

// siq::appFolder() + "/siq-error.log"
std::string errorLogPath();
// Appends one tab-separated line (time, form, user, routine, number, source, description,
// mode); line breaks and tabs inside a field become blanks.
void appendErrorLine(const ErrorRecord& record, const std::string& path);
// Writes the row now, or keeps it while the connection is inside a transaction or when the
// error is the database being busy (writing it would wait as long again).
void writeErrorRow(const std::shared_ptr<ado::Connection>& conn, const ErrorRecord& record);
// Writes the kept rows once their connection is open and outside a transaction; rows whose
// connection is gone are dropped (the log file has them). Never throws.
void flushPendingErrorRows();

}  // namespace siq::suite
