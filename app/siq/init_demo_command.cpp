#include <iostream>

#include "commands.h"
#include "demo/demo_database.h"

namespace siq::app {

int initDemoCommand(const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: siq init-demo DIR\n";
        return 2;
    }
    demo::createWorkspace(args[0]);
    std::cout << "Demo workspace ready in " << args[0] << "\n";
    return 0;
}

}  // namespace siq::app
