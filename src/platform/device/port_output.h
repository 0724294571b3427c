#pragma once
// Sequential text output to a port: a device or file path, or a print queue.
//     auto out = device::openPort("bill.prn");   // created or truncated
//     out->write("text\r\n");                    // reaches the device at once
//     out->close();                              // a queue job is sent here
// The port's value names:
// - "cups:QUEUE": one raw job to that queue of the system's print service, sent through its
//   `lp` program (found on PATH) when the output closes;
// - anything else: a file or device path, letter case kept; a relative path is in the
//   application folder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace siq::device {

inline constexpr int32_t kBadFileNameOrNumber = 52;
inline constexpr int32_t kPathFileAccessError = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kDeviceIoError = 57;
inline constexpr int32_t kDeviceTimeout = 24;

class PortOutput {
  public:
    virtual ~PortOutput() = default;
    // Raises AutomationError Device I/O error (57) when the bytes cannot be written, Device
    // timeout (24) naming the port when it takes no byte within portTimeLimit().
    virtual void write(std::string_view bytes) = 0;
    // Idempotent. A queue job is handed over here; raises Device I/O error (57) when `lp`
    // cannot be started or reports a failure (the output is closed all the same).
    virtual void close() = 0;
};

// Gives an open output owned by the caller; destroying it closes it quietly.
// Raises AutomationError: Bad file name or number (52) for an empty port or queue name, Path
// not found (76) when the folder does not exist, Path/File access error (75) for a folder or
// a path that cannot be opened for writing, Device timeout (24) for a port that cannot be
// opened within portTimeLimit() (a pipe nobody reads). Never waits longer on a device.
std::unique_ptr<PortOutput> openPort(std::string_view port);

// The path a port's value stands for (relative paths taken in the application folder);
// the value of a "cups:" port is returned as it stands.
std::string portPath(std::string_view port);

}  // namespace siq::device
