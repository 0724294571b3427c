#pragma once
// The commands of the host program. Each takes the words after its name and returns the
// exit status; errors go to stderr.
#include <string>
#include <vector>

namespace siq::app {

using Args = std::vector<std::string>;

int initDemoCommand(const Args& args);  // siq init-demo DIR
int sqlCommand(const Args& args);       // siq sql --db FILE "STATEMENT"
int generateCommand(
    const Args& args);  // siq generate --db FILE --docs N --lines M --items K [--shop S]

// Reads "--name value" options; positional words are kept in order; "--" ends the options.
// Raises on a missing value.
struct Options {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;
    const std::string* find(const std::string& name) const;
};
Options parseOptions(const Args& args);

}  // namespace siq::app
