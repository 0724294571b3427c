#include "suite/error_details.h"

#include "platform/ado/connection.h"
#include "suite/component_args.h"
#include "suite/error_log_sinks.h"
#include "suite/secret_mask.h"
#include "suite/suite_context.h"

namespace siq::suite {

ErrorDetails::ErrorDetails() : DispatchObject(kProgId) {
    addProperty(
        "adocon", [this] { return adocon_ ? Variant(adocon_) : Variant(); },
        [this](const Variant& v) { adocon_ = connectionOf(v); });
    addMethod("ErrorTrack", [this](std::span<Variant> a) {
        ErrorRecord r;
        try {
            r.loggedTime = now();
            r.formName = argAt(a, 0).toString();
            r.userName = argAt(a, 1).toString();
            r.routine = argAt(a, 2).toString();
            const Variant number = argAt(a, 3);
            r.number = number.isNumeric() ? number.toInt() : 0;
            r.source = argAt(a, 4).toString();
            r.description = argAt(a, 5).toString();
            r.mode = argAt(a, 6).toString();
        } catch (...) {
            // a value that does not convert leaves its field empty
        }
        return Variant(errorTrack(std::move(r)));
    });
}

bool ErrorDetails::errorTrack(ErrorRecord r) noexcept {
    bool fileOk = false, rowOk = false;
    try {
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
        flushPendingErrorRows();
        auto conn = adocon_ && adocon_->State() == 1 ? adocon_ : sharedConnection();
        if (conn) {
            writeErrorRow(conn, r);
            rowOk = true;
        }
    } catch (...) {
    }
    return fileOk && rowOk;
}

}  // namespace siq::suite
