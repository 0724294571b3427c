/*
 * The C interface of the q7tx2045 component, for hosts written in any language that can call C.
 *
 * Objects are pointers to a struct whose first member is a table of functions. Every table
 * starts with QueryInterface, AddRef and Release; an object lives until its last reference is
 * released. Interface and class identifiers are text: a class or interface id in braces
 * ("{4F93AB84-F3DC-4DA0-B104-47F32552D32A}", any letter case) or one of the names below.
 *
 * Results are 32-bit codes: 0 success, 1 "false" (DllCanUnloadNow), negative values failures.
 */
#ifndef SIQ_AUTOMATION_H
#define SIQ_AUTOMATION_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(SIQ_BUILDING_COMPONENT)
#define SIQ_EXPORT __attribute__((visibility("default")))
#else
#define SIQ_EXPORT
#endif

typedef int32_t SiqResult;

#define SIQ_S_OK ((SiqResult)0)
#define SIQ_S_FALSE ((SiqResult)1)
#define SIQ_E_NOTIMPL ((SiqResult)0x80004001)
#define SIQ_E_NOINTERFACE ((SiqResult)0x80004002)
#define SIQ_E_POINTER ((SiqResult)0x80004003)
#define SIQ_E_FAIL ((SiqResult)0x80004005)
#define SIQ_E_OUTOFMEMORY ((SiqResult)0x8007000E)
#define SIQ_E_INVALIDARG ((SiqResult)0x80070057)
#define SIQ_E_NOAGGREGATION ((SiqResult)0x80040110)
#define SIQ_E_CLASSNOTAVAILABLE ((SiqResult)0x80040111)
#define SIQ_E_REGISTRY ((SiqResult)0x80040154) /* registry file unreadable or unwritable */
#define SIQ_E_UNKNOWNNAME ((SiqResult)0x80020006)
#define SIQ_E_MEMBERNOTFOUND ((SiqResult)0x80020003)
#define SIQ_E_EXCEPTION ((SiqResult)0x80020009) /* the error info holds the error */

/* Interface names accepted by QueryInterface and CreateInstance. */
#define SIQ_IID_UNKNOWN "IUnknown"
#define SIQ_IID_DISPATCH "IDispatch"
#define SIQ_IID_CLASSFACTORY "IClassFactory"

/* The component's class and its interface (a clsSIQuotation also answers SIQ_IID_DISPATCH). */
#define SIQ_PROGID_QUOTATION "q7tx2045.clsSIQuotation"
#define SIQ_CLSID_QUOTATION "{4F93AB84-F3DC-4DA0-B104-47F32552D32A}"
#define SIQ_IID_QUOTATION "{0DB3BED2-9689-4B34-BA5B-4FA6045CE53E}"

/* ---- values ---- */

typedef enum SiqVarType {
    SIQ_VT_EMPTY = 0,
    SIQ_VT_NULL = 1,
    SIQ_VT_I2 = 2,      /* i2 */
    SIQ_VT_I4 = 3,      /* i4 */
    SIQ_VT_R8 = 4,      /* r8 */
    SIQ_VT_DATE = 5,    /* date: days since 1899-12-30, the time of day as the fraction */
    SIQ_VT_STRING = 6,  /* str: UTF-8, owned by the variant */
    SIQ_VT_BOOL = 7,    /* boolean: 0 false, anything else true */
    SIQ_VT_DISPATCH = 8 /* dispatch: one reference owned by the variant, may be NULL */
} SiqVarType;

/* An argument with this flag is passed by reference: what the member writes back replaces the
   argument's value (the old value is cleared first). */
#define SIQ_VF_BYREF 0x1u

typedef struct SiqDispatch SiqDispatch;

typedef struct SiqVariant {
    uint16_t type; /* SiqVarType */
    uint16_t flags;
    union {
        int16_t i2;
        int32_t i4;
        double r8;
        double date;
        char* str;
        int32_t boolean;
        SiqDispatch* dispatch;
    } u;
} SiqVariant;

typedef struct SiqErrorInfo {
    int32_t number;    /* automation error number, e.g. 6 Overflow, 13 Type mismatch */
    char* source;      /* owned; SiqErrorInfoClear frees it */
    char* description; /* owned */
} SiqErrorInfo;

/* ---- interfaces ---- */

typedef struct SiqUnknown SiqUnknown;
typedef struct SiqUnknownVtbl {
    SiqResult (*QueryInterface)(SiqUnknown* self, const char* iid, void** out);
    uint32_t (*AddRef)(SiqUnknown* self);
    uint32_t (*Release)(SiqUnknown* self);
} SiqUnknownVtbl;
struct SiqUnknown {
    const SiqUnknownVtbl* vtbl;
};

typedef struct SiqClassFactory SiqClassFactory;
typedef struct SiqClassFactoryVtbl {
    SiqResult (*QueryInterface)(SiqClassFactory* self, const char* iid, void** out);
    uint32_t (*AddRef)(SiqClassFactory* self);
    uint32_t (*Release)(SiqClassFactory* self);
    /* outer must be NULL (no aggregation). */
    SiqResult (*CreateInstance)(SiqClassFactory* self, SiqUnknown* outer, const char* iid,
                                void** out);
    /* A lock keeps the library from reporting that it can be unloaded. */
    SiqResult (*LockServer)(SiqClassFactory* self, int32_t lock);
} SiqClassFactoryVtbl;
struct SiqClassFactory {
    const SiqClassFactoryVtbl* vtbl;
};

/* Invoke flags: what the call does with the member. */
#define SIQ_INVOKE_METHOD 0x1u
#define SIQ_INVOKE_PROPERTYGET 0x2u
#define SIQ_INVOKE_PROPERTYPUT 0x4u
#define SIQ_INVOKE_PROPERTYPUTREF 0x8u

typedef struct SiqDispatchVtbl {
    SiqResult (*QueryInterface)(SiqDispatch* self, const char* iid, void** out);
    uint32_t (*AddRef)(SiqDispatch* self);
    uint32_t (*Release)(SiqDispatch* self);
    /* One member name, any letter case. */
    SiqResult (*GetIDsOfNames)(SiqDispatch* self, const char* name, int32_t* dispId);
    /* args in call order (a property put passes the new value last); result may be NULL and
       receives a value the caller clears; on SIQ_E_EXCEPTION the error info (may be NULL) is
       filled and the caller clears it. */
    SiqResult (*Invoke)(SiqDispatch* self, int32_t dispId, uint32_t flags, SiqVariant* args,
                        uint32_t argCount, SiqVariant* result, SiqErrorInfo* error);
} SiqDispatchVtbl;
struct SiqDispatch {
    const SiqDispatchVtbl* vtbl;
};

/* ---- value helpers (inline: a host that loads the library with dlopen needs no symbol) ----
   Strings in variants and error infos are allocated with malloc and freed with free. */

static inline void SiqVariantInit(SiqVariant* v) {
    memset(v, 0, sizeof *v);
}

static inline void SiqVariantClear(SiqVariant* v) {
    if (v->type == SIQ_VT_STRING) free(v->u.str);
    if (v->type == SIQ_VT_DISPATCH && v->u.dispatch) v->u.dispatch->vtbl->Release(v->u.dispatch);
    v->type = SIQ_VT_EMPTY;
    memset(&v->u, 0, sizeof v->u);
}

static inline char* SiqStringCopy(const char* utf8) {
    size_t n = strlen(utf8) + 1;
    char* copy = (char*)malloc(n);
    if (copy) memcpy(copy, utf8, n);
    return copy;
}

/* The setters keep the by-reference flag and clear the old value. */
static inline SiqResult SiqVariantSetString(SiqVariant* v, const char* utf8) {
    char* copy = SiqStringCopy(utf8 ? utf8 : "");
    if (!copy) return SIQ_E_OUTOFMEMORY;
    SiqVariantClear(v);
    v->type = SIQ_VT_STRING;
    v->u.str = copy;
    return SIQ_S_OK;
}

static inline void SiqVariantSetI4(SiqVariant* v, int32_t i) {
    SiqVariantClear(v);
    v->type = SIQ_VT_I4;
    v->u.i4 = i;
}

static inline void SiqVariantSetI2(SiqVariant* v, int16_t i) {
    SiqVariantClear(v);
    v->type = SIQ_VT_I2;
    v->u.i2 = i;
}

static inline void SiqVariantSetDate(SiqVariant* v, double days) {
    SiqVariantClear(v);
    v->type = SIQ_VT_DATE;
    v->u.date = days;
}

/* Adds a reference to d for the variant. */
static inline void SiqVariantSetDispatch(SiqVariant* v, SiqDispatch* d) {
    if (d) d->vtbl->AddRef(d);
    SiqVariantClear(v);
    v->type = SIQ_VT_DISPATCH;
    v->u.dispatch = d;
}

static inline void SiqErrorInfoClear(SiqErrorInfo* e) {
    free(e->source);
    free(e->description);
    e->number = 0;
    e->source = NULL;
    e->description = NULL;
}

/* ---- entry points of libq7tx2045.so ---- */

/* Adds (or replaces) this library's line in the registry file; see siq/host.h. */
SIQ_EXPORT SiqResult DllRegisterServer(void);
/* Removes this library's line; other lines stay. */
SIQ_EXPORT SiqResult DllUnregisterServer(void);
/* clsid: a class id in braces; iid: normally SIQ_IID_CLASSFACTORY. */
SIQ_EXPORT SiqResult DllGetClassObject(const char* clsid, const char* iid, void** out);
/* SIQ_S_OK when no object or server lock is outstanding, else SIQ_S_FALSE. */
SIQ_EXPORT SiqResult DllCanUnloadNow(void);

/* A database connection object for adocon; connectionString NULL or "" leaves it closed,
   otherwise it is opened ("sqlite:PATH"). */
SIQ_EXPORT SiqResult SiqCreateConnection(const char* connectionString, SiqDispatch** out,
                                         SiqErrorInfo* error);

typedef SiqResult (*SiqDllRegisterServerFn)(void);
typedef SiqResult (*SiqDllUnregisterServerFn)(void);
typedef SiqResult (*SiqDllGetClassObjectFn)(const char*, const char*, void**);
typedef SiqResult (*SiqDllCanUnloadNowFn)(void);
typedef SiqResult (*SiqCreateConnectionFn)(const char*, SiqDispatch**, SiqErrorInfo*);

#ifdef __cplusplus
}
#endif

#endif /* SIQ_AUTOMATION_H */
