// siq: the host program of the quotation component.
#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "commands.h"
#include "platform/automation/error.h"
#include "procedures/shop_procedures.h"
#include "script_runner.h"

namespace {

void usage() {
    std::cerr << "usage:\n"
                 "  siq init-demo DIR [--db postgresql://USER@HOST:PORT/DB]\n"
                 "  siq sql --db FILE|URL \"STATEMENT\"\n"
                 "  siq generate --db FILE|URL --docs N --lines M --items K [--shop S]\n"
                 "  siq script [--keep DIR] [--db FILE|URL] [--statement-limit SECONDS]\n"
                 "             [--host headless|desktop] [--pictures DIR] FILE...\n";
}

}  // namespace

int main(int argc, char** argv) {
    using Command = int (*)(const siq::app::Args&);
    const std::map<std::string, Command> commands = {
        {"init-demo", siq::app::initDemoCommand},
        {"sql", siq::app::sqlCommand},
        {"generate", siq::app::generateCommand},
        {"script", siq::script::scriptCommand},
    };
    if (argc < 2) {
        usage();
        return 2;
    }
    auto found = commands.find(argv[1]);
    if (found == commands.end()) {
        std::cerr << "siq: unknown command '" << argv[1] << "'\n";
        usage();
        return 2;
    }
    siq::registerShopProcedures();
    try {
        return found->second(siq::app::Args(argv + 2, argv + argc));
    } catch (const siq::AutomationError& e) {
        std::cerr << "siq " << argv[1] << ": " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "siq " << argv[1] << ": " << e.what() << "\n";
    }
    return 1;
}
