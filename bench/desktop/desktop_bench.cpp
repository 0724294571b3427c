// siq-gui on a real X display (DISPLAY, xdotool): the CPU it uses sitting idle at the register
// for 10 s, and the time from a key to the windows shown after it (F3, a barcode scan, Enter,
// OK) as the program itself measures it, on the demo workspace and on one of 100,000 documents
// (SIQ_DESKTOP_TIMING). With SIQ_DESKTOP_MILLION_WS naming a workspace of a million documents
// (`siq generate`; copied first, the original is not written), also the time from starting the
// program to the register's first screenful painted, and to the register taking keys once
// the whole set is in (--opening: only these). Prints each figure beside its aim; figures, not a
// pass or a fail.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <thread>

#include "support/x_desktop.h"

namespace fs = std::filesystem;
using siq::testing::XDesktop;

namespace {

constexpr double kIdleSeconds = 10;
constexpr double kIdleAim = 0.05;           // CPU seconds in the idle time
constexpr double kKeyAimMs = 50;            // key to the windows shown
constexpr double kFirstScreenAimMs = 2000;  // start to the register's first screenful

bool waitFor(XDesktop& gui, const std::string& form, double seconds = 30) {
    return XDesktop::waitFor(seconds,
                             [&] { return gui.running() && XDesktop::activeForm() == form; });
}

// The time the program reported for the last key whose name is `key`, in ms (-1: none).
double reportedMs(const std::string& errPath, const std::string& key) {
    std::ifstream in(errPath);
    const std::regex line("siq-gui: key " + key + " shown in ([0-9.]+) ms");
    double ms = -1;
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line)) ms = std::stod(m[1]);
    }
    return ms;
}

void row(const std::string& what, double value, double aim, const char* unit) {
    std::printf("%-52s %10.3f %-3s (aim: under %g %s)%s\n", what.c_str(), value, unit, aim, unit,
                value < aim ? "" : "  <-- over the aim");
}

// Idle CPU at the register; on the demo also the key times.
void measure(const std::string& name, const fs::path& workspace, bool keys) {
    XDesktop gui;
    const std::string err = workspace.string() + ".err";
    ::setenv("SIQ_DESKTOP_TIMING", "1", 1);
    if (!gui.start(SIQ_GUI, {"--kind", "Q", workspace.string()}, err) ||
        !waitFor(gui, "FrmMaster", 300)) {
        std::cout << name << ": the register did not come up\n";
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // drawn and settled
    const double before = gui.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kIdleSeconds * 1000)));
    row("idle CPU at the register, 10 s, " + name, gui.cpuSeconds() - before, kIdleAim, "s");
    if (keys) {
        gui.key("alt+n");
        waitFor(gui, "frmINV");
        gui.key("F3");
        waitFor(gui, "frmPopupItem");
        row("F3 (item entry shown), " + name, reportedMs(err, "F3"), kKeyAimMs, "ms");
        gui.type("8901000000061");
        gui.key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        row("barcode scan (its item shown), " + name, reportedMs(err, "Return"), kKeyAimMs, "ms");
        gui.key("alt+q");
        gui.type("3");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gui.key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        row("Enter (quantity to the next box), " + name, reportedMs(err, "Return"), kKeyAimMs,
            "ms");
        gui.key("Escape");
        waitFor(gui, "frmINV");
        gui.key("alt+o");  // a document with no lines: OK answers at once
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        row("OK (editor's answer shown), " + name, reportedMs(err, "Alt\\+O"), kKeyAimMs, "ms");
    }
    gui.stop();
}

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// When the program reported `what` of the register, in its clock's ms since the epoch (-1: not
// within the time).
long long momentReported(const std::string& errPath, const std::string& what, double seconds) {
    const std::regex line("siq-gui: FrmMaster " + what + " at ([0-9]+) ms");
    long long at = -1;
    XDesktop::waitFor(seconds, [&] {
        std::ifstream in(errPath);
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (std::regex_search(text, m, line)) at = std::stoll(m[1]);
        }
        return at >= 0;
    });
    return at;
}

// From starting the program to the register's first screenful painted, and to its taking keys.
void measureOpening(const std::string& name, const fs::path& workspace, int runs) {
    ::setenv("SIQ_DESKTOP_TIMING", "1", 1);
    for (int run = 1; run <= runs; ++run) {
        const std::string err = workspace.string() + ".opening" + std::to_string(run) + ".err";
        fs::remove(err);  // no earlier run's report
        XDesktop gui;
        const long long started = nowMs();
        if (!gui.start(SIQ_GUI, {"--kind", "Q", workspace.string()}, err)) {
            std::cout << name << ": siq-gui did not start\n";
            return;
        }
        const long long painted = momentReported(err, "painted", 120);
        const long long taking = momentReported(err, "taking input", 120);
        const std::string suffix = ", " + name + ", run " + std::to_string(run);
        row("register's first screenful painted" + suffix,
            painted < 0 ? -1 : static_cast<double>(painted - started), kFirstScreenAimMs, "ms");
        std::printf("%-52s %10.3f ms\n", ("register filled, taking keys" + suffix).c_str(),
                    taking < 0 ? -1.0 : static_cast<double>(taking - started));
        gui.stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --opening: only the million-document opening
    const bool openingOnly = argc > 1 && std::string(argv[1]) == "--opening";
    const std::string missing = siq::testing::xDesktopMissing();
    if (!missing.empty()) {
        std::cerr << "desktop bench: no X desktop here (" << missing << ")\n";
        return 1;
    }
    const fs::path base =
        fs::temp_directory_path() / ("siq-desktop-bench-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    if (!openingOnly) {
        measure("demo", base / "demo", true);
        const fs::path large = base / "large";
        const std::string siq = SIQ_CLI;
        const std::string make = siq + " init-demo " + large.string() + " >/dev/null && " + siq +
                                 " generate --db " + (large / "shop.db").string() +
                                 " --docs 100000 --lines 2 --items 200 >/dev/null";
        if (std::system(make.c_str()) != 0)
            std::cout << "could not make the 100,000-document workspace\n";
        else
            measure("100,000 documents", large, true);
    }
    if (const char* million = std::getenv("SIQ_DESKTOP_MILLION_WS")) {
        const fs::path copy = base / "million";
        fs::copy(million, copy, fs::copy_options::recursive);
        measureOpening("a million documents", copy, 3);
    }
    fs::remove_all(base);
    return 0;
}
