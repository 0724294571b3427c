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

// Raises unless path is an existing SQLite database file: every command but init-demo works
// on a database that is there, and must not leave an empty one behind a mistyped path.
void requireDatabaseFile(const std::string& path);

// An application folder: ShopSetting.txt, reports/, siq.conf and shop.db with the demo shop.
// The folder may exist; an existing shop.db is refused.
void createWorkspace(const std::string& dir);

}  // namespace siq::demo
