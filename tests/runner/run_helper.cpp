/*
 * Helpers for the runner tests: a temporary folder that removes itself, an in-process run of
 * scenario texts, and a run of the built program through the shell. runTexts builds on TempFolder
 * and runScripts; runProgram stands apart and uses popen.
 */
#include "run_helper.h"

#include <stdio.h>
#include <sys/wait.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace siq::script::testing {

namespace fs = std::filesystem;

std::vector<std::string> RunOutput::lines() const {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Splits on newlines; a final newline does not add an empty last line.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "siq-runner-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer and creates the folder, so the pattern becomes
    // the path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    fs::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    const std::string file = (fs::path(path_) / name).string();
    // Binary mode keeps \r\n as given, so CRLF texts reach the file unchanged.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

RunOutput runTexts(const std::vector<std::string>& scenarios, ScriptOptions options) {
    TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());  // failures then name the files as written
    for (size_t i = 0; i < scenarios.size(); ++i) {
        const std::string name = "case" + std::to_string(i + 1) + ".scn";
        folder.write(name, scenarios[i]);
        options.files.push_back(name);
    }
    std::ostringstream out;
    RunOutput result;
    // runScripts gets the relative names written above, with the folder as the current directory.
    result.status = runScripts(options, out);
    result.text = out.str();
    fs::current_path(previous);
    return result;
}

ProcessRun runProgram(const std::string& arguments) {
    ProcessRun run;
    // The shell splits the arguments, so quotes in them group words, and the redirection puts
    // standard error into the same pipe.
    const std::string command = std::string(SIQ_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A program ended by a signal gives -1; otherwise its own exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace siq::script::testing
