#pragma once
// The header row of a special invoice (losSIQuotationHeader): the values the editor hands over
// and the writer that stores them inside the save transaction; and the reader that gives a
// stored row back for the editor to show when a document is opened.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/variant.h"

namespace siq {
struct CallerContext;
}

namespace siq::editor {

struct HeaderRecord {
    int64_t customerId = 0;                // the selected customer
    std::optional<int64_t> salespersonId;  // none selected: NULL
    std::string referenceNo;
    std::string address;
    Date invoiceDate;  // the process date shown on the editor
    bool transFinished = false;
    int64_t noOfDetails = 0;        // rows of lvwAll
    int64_t returnedInvoiceId = 0;  // the invoice a new "RB" document returns
    bool proforma = false;
    std::optional<int64_t> chosenProformaId;  // the proforma the document is made from
    double invoiceAmount = 0;                 // the net amount; stored to 4 decimals
    double discountPercent = 0;
    std::optional<int64_t> discountAccountId;  // none selected: NULL
    bool cashInvoice = false;
    std::optional<int64_t> bankCashAccountId;  // none selected: NULL
    std::string chequeNo;
    Date dueDate;
    std::string remarks;
    std::string exchangeRates;  // the editor's exchange-rate list text
    std::string customerName;

    // The document's account currency: the bank/cash account's while that list is visible
    // and has a selection, else the customer's.
    bool bankCashListInUse = false;
    int64_t lastBankCashAccountId = 0;  // the inventory account until one is chosen
    int64_t lastCustomerId = 0;
};

struct WrittenHeader {
    int64_t invoiceId = 0;
    std::string invoiceNo;  // new documents only
    std::string customerCardNo;
    double depExRate = 1;
    double exchangeRate = 1;
};

// New document: takes the next id and number of the shop, adds the row with its creation-only
// columns, then the rest.
WrittenHeader writeNewHeader(const CallerContext& ctx, const HeaderRecord& record);

// Existing document: rewrites its row (creation-only columns untouched) and stamps updatetime.
// Raises when the document is not in the shop.
WrittenHeader writeExistingHeader(const CallerContext& ctx, int64_t invoiceId,
                                  const HeaderRecord& record);

// A stored header row as the editor shows it when the document is opened. Ids and dates are
// Null where the row has none.
struct StoredHeader {
    Variant customerId;
    Variant invoiceDate;
    std::string invoiceNo;
    std::string referenceNo;
    Variant discountAccountId;
    Variant bankCashAccountId;  // Null: a credit document, which shows its due date
    Variant dueDate;
    Variant salespersonId;
    std::string chequeNo;
    std::string remarks;
    double invoiceAmount = 0;
    std::string address;
    double discountPercent = 0;
    std::string exchangeRate;  // as stored
    std::string customerName;
    bool used = false;
    bool transFinished = false;
    bool proforma = false;
    // The invoice a return before despatch replaced ("" when none): its number.
    std::string returnedInvoiceNo;
    bool returnsAnInvoice = false;
};

class LoadedVersion;

// The document's header row in the caller's shop; nothing when the shop has no such document.
// The row also goes into `version` when one is given. Raises the database's error when the row
// cannot be read.
std::optional<StoredHeader> readHeader(const CallerContext& ctx, int64_t invoiceId,
                                       LoadedVersion* version = nullptr);

}  // namespace siq::editor
