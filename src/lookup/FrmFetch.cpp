/*
 * Runs the item lookup screen: a filter row, a sort and search row, and a grid of items. The
 * constructor lays out the controls and wires each event to its handler. Load creates the helper
 * objects, fills the choice lists, and builds the base item statement from the first letter of the
 * shop's type field. Activate preselects the shop's default filter field. Pressing Enter in the
 * filter box narrows that base statement by the chosen field and refills the grid.
 */
#include "lookup/FrmFetch.h"

#include "common/caller_context.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "lookup/fetch_grid.h"
#include "lookup/fetch_internal.h"
#include "lookup/fetch_statement.h"
#include "platform/ado/connection.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "suite/form_colors.h"

namespace siq::lookup {

using namespace detail;

namespace {

// The key code of the apostrophe, which the filter box swallows.
constexpr int kApostrophe = 39;
// The filter fields offered in cboFetch, in this order.
constexpr const char* kFilterFields[] = {"ItemCode", "ItemDescription", "PackingType",
                                         "Brand",    "ModelNo",         "Part_Code"};

ado::Connection& sharedConnection() {
    auto& conn = callerContext().adocon;
    // Raises Object required (424) when the caller has no connection.
    if (!conn) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *conn;
}

std::string shopCondition() {
    return "ShopID=" + shopId();
}

}  // namespace

FrmFetch::FrmFetch() : Form("FrmFetch") {
    layoutControls();
    hookEvents();
}

void FrmFetch::registerForm() {
    forms::FormFactory::add("FrmFetch", [] { return std::make_unique<FrmFetch>(); });
}

void FrmFetch::layoutControls() {
    setCaption("Item List");
    setWidth(12000);
    setHeight(8200);
    // The dropdown-list style lets only listed entries be chosen.
    for (auto* list : {&cboFetch, &cboColNames, &cboSearch})
        list->setStyle(forms::vbComboDropdownList);
    cboFetch.Move(120, 120, 2400);
    txtFetch.Move(2640, 120, 3600);
    cboColNames.Move(120, 600, 2400);
    optAscend.Move(2640, 600, 1300);
    optAscend.setCaption("Ascending");
    optDescend.Move(4000, 600, 1300);
    optDescend.setCaption("Descending");
    cboSearch.Move(5400, 600, 2400);
    txtsearch.Move(7900, 600, 3800);
    flexMaster.Move(120, 1080, 11600, 5800);
    flexMaster.setSelectionMode(forms::flexSelectionByRow);
    flexMaster.setFocusRect(0);
    cmdOk.Move(9120, 7080, 1215);
    cmdOk.setCaption("&OK");
    CmdClose.Move(10455, 7080, 1215);
    CmdClose.setCaption("&Close");
    // The tab order follows the list, counting up from 0.
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cboFetch, &txtFetch, &flexMaster, &cboColNames, &optAscend, &optDescend, &cboSearch,
             &txtsearch, &cmdOk, &CmdClose})
        c->setTabIndex(tab++);
}

void FrmFetch::fillChoiceLists() {
    cboFetch.Clear();
    for (const char* field : kFilterFields) cboFetch.AddItem(field);
    cboColNames.Clear();
    cboSearch.Clear();
    for (int col = 0; col < static_cast<int>(kFetchTitles.size()); ++col) {
        cboColNames.AddItem(kFetchTitles[col]);
        // Item data holds the column index. The combined sorts below store their first column, so
        // both kinds of entry share cboColNames.
        cboColNames.setItemData(cboColNames.NewIndex(), col);
        cboSearch.AddItem(kFetchTitles[col]);
        cboSearch.setItemData(cboSearch.NewIndex(), col);
    }
    for (const SortRange& sort : kCombinedSorts) {
        cboColNames.AddItem(sort.title);
        cboColNames.setItemData(cboColNames.NewIndex(), sort.first);
    }
    clearFetchGrid(flexMaster);
}

void FrmFetch::hookEvents() {
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    txtFetch.KeyPress = [this](int& k) { txtFetch_KeyPress(k); };
    optAscend.Click = [this] { optAscend_Click(); };
    optDescend.Click = [this] { optDescend_Click(); };
    cboColNames.Click = [this] { cboColNames_Click(); };
    txtsearch.KeyUp = [this](int& k, int) { txtsearch_KeyUp(k); };
    txtsearch.KeyPress = [this](int& k) { txtsearch_KeyPress(k); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    flexMaster.KeyDown = [this](int& k, int) { flexMaster_KeyDown(k); };
    flexMaster.DblClick = [this] { flexMaster_DblClick(); };
    CmdClose.Click = [this] { CmdClose_Click(); };
}

// --- loading

void FrmFetch::Form_Load() {
    trap("Form_Load", [&] {
        auto& ctx = callerContext();
        objGen_.emplace();
        objDB_.emplace();
        objDB_->setConnection(ctx.adocon);
        if (registerContext().objFormColor)
            suite::FormColors(registerContext().objFormColor).applyFormColor(*this);
        fillChoiceLists();

        // The first character of the shop's futurevarchar field is kept in the module context and
        // used to build the item statement.
        const std::string firstLetter =
            objDB_->returnFieldFrom("ashops", "substring(futurevarchar,1,1)", shopCondition())
                .toString();
        moduleContext().shopItemType = firstLetter;
        itemStatement_ = fetchItemStatement(firstLetter, ctx.intShopID);
    });
}

void FrmFetch::Form_Activate() {
    trap("Form_Activate", [&] {
        const std::string field =
            objDB_.value()
                .returnFieldFrom("lossettings", "defaultfetch", shopCondition())
                .toString();
        objGen_.value().selectComboItemByName(cboFetch, field);
        focusIfPossible(txtFetch);
    });
}

// --- filtering

void FrmFetch::txtFetch_KeyPress(int& keyAscii) {
    trap("txtFetch_KeyPress", [&] {
        if (keyAscii == kApostrophe) {
            // A key code of 0 drops the keystroke, so no apostrophe reaches the filter text.
            keyAscii = 0;
            return;
        }
        if (keyAscii == forms::vbKeyReturn) FilterItems();
    });
}

void FrmFetch::FilterItems() {
    // The destructor restores the default pointer on any way out of FilterItems, exceptions
    // included.
    struct Hourglass {
        Hourglass() { forms::setScreenPointer(forms::vbHourglass); }
        ~Hourglass() { forms::setScreenPointer(forms::vbDefault); }
    } pointer;
    const std::string sql =
        filteredStatement(itemStatement_, filterColumnFor(cboFetch.Text()), txtFetch.Text());
    fillFetchGrid(flexMaster, sharedConnection(), sql);
    // The filter box is emptied once the grid is filled.
    txtFetch.setText("");
}

}  // namespace siq::lookup
