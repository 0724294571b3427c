// The test and driver surface declared in siq/headless.h.
#include <memory>
#include <string>
#include <vector>

#include "common/caller_context.h"
#include "entry/abi/c_dispatch.h"
#include "platform/ado/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "siq/headless.h"

namespace {

using namespace siq;

// A null name finds no form, so callers answer SIQ_E_INVALIDARG or 0.
forms::Form* loadedForm(const char* name) {
    return name ? forms::findLoaded(name) : nullptr;
}

// Names compare without case; an unknown one throws, which SiqTestCallerContext reports as
// SIQ_E_INVALIDARG.
Variant contextValue(std::string_view name) {
    const CallerContext& c = callerContext();
    if (iequals(name, "adocon")) return Variant(std::shared_ptr<Dispatch>(c.adocon));
    if (iequals(name, "intUserID")) return Variant(c.intUserID);
    if (iequals(name, "intShopID")) return Variant(c.intShopID);
    if (iequals(name, "intcompanyid")) return Variant(c.intcompanyid);
    if (iequals(name, "intFinancialID")) return Variant(c.intFinancialID);
    if (iequals(name, "MsgboxTitle")) return Variant(c.MsgboxTitle);
    if (iequals(name, "strInvoiceType")) return Variant(c.strInvoiceType);
    if (iequals(name, "intinterfaceid")) return Variant(c.intinterfaceid);
    if (iequals(name, "ProcessDate")) return Variant(c.ProcessDate);
    throw std::invalid_argument("no such context value");
}

}  // namespace

extern "C" {

SIQ_EXPORT SiqResult SiqHeadlessSetPump(SiqHeadlessPump pump, void* userData) {
    auto* host = dynamic_cast<forms::HeadlessHost*>(&forms::host());
    // Only a headless host takes a pump; with any other host the call fails.
    if (!host) return SIQ_E_FAIL;
    if (!pump) {
        host->setPump(nullptr);
        return SIQ_S_OK;
    }
    // A nonzero return from the host's callback means true; userData goes back unchanged on every
    // call.
    host->setPump([pump, userData] { return pump(userData) != 0; });
    return SIQ_S_OK;
}

SIQ_EXPORT const char* SiqHeadlessActiveForm(void) {
    // The text lives in a thread-local string, so the pointer holds until the same thread calls
    // again; with no active form it is empty.
    thread_local std::string name;
    const forms::Form* form = forms::activeForm();
    name = form ? form->Name() : "";
    return name.c_str();
}

SIQ_EXPORT SiqResult SiqHeadlessClick(const char* form, const char* control, SiqErrorInfo* error) {
    try {
        forms::Form* f = loadedForm(form);
        forms::Control* c = f && control ? f->control(control) : nullptr;
        if (!c) return SIQ_E_INVALIDARG;
        // SIQ_S_FALSE when click reports false.
        return forms::input::click(*c) ? SIQ_S_OK : SIQ_S_FALSE;
    } catch (...) {
        return entry::abi::reportException(error);
    }
}

SIQ_EXPORT SiqResult SiqHeadlessHide(const char* form) {
    try {
        forms::Form* f = loadedForm(form);
        if (!f) return SIQ_E_INVALIDARG;
        f->Hide();
        return SIQ_S_OK;
    } catch (...) {
        return entry::abi::reportException(nullptr);
    }
}

SIQ_EXPORT SiqResult SiqHeadlessClose(const char* form) {
    try {
        forms::Form* f = loadedForm(form);
        if (!f) return SIQ_E_INVALIDARG;
        // SIQ_S_FALSE when unload returns false.
        return forms::unload(*f) ? SIQ_S_OK : SIQ_S_FALSE;
    } catch (...) {
        return entry::abi::reportException(nullptr);
    }
}

SIQ_EXPORT uint64_t SiqHeadlessFormId(const char* form) {
    // Ids follow instances, not addresses: a new instance never takes an unloaded one's id.
    struct Known {
        std::weak_ptr<forms::Form> form;
        uint64_t id;
    };
    thread_local std::vector<Known> known;
    thread_local uint64_t lastId = 0;
    forms::Form* f = loadedForm(form);
    if (!f) return 0;
    const std::shared_ptr<forms::Form> instance = f->keepAlive();
    // Expired entries go first, so only live forms keep ids; the per-thread counter starts at 1,
    // so 0 means no form.
    std::erase_if(known, [](const Known& k) { return k.form.expired(); });
    for (const Known& k : known)
        if (k.form.lock() == instance) return k.id;
    known.push_back({instance, ++lastId});
    return lastId;
}

SIQ_EXPORT SiqResult SiqTestCallerContext(const char* name, SiqVariant* out) {
    if (!name || !out) return SIQ_E_POINTER;
    try {
        const Variant value = contextValue(name);
        // toC needs an initialised target; any exception, including one from toC, becomes
        // SIQ_E_INVALIDARG.
        SiqVariantInit(out);
        entry::abi::toC(value, *out);
        return SIQ_S_OK;
    } catch (...) {
        return SIQ_E_INVALIDARG;
    }
}

}  // extern "C"
