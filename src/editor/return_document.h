#pragma once
// The editor as the return path (src/returns) sees it: the returned invoice's header shown,
// its lines, and the location and expiry grids of what comes back. The grids are read and
// written through their typed rows (common/rows/grid_line_rows.h).
#include <cstdint>
#include <string>

#include "editor/line_entry_host.h"
#include "platform/automation/variant.h"

namespace siq::forms {
class FlexGrid;
}

namespace siq::editor {

// What every returned invoice shows in the header. Ids are Null when the invoice has none.
struct ReturnedInvoiceHeader {
    int64_t invoiceId = 0;
    Variant customerId;
    Variant bankCashAccountId;  // Null: a credit invoice
    std::string chequeNo;
};

// What a return before despatch shows besides: the invoice taken back as it was sold.
struct SoldInvoiceTotals {
    Variant discountAccountId;  // Null: none
    std::string remark;
    double amount = 0;
    double discountPercent = 0;
};

class ReturnDocument : public LineEntryHost {
  public:
    // The invoice number typed in the return-number box.
    virtual std::string returnNumber() const = 0;
    virtual void setReturnNumber(std::string number) = 0;
    // The box focused; with select, its number selected for typing it again.
    virtual void focusReturnNumber(bool select) = 0;

    // The editor as a fresh return document: header boxes, totals, lists and grids emptied.
    virtual void clearForReturn() = 0;
    virtual void showReturnedInvoice(const ReturnedInvoiceHeader& header) = 0;
    // After despatch: the return entry may open; the invoice's reference shown.
    virtual void allowReturnEntry(const std::string& referenceNo) = 0;
    // Before despatch: the sold totals shown. lockAsSold keeps the lines and, while the
    // document may be saved, the settlement, discount kind, remark and customer as sold.
    virtual void showSoldInvoice(const SoldInvoiceTotals& totals) = 0;
    virtual void lockAsSold() = 0;

    virtual int64_t documentId() const = 0;         // 0 for a new document
    virtual int64_t returnedInvoiceId() const = 0;  // 0 until an invoice is looked up
    virtual bool transactionFinished() const = 0;

    virtual forms::FlexGrid& locationRows() = 0;          // LocationRow rows
    virtual forms::FlexGrid& expiryRows() = 0;            // ExpiryRow rows
    virtual forms::FlexGrid& despatchedExpiryRows() = 0;  // DespatchedExpiryRow rows

    // The loaded editor; Object required (424) when there is none.
    static ReturnDocument& loaded();

  protected:
    ~ReturnDocument() = default;
};

}  // namespace siq::editor
