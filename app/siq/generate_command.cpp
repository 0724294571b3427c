/*
 * Runs the generate command. It parses the options and applies defaults of 1000 documents, 5
 * lines, 100 items and shop 1. It then opens the named database and hands the counts to the demo
 * generator. A missing --db or any positional word gives the usage text and status 2.
 */
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "demo/demo_database.h"
#include "demo/generator.h"
#include "platform/ado/connection.h"
#include "platform/ado/postgres_backend.h"

namespace siq::app {

namespace {

// A value that is not a number makes std::stoi throw, which main reports under the command's name
// with status 1.
int count(const Options& options, const std::string& name, int fallback) {
    const std::string* text = options.find(name);
    return text ? std::stoi(*text) : fallback;
}

}  // namespace

int generateCommand(const Args& args) {
    const Options options = parseOptions(args);
    const std::string* db = options.find("db");
    if (!db || !options.positional.empty()) {
        std::cerr << "usage: siq generate --db FILE|URL --docs N --lines M --items K [--shop S]\n";
        return 2;
    }
    const int docs = count(options, "docs", 1000);
    const int lines = count(options, "lines", 5);
    const int items = count(options, "items", 100);
    const int shop = count(options, "shop", 1);
    // a server database is named by its URL; only a file must already be a database
    if (!ado::isPostgresConnection(*db)) demo::requireDatabaseFile(*db);
    auto conn = std::make_shared<ado::Connection>();
    conn->Open(ado::connectionStringOf(*db));
    demo::generate(*conn, docs, lines, items, shop);
    std::cout << "Added " << items << " items and " << docs << " documents of " << lines
              << " lines to shop " << shop << "\n";
    return 0;
}

}  // namespace siq::app
