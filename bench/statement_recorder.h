#pragma once
// The statements SQLite runs, recorded with their values, for a raw side that replays the very
// statements our side ran. Only connections opened after traceNewConnections() are seen.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace siq::bench {

inline std::vector<std::string>*& statementsBeingRecorded() {
    static std::vector<std::string>* into = nullptr;
    return into;
}

inline int recordStatement(unsigned, void*, void* stmt, void* text) {
    std::vector<std::string>* into = statementsBeingRecorded();
    // a trigger's statements are part of the one that fired it
    if (!into || std::string_view(static_cast<const char*>(text)).starts_with("--")) return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
        into->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

inline int traceConnection(sqlite3* db, const char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, nullptr);
    return SQLITE_OK;
}

// Once per process; before the connections to watch are opened.
inline void traceNewConnections() {
    static const int installed =
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    (void)installed;
}

// Records every statement run while it lives into `into`.
class StatementRecording {
  public:
    explicit StatementRecording(std::vector<std::string>& into) {
        statementsBeingRecorded() = &into;
    }
    ~StatementRecording() { statementsBeingRecorded() = nullptr; }
    StatementRecording(const StatementRecording&) = delete;
    StatementRecording& operator=(const StatementRecording&) = delete;
};

}  // namespace siq::bench
