#pragma once
// The text-to-screen file and the viewer that shows it.
#include <string>

namespace siq::printing {

// appFolder() + "/Direct.txt"
std::string directFilePath();
// The viewer's command line for the file: siq.conf TextViewer (default "xdg-open"), two
// blanks, then the file's path (in double quotes when it holds a blank).
std::string viewerCommandLine(const std::string& file);

}  // namespace siq::printing
