#pragma once
// Per-thread state that every screen reads. Each host thread that calls Show has its own copy,
// so two tills in one process never see each other's user, shop or connection.
//
// Two owners, two structs: CallerContext is written only by clsSIQuotation::Show; the
// RegisterContext values are written by the register when it loads (and strMode whenever a
// new document, an edit or a delete starts). Fields carry the names the screens use.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/variant.h"

namespace siq {

class Dispatch;
namespace ado {
class Connection;
}

struct CallerContext {
    std::shared_ptr<ado::Connection> adocon;
    int32_t intUserID = 0;
    int32_t intShopID = 0;
    int32_t intcompanyid = 0;
    int32_t intFinancialID = 0;
    std::string MsgboxTitle;
    std::string strInvoiceType;
    int32_t intinterfaceid = 0;  // the 16-bit property, sign kept
    Date ProcessDate;
};

struct RegisterContext {
    std::shared_ptr<Dispatch> objUserAuditing;  // PosUserAuditing.clsUserAuditing
    std::shared_ptr<Dispatch> objFormColor;     // Formcolor.clsFormcolor
    bool blnEnableGST = false;
    bool blnActivateGST = false;
    bool blnAlias = false;
    std::string strAlias1;
    std::string strAlias2;
    std::string strMode;  // "N" new document, "E" existing document
};

CallerContext& callerContext();
RegisterContext& registerContext();

}  // namespace siq
