// siq: the host program of the quotation component.
#include <exception>
#include <iostream>
#include <map>
#include <ostream>
#include <string>

#include "commands.h"
#include "platform/automation/error.h"
#include "procedures/shop_procedures.h"
#include "script_runner.h"

namespace {

// Writes the help text to the stream given: stdout when help was asked for (status 0), stderr
// after a wrong call (status 2).
void usage(std::ostream& out) {
    out << "usage:\n"
           "  siq init-demo DIR [--db postgresql://USER@HOST:PORT/DB]\n"
           "                            an application folder with a demo database (DIR/shop.db)\n"
           "  siq sql --db FILE|URL [--] \"STATEMENT\"\n"
           "                            runs one statement (T-SQL) and prints its rows\n"
           "  siq generate --db FILE|URL --docs N --lines M --items K [--shop S]\n"
           "                            adds generated documents and items to a database\n"
           "  siq script [--trace] [--keep DIR] [--db FILE|URL [--existing]]\n"
           "             [--statement-limit SECONDS] [--host headless|desktop] [--pictures DIR]\n"
           "             [--] FILE...\n"
           "                            runs scenario files (docs/scenarios.md)\n"
           "  siq help | siq --help | siq COMMAND --help\n"
           "'--' ends the options: what follows is taken as it stands (a statement that starts\n"
           "with a comment, a file whose name starts with '-').\n";
}

bool asksForHelp(const std::string& word) {
    return word == "--help" || word == "-h" || word == "help";
}

// "--help" among a command's options, before any "--".
bool commandAsksForHelp(int argc, char** argv) {
    // Starts at argv[2], the first word after the command name. Stopping at "--" lets a statement
    // or file literally spelled --help reach the command.
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") return false;
        if (word == "--help" || word == "-h") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using Command = int (*)(const siq::app::Args&);
    // Maps each command word to its handler; each handler takes the words after the command name
    // and returns the exit status.
    const std::map<std::string, Command> commands = {
        {"init-demo", siq::app::initDemoCommand},
        {"sql", siq::app::sqlCommand},
        {"generate", siq::app::generateCommand},
        {"script", siq::script::scriptCommand},
    };
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    // Checked before the lookup, so "siq help" works even though help is not in the map.
    if (asksForHelp(argv[1])) {
        usage(std::cout);
        return 0;
    }
    auto found = commands.find(argv[1]);
    if (found == commands.end()) {
        std::cerr << "siq: unknown command '" << argv[1] << "'\n";
        usage(std::cerr);
        return 2;
    }
    // Any --help after a known command shows the general usage, not a text for that command alone.
    if (commandAsksForHelp(argc, argv)) {
        usage(std::cout);
        return 0;
    }
    // Shop procedures are registered only once a command is really about to run, after every help
    // and usage exit.
    siq::registerShopProcedures();
    try {
        // An exception leaving a handler is printed with the command name and gives status 1;
        // AutomationError is caught first to print its description.
        return found->second(siq::app::Args(argv + 2, argv + argc));
    } catch (const siq::AutomationError& e) {
        std::cerr << "siq " << argv[1] << ": " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "siq " << argv[1] << ": " << e.what() << "\n";
    }
    return 1;
}
