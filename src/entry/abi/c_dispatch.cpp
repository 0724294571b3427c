/*
 * Carries objects and values across the C interface in both directions. wrapDispatch hands a
 * Dispatch to the host inside a DispatchWrapper whose table, kVtbl, forwards calls and keeps an
 * atomic count through addRef and release. unwrapDispatch recognises that table and gives back the
 * same object; any other pointer is wrapped in a HostDispatch, which holds one host reference
 * while it lives. toC and fromC convert values each way. Exceptions inside the entry points become
 * result codes through reportException, and fillError masks secrets in the texts it copies out.
 */
#include "entry/abi/c_dispatch.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

#include "entry/abi/object_count.h"
#include "entry/cls_si_quotation.h"
#include "platform/automation/error.h"
#include "suite/secret_mask.h"

namespace siq::entry::abi {

namespace {

struct DispatchWrapper {
    SiqDispatch base;  // first, so a SiqDispatch* is a DispatchWrapper*
    // Starts at 1: the pointer wrapDispatch returns already owns one reference.
    std::atomic<uint32_t> refs{1};
    std::shared_ptr<Dispatch> object;
};

DispatchWrapper* self(SiqDispatch* d) {
    return reinterpret_cast<DispatchWrapper*>(d);
}

InvokeKind kindOf(uint32_t flags) {
    // Flags are tested in this order, so a value with several bits set takes the first match; none
    // of the four raises InvalidProcedureCall.
    if (flags & SIQ_INVOKE_PROPERTYPUTREF) return InvokeKind::PropertyPutRef;
    if (flags & SIQ_INVOKE_PROPERTYPUT) return InvokeKind::PropertyPut;
    if (flags & SIQ_INVOKE_METHOD) return InvokeKind::Method;
    if (flags & SIQ_INVOKE_PROPERTYGET) return InvokeKind::PropertyGet;
    throw AutomationError(err::InvalidProcedureCall, "", "Invalid procedure call or argument");
}

SiqResult queryInterface(SiqDispatch* d, const char* iid, void** out) {
    if (!out) return SIQ_E_POINTER;
    *out = nullptr;
    if (!iid) return SIQ_E_INVALIDARG;
    // Names compare without case; the quotation interface is answered only when the wrapped object
    // is a ClsSIQuotation.
    const bool answers = iequals(iid, SIQ_IID_UNKNOWN) || iequals(iid, SIQ_IID_DISPATCH) ||
                         (iequals(iid, SIQ_IID_QUOTATION) &&
                          std::dynamic_pointer_cast<ClsSIQuotation>(self(d)->object) != nullptr);
    if (!answers) return SIQ_E_NOINTERFACE;
    // A successful query hands out a new reference, which the caller must release.
    d->vtbl->AddRef(d);
    *out = d;
    return SIQ_S_OK;
}

uint32_t addRef(SiqDispatch* d) {
    return ++self(d)->refs;
}

uint32_t release(SiqDispatch* d) {
    const uint32_t left = --self(d)->refs;
    if (left == 0) {
        // Freeing the wrapper drops its share of the object and takes it off the count
        // DllCanUnloadNow reads.
        delete self(d);
        objectDestroyed();
    }
    return left;
}

SiqResult getIdsOfNames(SiqDispatch* d, const char* name, int32_t* dispId) {
    if (!name || !dispId) return SIQ_E_POINTER;
    try {
        *dispId = self(d)->object->idOfName(name);
        return SIQ_S_OK;
    } catch (...) {
        *dispId = -1;
        return SIQ_E_UNKNOWNNAME;
    }
}

SiqResult invoke(SiqDispatch* d, int32_t dispId, uint32_t flags, SiqVariant* args,
                 uint32_t argCount, SiqVariant* result, SiqErrorInfo* error) {
    if (argCount > 0 && !args) return SIQ_E_POINTER;
    try {
        std::vector<Variant> values;
        values.reserve(argCount);
        // If a conversion throws here, nothing is invoked and reportException turns the error into
        // a result code.
        for (uint32_t i = 0; i < argCount; ++i) values.push_back(fromC(args[i]));
        // Keep the object alive even if the call releases the host's last reference.
        const std::shared_ptr<Dispatch> object = self(d)->object;
        Variant r = object->invoke(dispId, kindOf(flags), values);
        // Only by-reference arguments are written back; each is cleared first because toC needs an
        // empty target.
        for (uint32_t i = 0; i < argCount; ++i) {
            if (!(args[i].flags & SIQ_VF_BYREF)) continue;
            SiqVariantClear(&args[i]);
            toC(values[i], args[i]);
        }
        if (result) {
            // Flags are zeroed so the result carries no by-reference mark, whatever the host
            // passed in.
            result->flags = 0;
            toC(r, *result);
        }
        return SIQ_S_OK;
    } catch (...) {
        return reportException(error);
    }
}

const SiqDispatchVtbl kVtbl{queryInterface, addRef, release, getIdsOfNames, invoke};

// Allocated with malloc; unlike fillError's copy, a failed allocation throws bad_alloc.
char* copyText(std::string_view s) {
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (!out) throw std::bad_alloc();
    std::memcpy(out, s.data(), s.size());
    out[s.size()] = '\0';
    return out;
}

// A host's object seen from inside: every call goes through its function table.
class HostDispatch : public Dispatch {
  public:
    // The host reference taken here is released in the destructor; copying is deleted so it is
    // never released twice.
    explicit HostDispatch(SiqDispatch* d) : d_(d) { d_->vtbl->AddRef(d_); }
    ~HostDispatch() override { d_->vtbl->Release(d_); }
    HostDispatch(const HostDispatch&) = delete;
    HostDispatch& operator=(const HostDispatch&) = delete;

    SiqDispatch* handle() const { return d_; }
    std::string typeName() const override { return "host object"; }

    DispId idOfName(std::string_view name) const override {
        int32_t id = -1;
        if (d_->vtbl->GetIDsOfNames(d_, std::string(name).c_str(), &id) != SIQ_S_OK)
            throw AutomationError(
                err::UnknownName, typeName(),
                "Object doesn't support this property or method: " + std::string(name));
        return id;
    }

    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        std::vector<SiqVariant> cargs(args.size());
        SiqVariant result;
        SiqVariantInit(&result);
        SiqErrorInfo error{0, nullptr, nullptr};
        const auto clearAll = [&] {
            for (auto& a : cargs) SiqVariantClear(&a);
            SiqVariantClear(&result);
            SiqErrorInfoClear(&error);
        };
        try {
            for (size_t i = 0; i < args.size(); ++i) {
                SiqVariantInit(&cargs[i]);
                // Every argument goes out by reference, so changes the host makes are copied back
                // into args after the call.
                cargs[i].flags = SIQ_VF_BYREF;
                toC(args[i], cargs[i]);
            }
        } catch (...) {
            clearAll();
            throw;
        }
        const SiqResult hr = d_->vtbl->Invoke(d_, id, static_cast<uint32_t>(kind), cargs.data(),
                                              static_cast<uint32_t>(cargs.size()), &result, &error);
        if (hr != SIQ_S_OK) {
            // With SIQ_E_EXCEPTION the host's own number is used, otherwise the failure code
            // itself; the error copies the host's texts before clearAll frees them.
            AutomationError e(hr == SIQ_E_EXCEPTION ? error.number : hr,
                              error.source ? error.source : typeName(),
                              error.description ? error.description : "Automation error");
            clearAll();
            throw e;
        }
        Variant value;
        try {
            for (size_t i = 0; i < args.size(); ++i) args[i] = fromC(cargs[i]);
            value = fromC(result);
        } catch (...) {
            clearAll();
            throw;
        }
        clearAll();
        return value;
    }

  private:
    SiqDispatch* d_;
};

}  // namespace

SiqDispatch* wrapDispatch(std::shared_ptr<Dispatch> object) {
    if (!object) return nullptr;
    // A host object that came in through unwrapDispatch goes back as the host's own pointer with
    // one more reference, not wrapped twice.
    if (auto host = std::dynamic_pointer_cast<HostDispatch>(object)) {
        host->handle()->vtbl->AddRef(host->handle());
        return host->handle();
    }
    auto* w = new DispatchWrapper{SiqDispatch{&kVtbl}, 1, std::move(object)};
    objectCreated();
    return &w->base;
}

std::shared_ptr<Dispatch> unwrapDispatch(SiqDispatch* d) {
    if (!d) return nullptr;
    // The table pointer tells our wrappers from host objects without calling into the host.
    if (d->vtbl == &kVtbl) return self(d)->object;
    return std::make_shared<HostDispatch>(d);
}

void toC(const Variant& v, SiqVariant& out) {
    switch (v.type()) {
        case VarType::Empty:
            out.type = SIQ_VT_EMPTY;
            break;
        case VarType::Null:
            out.type = SIQ_VT_NULL;
            break;
        case VarType::Bool:
            out.type = SIQ_VT_BOOL;
            out.u.boolean = v.toBool() ? 1 : 0;
            break;
        case VarType::Int: {
            const int64_t i = v.toInt();
            // Integers outside 32 bits go out as doubles: 3000000000 becomes R8 3e9.
            if (i >= std::numeric_limits<int32_t>::min() &&
                i <= std::numeric_limits<int32_t>::max()) {
                out.type = SIQ_VT_I4;
                out.u.i4 = static_cast<int32_t>(i);
            } else {
                out.type = SIQ_VT_R8;
                out.u.r8 = static_cast<double>(i);
            }
            break;
        }
        case VarType::Double:
            out.type = SIQ_VT_R8;
            out.u.r8 = v.toDouble();
            break;
        case VarType::String:
            // The text is copied before the type is set, so a throwing copyText leaves out without
            // a string type.
            out.u.str = copyText(*v.asString());
            out.type = SIQ_VT_STRING;
            break;
        case VarType::Date:
            out.type = SIQ_VT_DATE;
            out.u.date = v.toDate().days;
            break;
        case VarType::Object:
            out.u.dispatch = wrapDispatch(v.toObject());
            out.type = SIQ_VT_DISPATCH;
            break;
    }
}

Variant fromC(const SiqVariant& v) {
    switch (v.type) {
        case SIQ_VT_EMPTY:
            return Variant();
        case SIQ_VT_NULL:
            return Variant::null();
        case SIQ_VT_I2:
            // Both integer widths come back as int.
            return Variant(static_cast<int>(v.u.i2));
        case SIQ_VT_I4:
            return Variant(static_cast<int>(v.u.i4));
        case SIQ_VT_R8:
            return Variant(v.u.r8);
        case SIQ_VT_DATE:
            return Variant(checkedDate(v.u.date));
        case SIQ_VT_STRING:
            // A NULL string pointer reads as empty text.
            return Variant(std::string(v.u.str ? v.u.str : ""));
        case SIQ_VT_BOOL:
            return Variant(v.u.boolean != 0);
        case SIQ_VT_DISPATCH:
            return Variant(unwrapDispatch(v.u.dispatch));
        default:
            // Any other type tag is a TypeMismatch.
            throw AutomationError(err::TypeMismatch, "", "Type mismatch");
    }
}

void fillError(SiqErrorInfo* error, int32_t number, std::string_view source,
               std::string_view description) {
    if (!error) return;
    // Out of memory here leaves a text NULL rather than throwing into the host.
    const auto copy = [](std::string_view s) {
        char* out = static_cast<char*>(std::malloc(s.size() + 1));
        if (out) {
            std::memcpy(out, s.data(), s.size());
            out[s.size()] = '\0';
        }
        return out;
    };
    error->number = number;
    // a failed open quotes its connection string, which may carry a password
    std::string maskedSource, maskedDescription;
    try {
        maskedSource = suite::maskSecrets(source);
        maskedDescription = suite::maskSecrets(description);
    } catch (...) {
        // If masking throws, the description becomes Out of memory and the unmasked texts are
        // never copied out.
        maskedDescription = "Out of memory";
    }
    error->source = copy(maskedSource);
    error->description = copy(maskedDescription);
}

SiqResult reportException(SiqErrorInfo* error) {
    try {
        // Rethrows the exception being handled, so this works only when called inside a catch
        // block.
        throw;
    } catch (const AutomationError& e) {
        fillError(error, e.number(), e.source(), e.description());
        // These three numbers are the result code itself; any other AutomationError gives
        // SIQ_E_EXCEPTION with its number in error.
        switch (e.number()) {
            case err::UnknownName:
            case err::MemberNotFoundDisp:
            case err::BadParamCount:
                return e.number();
            default:
                return SIQ_E_EXCEPTION;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory fills no error info.
        return SIQ_E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        fillError(error, SIQ_E_FAIL, "q7tx2045", e.what());
        return SIQ_E_EXCEPTION;
    } catch (...) {
        fillError(error, SIQ_E_FAIL, "q7tx2045", "Unexpected error");
        return SIQ_E_EXCEPTION;
    }
}

}  // namespace siq::entry::abi
