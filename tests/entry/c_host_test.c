/* A host written in C: loads the component, registers it, creates the class by its ProgID and
   drives it through the C interface only. */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "siq/automation.h"
#include "siq/headless.h"
#include "siq/host.h"

static int failures = 0;

#define CHECK(cond)                                                            \
    do {                                                                       \
        if (!(cond)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                        \
        }                                                                      \
    } while (0)

static void* symbol(void* library, const char* name) {
    void* s = dlsym(library, name);
    if (!s) {
        fprintf(stderr, "missing export %s\n", name);
        exit(1);
    }
    return s;
}

static SiqHeadlessActiveFormFn activeForm;
static SiqHeadlessHideFn hideForm;
static SiqHeadlessClickFn clickControl;
static SiqHeadlessFormIdFn formId;
static SiqTestCallerContextFn readContext;

static int32_t contextInt(const char* name) {
    SiqVariant v;
    SiqVariantInit(&v);
    CHECK(readContext(name, &v) == SIQ_S_OK);
    CHECK(v.type == SIQ_VT_I4);
    const int32_t value = v.u.i4;
    SiqVariantClear(&v);
    return value;
}

static int contextTextIs(const char* name, const char* expected) {
    SiqVariant v;
    SiqVariantInit(&v);
    CHECK(readContext(name, &v) == SIQ_S_OK);
    const int same = v.type == SIQ_VT_STRING && strcmp(v.u.str, expected) == 0;
    SiqVariantClear(&v);
    return same;
}

static double contextDate(void) {
    SiqVariant v;
    SiqVariantInit(&v);
    CHECK(readContext("ProcessDate", &v) == SIQ_S_OK);
    CHECK(v.type == SIQ_VT_DATE);
    const double days = v.u.date;
    SiqVariantClear(&v);
    return days;
}

/* What the pump saw while the register was shown. */
struct Seen {
    int calls;
    int closeWithButton; /* 0: hide the register, 1: click CmdClose */
    char form[64];
    uint64_t id;
    int32_t user, shop, company, year, interfaceId;
    double date;
    int titleOk, typeOk, connectionOk;
    const char* title;
    const char* type;
};

static int32_t pump(void* data) {
    struct Seen* seen = (struct Seen*)data;
    if (++seen->calls > 1) return 0; /* a register that does not close ends the run */
    snprintf(seen->form, sizeof seen->form, "%s", activeForm());
    seen->id = formId("FrmMaster");
    seen->user = contextInt("intUserID");
    seen->shop = contextInt("intShopID");
    seen->company = contextInt("intcompanyid");
    seen->year = contextInt("intFinancialID");
    seen->interfaceId = contextInt("intinterfaceid");
    seen->date = contextDate();
    seen->titleOk = contextTextIs("MsgboxTitle", seen->title);
    seen->typeOk = contextTextIs("strInvoiceType", seen->type);
    SiqVariant c;
    SiqVariantInit(&c);
    CHECK(readContext("adocon", &c) == SIQ_S_OK);
    seen->connectionOk = c.type == SIQ_VT_DISPATCH && c.u.dispatch != NULL;
    SiqVariantClear(&c);
    if (seen->closeWithButton)
        CHECK(clickControl("FrmMaster", "CmdClose", NULL) == SIQ_S_OK);
    else
        CHECK(hideForm("FrmMaster") == SIQ_S_OK);
    return 1;
}

static SiqResult invoke(SiqDispatch* d, const char* name, uint32_t flags, SiqVariant* args,
                        uint32_t count, SiqVariant* result) {
    int32_t id = -1;
    SiqResult hr = d->vtbl->GetIDsOfNames(d, name, &id);
    if (hr != SIQ_S_OK) return hr;
    SiqErrorInfo error = {0, NULL, NULL};
    hr = d->vtbl->Invoke(d, id, flags, args, count, result, &error);
    if (hr == SIQ_E_EXCEPTION)
        fprintf(stderr, "%s: error %d %s\n", name, error.number,
                error.description ? error.description : "");
    SiqErrorInfoClear(&error);
    return hr;
}

static void putText(SiqDispatch* d, const char* name, const char* text) {
    SiqVariant v;
    SiqVariantInit(&v);
    SiqVariantSetString(&v, text);
    CHECK(invoke(d, name, SIQ_INVOKE_PROPERTYPUT, &v, 1, NULL) == SIQ_S_OK);
    SiqVariantClear(&v);
}

static void putInt(SiqDispatch* d, const char* name, int32_t value) {
    SiqVariant v;
    SiqVariantInit(&v);
    SiqVariantSetI4(&v, value);
    CHECK(invoke(d, name, SIQ_INVOKE_PROPERTYPUT, &v, 1, NULL) == SIQ_S_OK);
}

static void putContext(SiqDispatch* q, int32_t user, int16_t interfaceId, double date,
                       const char* title) {
    putInt(q, "intUserID", user);
    putInt(q, "INTSHOPID", user + 1);
    putInt(q, "intcompanyid", user + 2);
    putInt(q, "intFinancialID", user + 3);
    SiqVariant v;
    SiqVariantInit(&v);
    SiqVariantSetI2(&v, interfaceId);
    CHECK(invoke(q, "intinterfaceid", SIQ_INVOKE_PROPERTYPUT, &v, 1, NULL) == SIQ_S_OK);
    SiqVariantSetDate(&v, date);
    CHECK(invoke(q, "ProcessDate", SIQ_INVOKE_PROPERTYPUT, &v, 1, NULL) == SIQ_S_OK);
    putText(q, "MsgboxTitle", title);
    putText(q, "strInvoiceType", "Q");
}

static SiqResult show(SiqDispatch* q) {
    return invoke(q, "Show", SIQ_INVOKE_METHOD, NULL, 0, NULL);
}

static void writeFile(const char* path, const char* text) {
    FILE* f = fopen(path, "w");
    CHECK(f != NULL);
    if (!f) return;
    fputs(text, f);
    fclose(f);
}

static int registryHasLine(const char* path, const char* fragment) {
    char line[8192];
    int found = 0;
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    while (fgets(line, sizeof line, f))
        if (strstr(line, fragment)) found = 1;
    fclose(f);
    return found;
}

/* A field kept after its recordset is released raises an error instead of reading freed memory. */
static void checkReleasedRecordset(SiqDispatch* connection) {
    SiqVariant sql, rs, index, field, value;
    SiqVariantInit(&sql);
    SiqVariantInit(&rs);
    SiqVariantInit(&index);
    SiqVariantInit(&field);
    SiqVariantInit(&value);
    SiqVariantSetString(&sql, "select 1 as a");
    CHECK(invoke(connection, "Execute", SIQ_INVOKE_METHOD, &sql, 1, &rs) == SIQ_S_OK);
    CHECK(rs.type == SIQ_VT_DISPATCH && rs.u.dispatch);
    if (rs.type != SIQ_VT_DISPATCH || !rs.u.dispatch) return;
    SiqVariantSetI4(&index, 0);
    CHECK(invoke(rs.u.dispatch, "Fields", SIQ_INVOKE_PROPERTYGET, &index, 1, &field) == SIQ_S_OK);
    SiqVariantClear(&rs);
    if (field.type == SIQ_VT_DISPATCH && field.u.dispatch) {
        int32_t id = -1;
        SiqErrorInfo error = {0, NULL, NULL};
        CHECK(field.u.dispatch->vtbl->GetIDsOfNames(field.u.dispatch, "Value", &id) == SIQ_S_OK);
        CHECK(field.u.dispatch->vtbl->Invoke(field.u.dispatch, id, SIQ_INVOKE_PROPERTYGET, NULL, 0,
                                             &value, &error) == SIQ_E_EXCEPTION);
        CHECK(error.description && strstr(error.description, "closed"));
        SiqErrorInfoClear(&error);
    } else {
        CHECK(0);
    }
    SiqVariantClear(&field);
    SiqVariantClear(&value);
    SiqVariantClear(&sql);
}

/* The error of a failed open reaches the host without the connection string's password. */
static void checkFailedOpenHidesPassword(SiqCreateConnectionFn createConnection) {
    const char* strings[] = {"sqlite:/no/such/folder/shop.db;Password=Hunter2",
                             "Provider=SQLOLEDB;Data Source=till;User ID=sa;Pwd=Hunter2"};
    for (int i = 0; i < 2; ++i) {
        SiqDispatch* connection = NULL;
        SiqErrorInfo error = {0, NULL, NULL};
        CHECK(createConnection(strings[i], &connection, &error) == SIQ_E_EXCEPTION);
        CHECK(error.description != NULL);
        if (error.description) CHECK(strstr(error.description, "Hunter2") == NULL);
        SiqErrorInfoClear(&error);
    }
}

int main(void) {
    char folder[] = "/tmp/siq-c-host-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    char registry[512], conf[512], other[512];
    snprintf(registry, sizeof registry, "%s/config/registry", folder);
    snprintf(conf, sizeof conf, "%s/siq.conf", folder);
    snprintf(other, sizeof other, "%s/config", folder);
    setenv("SIQ_REGISTRY", registry, 1);
    setenv("SIQ_APP_DIR", folder, 1);
    unsetenv("SIQ_PROJECT_KEY");
    writeFile(conf, "# test application folder\nProjectKey=SIQ-TEST-KEY\n");

    void* library = dlopen(SIQ_COMPONENT_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    SiqDllRegisterServerFn registerServer =
        (SiqDllRegisterServerFn)symbol(library, "DllRegisterServer");
    SiqDllUnregisterServerFn unregisterServer =
        (SiqDllUnregisterServerFn)symbol(library, "DllUnregisterServer");
    SiqDllCanUnloadNowFn canUnloadNow = (SiqDllCanUnloadNowFn)symbol(library, "DllCanUnloadNow");
    SiqCreateConnectionFn createConnection =
        (SiqCreateConnectionFn)symbol(library, "SiqCreateConnection");
    SiqHeadlessSetPumpFn setPump = (SiqHeadlessSetPumpFn)symbol(library, "SiqHeadlessSetPump");
    activeForm = (SiqHeadlessActiveFormFn)symbol(library, "SiqHeadlessActiveForm");
    hideForm = (SiqHeadlessHideFn)symbol(library, "SiqHeadlessHide");
    clickControl = (SiqHeadlessClickFn)symbol(library, "SiqHeadlessClick");
    formId = (SiqHeadlessFormIdFn)symbol(library, "SiqHeadlessFormId");
    readContext = (SiqTestCallerContextFn)symbol(library, "SiqTestCallerContext");
    CHECK(dlsym(library, "SiqRegistryPath") == NULL); /* nothing else is exported */

    /* Registration: a line of another class must survive both calls. */
    mkdir(other, 0700);
    writeFile(registry, "Other.Class\t{00000000-0000-0000-0000-000000000001}\t/opt/other.so\n");
    CHECK(registerServer() == SIQ_S_OK);
    CHECK(registryHasLine(registry, "q7tx2045.clsSIQuotation\t" SIQ_CLSID_QUOTATION "\t/"));
    CHECK(registryHasLine(registry, "Other.Class"));

    SiqDispatch* q = NULL;
    void* loaded = NULL;
    CHECK(SiqCreateObjectByProgId("Q7TX2045.clsSIQuotation", SIQ_IID_DISPATCH, (void**)&q,
                                  &loaded) == SIQ_S_OK);
    if (!q) return 1;
    CHECK(canUnloadNow() == SIQ_S_FALSE);
    SiqDispatch* typed = NULL;
    CHECK(q->vtbl->QueryInterface(q, SIQ_IID_QUOTATION, (void**)&typed) == SIQ_S_OK);
    if (typed) typed->vtbl->Release(typed);

    /* The connection comes from the library and goes back by reference. */
    char database[600];
    snprintf(database, sizeof database, "sqlite:%s/shop.db", folder);
    SiqDispatch* connection = NULL;
    CHECK(createConnection(database, &connection, NULL) == SIQ_S_OK);
    checkReleasedRecordset(connection);
    checkFailedOpenHidesPassword(createConnection);
    SiqVariant arg;
    SiqVariantInit(&arg);
    SiqVariantSetDispatch(&arg, connection);
    CHECK(invoke(q, "adocon", SIQ_INVOKE_PROPERTYPUTREF, &arg, 1, NULL) == SIQ_S_OK);
    SiqVariantClear(&arg);
    connection->vtbl->Release(connection);

    struct Seen seen;
    memset(&seen, 0, sizeof seen);
    CHECK(setPump(pump, &seen) == SIQ_S_OK);
    const double firstDate = 45352.75; /* 2024-03-01 18:00 */
    putContext(q, 11, -7, firstDate, "First title");

    /* Wrong keys: nothing shown, nothing copied. */
    const char* wrongKeys[] = {"WRONG", "siq-test-key", ""};
    for (int i = 0; i < 3; ++i) {
        putText(q, "strProjectKey", wrongKeys[i]);
        CHECK(show(q) == SIQ_S_OK);
        CHECK(seen.calls == 0);
        CHECK(contextInt("intUserID") == 0);
        CHECK(contextInt("intinterfaceid") == 0);
        CHECK(contextTextIs("MsgboxTitle", ""));
    }

    /* The right key: the register is shown over the copied context. */
    putText(q, "strProjectKey", "SIQ-TEST-KEY");
    seen.title = "First title";
    seen.type = "Q";
    CHECK(show(q) == SIQ_S_OK);
    CHECK(seen.calls == 1);
    CHECK(strcmp(seen.form, "FrmMaster") == 0);
    CHECK(seen.user == 11 && seen.shop == 12 && seen.company == 13 && seen.year == 14);
    CHECK(seen.interfaceId == -7);
    CHECK(seen.date == firstDate);
    CHECK(seen.titleOk && seen.typeOk && seen.connectionOk);
    const uint64_t firstRegister = seen.id;
    CHECK(firstRegister != 0);

    /* A second Show reuses the register (hidden, still loaded) with the latest context. */
    putContext(q, 21, -32768, 45353.5, "Second title");
    memset(&seen, 0, sizeof seen);
    seen.title = "Second title";
    seen.type = "Q";
    seen.closeWithButton = 1;
    CHECK(show(q) == SIQ_S_OK);
    CHECK(seen.calls == 1);
    CHECK(seen.id == firstRegister);
    CHECK(seen.user == 21 && seen.interfaceId == -32768 && seen.date == 45353.5);
    CHECK(seen.titleOk);
    CHECK(formId("FrmMaster") == 0); /* CmdClose unloaded it */

    /* A key differing in case after a good run leaves that run's context. */
    putContext(q, 31, 5, 1.0, "Third title");
    putText(q, "strProjectKey", "SIQ-TEST-key");
    memset(&seen, 0, sizeof seen);
    CHECK(show(q) == SIQ_S_OK);
    CHECK(seen.calls == 0);
    CHECK(contextInt("intUserID") == 21);
    CHECK(contextTextIs("MsgboxTitle", "Second title"));

    /* Errors raised by a put reach the host as the call's error. */
    SiqVariantInit(&arg);
    SiqVariantSetI4(&arg, 40000);
    SiqErrorInfo error = {0, NULL, NULL};
    int32_t id = -1;
    CHECK(q->vtbl->GetIDsOfNames(q, "intinterfaceid", &id) == SIQ_S_OK && id == 0x40030008);
    CHECK(q->vtbl->Invoke(q, id, SIQ_INVOKE_PROPERTYPUT, &arg, 1, NULL, &error) == SIQ_E_EXCEPTION);
    CHECK(error.number == 6);
    SiqErrorInfoClear(&error);
    CHECK(q->vtbl->GetIDsOfNames(q, "NoSuchMember", &id) == SIQ_E_UNKNOWNNAME);

    setPump(NULL, NULL);
    q->vtbl->Release(q);
    CHECK(canUnloadNow() == SIQ_S_OK);

    /* A server lock outlives the factory it was taken through. */
    SiqDllGetClassObjectFn getClassObject =
        (SiqDllGetClassObjectFn)symbol(library, "DllGetClassObject");
    SiqClassFactory* factory = NULL;
    CHECK(getClassObject("{00000000-0000-0000-0000-000000000000}", SIQ_IID_CLASSFACTORY,
                         (void**)&factory) == SIQ_E_CLASSNOTAVAILABLE);
    CHECK(getClassObject(SIQ_CLSID_QUOTATION, SIQ_IID_CLASSFACTORY, (void**)&factory) == SIQ_S_OK);
    if (factory) {
        CHECK(factory->vtbl->LockServer(factory, 1) == SIQ_S_OK);
        factory->vtbl->Release(factory);
        CHECK(canUnloadNow() == SIQ_S_FALSE);
        CHECK(getClassObject(SIQ_CLSID_QUOTATION, SIQ_IID_CLASSFACTORY, (void**)&factory) ==
              SIQ_S_OK);
        CHECK(factory->vtbl->LockServer(factory, 0) == SIQ_S_OK);
        factory->vtbl->Release(factory);
        CHECK(canUnloadNow() == SIQ_S_OK);
    }

    CHECK(unregisterServer() == SIQ_S_OK);
    CHECK(!registryHasLine(registry, "q7tx2045.clsSIQuotation"));
    CHECK(registryHasLine(registry, "Other.Class"));

    if (loaded) dlclose(loaded);
    dlclose(library);
    unlink(registry);
    unlink(conf);
    char database2[600];
    snprintf(database2, sizeof database2, "%s/shop.db", folder);
    unlink(database2);
    rmdir(other);
    rmdir(folder);
    if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
