#pragma once
// siq-gui on a real X display, driven as a person at the keyboard: the program started as its
// own process, keys sent through the X server (xdotool, XTEST), the active window read back.
// For the desktop tests and the desktop benchmark; needs DISPLAY and xdotool.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace siq::testing {

// The first line a shell command prints (trailing newline cut); "" when it fails.
inline std::string firstLineOf(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, p)) out = buffer;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Why no X desktop can be had here ("" when one can).
inline std::string xDesktopMissing() {
    if (!std::getenv("DISPLAY")) return "no DISPLAY";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "no xdotool";
    if (std::system("xdotool getdisplaygeometry >/dev/null 2>&1") != 0) return "display not open";
    return "";
}

// Quotes a word for the shell.
inline std::string shellWord(const std::string& word) {
    std::string out = "'";
    for (char ch : word) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

class XDesktop {
  public:
    XDesktop() = default;
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    ~XDesktop() { stop(); }

    // Starts program with args on the display (the xcb platform), stderr to errPath.
    bool start(const std::string& program, const std::vector<std::string>& args,
               const std::string& errPath) {
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            if (FILE* err = std::freopen(errPath.c_str(), "w", stderr)) (void)err;
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            std::_Exit(127);
        }
        return true;
    }

    pid_t pid() const { return pid_; }

    // Whether the program is still running; its exit status once it is not.
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            return false;
        }
        return true;
    }
    int exitStatus() const { return exitStatus_; }

    // Waits up to `seconds` for the program to end by itself.
    bool waitForExit(double seconds) {
        return waitFor(seconds, [&] { return !running(); });
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!waitForExit(5)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    // Keys as xdotool names them ("Return", "ctrl+Return", "alt+o", "F3"), one after another,
    // then a moment for the program to answer, as a person's pace gives it.
    void key(const std::string& keys) const {
        run("xdotool key --delay 60 " + keys);
        pause();
    }
    // Text typed character by character.
    void type(const std::string& text) const {
        run("xdotool type --delay 60 " + shellWord(text));
        pause();
    }
    static void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    // The title of the window that has the keyboard ("" when none).
    static std::string activeWindow() {
        return firstLineOf("xdotool getactivewindow getwindowname");
    }

    // The form shown by the window that has the keyboard (its window role; "" for a message
    // box or none).
    static std::string activeForm() {
        const std::string role =
            firstLineOf("xprop -id \"$(xdotool getactivewindow)\" WM_WINDOW_ROLE");
        const auto quote = role.find('"');
        return quote == std::string::npos ? ""
                                          : role.substr(quote + 1, role.rfind('"') - quote - 1);
    }

    // Waits until the active window's title contains `title`.
    bool waitForActive(const std::string& title, double seconds = 20) {
        return waitFor(
            seconds, [&] { return running() && activeWindow().find(title) != std::string::npos; });
    }
    // Waits until a shown window's title contains `title`, then gives it the keyboard.
    bool activate(const std::string& title, double seconds = 20) {
        const std::string id = [&] {
            std::string found;
            waitFor(seconds, [&] {
                found = firstLineOf("xdotool search --onlyvisible --name " + shellWord(title));
                return !found.empty();
            });
            return found;
        }();
        if (id.empty()) return false;
        run("xdotool windowactivate --sync " + id);
        return waitForActive(title, 5);
    }

    // CPU seconds (user + system) the program has used so far.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
        return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    template <class Fn>
    static bool waitFor(double seconds, Fn&& done) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (true) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

  private:
    static void run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return;
    }
    pid_t pid_ = -1;
    int exitStatus_ = -1;
};

}  // namespace siq::testing
