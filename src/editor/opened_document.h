#pragma once
// The editor as the register opens a stored document into it: the stored header shown, the
// lines and grids filled through their faces, and what the register decided about saving.
#include <string>

#include "editor/return_document.h"
#include "editor/save_rechecks.h"

namespace siq::editor {

struct StoredHeader;

class OpenedDocument : public ReturnDocument {
  public:
    // The stored document's version as it was loaded (loaded_version.h): a change while it
    // loads is caught by the save.
    virtual void setOpenedVersion(OpenedVersion version) = 0;
    // The header boxes as stored (header_record.h); the due date without its check.
    virtual void showStoredHeader(const StoredHeader& header) = 0;
    // After the lines: whether they may change, the returned invoice's number, finished.
    virtual void showStoredState(const StoredHeader& header, bool linesLocked) = 0;
    // Whether the document may be saved (OK enabled).
    virtual bool maySave() const = 0;
    // OK disabled and the reason in the caption; the keys go to Cancel.
    virtual void openReadOnly(const std::string& reason) = 0;
    virtual void focusCancel() = 0;

  protected:
    ~OpenedDocument() = default;
};

}  // namespace siq::editor
