#pragma once
// Objects and server locks handed out through the C interface; DllCanUnloadNow reads them.
namespace siq::entry::abi {

void objectCreated();
void objectDestroyed();
void lockServer(bool lock);
bool anythingOutstanding();

}  // namespace siq::entry::abi
