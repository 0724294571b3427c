#pragma once
// The class factory DllGetClassObject hands out for a registered class.
#include "siq/automation.h"

namespace siq::entry::abi {

// A new factory holding one reference, or nullptr when the class id is not one of ours.
SiqClassFactory* newClassFactory(const char* clsid);

}  // namespace siq::entry::abi
