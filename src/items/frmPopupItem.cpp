/*
 * Runs the item details screen where one line of the editor is entered or edited: barcode or
 * fetched item, packing, unit, quantities, rates, discount, godown rows, guarantee and notes. The
 * constructor lays out the controls, exposes members for late-bound calls and hooks up events.
 * Form_Load then turns the shop's settings into which boxes are visible and editable, and
 * Form_Activate fills the screen according to the editor's line mode. The screen opens
 * frmGodownQTy, frmGuaranteeNNotes and FrmFetch modally, and the detail helpers give those screens
 * and related code access to the loaded editor.
 */
#include "items/frmPopupItem.h"

#include "common/caller_context.h"
#include "common/currency.h"
#include "common/entry_aids.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/godown_row.h"
#include "common/screen_face.h"
#include "editor/line_entry_host.h"
#include "items/frmGodownQTy.h"
#include "items/frmGuaranteeNNotes.h"
#include "items/popup_item_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"
#include "suite/form_colors.h"
#include "suite/user_auditing.h"

namespace siq::items {

using namespace detail;

namespace {
constexpr int kF3 = 114;
}  // namespace

frmPopupItem::frmPopupItem() : Form("frmPopupItem") {
    layoutControls();
    addLateBoundMembers();
    hookEvents();
}

frmPopupItem::~frmPopupItem() = default;

// Registers the two dialogs alongside the item screen, so each can be created by name once
// registerScreens runs.
void frmPopupItem::registerForm() {
    forms::FormFactory::add("frmPopupItem", [] { return std::make_unique<frmPopupItem>(); });
    forms::FormFactory::add("frmGodownQTy", [] { return std::make_unique<frmGodownQTy>(); });
    forms::FormFactory::add("frmGuaranteeNNotes",
                            [] { return std::make_unique<frmGuaranteeNNotes>(); });
}

// The automation surface reaches these members by name.
void frmPopupItem::addLateBoundMembers() {
    addProperty(
        "ItemId", [this] { return Variant(itemId_); },
        [this](const Variant& v) { itemId_ = static_cast<long>(v.toInt()); });
    addProperty(
        "PreviousRate", [this] { return Variant(previousRate_); },
        [this](const Variant& v) { previousRate_ = v.toDouble(); });
    addMethod("txtBarcode_Enter", [this](std::span<Variant>) {
        txtBarcode_Enter();
        return Variant();
    });
    addMethod("DisplayBarcodeDetails", [this](std::span<Variant> a) {
        DisplayBarcodeDetails(a.empty() ? "" : a[0].toString(),
                              a.size() > 1 ? static_cast<long>(a[1].toInt()) : 0);
        return Variant();
    });
    addMethod("EditCurrentRow", [this](std::span<Variant>) {
        EditCurrentRow();
        return Variant();
    });
    addMethod("getConvertedPackQuantity", [this](std::span<Variant> a) {
        // getConvertedPackQuantity requires three arguments. The other methods treat missing
        // arguments as empty text or zero, and the ProcQtyConversion entry discards its result and
        // returns an empty Variant.
        if (a.size() < 3)
            throw AutomationError(err::BadParamCount, "frmPopupItem",
                                  "Invalid number of parameters");
        return Variant(getConvertedPackQuantity(static_cast<long>(a[0].toInt()),
                                                static_cast<int>(a[1].toInt()), a[2].toDouble()));
    });
    addMethod("ConvertCostPrice", [this](std::span<Variant> a) {
        return Variant(ConvertCostPrice(a.empty() ? 0 : static_cast<int>(a[0].toInt())));
    });
    addMethod("ProcQtyConversion", [this](std::span<Variant>) {
        ProcQtyConversion();
        return Variant();
    });
}

void frmPopupItem::layoutControls() {
    setCaption("Item Details");
    setKeyPreview(true);
    setWidth(9000);
    setHeight(7000);
    cboPack.setStyle(forms::vbComboDropdownList);
    cboUnit.setStyle(forms::vbComboDropdownList);
    txtcode.setLocked(true);
    txtDesc.setLocked(true);
    txtQuantity.setLocked(true);
    txtAvailableQty.setLocked(true);
    txtActualRate.setLocked(true);
    txtwholerate.setLocked(true);
    txtdiscprice.setLocked(true);
    txtcostprice.setLocked(true);
    txtguarantee.setVisible(false);
    txtNotes.setVisible(false);
    txtFreeQty.setVisible(false);
    lblFreeQuantity.setVisible(false);
    lblFreeQuantity.setCaption("Free Qty");
    lblcostprice.setCaption("Cost Price");
    lblcostprice.setVisible(false);
    txtcostprice.setVisible(false);
    lblwholerate.setCaption("Wholesale Price");
    lbldiscprice.setCaption("Discount Price");
    lblavlqty.setCaption("Avl Qty():");
    lvwGodown.setView(3);
    lvwGodown.setFullRowSelect(true);
    GodownRow::addColumnHeaders(lvwGodown);
    // Top to bottom: the entry boxes, then the godown list and the buttons.
    int top = 120;
    // Each box sits 360 below the previous one, starting at 120. The fourteenth box lands at 4800
    // and top ends at 5160, so the godown list starts at 5220.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &txtBarcode, &cboPack, &cboUnit, &txtPQty, &txtQuantity, &txtAvailableQty,
             &txtActualRate, &txtwholerate, &txtdiscprice, &txtRate, &txtDiscPer, &txtAmount,
             &txtcostprice, &txtFreeQty}) {
        c->Move(2000, top, 2400, 315);
        top += 360;
    }
    cmdFetch.Move(4500, 120, 600, 315);
    cmdFetch.setCaption("...");
    txtcode.Move(5200, 120, 1500, 315);
    txtDesc.Move(5200, 480, 3600, 315);
    lvwGodown.Move(120, top + 60, 8700, 1500);
    int left = 120;
    // Eight buttons in one row, 1080 apart; the last one starts at 7680.
    for (auto* b :
         {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast, &cmdguarantee, &cmdNotes, &cmdOk, &cmdCancel}) {
        b->Move(left, 6300, 1000, 400);
        left += 1080;
    }
    cmdFirst.setCaption("<<");
    Cmdprev.setCaption("<");
    cmdNext.setCaption(">");
    cmdLast.setCaption(">>");
    cmdguarantee.setCaption("&Guarantee");
    cmdNotes.setCaption("&Notes");
    cmdOk.setCaption("&OK");
    cmdCancel.setCaption("&Cancel");
}

void frmPopupItem::hookEvents() {
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    KeyDown = [this](int& k, int shift) { Form_KeyDown(k, shift); };
    txtBarcode.KeyPress = [this](int& k) { txtBarcode_KeyPress(k); };
    cmdFetch.Click = [this] { cmdFetch_Click(); };
    cboPack.Click = [this] { cboPack_Click(); };
    txtPQty.KeyPress = [this](int& k) { txtNumber_KeyPress(txtPQty, k); };
    txtRate.KeyPress = [this](int& k) { txtNumber_KeyPress(txtRate, k); };
    txtPQty.LostFocus = [this] { txtPQty_LostFocus(); };
    txtRate.LostFocus = [this] { txtRate_LostFocus(); };
    txtAmount.LostFocus = [this] { txtAmount_LostFocus(); };
    txtDiscPer.LostFocus = [this] { txtDiscPer_LostFocus(); };
    txtAmount.GotFocus = [this] {
        txtAmount.setSelStart(0);
        txtAmount.setSelLength(static_cast<int>(txtAmount.Text().size()));
    };
    txtDiscPer.GotFocus = [this] {
        txtDiscPer.setSelStart(0);
        txtDiscPer.setSelLength(static_cast<int>(txtDiscPer.Text().size()));
    };
    for (forms::TextBox* box : {&txtPQty, &txtQuantity, &txtAvailableQty})
        box->MouseMove = [this, box](int, int, float, float) {
            ShowTip(*box, "###,###,##0.000#####");
        };
    for (forms::TextBox* box : {&txtRate, &txtwholerate, &txtActualRate, &txtAmount})
        box->MouseMove = [this, box](int, int, float, float) {
            ShowTip(*box, "###,###,##0.00######");
        };
    lvwGodown.DblClick = [this] { lvwGodown_DblClick(); };
    lvwGodown.KeyDown = [this](int& k, int) { lvwGodown_KeyDown(k); };
    lvwGodown.ItemClick = [this](forms::ListItem& row) { ShowGodownTips(row); };
    cmdFirst.Click = [this] { trap("cmdFirst_Click", [&] { Navigate(-2); }); };
    Cmdprev.Click = [this] { trap("Cmdprev_Click", [&] { Navigate(-1); }); };
    cmdNext.Click = [this] { trap("cmdNext_Click", [&] { Navigate(1); }); };
    cmdLast.Click = [this] { trap("cmdLast_Click", [&] { Navigate(2); }); };
    cmdguarantee.Click = [this] { cmdguarantee_Click(); };
    cmdNotes.Click = [this] { cmdNotes_Click(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

// --- load and activation

double frmPopupItem::ShopNumber(std::string_view field) {
    // Reads one ashops column for the caller's shop as a number. objDB_ must already exist, which
    // is why Form_Load creates it first.
    return numberOf(objDB_->returnFieldFrom("ashops", field, " shopid=" + shopId()));
}

void frmPopupItem::Form_Load() {
    trap("Form_Load ", [&] {
        auto& ctx = callerContext();
        // objDB_ and objGen_ are created on each load and bound to the caller's connection before
        // any shop setting is read.
        objDB_.emplace();
        objGen_.emplace();
        objDB_->setConnection(ctx.adocon);
        if (registerContext().objFormColor)
            suite::FormColors(registerContext().objFormColor).applyFormColor(*this);
        lblUnitCode.setCaption("");

        if (ShopNumber("wholesaleallowed") != 0) {
            txtRate.setEnabled(true);
            txtDiscPer.setEnabled(true);
        } else {
            for (auto* box : {&txtRate, &txtAmount, &txtDiscPer}) box->setEnabled(false);
        }

        const std::string misc =
            objDB_->returnFieldFrom("ashops", "miscsettings13", " shopid=" + shopId()).toString();
        // An 'h' anywhere in miscsettings13 shows the wholesale and discount price rows.
        const bool showTiers = misc.find('h') != std::string::npos;
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &lblwholerate, &txtwholerate, &lbldiscprice, &txtdiscprice})
            c->setVisible(showTiers);
        // Hiding two rows of 360 frees 720, so each box below them moves up by that amount.
        if (!showTiers) {
            // The boxes below the two hidden ones move up into their place.
            for (forms::Control* c : std::initializer_list<forms::Control*>{
                     &txtRate, &txtDiscPer, &txtAmount, &txtcostprice, &txtFreeQty})
                c->setTop(c->Top() - 720);
        }

        const bool showCost = ShopNumber("showcostpriceinsales") != 0;
        lblcostprice.setVisible(showCost);
        txtcostprice.setVisible(showCost);
        // Showing the cost row pushes the godown list down one row and shortens it from 1500 to
        // 1140, so its bottom edge stays in place.
        if (showCost) lvwGodown.Move(120, lvwGodown.Top() + 360, 8700, 1140);

        // For invoice type Q, the last value read overrides the wholesale setting above. A value
        // of 1 enables rate and discount; anything else disables rate, amount and discount.
        if (ctx.strInvoiceType == "Q") {
            // Both switches are read; the credit one, read last, decides.
            for (const char* column :
                 {"RateEditingOnDirectCashInv", "RateEditingOnDirectCreditInv"}) {
                const double on = firstNumber(std::string("select ") + column +
                                              " from ashops where shopid=" + shopId() +
                                              " and companyid=" + companyId());
                if (on != 1) {
                    for (auto* box : {&txtRate, &txtAmount, &txtDiscPer}) box->setEnabled(false);
                } else {
                    txtRate.setEnabled(true);
                    txtDiscPer.setEnabled(true);
                }
            }
        }
        // These record the final editability, so EnableQuantityEntry later reopens only what the
        // shop allowed.
        rateEditable_ = txtRate.Enabled();
        discountEditable_ = txtDiscPer.Enabled();
    });
    // Form_Load runs activation itself, and the firstActivation_ flag turns the later Activate
    // event into a no-op.
    Form_Activate();
}

void frmPopupItem::Form_Activate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    trap("Form_Activate", [&] {
        setTag("loaded");
        if (registerContext().objUserAuditing)
            suite::UserAuditing(registerContext().objUserAuditing).saveInToTag(*this);
        objDB_->setTableName("aunit");
        objDB_->populateComboOrList(cboUnit, "unitID", "unitname");

        auto& ed = theEditor();
        // In new-line mode, a blank barcode locks packing, quantity and rate until an item is
        // found. A filled barcode opens discount, quantity and rate but leaves packing unchanged.
        if (ed.lineMode() == "N") {
            txtcostprice.setText("");
            const bool blank = trimBlanks(txtBarcode.Text()).empty();
            if (blank) {
                for (forms::Control* c :
                     std::initializer_list<forms::Control*>{&cboPack, &txtPQty, &txtRate})
                    c->setEnabled(false);
            } else {
                for (forms::Control* c :
                     std::initializer_list<forms::Control*>{&txtDiscPer, &txtPQty, &txtRate})
                    c->setEnabled(true);
            }
        } else if (ed.lineMode() == "E") {
            // In edit mode, the editor's selected line fills the screen, and the item can no
            // longer be changed.
            if (auto* line = ed.selectedItemLine()) FillFromEditorLine(line->Index(), false);
            txtBarcode.setEnabled(false);
            cmdFetch.setEnabled(false);
        }
        // With no lines in the editor there is nothing to navigate to, so the four navigation
        // buttons are disabled.
        if (ed.itemLines().ListItems.Count() == 0)
            for (auto* b : {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast}) b->setEnabled(false);
        // txtRate_LostFocus runs once as if the rate box had just been left. If a quantity is
        // already present, Enter (13) is passed to EnterToTab.
        txtRate_LostFocus();
        if (!trimBlanks(txtPQty.Text()).empty()) EnterToTab(13);
    });
}

void frmPopupItem::Form_KeyDown(int& keyCode, int) {
    trap("Form_KeyDown", [&] {
        // The kF3 key opens the fetch screen only while the fetch button is enabled; edit mode
        // disables that button.
        if (keyCode == kF3 && cmdFetch.Enabled()) cmdFetch_Click();
    });
}

void frmPopupItem::takeBarcode(const std::string& barcode) {
    // The keepAlive token keeps the form from being destroyed while txtBarcode_Enter is still
    // running on it.
    const auto keep = keepAlive();
    txtBarcode.setText(barcode);
    txtBarcode_Enter();
}

void frmPopupItem::cmdFetch_Click() {
    trap("cmdFetch_Click", [&] {
        // The enabled check also guards direct calls that do not go through the button.
        if (!cmdFetch.Enabled()) return;
        if (!canShow("FrmFetch")) return;
        forms::Form& fetch = forms::byName("FrmFetch");
        const auto keep = fetch.keepAlive();
        fetch.Show(forms::vbModal);
        // A barcode filled in by the fetch screen opens the line for entry and moves focus to the
        // quantity.
        if (!trimBlanks(txtBarcode.Text()).empty()) {
            EnableLineEntry(true);
            focusIfPossible(txtPQty);
        }
    });
}

// A barcode or shortcut find opens the packing and the quantity; the rate and the discount
// only as far as the shop's rate editing allowed them at load.
void frmPopupItem::EnableQuantityEntry() {
    cboPack.setEnabled(true);
    txtPQty.setEnabled(true);
    // Rate and discount follow the editability recorded at the end of Form_Load, while packing and
    // quantity are always opened.
    txtRate.setEnabled(rateEditable_);
    txtDiscPer.setEnabled(discountEditable_);
}

void frmPopupItem::EnableLineEntry(bool enabled) {
    // Sets all four boxes to the same state, without regard to rateEditable_ and
    // discountEditable_.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&cboPack, &txtPQty, &txtRate, &txtDiscPer})
        c->setEnabled(enabled);
}

void frmPopupItem::cmdCancel_Click() {
    trap("cmdCancel_Click", [&] { forms::unload(*this); });
}

// --- guarantee and notes

void frmPopupItem::cmdguarantee_Click() {
    trap("cmdguarantee_Click", [&] { showGuaranteeNotes(*this, true); });
}

void frmPopupItem::cmdNotes_Click() {
    trap("cmdNotes_Click", [&] { showGuaranteeNotes(*this, false); });
}

// --- shared aids

editor::LineEntryHost& detail::theEditor() {
    // Returns the editor screen that hosts this line; the item screen and its dialogs read the
    // customer, the line mode and the lines from it.
    return editor::LineEntryHost::loaded();
}

// The first field of the query's first row, read as a number.
double detail::firstNumber(const std::string& sql) {
    return numberOf(firstFieldOf(sql));
}

int16_t detail::documentCurrency() {
    return theEditor().documentCurrency();
}

}  // namespace siq::items
