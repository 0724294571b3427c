/*
 * Builds the ErrorDetails component. Its constructor registers adocon, MsgboxTitle and ErrorTrack
 * as late-bound members, and ErrorTrack turns its positional arguments into an ErrorRecord.
 * errorTrack then masks the texts, appends a line to the log file, writes or keeps the sysErrorLog
 * row, and shows a box if asked. Each stage sits in its own try block, so a failure in one still
 * lets the next run.
 */
#include "suite/error_details.h"

#include "platform/ado/connection.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"
#include "suite/component_args.h"
#include "suite/error_log_sinks.h"
#include "suite/secret_mask.h"
#include "suite/suite_context.h"

namespace siq::suite {

namespace {

std::string_view trimmedRoutine(std::string_view routine) {
    while (!routine.empty() && routine.back() == ' ') routine.remove_suffix(1);
    return routine;
}

void tell(const ErrorRecord& r, const std::string& title) noexcept {
    // tell is noexcept, so any exception that escaped here would end the program; the catch-all
    // keeps a failed box from doing so.
    try {
        forms::msgBox(std::string(trimmedRoutine(r.routine)) + ": " + r.description,
                      forms::vbOKOnly | forms::vbCritical, title);
    } catch (...) {
        // a host that cannot show the box still has the log
    }
}

}  // namespace

ErrorDetails::ErrorDetails() : DispatchObject(kProgId) {
    addProperty(
        "adocon", [this] { return adocon_ ? Variant(adocon_) : Variant(); },
        [this](const Variant& v) { adocon_ = connectionOf(v); });
    addProperty(
        "MsgboxTitle", [this] { return Variant(msgboxTitle_); },
        [this](const Variant& v) { msgboxTitle_ = v.toString(); });
    addMethod("ErrorTrack", [this](std::span<Variant> a) {
        ErrorRecord r;
        bool tellPerson = false;
        try {
            r.loggedTime = now();
            r.formName = argAt(a, 0).toString();
            r.userName = argAt(a, 1).toString();
            r.routine = argAt(a, 2).toString();
            const Variant number = argAt(a, 3);
            // An error number that is not numeric is recorded as 0.
            r.number = number.isNumeric() ? number.toInt() : 0;
            r.source = argAt(a, 4).toString();
            r.description = argAt(a, 5).toString();
            r.mode = argAt(a, 6).toString();
            // Conversion stops at the first argument that fails, so the later fields keep their
            // defaults and tellPerson stays false.
            tellPerson = argAt(a, 7).toBool();
        } catch (...) {
            // a value that does not convert leaves its field empty
        }
        return Variant(errorTrack(std::move(r), tellPerson));
    });
}

bool ErrorDetails::errorTrack(ErrorRecord r, bool tellPerson) noexcept {
    bool fileOk = false, rowOk = false;
    try {
        // Masking runs before either sink, and if it throws nothing is written at all, so no
        // unmasked text reaches the file or the table.
        for (std::string* text :
             {&r.formName, &r.userName, &r.routine, &r.source, &r.description, &r.mode})
            *text = maskSecrets(*text);
    } catch (...) {
        return false;
    }
    try {
        appendErrorLine(r, errorLogPath());
        fileOk = true;
    } catch (...) {
    }
    try {
        // Rows kept from an earlier transaction are tried first, so they are written before this
        // one.
        flushPendingErrorRows();
        // The component's own connection is used only while it is open (ADO State 1); otherwise
        // the thread's shared connection is used, which may be null.
        auto conn = adocon_ && adocon_->State() == 1 ? adocon_ : sharedConnection();
        if (conn) {
            writeErrorRow(conn, r);
            rowOk = true;
        }
    } catch (...) {
    }
    if (tellPerson) tell(r, msgboxTitle_);
    // A row that writeErrorRow kept for later still counts as rowOk, because the call returned
    // normally.
    return fileOk && rowOk;
}

}  // namespace siq::suite
