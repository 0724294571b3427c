#pragma once
// What a saving screen asks of the register once a document is stored. The register
// implements it; the editor finds it through the loaded register form, so neither library
// includes the other's screen.
#include <string_view>

namespace siq {

class RegisterRowsLink {
  public:
    // The document's row read again through the list statement narrowed by the condition.
    virtual void UpdateRegisterRow(std::string_view condition, std::string_view documentId) = 0;
    // The document's row shown cancelled and painted red.
    virtual void MarkRegisterRow(std::string_view documentId) = 0;

  protected:
    ~RegisterRowsLink() = default;
};

}  // namespace siq
