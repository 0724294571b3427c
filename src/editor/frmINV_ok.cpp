// frmINV: the OK action. The save plugs in here: it validates and writes the document, sets
// blnSaved and unloads the screen. Until it exists, OK leaves the screen as it is.
#include "editor/frmINV.h"

namespace siq::editor {

void frmINV::cmdOk_Click() {}

}  // namespace siq::editor
