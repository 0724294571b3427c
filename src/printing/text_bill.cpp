#include "printing/text_bill.h"

#include "common/error_log.h"
#include "platform/automation/error.h"

namespace siq::printing {

std::string Blanks(long long n) {
    return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string();
}

// The bill itself is built in the next change; until then a print is logged as not done.
void PrintBill(int32_t) {
    logException(
        "frmINV", "PrintBill ",
        AutomationError(err::InvalidProcedureCall, "q7tx2045", "The text bill is not built yet"));
}

}  // namespace siq::printing
