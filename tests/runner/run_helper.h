#pragma once
// Runs scenario texts through the runner in-process, each from a file of its own.
#include <string>
#include <vector>

#include "script_runner.h"

namespace siq::script::testing {

struct RunOutput {
    std::string text;
    int status = 0;
    std::vector<std::string> lines() const;
};

// A fresh temporary folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string write(const std::string& name, const std::string& content) const;

  private:
    std::string path_;
};

// The built siq program run with these words (as a shell would split them), its standard
// output and error together; status -1 when it did not exit by itself.
struct ProcessRun {
    std::string output;
    int status = -1;
};
ProcessRun runProgram(const std::string& arguments);

// Files are named case1.scn, case2.scn, ... in a temporary folder; failures name them so.
RunOutput runTexts(const std::vector<std::string>& scenarios, ScriptOptions options = {});

}  // namespace siq::script::testing
