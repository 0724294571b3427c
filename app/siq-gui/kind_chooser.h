#pragma once
// The kinds of document the register lists, and the small window in which the person chooses
// one before the register is shown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace siq::gui {

struct DocumentKind {
    const char* code;  // strInvoiceType: "Q", "RA", ...
    const char* words;
};

// Every kind the register and the editor handle, quotations first.
const std::vector<DocumentKind>& documentKinds();
// Whether code is one of them (any letter case); its proper spelling in `code`.
bool knownKind(std::string& code);

// Asks which kind to work on (Enter takes the chosen one, Esc or closing ends the choice).
// Gives the code, or nothing when the person closed the window.
std::optional<std::string> chooseKind(std::string_view current);

}  // namespace siq::gui
