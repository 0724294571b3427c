/*
 * Locates the text-to-screen file in the application folder, and builds the viewer command and the
 * host record that display that file.
 */
#include "printing/direct_output.h"

#include "platform/automation/app_folder.h"

namespace siq::printing {

std::string directFilePath() {
    return appFolder() + "/Direct.txt";
}

std::string viewerCommandLine(const std::string& file) {
    std::string viewer = componentSetting("TextViewer");
    if (viewer.empty()) viewer = "xdg-open";
    const bool quote = file.find(' ') != std::string::npos;
    // Example: with no TextViewer and the file /a b/Direct.txt, this gives xdg-open, two blanks,
    // then "/a b/Direct.txt" in quotes.
    return viewer + "  " + (quote ? "\"" + file + "\"" : file);
}

forms::TextFile directFileShown() {
    const std::string file = directFilePath();
    return {"Bill", file, viewerCommandLine(file), !componentSetting("TextViewer").empty()};
}

}  // namespace siq::printing
