/*
 * Builds a demo workspace in the one folder named, optionally naming a server database in it. A
 * --db value that is not a postgres connection is refused with the usage text and status 2.
 */
#include <iostream>

#include "commands.h"
#include "demo/demo_database.h"
#include "platform/ado/postgres_backend.h"

namespace siq::app {

int initDemoCommand(const Args& args) {
    const Options options = parseOptions(args);
    const std::string* db = options.find("db");
    if (options.positional.size() != 1 || (db && !ado::isPostgresConnection(*db))) {
        std::cerr << "usage: siq init-demo DIR [--db postgresql://USER@HOST:PORT/DB]\n";
        return 2;
    }
    demo::createWorkspace(options.positional[0], db ? *db : std::string());
    std::cout << "Demo workspace ready in " << options.positional[0] << "\n";
    return 0;
}

}  // namespace siq::app
