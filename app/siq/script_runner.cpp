#include "script_runner.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/automation/app_folder.h"
#include "platform/automation/clock.h"
#include "platform/automation/error.h"
#include "procedures/shop_procedures.h"
#include "script_parser.h"
#include "script_session.h"
#include "script_workspace.h"
#include "suite/install_components.h"

namespace siq::script {

namespace fs = std::filesystem;

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// One folder per file under DIR when several files keep their workspaces.
std::vector<std::string> keepFolders(const ScriptOptions& options) {
    std::vector<std::string> folders(options.files.size());
    if (options.keepDir.empty()) return folders;
    if (options.files.size() == 1) {
        folders[0] = options.keepDir;
        return folders;
    }
    std::set<std::string> used;
    for (size_t i = 0; i < options.files.size(); ++i) {
        std::string name = fs::path(options.files[i]).stem().string();
        for (int n = 2; !used.insert(name).second; ++n)
            name = fs::path(options.files[i]).stem().string() + "-" + std::to_string(n);
        folders[i] = (fs::path(options.keepDir) / name).string();
    }
    return folders;
}

// The workspace becomes the application folder, also for a folder given by environment.
void useAppFolder(const std::string& folder) {
    setAppFolder(folder);
    if (::getenv("SIQ_APP_DIR")) ::setenv("SIQ_APP_DIR", folder.c_str(), 1);
}

FileResult runFile(const std::string& file, const std::string& keepFolder,
                   const std::string& database, std::ostream& out) {
    std::string text;
    if (!readFile(file, text)) {
        out << file << ":0: aborted: cannot read the file\n";
        return FileResult{0, 1, true};
    }
    // A scenario runs at one instant: what it reads of the date cannot straddle midnight.
    const PinnedClock pinned;
    try {
        Workspace workspace(keepFolder);
        useAppFolder(workspace.folder());
        SessionSetup setup{file, workspace.folder(), workspace.settingsPath(),
                           database.empty() ? workspace.databasePath() : database};
        ScriptSession session(std::move(setup), parseScript(text), out);
        return session.run();
    } catch (const AutomationError& e) {
        out << file << ":0: aborted: " << e.description() << "\n";
    } catch (const std::exception& e) {
        out << file << ":0: aborted: " << e.what() << "\n";
    }
    return FileResult{0, 1, true};
}

}  // namespace

ScriptOptions parseScriptArgs(const std::vector<std::string>& args) {
    ScriptOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--keep" || word == "--db") {
            if (i + 1 >= args.size()) throw std::invalid_argument(word + " needs a value");
            (word == "--keep" ? options.keepDir : options.database) = args[++i];
        } else if (word.starts_with("--")) {
            throw std::invalid_argument("unknown option " + word);
        } else {
            options.files.push_back(word);
        }
    }
    if (options.files.empty()) throw std::invalid_argument("no scenario file given");
    return options;
}

int runScripts(const ScriptOptions& options, std::ostream& out) {
    std::string database;
    if (!options.database.empty()) {
        if (!fs::is_regular_file(options.database))
            throw std::invalid_argument("no database file " + options.database);
        database = fs::absolute(options.database).string();
    }
    // The machine the component runs on: the database's procedures and the suite's components.
    registerShopProcedures();
    suite::installSuiteComponents();
    const std::vector<std::string> keep = keepFolders(options);
    FileResult total;
    for (size_t i = 0; i < options.files.size(); ++i) {
        const FileResult r = runFile(options.files[i], keep[i], database, out);
        total.passed += r.passed;
        total.failed += r.failed;
        total.aborted = total.aborted || r.aborted;
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    return total.failed == 0 && !total.aborted ? 0 : 1;
}

int scriptCommand(const std::vector<std::string>& args) {
    return runScripts(parseScriptArgs(args), std::cout);
}

}  // namespace siq::script
