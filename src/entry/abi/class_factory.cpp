/*
 * Hands the host a reference-counted factory for one catalog class. newClassFactory looks the
 * class id up in ClassCatalog and keeps the entry's factory function. createInstance calls that
 * function, wraps the result with wrapDispatch and queries the requested interface on it.
 * Factories count toward what DllCanUnloadNow sees, and lock passes host locks to lockServer.
 */
#include "entry/abi/class_factory.h"

#include <atomic>
#include <string>

#include "entry/abi/c_dispatch.h"
#include "entry/abi/object_count.h"
#include "platform/automation/class_catalog.h"

namespace siq::entry::abi {

namespace {

struct Factory {
    SiqClassFactory base;  // first, so a SiqClassFactory* is a Factory*
    std::atomic<uint32_t> refs;
    ClassFactory create;
};

Factory* self(SiqClassFactory* f) {
    return reinterpret_cast<Factory*>(f);
}

SiqResult queryInterface(SiqClassFactory* f, const char* iid, void** out) {
    if (!out) return SIQ_E_POINTER;
    *out = nullptr;
    if (!iid) return SIQ_E_INVALIDARG;
    if (!iequals(iid, SIQ_IID_UNKNOWN) && !iequals(iid, SIQ_IID_CLASSFACTORY))
        return SIQ_E_NOINTERFACE;
    f->vtbl->AddRef(f);
    *out = f;
    return SIQ_S_OK;
}

uint32_t addRef(SiqClassFactory* f) {
    return ++self(f)->refs;
}

uint32_t release(SiqClassFactory* f) {
    const uint32_t left = --self(f)->refs;
    if (left == 0) {
        delete self(f);
        objectDestroyed();
    }
    return left;
}

SiqResult createInstance(SiqClassFactory* f, SiqUnknown* outer, const char* iid, void** out) {
    if (!out) return SIQ_E_POINTER;
    *out = nullptr;
    // Aggregation is refused: any outer object gives SIQ_E_NOAGGREGATION.
    if (outer) return SIQ_E_NOAGGREGATION;
    try {
        SiqDispatch* object = wrapDispatch(self(f)->create());
        if (!object) return SIQ_E_FAIL;
        const SiqResult hr = object->vtbl->QueryInterface(object, iid, out);
        // On success the query took its own reference, so dropping the first leaves only the
        // caller's; on failure this frees the new object.
        object->vtbl->Release(object);
        return hr;
    } catch (...) {
        // With nullptr only the result code is returned; no error info is filled.
        return reportException(nullptr);
    }
}

SiqResult lock(SiqClassFactory*, int32_t lock) {
    lockServer(lock != 0);
    return SIQ_S_OK;
}

const SiqClassFactoryVtbl kVtbl{queryInterface, addRef, release, createInstance, lock};

}  // namespace

SiqClassFactory* newClassFactory(const char* clsid) {
    const ClassEntry* entry = ClassCatalog::instance().byClsid(clsid);
    if (!entry || !entry->factory) return nullptr;
    auto* f = new Factory{SiqClassFactory{&kVtbl}, 1, entry->factory};
    objectCreated();
    return &f->base;
}

}  // namespace siq::entry::abi
