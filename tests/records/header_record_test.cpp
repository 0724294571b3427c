// The header row of new and existing documents, with its exchange rates.
#include <string>
#include <vector>

#include "editor/header_record.h"
#include "platform/automation/error.h"
#include "records_fixture.h"

using siq::editor::HeaderRecord;
using siq::editor::readHeader;
using siq::editor::writeExistingHeader;
using siq::editor::writeNewHeader;

namespace {

// A credit document for Island Traders (customer 2, local currency).
HeaderRecord creditDocument() {
    HeaderRecord r;
    r.customerId = 2;
    r.lastCustomerId = 2;
    // ihBankCashAccID is stored as NULL for this record, as the first test's expected row shows.
    r.lastBankCashAccountId = 1;  // the inventory account until one is chosen
    r.referenceNo = "REF-9";
    r.address = "Boat Lane 7";
    r.invoiceDate = siq::makeDate(2024, 3, 15);
    r.dueDate = siq::makeDate(2024, 4, 14);
    r.noOfDetails = 2;
    // The stored and read-back amount is 950.1235, rounded to four decimals.
    r.invoiceAmount = 950.123456;
    r.discountPercent = 2.5;
    r.chequeNo = "";
    r.remarks = "Deliver after 5 o'clock";
    // Currency ids come before -1 and their rates after it, in the same order, as the
    // exchange-rate test's selling-rate comment pairs them.
    r.exchangeRates = "1:2:-1:0.0648:";
    r.customerName = "Island Traders";
    return r;
}

// The column order matches the pipe-joined expected row. The trailing space lets a where clause be
// appended directly.
const char* kHeaderColumns =
    "select ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiced, ihPosted, ihUserId, ihModifyUserId, "
    "ihCustomerCardNo, ihSalespersonId, ihReferenceNo, ihAddress, ihInvoiceDate, ihCustomerId, "
    "ihDepartmentID, ihTransFinished, ihNoOfDetails, ihNoOfOCDetails, ihProforma, ihProformaID, "
    "ihInvoiceAmount, ihDiscount, ihDiscountAccID, ihCashInvoice, ihBankCashAccID, "
    "ihSalesAccID, ihChequeNo, ihDueDate, ihRemarks, ihFinancialID, ihCancelled, ihCompanyID, "
    "ihGoodsReturned, ihDepExRate, ihExchangeRate, ihExchangeRates, ihCustomerName "
    "from losSIQuotationHeader ";

}  // namespace

using HeaderRecords = RecordsDb;

TEST_F(HeaderRecords, NewCreditDocumentStoresNullForWhatIsNotSelected) {
    conn->BeginTrans();
    const auto written = writeNewHeader(ctx, creditDocument());
    conn->CommitTrans();
    // Demo shop 1 holds ids and numbers up to 8 and SQ8, so the new document is id 9 and SQ9. The
    // card number 100002 is looked up from customer 2.
    EXPECT_EQ(written.invoiceId, 9);
    EXPECT_EQ(written.invoiceNo, "SQ9");
    EXPECT_EQ(written.customerCardNo, "100002");
    // Among the expected values: user 3 comes from the context, and the modify user is NULL on a
    // new row. Salesperson, proforma, discount account and bank/cash account are NULL because none
    // is set. The credit sales account is 8, the department is 2, and the empty cheque number is
    // stored as empty text rather than NULL.
    EXPECT_EQ(rows(std::string(kHeaderColumns) + "where ihShopId = 1 and ihInvoiceId = 9"),
              std::vector<std::string>{
                  "1|9|SQ9|0|0|3|NULL|100002|NULL|REF-9|Boat Lane 7|2024-03-15|2|2|0|2|0|0|NULL|"
                  "950.1235|2.5|NULL|0|NULL|8||2024-04-14|Deliver after 5 o'clock|2|0|1|0|1|1|"
                  "1:2:-1:0.0648:|Island Traders"});
    EXPECT_NE(first("select ihCreatedTime from losSIQuotationHeader where ihInvoiceId = 9 and "
                    "ihShopId = 1"),
              "NULL");
    // A new row has a creation time but no update time.
    EXPECT_EQ(first("select updatetime from losSIQuotationHeader where ihInvoiceId = 9 and "
                    "ihShopId = 1"),
              "NULL");
}

TEST_F(HeaderRecords, CashDocumentStoresItsAccountsAndShopSalesAccount) {
    HeaderRecord r = creditDocument();
    r.cashInvoice = true;
    r.bankCashListInUse = true;
    r.bankCashAccountId = 12;
    r.lastBankCashAccountId = 12;
    r.salespersonId = 1;
    r.discountAccountId = 16;
    r.transFinished = true;
    const auto written = writeNewHeader(ctx, r);
    // A cash document keeps its chosen bank/cash account 12 and takes sales account 6, where the
    // credit document took 8.
    EXPECT_EQ(rows("select ihSalespersonId, ihDiscountAccID, ihCashInvoice, ihBankCashAccID, "
                   "ihSalesAccID, ihTransFinished from losSIQuotationHeader where ihShopId = 1 "
                   "and ihInvoiceId = " +
                   std::to_string(written.invoiceId)),
              std::vector<std::string>{"1|16|1|12|6|1"});
}

TEST_F(HeaderRecords, ExchangeRatesFollowTheDocumentAccountCurrency) {
    // Selling rates: 1 Rufiyaa (company and departments), 2 US Dollar 0.0648, 3 Euro 0.0598.
    struct Case {
        const char* what;
        bool bankListInUse;
        int64_t lastBankCash;
        int64_t lastCustomer;
        int departmentCurrency;
        double depExRate;
        double exchangeRate;
    };
    const double dollar = 1 / 0.0648;
    // The document currency comes from the last bank/cash account only when the list is shown and
    // an account other than the inventory account 1 is chosen; otherwise it comes from the
    // customer. Account 12 and customer 2 are local, and account 13 and customer 3 are dollar.
    // depExRate converts the department currency into the document currency, so a euro department
    // with a dollar document gives 0.0598 / 0.0648.
    const std::vector<Case> cases = {
        {"local customer", false, 1, 2, 1, 1, 1},
        {"dollar customer", false, 1, 3, 1, dollar, dollar},
        {"dollar customer, bank list shown", true, 12, 3, 1, 1, 1},
        {"dollar bank account", true, 13, 2, 1, dollar, dollar},
        {"no account chosen yet: inventory account", true, 1, 3, 1, 1, 1},
        {"hidden list ignores the account", false, 13, 2, 1, 1, 1},
        {"euro department, dollar customer", false, 1, 3, 3, 0.0598 / 0.0648, dollar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rolls back, so every case writes id 9 again and finds the department currency
        // restored.
        conn->BeginTrans();
        // The header's department is 2, so its currency feeds depExRate.
        conn->Execute("update aDepartmentMaster set DepCurrencyId = " +
                      std::to_string(c.departmentCurrency) + " where DepartmentID = 2");
        HeaderRecord r = creditDocument();
        r.bankCashListInUse = c.bankListInUse;
        r.lastBankCashAccountId = c.lastBankCash;
        r.lastCustomerId = c.lastCustomer;
        r.customerId = c.lastCustomer;
        r.exchangeRates = "1:2:3:-1:0.0648:0.0598:";
        const auto written = writeNewHeader(ctx, r);
        EXPECT_NEAR(written.depExRate, c.depExRate, 1e-9);
        EXPECT_NEAR(written.exchangeRate, c.exchangeRate, 1e-9);
        const auto stored = rows(
            "select ihDepExRate, ihExchangeRate from losSIQuotationHeader where ihShopId = 1 "
            "and ihInvoiceId = 9");
        ASSERT_EQ(stored.size(), 1u);
        // The stored columns come back as one "a|b" string, which is split at the bar and parsed.
        const auto bar = stored[0].find('|');
        EXPECT_NEAR(std::stod(stored[0].substr(0, bar)), c.depExRate, 1e-6);
        EXPECT_NEAR(std::stod(stored[0].substr(bar + 1)), c.exchangeRate, 1e-6);
        conn->RollbackTrans();
    }
}

TEST_F(HeaderRecords, EditRewritesTheRowButNotItsCreation) {
    const auto created = writeNewHeader(ctx, creditDocument());
    const std::string where =
        "where ihShopId = 1 and ihInvoiceId = " + std::to_string(created.invoiceId);
    // These flags are set behind the editor's back, to see which of them an edit keeps.
    conn->Execute(
        "update losSIQuotationHeader set ihInvoiced = 1, ihPosted = 1, ihCancelled = "
        "1, ihGoodsReturned = 1, ihCompanyID = 7 " +
        where);
    const std::string createdTime =
        first("select ihCreatedTime from losSIQuotationHeader " + where);

    // The edit records this user as modifier, while ihUserId keeps the creator, 3.
    ctx.intUserID = 2;
    HeaderRecord r = creditDocument();
    r.customerId = 4;
    r.lastCustomerId = 4;
    r.customerName = "Coral Cafe";
    r.salespersonId.reset();
    r.invoiceAmount = 12;
    const auto edited = writeExistingHeader(ctx, created.invoiceId, r);
    EXPECT_EQ(edited.customerCardNo, "100004");

    // Invoiced and posted stay 1, while cancelled and goods returned go back to 0 and the company
    // to 1. The number stays SQ9 and the card number follows the new customer 4.
    EXPECT_EQ(rows("select ihInvoiceNo, ihInvoiced, ihPosted, ihUserId, ihModifyUserId, "
                   "ihCustomerId, ihCustomerCardNo, ihCustomerName, ihInvoiceAmount, "
                   "ihCancelled, ihGoodsReturned, ihCompanyID from losSIQuotationHeader " +
                   where),
              std::vector<std::string>{"SQ9|1|1|3|2|4|100004|Coral Cafe|12|0|0|1"});
    EXPECT_EQ(first("select ihCreatedTime from losSIQuotationHeader " + where), createdTime);
    EXPECT_NE(first("select updatetime from losSIQuotationHeader " + where), "NULL");
    // The edit updated the row in place, so shop 1 still has nine headers.
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId = 1"), "9");
}

// An edit raises AutomationError when the id has no header in the context's shop, even if another
// shop has that id.
TEST_F(HeaderRecords, EditOfAMissingDocumentRaises) {
    EXPECT_THROW(writeExistingHeader(ctx, 42, creditDocument()), siq::AutomationError);
    ctx.intShopID = 2;  // id 8 exists only in shop 1
    EXPECT_THROW(writeExistingHeader(ctx, 8, creditDocument()), siq::AutomationError);
}

TEST_F(HeaderRecords, ReturnBeforeDespatchKeepsTheReturnedInvoiceId) {
    // Interface 5008 has the RB prefix in shop 1, and no RB number exists yet, so numbering starts
    // at RB1.
    ctx.strInvoiceType = "RB";
    ctx.intinterfaceid = 5008;
    HeaderRecord r = creditDocument();
    r.returnedInvoiceId = 4;
    const auto written = writeNewHeader(ctx, r);
    EXPECT_EQ(written.invoiceNo, "RB1");
    r.returnedInvoiceId = 5;
    // The expected 4 shows the returned invoice id is kept in ihNoOfOCDetails from creation, and
    // the edit's 5 is not written.
    writeExistingHeader(ctx, written.invoiceId, r);
    EXPECT_EQ(first("select ihNoOfOCDetails from losSIQuotationHeader where ihShopId = 1 and "
                    "ihInvoiceId = 9"),
              "4");
}

TEST_F(HeaderRecords, ChosenProformaIsLinkedBothWays) {
    HeaderRecord r = creditDocument();
    r.chosenProformaId = 8;  // SQ8 is a proforma
    // Both rows get linked: the new document 9 points at proforma 8, and proforma 8 points back at
    // 9.
    const auto written = writeNewHeader(ctx, r);
    EXPECT_EQ(rows("select ihInvoiceId, ihProformaID from losSIQuotationHeader where ihShopId = "
                   "1 and ihInvoiceId in (8, 9) order by ihInvoiceId"),
              (std::vector<std::string>{"8|9", "9|8"}));

    // A proforma itself links to nothing.
    r.proforma = true;
    // Saving as a proforma leaves document 2 unlinked. Document 9 also keeps its earlier link to
    // 8, so the edit does not clear it.
    r.chosenProformaId = 2;
    writeExistingHeader(ctx, written.invoiceId, r);
    EXPECT_EQ(rows("select ihInvoiceId, ihProformaID from losSIQuotationHeader where ihShopId = "
                   "1 and ihInvoiceId in (2, 9) order by ihInvoiceId"),
              (std::vector<std::string>{"2|NULL", "9|8"}));
}

TEST_F(HeaderRecords, AStoredHeaderReadsBackAsWritten) {
    HeaderRecord returned = creditDocument();
    returned.returnedInvoiceId = 4;
    ctx.strInvoiceType = "RB";
    conn->BeginTrans();
    const auto written = writeNewHeader(ctx, returned);
    conn->CommitTrans();

    // Read back, the rounded amount is 950.1235, NULL columns come back as null values, and
    // returnedInvoiceNo is resolved from the stored id 4 to SQ4.
    const auto header = readHeader(ctx, written.invoiceId);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->customerId.toInt(), 2);
    EXPECT_EQ(header->invoiceNo, written.invoiceNo);
    EXPECT_EQ(header->referenceNo, "REF-9");
    EXPECT_EQ(header->address, "Boat Lane 7");
    EXPECT_EQ(header->remarks, "Deliver after 5 o'clock");
    EXPECT_EQ(header->customerName, "Island Traders");
    EXPECT_DOUBLE_EQ(header->invoiceAmount, 950.1235);
    EXPECT_DOUBLE_EQ(header->discountPercent, 2.5);
    EXPECT_TRUE(header->bankCashAccountId.isNull());
    EXPECT_TRUE(header->salespersonId.isNull());
    EXPECT_EQ(header->dueDate.toDate().days, siq::makeDate(2024, 4, 14).days);
    EXPECT_TRUE(header->returnsAnInvoice);
    EXPECT_EQ(header->returnedInvoiceNo, "SQ4");

    EXPECT_FALSE(readHeader(ctx, 999).has_value());
    // A read is bound to the context's shop, so the same id read from shop 2 finds nothing.
    ctx.intShopID = 2;  // another shop's document is not this shop's
    EXPECT_FALSE(readHeader(ctx, written.invoiceId).has_value());
}

TEST_F(HeaderRecords, CurrenciesAreReadThroughTheContextGiven) {
    // With the thread's context emptied, the correct dollar rate can only have been read through
    // the ctx passed to writeNewHeader.
    siq::callerContext() = siq::CallerContext{};  // the thread's own context has no connection
    HeaderRecord dollar = creditDocument();
    dollar.customerId = 3;
    dollar.lastCustomerId = 3;
    conn->BeginTrans();
    const auto written = writeNewHeader(ctx, dollar);
    conn->CommitTrans();
    EXPECT_DOUBLE_EQ(written.exchangeRate, 1 / 0.0648);
}
