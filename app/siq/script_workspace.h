#pragma once
// The application folder a scenario file runs in: a fresh demo workspace, removed after the
// file unless it is kept.
#include <optional>
#include <string>
#include <string_view>

namespace siq::script {

class Workspace {
  public:
    // keepDir empty: a new temporary folder, removed when the workspace goes.
    // Raises when the folder cannot be made or already holds a workspace database.
    // serverDatabase: an empty server database that gets the demo instead of shop.db.
    explicit Workspace(const std::string& keepDir, const std::string& serverDatabase = {});
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& folder() const { return folder_; }
    std::string databasePath() const;
    std::string settingsPath() const;

  private:
    std::string folder_;
    bool temporary_ = false;
};

// Writes "KEY :=VALUE" in a settings file: the first line of that key (any letter case) is
// replaced and any further ones dropped, or the line is added at the end. No value removes
// every line of the key. The file's line ending is kept.
void writeSetting(const std::string& path, std::string_view key,
                  const std::optional<std::string>& value);

}  // namespace siq::script
