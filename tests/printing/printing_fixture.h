#pragma once
// The demo workspace with ShopSetting.txt edited per test and the output files read back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/demo_workspace.h"

namespace siq::testing {

class PrintingTest : public DemoWorkspaceTest {
  protected:
    PrintingTest() : DemoWorkspaceTest("printing") {}

    // Writes "KEY :=VALUE" in place of the key's line (or adds it); no value removes it.
    void setting(const std::string& key, const std::string* value) {
        std::ifstream in(folder / "ShopSetting.txt", std::ios::binary);
        std::string line, text;
        bool done = false;
        while (std::getline(in, line)) {
            const std::string name = line.substr(0, line.find(" :="));
            if (name == key) {
                if (value && !done) text += key + " :=" + *value + "\r\n";
                done = true;
            } else {
                text += line + "\n";
            }
        }
        if (value && !done) text += key + " :=" + *value + "\r\n";
        in.close();
        writeFile("ShopSetting.txt", text);
    }
    void setting(const std::string& key, const std::string& value) { setting(key, &value); }
    void removeSetting(const std::string& key) { setting(key, nullptr); }

    std::string readOutput(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The output split at CR LF (the last, empty piece after the final CR LF dropped).
    std::vector<std::string> outputLines(const std::string& name) const {
        const std::string text = readOutput(name);
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                lines.push_back(text.substr(at));
                break;
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

}  // namespace siq::testing
