#pragma once
// Makes every class the component creates by name known to the class catalog. Safe to call
// from any thread, any number of times; the shared library calls it before its first object.
namespace siq::entry {

void initialiseComponent();

}  // namespace siq::entry
