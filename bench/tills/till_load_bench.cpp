// Many tills saving against one server database: 50 `siq script --db URL --existing`
// processes, each playing a clerk who saves a few dozen new documents through the editor's
// real OK. Each till's trace is read as it is written: the time from its "click frmINV.cmdOk"
// line to the next line is how long that OK kept the clerk waiting. Prints documents per
// second, the mean and the longest wait, whether every number is distinct, and any till that
// failed; figures, not a pass or a fail.
//   siq_till_load_bench [TILLS] [DOCUMENTS_PER_TILL]   (server: SIQ_TEST_PG_URL)
#include <libpq-fe.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "platform/ado/postgres_backend.h"

// Measures how one shared server database holds up under many tills. It runs the benchmark end to
// end: it creates a scratch database named after this process and fills it with demo data. It then
// writes one scenario file per till in a temporary directory and spawns every till at once, each
// piping its trace back. followTraces blocks until every pipe reaches end of file, and only then
// are the children reaped, so a till's exit status is read after its whole trace. The saved rows
// are counted with SQL before the database and directory are removed; `environ` is handed to
// posix_spawnp so each till inherits this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Till `till`'s clerk: each document gets customer 1 paying cash, a reference naming the till
// and the document, one item line and one delivery charge, and is saved with OK; no bill is
// printed.
std::string tillScenario(int till, int documents) {
    // The tag is "T" plus two digits, so till 7 gives "T07" and references such as "T07-3"; the
    // queries in main rely on that three-character prefix and the dash.
    char tag[16];
    std::snprintf(tag, sizeof tag, "T%02d", till);
    std::string s = "setting defaultprint 0\nshow\n";
    for (int d = 1; d <= documents; ++d) {
        s += "click FrmMaster.cmdnew\n"
             "pick-data frmINV.cboCustomer 1\n"
             "click frmINV.chkCash\n"
             "set frmINV.txtRefno.Text \"" +
             std::string(tag) + "-" + std::to_string(d) +
             "\"\n"
             "key frmINV.lvwBillItems 114\n"
             "type frmPopupItem.txtBarcode \"8901000000091\"\n"
             "key frmPopupItem.txtBarcode 13\n"
             "focus frmPopupItem.txtPQty\n"
             "set frmPopupItem.txtPQty.Text 1\n"
             "leave frmPopupItem.txtPQty\n"
             "row frmPopupItem.lvwGodown 1\n"
             "dblclick frmPopupItem.lvwGodown\n"
             "set frmGodownQTy.txtqty.Text 1\n"
             "click frmGodownQTy.cmdOk\n"
             "click frmPopupItem.cmdOk\n"
             "click frmPopupItem.cmdCancel\n"
             "key frmINV.txtRefno 122\n"
             "rclick frmINV.lvwOthers\n"
             "menu frmINV.mnuAdd\n"
             "pick-data frmPopupOthers.cboAccount 14\n"
             "type frmPopupOthers.txtDesc \"Delivery\"\n"
             "type frmPopupOthers.txtAmount \"12.5\"\n"
             "click frmPopupOthers.cmdOk\n"
             "click frmPopupOthers.cmdCancel\n"
             "answer \"Do you want to print bill ?\" No\n"
             "click frmINV.cmdOk\n"
             "expect-closed frmINV\n";
    }
    // Closing the master form ends the till's process, which closes its pipe and lets followTraces
    // finish with that till.
    return s + "click FrmMaster.CmdClose\n";
}

// `pending` holds bytes read after the last newline, and `okPressed`/`waiting` mark an OK click
// whose next trace line has not arrived yet.
struct Till {
    pid_t pid = -1;
    int out = -1;  // its trace
    std::string pending;
    std::chrono::steady_clock::time_point okPressed{};
    bool waiting = false;
};

// Runs a till with its trace line-buffered into a pipe.
Till startTill(const std::string& url, const std::string& scenario) {
    Till till;
    int fds[2];
    // If the pipe cannot be made, pid and out stay -1: poll ignores a negative descriptor and main
    // counts the till as failed.
    if (pipe(fds) != 0) return till;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error both go to the pipe's write end, so failure text shows up
    // in the same trace as the clicks.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string cli = SIQ_CLI;
    // `stdbuf -oL` makes the child flush every line, so a trace line reaches the pipe when it is
    // written rather than when a block buffer fills.
    const char* argv[] = {"stdbuf", "-oL",       cli.c_str(),  "script", "--trace",
                          "--db",   url.c_str(), "--existing", "--",     scenario.c_str(),
                          nullptr};
    // A failed spawn leaves pid at -1, but the read end is still returned; once the write end
    // below is closed it reads end of file at once.
    if (posix_spawnp(&till.pid, "stdbuf", &actions, nullptr, const_cast<char**>(argv), environ) !=
        0)
        till.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own copy of the write end, or the read end would never reach end of
    // file after the child exits.
    close(fds[1]);
    till.out = fds[0];
    return till;
}

struct Waits {
    double longest = 0, total = 0;
    long count = 0;
};

// Reads what the tills write until every one has closed its trace; a till's OK wait ends with
// the first line after its OK line.
void followTraces(std::vector<Till>& tills, Waits& waits, std::string& failures) {
    std::vector<pollfd> fds;
    // Only descriptors that opened count, and each one is subtracted once at end of file, so the
    // loop ends when every valid pipe has closed.
    size_t open = 0;
    for (const Till& t : tills) {
        fds.push_back({t.out, POLLIN, 0});
        if (t.out >= 0) ++open;
    }
    char buffer[65536];
    while (open > 0) {
        // Waits without a timeout; any poll error stops following, leaving the remaining waits
        // unmeasured.
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        // One timestamp serves every line read in this pass, so an OK line and its next line
        // arriving in the same read measure a wait of zero.
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP and POLLERR are included so a closed pipe is still read, returns 0 and gets
            // closed here.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            Till& till = tills[i];
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            till.pending.append(buffer, static_cast<size_t>(n));
            // Only complete lines are handled; a trailing partial line stays in `pending` until
            // the rest arrives.
            for (size_t end; (end = till.pending.find('\n')) != std::string::npos;) {
                const std::string line = till.pending.substr(0, end);
                till.pending.erase(0, end + 1);
                // The wait is closed before the OK check below, so an OK line never ends its own
                // wait, and two OK lines in a row count the second as the end of the first.
                if (till.waiting) {
                    const double wait = std::chrono::duration<double>(now - till.okPressed).count();
                    waits.longest = std::max(waits.longest, wait);
                    waits.total += wait;
                    ++waits.count;
                    till.waiting = false;
                }
                if (line.find(": click frmINV.cmdOk") != std::string::npos) {
                    till.okPressed = now;
                    till.waiting = true;
                }
                // Till numbers are reported from 1, matching the tag numbering in tillScenario.
                if (line.find("expected") != std::string::npos ||
                    line.find("aborted") != std::string::npos)
                    failures += "  till " + std::to_string(i + 1) + ": " + line + "\n";
            }
        }
    }
}

// Returns the first column of the first row as text, or the connection's error message in
// parentheses when the query fails or returns no rows.
std::string one(PGconn* db, const std::string& sql) {
    PGresult* res = PQexec(db, sql.c_str());
    std::string value = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) > 0
                            ? PQgetvalue(res, 0, 0)
                            : "(" + std::string(PQerrorMessage(db)) + ")";
    PQclear(res);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const char* server = std::getenv("SIQ_TEST_PG_URL");
    if (!server || !*server) {
        std::cerr << "needs a server in SIQ_TEST_PG_URL (scripts/with-postgres.sh)\n";
        return 2;
    }
    // atoi turns a non-numeric argument into 0, which starts no tills.
    const int tills = argc > 1 ? std::atoi(argv[1]) : 50;
    const int documents = argc > 2 ? std::atoi(argv[2]) : 30;
    // The process id keeps the database and temp directory of concurrent runs apart.
    const std::string name = "siq_till_load_" + std::to_string(getpid());
    siq::ado::createPostgresDatabase(server, name);
    const std::string url = siq::ado::postgresDatabaseUrl(server, name);
    siq::demo::createServerDatabase(url, true);

    const fs::path dir = fs::temp_directory_path() / name;
    fs::create_directories(dir);
    std::vector<Till> running;
    const auto start = std::chrono::steady_clock::now();
    for (int till = 1; till <= tills; ++till) {
        const std::string scenario = (dir / ("till" + std::to_string(till) + ".scn")).string();
        std::ofstream(scenario) << tillScenario(till, documents);
        running.push_back(startTill(url, scenario));
    }
    Waits waits;
    std::string failures;
    followTraces(running, waits, failures);
    int failed = 0;
    for (const Till& till : running) {
        int status = 0;
        // A till counts as failed when it never started, cannot be reaped, was killed by a signal,
        // or exited with a nonzero status.
        if (till.pid < 0 || waitpid(till.pid, &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            ++failed;
    }
    // Measured from before the first spawn, so process start-up and scenario writing are included.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    PGconn* db = PQconnectdb(url.c_str());
    // In LIKE each `_` is one character, so this matches exactly the "Tnn-" references made by
    // tillScenario.
    const std::string mine = "from losSIQuotationHeader where ihReferenceNo like 'T__-%'";
    const std::string saved = one(db, "select count(*) " + mine);
    const std::string distinct = one(db, "select count(distinct ihInvoiceNo) " + mine);
    // Counts documents per three-character prefix and prints the smallest and largest, e.g.
    // "30..30" when every till stored all 30.
    const std::string perTill =
        one(db, "select min(n) || '..' || max(n) from (select count(*) as n " + mine +
                    " group by left(ihReferenceNo, 3)) as t");
    PQfinish(db);

    std::cout << tills << " tills x " << documents << " documents through OK, one server\n"
              << "  stored:            " << saved << " (" << tills * documents << " saved)\n"
              << "  distinct numbers:  " << distinct << "\n"
              << "  per till:          " << perTill << "\n"
              << "  tills failed:      " << failed << "\n"
              << "  wall time:         " << seconds << " s (start-up of every till included)\n"
              << "  documents/second:  " << std::stod(saved) / seconds << "\n"
              << "  OK waits:          " << waits.count << ", mean "
              << (waits.count ? 1000 * waits.total / static_cast<double>(waits.count) : 0)
              << " ms, longest " << 1000 * waits.longest << " ms\n"
              << failures;
    // Cleanup runs only on this normal path; an early exit or exception leaves the database and
    // directory behind.
    siq::ado::dropPostgresDatabase(server, name);
    fs::remove_all(dir);
    return 0;
}
