#pragma once
// ErrorHandler.ErrorDetails: ErrorTrack records an error in the log file of the application
// folder and in sysErrorLog (see error_log_sinks.h for when the row is written). It never
// fails its caller: each sink is tried, and what goes wrong inside is swallowed. Texts that
// look like "password=..." or "pwd=..." are masked before either sink sees them. Its last
// argument true tells the person too: a critical box with the routine and the description,
// titled with `MsgboxTitle` (the calling component's box title), so no screen fails silently.
#include <memory>

#include "platform/automation/dispatch.h"
#include "suite/error_record.h"

namespace siq::ado {
class Connection;
}

namespace siq::suite {

class ErrorDetails : public DispatchObject {
  public:
    static constexpr const char* kProgId = "ErrorHandler.ErrorDetails";

    ErrorDetails();

    // True when both sinks took the error (the row may still be waiting for a transaction).
    bool errorTrack(ErrorRecord record, bool tellPerson = false) noexcept;

  private:
    // Own `adocon` when set, else the thread's shared connection (the caller context's).
    std::shared_ptr<ado::Connection> adocon_;
    std::string msgboxTitle_;
};

}  // namespace siq::suite
