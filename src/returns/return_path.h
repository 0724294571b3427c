#pragma once
// The return path's routines handed to the editor (editor/return_hooks.h) and the return entry
// screen made creatable by name.

namespace siq::returns {

// For the calling thread, before it shows an editor; again on another thread that shows one.
void installReturnPath();

}  // namespace siq::returns
