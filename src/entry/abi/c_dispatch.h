#pragma once
// Crossing the C interface: our objects handed to a host as SiqDispatch, a host's SiqDispatch
// used as a Dispatch, and values in both directions.
#include <memory>

#include "platform/automation/dispatch.h"
#include "siq/automation.h"

namespace siq::entry::abi {

// A new C object holding one reference; nullptr gives nullptr.
SiqDispatch* wrapDispatch(std::shared_ptr<Dispatch> object);
// Our own objects come back as themselves; a host's object is used through its table.
std::shared_ptr<Dispatch> unwrapDispatch(SiqDispatch* d);

// Fills out (which must hold nothing that needs freeing), keeping out's flags.
void toC(const Variant& v, SiqVariant& out);
Variant fromC(const SiqVariant& v);

// Turns the exception being handled into a result code and the host's error info.
SiqResult reportException(SiqErrorInfo* error);
void fillError(SiqErrorInfo* error, int32_t number, std::string_view source,
               std::string_view description);

}  // namespace siq::entry::abi
