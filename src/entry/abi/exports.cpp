// The entry points of libq7tx2045.so. Nothing thrown inside may cross into the host.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

#include "entry/abi/c_dispatch.h"
#include "entry/abi/class_factory.h"
#include "entry/abi/object_count.h"
#include "entry/component.h"
#include "entry/registry_file.h"
#include "entry/type_library.h"
#include "platform/ado/connection.h"
#include "siq/automation.h"

namespace {

using namespace siq::entry;

std::string pathOfThisLibrary() {
    Dl_info info{};
    // dladdr on one of this library's own exports finds the file it was loaded from.
    if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        throw std::runtime_error("cannot find the component's own file");
    char resolved[PATH_MAX];
    // If the path cannot be resolved, the name the loader reported is used as it stands.
    if (!realpath(info.dli_fname, resolved)) return info.dli_fname;
    return resolved;
}

}  // namespace

extern "C" {

SIQ_EXPORT SiqResult DllRegisterServer(void) {
    try {
        // Records the prog id, class id and this library's absolute path; any failure comes back
        // as SIQ_E_REGISTRY.
        addRegistryLine(registryFilePath(),
                        RegistryLine{std::string(kTypeLibrary.progId),
                                     std::string(kTypeLibrary.classId), pathOfThisLibrary()});
        return SIQ_S_OK;
    } catch (...) {
        return SIQ_E_REGISTRY;
    }
}

SIQ_EXPORT SiqResult DllUnregisterServer(void) {
    try {
        removeRegistryLine(registryFilePath(), kTypeLibrary.progId);
        return SIQ_S_OK;
    } catch (...) {
        return SIQ_E_REGISTRY;
    }
}

SIQ_EXPORT SiqResult DllGetClassObject(const char* clsid, const char* iid, void** out) {
    if (!out) return SIQ_E_POINTER;
    *out = nullptr;
    if (!clsid || !iid) return SIQ_E_INVALIDARG;
    try {
        // The component is initialised on every call, before any factory is made.
        initialiseComponent();
        SiqClassFactory* factory = siq::entry::abi::newClassFactory(clsid);
        if (!factory) return SIQ_E_CLASSNOTAVAILABLE;
        const SiqResult hr = factory->vtbl->QueryInterface(factory, iid, out);
        // The query's reference goes to the caller; the factory's first reference is dropped, as
        // in createInstance.
        factory->vtbl->Release(factory);
        return hr;
    } catch (...) {
        return siq::entry::abi::reportException(nullptr);
    }
}

SIQ_EXPORT SiqResult DllCanUnloadNow(void) {
    // SIQ_S_FALSE while any wrapper, factory or server lock is still outstanding.
    return siq::entry::abi::anythingOutstanding() ? SIQ_S_FALSE : SIQ_S_OK;
}

SIQ_EXPORT SiqResult SiqCreateConnection(const char* connectionString, SiqDispatch** out,
                                         SiqErrorInfo* error) {
    if (!out) return SIQ_E_POINTER;
    *out = nullptr;
    try {
        initialiseComponent();
        auto connection = std::make_shared<siq::ado::Connection>();
        // A null or empty string gives an unopened connection; a failed Open is reported through
        // error with its texts masked.
        if (connectionString && *connectionString) connection->Open(connectionString);
        *out = siq::entry::abi::wrapDispatch(std::move(connection));
        return SIQ_S_OK;
    } catch (...) {
        return siq::entry::abi::reportException(error);
    }
}

}  // extern "C"
