/*
 * Turns the command words into options, then plays each scenario file in order and adds up the
 * results. runScripts checks the database and sets the statement time limit. It registers the
 * procedures and components once, picks the person, and then calls runFile for each file. runFile
 * reads the file and pins the clock. It makes a server database of the file's own if one is
 * needed, builds a workspace that becomes the application folder, and runs a ScriptSession. A
 * statement stopped by the time limit counts as one more failure. The exit code is 0 only when
 * nothing failed and no file aborted.
 */
#include "script_runner.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "demo/demo_database.h"
#include "platform/ado/postgres_backend.h"
#include "platform/ado/statement_limit.h"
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
    // The whole file is read as it is; false only when it cannot be opened.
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
    // Empty entries mean each file gets a temporary workspace.
    if (options.keepDir.empty()) return folders;
    if (options.files.size() == 1) {
        // A single file uses DIR itself, not a subfolder.
        folders[0] = options.keepDir;
        return folders;
    }
    std::set<std::string> used;
    for (size_t i = 0; i < options.files.size(); ++i) {
        std::string name = fs::path(options.files[i]).stem().string();
        // Duplicate stems get -2, -3 and so on. For a/x.txt, b/x.txt and c/x.txt the folders are
        // x, x-2 and x-3. A real file named x-2 pushes the duplicate on to x-3.
        for (int n = 2; !used.insert(name).second; ++n)
            name = fs::path(options.files[i]).stem().string() + "-" + std::to_string(n);
        folders[i] = (fs::path(options.keepDir) / name).string();
    }
    return folders;
}

// The workspace becomes the application folder, also for a folder given by environment.
void useAppFolder(const std::string& folder) {
    setAppFolder(folder);
    // The variable is only overwritten when already set; it is never created here.
    if (::getenv("SIQ_APP_DIR")) ::setenv("SIQ_APP_DIR", folder.c_str(), 1);
}

// A database of its own for one file on the server, dropped when the file is done.
class ServerDatabase {
  public:
    explicit ServerDatabase(const std::string& server) : server_(server) {
        // The counter tells apart files run by one process; the pid tells apart processes.
        static int counter = 0;
        // No server means no database, and url() stays "".
        if (server_.empty()) return;
        name_ = "siq_script_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        // Dropping first clears a leftover database of the same name.
        ado::dropPostgresDatabase(server_, name_);
        ado::createPostgresDatabase(server_, name_);
        url_ = ado::postgresDatabaseUrl(server_, name_);
    }
    ~ServerDatabase() {
        if (server_.empty()) return;
        // A failed drop is ignored so the destructor never throws.
        try {
            ado::dropPostgresDatabase(server_, name_);
        } catch (const AutomationError&) {
        }
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    const std::string& url() const { return url_; }

  private:
    std::string server_;
    std::string name_;
    std::string url_;
};

FileResult runFile(const std::string& file, const std::string& keepFolder,
                   const std::string& database, bool existing, Person& person, bool trace,
                   std::ostream& out) {
    std::string text;
    if (!readFile(file, text)) {
        out << file << ":0: aborted: cannot read the file\n";
        // One failure, marked aborted, so the run's exit code is 1.
        return FileResult{0, 1, true};
    }
    // A scenario runs at one instant: what it reads of the date cannot straddle midnight.
    const PinnedClock pinned;
    try {
        // With --existing the given URL is used as it is, and nothing is created or dropped.
        const bool onServer = ado::isPostgresConnection(database) && !existing;
        // Declared before the workspace and the session, so it is destroyed after them. The
        // session's connection is closed before the database is dropped.
        ServerDatabase fresh(onServer ? database : std::string());
        Workspace workspace(keepFolder, fresh.url());
        useAppFolder(workspace.folder());
        // The order of choice is a fresh server database, then the database named by --db, then
        // the workspace's shop.db when --db is empty.
        SessionSetup setup{file, workspace.folder(), workspace.settingsPath(),
                           onServer           ? fresh.url()
                           : database.empty() ? workspace.databasePath()
                                              : database,
                           trace};
        ScriptSession session(std::move(setup), parseScript(text), out, person);
        // Clears a stopped statement left by an earlier file, so only this file's statements
        // count.
        ado::takeStoppedStatement();
        FileResult result = session.run();
        if (const std::string stopped = ado::takeStoppedStatement(); !stopped.empty()) {
            out << file << ":0: " << stopped << "\n";
            ++result.failed;
        }
        return result;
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
        if (word == "--") {  // the end of the options
            // Every word after "--" is a file, even one that starts with "--".
            options.files.insert(options.files.end(), args.begin() + static_cast<long>(i) + 1,
                                 args.end());
            break;
        }
        if (word == "--trace") {
            options.trace = true;
        } else if (word == "--existing") {
            options.existing = true;
        } else if (word == "--statement-limit") {
            int seconds = 0;
            // A missing value becomes "" and fails below. from_chars must use the whole word, so
            // "10s" fails, and "0" fails the check below 1.
            const std::string value = i + 1 < args.size() ? args[++i] : "";
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec != std::errc() || end != value.data() + value.size() || seconds < 1)
                throw std::invalid_argument("--statement-limit needs a number of seconds");
            options.statementLimitSeconds = seconds;
        } else if (word == "--keep" || word == "--db" || word == "--host" || word == "--pictures") {
            if (i + 1 >= args.size()) throw std::invalid_argument(word + " needs a value");
            // Binds a reference to the option field that the word names.
            std::string& value = word == "--keep"   ? options.keepDir
                                 : word == "--db"   ? options.database
                                 : word == "--host" ? options.host
                                                    : options.pictures;
            value = args[++i];
        } else if (word.starts_with("--")) {
            throw std::invalid_argument("unknown option " + word);
        } else {
            options.files.push_back(word);
        }
    }
    if (options.files.empty()) throw std::invalid_argument("no scenario file given");
    if (options.host != "headless" && options.host != "desktop")
        throw std::invalid_argument("--host is headless or desktop");
    if (options.existing && options.database.empty())
        throw std::invalid_argument("--existing needs --db");
    if (!options.pictures.empty() && options.host != "desktop")
        throw std::invalid_argument("--pictures needs --host desktop");
    return options;
}

int runScripts(const ScriptOptions& options, std::ostream& out) {
    std::string database;
    // A server URL is passed on unchanged. A file path must name an existing database and is made
    // absolute before any file runs.
    if (ado::isPostgresConnection(options.database)) {
        database = options.database;  // each file gets a fresh database on that server
    } else if (!options.database.empty()) {
        try {
            demo::requireDatabaseFile(options.database);
        } catch (const AutomationError& e) {
            // Reported like an option error.
            throw std::invalid_argument(e.description());
        }
        database = fs::absolute(options.database).string();
    }
    // The machine the component runs on: the database's procedures and the suite's components.
    ado::setStatementTimeLimit(std::chrono::seconds(options.statementLimitSeconds));
    registerShopProcedures();
    suite::installSuiteComponents();
    const std::vector<std::string> keep = keepFolders(options);
    std::unique_ptr<Person> person =
        options.host == "desktop" ? desktopPerson(options.pictures) : headlessPerson();
    // desktopPerson returns nullptr when there is no desktop front end.
    if (!person) throw std::invalid_argument("this build has no desktop front end (Qt 6)");
    FileResult total;
    for (size_t i = 0; i < options.files.size(); ++i) {
        const FileResult r = runFile(options.files[i], keep[i], database, options.existing, *person,
                                     options.trace, out);
        total.passed += r.passed;
        total.failed += r.failed;
        // Once a file aborts, the whole run counts as aborted.
        total.aborted = total.aborted || r.aborted;
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    return total.failed == 0 && !total.aborted ? 0 : 1;
}

int scriptCommand(const std::vector<std::string>& args) {
    // Options errors propagate as std::invalid_argument to the caller.
    return runScripts(parseScriptArgs(args), std::cout);
}

}  // namespace siq::script
