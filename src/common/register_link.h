#pragma once
// What the other screens ask of the register: its selected row, and the rows a saved document
// changes. The register implements it; the others find it through loadedRegister(), so no
// screen includes the register's form or reads its grid by name.
#include <optional>
#include <string>
#include <string_view>

namespace siq {

// The cells of the register's current row as the register shows them; row 0 is the heading.
struct RegisterSelection {
    int row = 0;
    std::string documentId;      // column 0
    std::string documentNumber;  // column 1
    std::string documentDate;    // column 2, "dd/mm/yyyy"
    std::string customer;        // column 3
    std::string numberHeading;   // the heading of column 1
};

class RegisterRowsLink {
  public:
    virtual RegisterSelection selectedRow() const = 0;
    // The document's row read again through the list statement narrowed by the condition.
    virtual void UpdateRegisterRow(std::string_view condition, std::string_view documentId) = 0;
    // The document's row shown cancelled and painted red.
    virtual void MarkRegisterRow(std::string_view documentId) = 0;

  protected:
    ~RegisterRowsLink() = default;
};

// This thread's loaded register; nullptr when none is loaded.
RegisterRowsLink* loadedRegister();
// The register's selected row; Object required (424) when no register is loaded.
RegisterSelection registerSelection();

}  // namespace siq
