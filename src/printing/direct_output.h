#pragma once
// The text-to-screen file and the viewer that shows it.
#include <string>

#include "platform/forms/ui_host.h"

namespace siq::printing {

// appFolder() + "/Direct.txt"
std::string directFilePath();
// The viewer's command line for the file: siq.conf TextViewer (default "xdg-open"), two
// blanks, then the file's path (in double quotes when it holds a blank).
std::string viewerCommandLine(const std::string& file);
// The text-to-screen file as the host shows it (the viewer's command line as above).
forms::TextFile directFileShown();

}  // namespace siq::printing
