#pragma once
// frmReturn: the return entry screen of a return after despatch. The person chooses the item of
// the loaded invoice, how much of it (and of its free goods) comes back, and how that splits
// over stock locations and expiry dates; OK writes the returned line into the editor's item
// list and the splits into its grids, and the screen stays open for the next item.
//
// Files: frmReturn.cpp (controls, load, choosing invoice and item), frmReturn_grids.cpp
// (location and expiry rows), frmReturn_checks.cpp (fnNoerrors), frmReturn_ok.cpp (OK).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/forms.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::editor {
class ReturnDocument;
}

namespace siq::returns {

class frmReturn : public forms::Form {
  public:
    frmReturn();
    ~frmReturn() override;

    // Makes the screen creatable by name ("frmReturn") on every thread.
    static void registerForm();

    // "N" a new returned item, "E" the selected returned line of the editor changed.
    std::string strMode = "N";

    forms::Label lblInvoiceNo{*this, "lblInvoiceNo"};
    forms::ComboBox cboInvoiceNo{*this, "cboInvoiceNo"};
    forms::Label lblItem{*this, "lblItem"};
    forms::ComboBox cboItem{*this, "cboItem"};
    forms::TextBox txtInvoiceQty{*this, "txtInvoiceQty"};
    forms::TextBox txtInvoiceRate{*this, "txtInvoiceRate"};
    forms::TextBox txtPackName{*this, "txtPackName"};
    forms::Label lblUnit{*this, "lblUnit"};
    forms::TextBox txtFreeQuantity{*this, "txtFreeQuantity"};
    forms::TextBox txtReturnQty{*this, "txtReturnQty"};
    forms::TextBox txtReturnFreeQuantity{*this, "txtReturnFreeQuantity"};
    forms::TextBox txtcostprice{*this, "txtcostprice"};
    forms::Label lblcostprice{*this, "lblcostprice"};

    // Locations: Sl No, Location Name, Quantity (base units), location id, packing type id,
    // packing quantity, item id, Free Qty: the editor's flxLocations layout.
    forms::FlexGrid flxLocations{*this, "flxLocations"};
    forms::ComboBox cboLocation{*this, "cboLocation"};
    forms::TextBox txtLocationQuantity{*this, "txtLocationQuantity"};
    forms::TextBox txtlocfreeqty{*this, "txtlocfreeqty"};
    // Expiry dates: Sl No, Expiry Date, Quantity (base units), packing type id, packing
    // quantity, item id, -, Free Qty: the editor's flxexpiry layout.
    forms::FlexGrid flxexpiry{*this, "flxexpiry"};
    forms::ComboBox cboexpirydate{*this, "cboexpirydate"};
    forms::TextBox txtExpiryQty{*this, "txtExpiryQty"};
    forms::TextBox txtexpfreeqty{*this, "txtexpfreeqty"};

    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // --- Public routines.
    void InitializeFlex();
    bool fnNoerrors();
    void NextRecord();  // clears the item fields for the next item
    // Whether the screen's grids already hold the location / the expiry date.
    bool LocationEntered(long locationId);
    bool ExpiryDateEntered(std::string_view date);
    bool HasMultipleLocations();
    // Base units in one packing from the packing's capacity for the unit and the unit's
    // counts (1 when the capacity is not set).
    double getConvertedQuantity(int64_t packingTypeId, int64_t unitId);
    // Factor from the inventory account's currency to the currency given.
    double ConvertCostPrice(int64_t currencyId);

  private:
    void layoutControls();
    void hookEvents();
    void Form_Load();
    void Form_Activate();
    void PrepareForMode();
    void cboInvoiceNo_Click();
    void cboItem_Click();
    void ShowCostPrice();
    double SoldBasePerPack();
    void FillExpiryDates();
    void LoadReturnedLine();
    bool WithinReturnPeriod(bool tell);
    void AlreadyReturned(double& packs, double& free);
    bool ItemAlreadyReturnedInList();

    // Grids
    void txtLocationQuantity_KeyPress(int& keyAscii);
    void txtlocfreeqty_KeyPress(int& keyAscii);
    void txtExpiryQty_KeyPress(int& keyAscii);
    void txtexpfreeqty_KeyPress(int& keyAscii);
    void cboexpirydate_LostFocus();
    void AddLocationRow();
    void AddExpiryRow();
    void GridKeyDown(forms::FlexGrid& grid, int keyCode);
    double LocationPacks();  // packing quantities of the location rows
    double ExpiryPacks();
    void QuantityKey(forms::TextBox& box, int& keyAscii);

    // OK
    void cmdOk_Click();
    void AddReturnedLine();
    void ChangeReturnedLine();
    void CopySplitsToEditor();

    editor::ReturnDocument& Editor();
    int64_t invoiceId() const;
    int64_t itemId() const;
    double basePerPack() const { return basePerPack_; }

    std::optional<suite::CommonGen> objGen_;
    std::optional<suite::CommonDb> objDB_;
    bool prepared_ = false;
    bool hasExpiry_ = false;
    double goodsReturnPeriod_ = 0;
    double basePerPack_ = 1;
    int64_t packingTypeId_ = 0;
    int64_t unitId_ = 0;
};

}  // namespace siq::returns
