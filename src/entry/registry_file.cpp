/*
 * Maintains the class registry file that SiqRegistryFind reads: an optional '#' header followed by
 * one tab-separated line of ProgID, CLSID and library per class. Each change reads the whole file
 * into lines and drops every line for the ProgID. It then rewrites the file through
 * writeAtomically, which writes a temporary file beside the target and renames it over the target.
 */
#include "entry/registry_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/automation/dispatch.h"
#include "siq/host.h"

namespace siq::entry {

namespace {

// A missing or unreadable file gives no lines, so adding to it starts a fresh file.
std::vector<std::string> readLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares only the text before the first tab, ignoring case. Comment lines never match, so the
// header survives every change.
bool isLineOf(const std::string& line, std::string_view progId) {
    if (line.empty() || line.front() == '#') return false;
    return iequals(std::string_view(line).substr(0, line.find('\t')), progId);
}

[[noreturn]] void fail(const std::string& what, const std::string& file) {
    throw std::runtime_error(what + " " + file + ": " + std::strerror(errno));
}

// mkstemp needs the trailing six X's and creates a file only its owner can read. fchmod then opens
// the file to other readers, and fsync puts the data on disk before the rename replaces the old
// file in one step.
void writeAtomically(const std::string& file, const std::vector<std::string>& lines) {
    const std::filesystem::path target(file);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::string temp = file + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) fail("cannot create", temp);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            // An interrupted write is retried; any other error removes the temporary file before
            // throwing.
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            fail("cannot write", temp);
        }
        written += static_cast<size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        fail("cannot write", temp);
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        fail("cannot replace", file);
    }
}

}  // namespace

std::string registryFilePath() {
    char buffer[4096];
    if (SiqRegistryPath(buffer, sizeof buffer) != SIQ_S_OK)
        throw std::runtime_error("no place for the class registry file");
    return buffer;
}

void addRegistryLine(const std::string& file, const RegistryLine& line) {
    // A tab would shift the fields that SiqRegistryFind splits on, and a line break would split
    // the entry into two lines.
    for (const std::string* field : {&line.progId, &line.clsid, &line.library})
        if (field->empty() || field->find_first_of("\t\r\n") != std::string::npos)
            throw std::invalid_argument("registry field empty or with a tab or line break");
    std::vector<std::string> lines = readLines(file);
    std::erase_if(lines, [&](const std::string& l) { return isLineOf(l, line.progId); });
    // When no line is left, the header is written first so the file still explains its columns.
    if (lines.empty()) lines.push_back("# ProgID\tCLSID\tlibrary");
    lines.push_back(line.progId + "\t" + line.clsid + "\t" + line.library);
    writeAtomically(file, lines);
}

void removeRegistryLine(const std::string& file, std::string_view progId) {
    if (!std::filesystem::exists(file)) return;
    std::vector<std::string> lines = readLines(file);
    const size_t before = lines.size();
    std::erase_if(lines, [&](const std::string& l) { return isLineOf(l, progId); });
    // The file is rewritten only when a line was actually removed; an absent file stays absent.
    if (lines.size() != before) writeAtomically(file, lines);
}

}  // namespace siq::entry
