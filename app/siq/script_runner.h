#pragma once
// siq script [--trace] [--keep DIR] [--db FILE|URL [--existing]] [--statement-limit SECONDS]
// [--host headless|desktop] [--pictures DIR] [--] FILE...: each scenario file on its own fresh
// workspace.
#include <ostream>
#include <string>
#include <vector>

namespace siq::script {

struct ScriptOptions {
    std::vector<std::string> files;
    std::string keepDir;   // keep the workspace here (one folder per file when several)
    std::string database;  // run against this database instead of a fresh one
    // A server URL names the database itself, used as it is and left in place (by default each
    // file gets a fresh database on that server); several tills can then share it.
    bool existing = false;
    int statementLimitSeconds = 60;  // a statement running longer is stopped and fails the file
    // "headless" (the input simulation) or "desktop" (real events on the Qt widgets)
    std::string host = "headless";
    std::string pictures;  // desktop: a picture of every form shown, kept here
    bool trace = false;    // tell each screen shown, each action and each box as it happens
};

// Raises std::invalid_argument for an unknown option, a missing value or no file.
ScriptOptions parseScriptArgs(const std::vector<std::string>& args);

// Runs the files in order and writes one line per failed check, then "N passed, M failed".
// Returns 0 when every check passed and no file aborted, else 1.
int runScripts(const ScriptOptions& options, std::ostream& out);

// The subcommand: parses its words and reports on standard output.
int scriptCommand(const std::vector<std::string>& args);

}  // namespace siq::script
