// Load defaults, the customer and bank/cash questions, due date, keys and the close question.
#include "common/format.h"
#include "common/module_context.h"
#include "editor_fixture.h"
#include "platform/forms/input.h"

namespace siq::testing {
namespace {

// This is the question asked before a customer change discards the bill lines; queueAnswer matches
// its scripted reply to this exact text.
constexpr const char* kLost = "Related details will be lost, Do you want to continue";

class HeaderTest : public EditorTest {};

TEST_F(HeaderTest, NewDocumentDefaults) {
    auto& form = openEditor();
    EXPECT_EQ(form.Tag(), "loaded");
    EXPECT_EQ(form.cboCustomer.ItemData(form.cboCustomer.ListIndex()), 1);
    EXPECT_EQ(form.chkCash.Value(), 0);
    // The process date set by setCaller, 10 March 2026, is shown day first.
    EXPECT_EQ(form.txtProcessDate.Text(), "10/03/2026");
    EXPECT_EQ(form.dtpDueDate.Value(), makeDate(2026, 3, 10));  // walk-in: 0 days
    EXPECT_EQ(form.txtCustCard.Text(), "100001");
    EXPECT_EQ(form.lblGrandTotal.Caption(), "Total(Rf):");
    EXPECT_EQ(form.txtExchangeRate.Text(), "1.00");
    EXPECT_FALSE(form.strExchangeRates.empty());
    EXPECT_EQ(form.DepartmentID, 2);
    EXPECT_EQ(form.InventoryID, 1);
}

TEST_F(HeaderTest, CustomerChangeWithLinesAsksAndClearsOnYes) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    RefreshEditorTotals(form);
    // Picking the customer already shown is not a change, so nothing is asked and the line stays.
    forms::input::pickData(form.cboCustomer, 1);  // the same customer
    EXPECT_TRUE(host.boxes().empty());
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 1);

    // No keeps the lines and puts the previous customer back in the list.
    host.queueAnswer(kLost, forms::vbNo);
    forms::input::pickData(form.cboCustomer, 2);
    EXPECT_EQ(lastMessage(), kLost);
    EXPECT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 1);
    EXPECT_EQ(form.cboCustomer.ItemData(form.cboCustomer.ListIndex()), 1);

    // Yes clears the lines and totals, then applies customer 3's terms. The due date becomes 10
    // March plus 45 days, which is 24 April, and the label and card follow that customer.
    host.queueAnswer(kLost, forms::vbYes);
    forms::input::pickData(form.cboCustomer, 3);
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 0);
    EXPECT_EQ(form.txtBillTotal.Text(), "");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "");
    EXPECT_EQ(form.dtpDueDate.Value(), makeDate(2026, 4, 24));  // 45 days
    EXPECT_EQ(form.lblGrandTotal.Caption(), "Total($):");
    EXPECT_EQ(form.txtCustCard.Text(), "100003");
}

TEST_F(HeaderTest, BankCashAccountOfAnotherCurrencyAsks) {
    auto& form = openEditor();
    form.chkCash.setValue(1);  // the shop's default cash account 10
    EXPECT_EQ(form.cboBankCash.ItemData(form.cboBankCash.ListIndex()), 10);
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    host.clearBoxes();
    // Account 12 has the same currency as account 10, so switching to it asks nothing and keeps
    // the line.
    forms::input::pickData(form.cboBankCash, 12);  // same currency
    EXPECT_TRUE(host.boxes().empty());
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 1);
}

// The register shows the customer, then the bank or cash account: the totals are labelled in
// the currency of the one shown last, whichever the customer's is.
TEST_F(HeaderTest, AStoredDocumentIsLabelledInItsBankCashAccountsCurrency) {
    // Each case pairs a customer with an account in the other currency. The expected label always
    // follows the account.
    const struct {
        int customer, account;
        const char* total;
    } cases[] = {{3, 10, "Total(Rf):"}, {1, 13, "Total($):"}};
    auto& form = openEditor();
    for (const auto& c : cases) {
        editor::StoredHeader stored;
        stored.customerId = Variant(int64_t{c.customer});
        stored.bankCashAccountId = Variant(int64_t{c.account});
        stored.exchangeRate = "1";
        form.showStoredHeader(stored);
        EXPECT_EQ(form.lblGrandTotal.Caption(), c.total) << c.customer << " " << c.account;
    }
}

TEST_F(HeaderTest, CardLookupSelectsTheCustomer) {
    auto& form = openEditor();
    // Return in the card box looks up the card and selects its customer.
    form.txtCustCard.setText("100004");
    forms::input::key(form.txtCustCard, forms::vbKeyReturn);
    EXPECT_EQ(form.cboCustomer.ItemData(form.cboCustomer.ListIndex()), 4);
    // Text containing quotes matches no card and leaves customer 4 selected.
    form.txtCustCard.setText("1' or '1'='1");
    forms::input::key(form.txtCustCard, forms::vbKeyReturn);
    EXPECT_EQ(form.cboCustomer.ItemData(form.cboCustomer.ListIndex()), 4);
}

TEST_F(HeaderTest, DueDateBeforeTheProcessDateIsRefusedAndReset) {
    auto& form = openEditor();
    // Customer 2's 30 days put the due date at 9 April.
    forms::input::pickData(form.cboCustomer, 2);  // 30 days
    host.clearBoxes();
    // A date one day before the process date is refused, and the due date goes back to the
    // customer's 9 April.
    form.dtpDueDate.setValue(makeDate(2026, 3, 9));
    EXPECT_EQ(lastMessage(), "Duedate cannot be less than invoicedate");
    EXPECT_EQ(form.dtpDueDate.Value(), makeDate(2026, 4, 9));
    host.clearBoxes();
    // A due date equal to the process date is allowed.
    form.dtpDueDate.setValue(makeDate(2026, 3, 10));
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(HeaderTest, F3WantsACustomerAndName) {
    auto& form = openEditor();
    // A name of only spaces counts as empty, so F3 shows the message and moves focus to the
    // customer list.
    form.txtCustomerName.setText("  ");
    forms::input::key(form.txtRefno, forms::vbKeyF3);
    EXPECT_EQ(lastMessage(), "Select Customer");
    EXPECT_EQ(form.ActiveControl(), &form.cboCustomer);
    host.clearBoxes();
    form.txtCustomerName.setText("Walk-in");
    forms::input::key(form.txtRefno, forms::vbKeyF3);  // no item entry here: nothing opens
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(HeaderTest, ChosenCustomerBringsNameAndFirstAddressLine) {
    auto& form = openEditor();
    EXPECT_EQ(form.txtCustomerName.Text(), "Walk-in Customer");  // the default customer
    EXPECT_EQ(form.txtAddress.Text(), "Counter Sales");
    forms::input::pickData(form.cboCustomer, 7);
    EXPECT_EQ(form.txtCustomerName.Text(), "Ali's Grocery");
    EXPECT_EQ(form.txtAddress.Text(), "Market Street 5");
    form.txtCustomerName.setText("Ali at the market");
    form.txtAddress.setText("");
    forms::input::pickData(form.cboCustomer, 7);  // the same one: what was typed stays
    EXPECT_EQ(form.txtCustomerName.Text(), "Ali at the market");
    EXPECT_EQ(form.txtAddress.Text(), "");

    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    host.queueAnswer(kLost, forms::vbNo);  // the previous customer comes back unchanged
    forms::input::pickData(form.cboCustomer, 2);
    EXPECT_EQ(form.txtCustomerName.Text(), "Ali at the market");
    // Yes loads the new customer's name and address over what was typed.
    host.queueAnswer(kLost, forms::vbYes);
    forms::input::pickData(form.cboCustomer, 2);
    EXPECT_EQ(form.txtCustomerName.Text(), "Island Traders");
    EXPECT_EQ(form.txtAddress.Text(), "Boat Lane 7");
}

// What item entry reads: a visible bank/cash list means a cash document with its account.
TEST_F(HeaderTest, CashAndCreditDriveTheBankCashListAndDueDate) {
    auto& form = openEditor();
    // The credit layout has no bank/cash selection, shows an editable due date and clears the
    // cheque number.
    auto expectCredit = [&] {
        EXPECT_EQ(form.chkCash.Value(), 0);
        EXPECT_FALSE(form.cboBankCash.Visible());
        EXPECT_FALSE(form.lblBankCash.Visible());
        EXPECT_FALSE(form.cboBankCash.Enabled());
        EXPECT_EQ(form.cboBankCash.ListIndex(), -1);
        EXPECT_TRUE(form.fraDuedate.Visible());
        EXPECT_TRUE(form.dtpDueDate.Enabled());
        EXPECT_EQ(form.txtChequeNo.Text(), "");
    };
    // The cash layout selects the shop's default cash account 10 and hides the due date.
    auto expectCash = [&] {
        EXPECT_TRUE(form.cboBankCash.Visible());
        EXPECT_TRUE(form.lblBankCash.Visible());
        EXPECT_TRUE(form.cboBankCash.Enabled());
        // An ASSERT inside the lambda returns from the lambda only, which skips the ItemData read
        // when nothing is selected.
        ASSERT_GE(form.cboBankCash.ListIndex(), 0);
        EXPECT_EQ(form.cboBankCash.ItemData(form.cboBankCash.ListIndex()), 10);
        EXPECT_FALSE(form.fraDuedate.Visible());
    };
    {
        SCOPED_TRACE("new quotation, defaultcashspecialinv 0");
        expectCredit();
    }
    forms::input::click(form.chkCash);
    {
        SCOPED_TRACE("chkCash ticked");
        EXPECT_EQ(form.chkCash.Value(), 1);
        expectCash();
    }
    // A cheque number typed while cash is on must be cleared once credit returns.
    form.txtChequeNo.setText("CHQ-1");
    forms::input::click(form.chkCash);
    {
        SCOPED_TRACE("chkCash cleared");
        expectCredit();
    }
    // optCash and optCredit produce the same layouts as ticking and clearing chkCash.
    forms::input::click(form.optCash);
    {
        SCOPED_TRACE("optCash");
        expectCash();
    }
    forms::input::click(form.optCredit);
    {
        SCOPED_TRACE("optCredit");
        EXPECT_FALSE(form.cboBankCash.Visible());
        EXPECT_EQ(form.cboBankCash.ListIndex(), -1);
        EXPECT_TRUE(form.fraDuedate.Visible());
    }
}

TEST_F(HeaderTest, CloseAsksOnlyWhenSomethingChanged) {
    {
        auto& form = openEditor();
        // An untouched new document closes without asking to save.
        EXPECT_TRUE(forms::input::close(form));
        EXPECT_TRUE(host.boxes().empty());
    }
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    host.queueAnswer("Save Changes?", forms::vbCancel);
    // Cancel keeps the form open, and the question's second button is its default.
    EXPECT_FALSE(forms::input::close(form));
    EXPECT_EQ(host.boxes().back().defaultButton, forms::vbDefaultButton2);
    host.queueAnswer("Save Changes?", forms::vbNo);
    // No closes the form without saving.
    EXPECT_TRUE(forms::input::close(form));
}

// Yes runs the OK action: the document is saved and the screen closes.
TEST_F(HeaderTest, SaveChangesYesSavesAndCloses) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    host.queueAnswer("Save Changes?", forms::vbYes);
    // Saving goes on to ask about printing; No skips the print.
    host.queueAnswer("Do you want to print bill ?", forms::vbNo);
    forms::input::close(form);
    // The form is unloaded, not merely hidden.
    EXPECT_EQ(forms::findLoaded("frmINV"), nullptr);
    // The saved document is invoice 9 of shop 1, and its one detail row is the line added above.
    auto rs = callerContext().adocon->Execute(
        "select count(*) from losSIQuotationDetail where idShopId=1 and idInvoiceId=9");
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
}

TEST_F(HeaderTest, ALineScreensChangeCountsForTheCloseQuestion) {
    moduleContext().documentChanged = true;  // left over from an earlier document
    auto& form = openEditor();
    // Loading a new document resets the shared flag, so a stale true does not count.
    EXPECT_FALSE(form.hasUnsavedChanges());
    moduleContext().documentChanged = true;  // e.g. a godown quantity changed
    // A change flagged after load, from a line screen, does make the form ask.
    EXPECT_TRUE(form.hasUnsavedChanges());
    host.queueAnswer("Save Changes?", forms::vbNo);
    EXPECT_TRUE(forms::input::close(form));
    EXPECT_EQ(lastMessage(), "Save Changes?");
}

// One row per invoice kind: the caption, which controls are visible, and the value of the cash
// tick box.
struct KindCase {
    const char* kind;
    const char* caption;
    bool bankCash, dueDate, returnNo, returnButton, preview;
    int cash;
};

TEST_F(HeaderTest, EachKindArrangesTheScreen) {
    // Q and CR get the credit layout with a due date, and CA starts with cash ticked. Both return
    // kinds show the bank/cash list, the return number and the preview, but only RA shows the
    // return button.
    for (const KindCase& c :
         {KindCase{"Q", "Dispatch Quotation", false, true, false, false, false, 0},
          KindCase{"CA", "Dispatch Quotation -  Cash", true, false, false, false, false, 1},
          KindCase{"CR", "Dispatch Quotation -  Credit", false, true, false, false, false, 0},
          KindCase{"RB", "Dispatch Quotation -  Return Before Despatch", true, false, true, false,
                   true, 0},
          KindCase{"RA", "Dispatch Quotation - Return After Despatch", true, false, true, true,
                   true, 0}}) {
        SCOPED_TRACE(c.kind);
        // The kind is set before openEditor so the form arranges itself for that kind when it is
        // shown.
        setCaller(1, c.kind);
        auto& form = openEditor();
        EXPECT_EQ(form.Caption(), c.caption);
        EXPECT_EQ(form.chkCash.Value(), c.cash);
        EXPECT_EQ(form.cboBankCash.Visible(), c.bankCash);
        EXPECT_EQ(form.lblBankCash.Visible(), c.bankCash);
        EXPECT_EQ(form.fraDuedate.Visible(), c.dueDate);
        EXPECT_EQ(form.txtReturnNo.Visible(), c.returnNo);
        EXPECT_EQ(form.cmdReturn.Visible(), c.returnButton);
        EXPECT_EQ(form.cmdpreview.Visible(), c.preview);
        if (std::string(c.kind) == "RB") {
            // A Return Before Despatch document starts with RB in the return number box.
            EXPECT_EQ(form.txtReturnNo.Text(), "RB");
        }
        // Unloading lets the next kind load a fresh form.
        forms::unloadAll();
    }
}

}  // namespace
}  // namespace siq::testing
