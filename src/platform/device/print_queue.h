#pragma once
// Hands bytes to the system's print service as one raw job.
#include <string>
#include <string_view>

namespace siq::device {

// Runs `lp -d QUEUE -o raw` (found on PATH, no shell) with the bytes on its input and waits for
// it. Raises AutomationError Device I/O error (57) when lp cannot be started or exits with a
// failure, naming the queue and lp's exit status.
void submitRawJob(const std::string& queue, std::string_view bytes);

}  // namespace siq::device
