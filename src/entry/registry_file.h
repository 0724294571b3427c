#pragma once
// Writing the class registry file that hosts search (format and place: siq/host.h).
#include <string>
#include <string_view>

namespace siq::entry {

struct RegistryLine {
    std::string progId;
    std::string clsid;
    std::string library;
};

// The file's path as hosts compute it; throws when no home folder is known.
std::string registryFilePath();

// Both rewrite the whole file through a temporary file and a rename, so a reader never sees
// half a file. addRegistryLine replaces a line with the same ProgID (any letter case).
void addRegistryLine(const std::string& file, const RegistryLine& line);
void removeRegistryLine(const std::string& file, std::string_view progId);

}  // namespace siq::entry
