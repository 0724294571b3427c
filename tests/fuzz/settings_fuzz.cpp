// readSettingLine over any file text: a value or a clear error, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/settings_file.h"
#include "platform/automation/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("siq-fuzz-settings-" + std::to_string(::getpid()) + ".txt"))
                                        .string();
    // The first line names the key to look for; the rest is the file.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string key = newline == std::string::npos ? input : input.substr(0, newline);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (newline != std::string::npos) out << input.substr(newline + 1);
    }
    for (const std::string& k : {key, std::string("ShopID"), std::string("NotThere")}) {
        try {
            siq::readSettingLine(k, path);
        } catch (const siq::AutomationError&) {
        }
    }
    return 0;
}
