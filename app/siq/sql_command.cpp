/*
 * Runs one SQL statement, given on the command line, against a database file or server URL and
 * prints what it returns. A statement that yields no open recordset prints only the count of rows
 * it affected. Otherwise it prints a tab-separated line of field names, then one tab-separated
 * line per row, with each value shown through toString.
 */
#include <iostream>
#include <memory>

#include "commands.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/postgres_backend.h"
#include "platform/ado/recordset.h"

namespace siq::app {

int sqlCommand(const Args& args) {
    const Options options = parseOptions(args);
    const std::string* db = options.find("db");
    // Exactly one positional argument, the statement, is accepted; a missing --db or any other
    // count of positionals prints the usage and exits with 2.
    if (!db || options.positional.size() != 1) {
        std::cerr << "usage: siq sql --db FILE|URL [--] \"STATEMENT\"\n";
        return 2;
    }
    // a server database is named by its URL; only a file must already be a database
    if (!ado::isPostgresConnection(*db)) demo::requireDatabaseFile(*db);
    auto conn = std::make_shared<ado::Connection>();
    conn->Open(ado::connectionStringOf(*db));
    long affected = 0;
    auto rs = conn->Execute(options.positional[0], &affected);
    // A null recordset, or one whose state is 0, has no rows to list, so only the count that
    // Execute filled in is printed.
    if (!rs || rs->State() == 0) {
        std::cout << affected << " rows affected\n";
        return 0;
    }
    const int fields = rs->FieldCount();
    for (int i = 0; i < fields; ++i) std::cout << (i ? "\t" : "") << rs->Fields(i).Name();
    std::cout << "\n";
    for (; !rs->Eof(); rs->MoveNext()) {
        for (int i = 0; i < fields; ++i) {
            std::cout << (i ? "\t" : "") << rs->Fields(i).Value().toString();
        }
        std::cout << "\n";
    }
    return 0;
}

}  // namespace siq::app
