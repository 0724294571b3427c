#pragma once
// The return path's routines handed to the editor (editor/return_hooks.h) and the return entry
// screen made creatable by name.

namespace siq::returns {

// Once at start, before any editor is shown.
void installReturnPath();

}  // namespace siq::returns
