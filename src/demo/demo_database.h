#pragma once
// Demo databases and application folders.
#include <string>

namespace siq::ado {
class Connection;
}

namespace siq::demo {

// The expected project key of a demo workspace (written to siq.conf).

// A new SQLite file at path with the schema, and the demo shop when withDemoData. Raises
// when the file exists already or a statement fails.
void createDatabase(const std::string& path, bool withDemoData);

// The same schema (and demo shop) in the empty PostgreSQL database the connection string
// names: each statement of the schema through the T-SQL translation, the demo rows as SQLite
// makes them from the demo data, copied over.
void createServerDatabase(const std::string& connectionString, bool withDemoData);

// Raises unless path is an existing SQLite database file: every command but init-demo works
// on a database that is there, and must not leave an empty one behind a mistyped path.
void requireDatabaseFile(const std::string& path);

// An application folder: ShopSetting.txt, reports/, siq.conf and shop.db with the demo shop.
// The folder may exist; an existing shop.db is refused. With a server connection string the
// demo goes into that database instead, and siq.conf names it.
void createWorkspace(const std::string& dir, const std::string& serverDatabase = {});

}  // namespace siq::demo
