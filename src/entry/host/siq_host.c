/*
 * Lets a host create the component's objects from a ProgID without linking against the component.
 * SiqRegistryPath picks the registry file, and SiqRegistryFind reads its tab-separated lines to
 * get the CLSID and the library path. SiqCreateObjectByProgId then loads that library with dlopen,
 * asks its DllGetClassObject for a class factory, and has the factory create the object. On
 * success the caller gets both the object and the library handle, and the handle has to stay open
 * while the object is in use.
 */
#include "siq/host.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

SiqResult SiqRegistryPath(char* buffer, size_t size) {
    const char* explicitPath = getenv("SIQ_REGISTRY");
    const char* config = getenv("XDG_CONFIG_HOME");
    const char* home = getenv("HOME");
    int n;
    /* SIQ_REGISTRY takes precedence over XDG_CONFIG_HOME, which takes precedence over HOME; an
       empty variable counts as unset. */
    if (explicitPath && *explicitPath)
        n = snprintf(buffer, size, "%s", explicitPath);
    else if (config && *config)
        n = snprintf(buffer, size, "%s/siq/registry", config);
    else if (home && *home)
        n = snprintf(buffer, size, "%s/.config/siq/registry", home);
    else
        return SIQ_E_INVALIDARG;
    /* snprintf returns the length it needed, so a 12-character path in a 12-byte buffer gives n =
       12 and fails rather than passing on a truncated path. */
    return n >= 0 && (size_t)n < size ? SIQ_S_OK : SIQ_E_INVALIDARG;
}

/* Copies length bytes plus a terminator. A 38-byte field needs size 39 or more; otherwise it
   returns 0 and writes nothing. */
static int copyField(const char* from, size_t length, char* to, size_t size) {
    if (length >= size) return 0;
    memcpy(to, from, length);
    to[length] = '\0';
    return 1;
}

SiqResult SiqRegistryFind(const char* progId, char* clsid, size_t clsidSize, char* library,
                          size_t librarySize) {
    char path[4096];
    if (!progId || SiqRegistryPath(path, sizeof path) != SIQ_S_OK) return SIQ_E_INVALIDARG;
    FILE* file = fopen(path, "r");
    if (!file) return SIQ_E_REGISTRY;
    SiqResult result = SIQ_E_CLASSNOTAVAILABLE;
    char line[8192];
    /* The first non-comment line whose first field matches progId, ignoring case, decides the
       result. Lines without two tabs are skipped, and everything after the second tab is taken as
       the library path. */
    while (fgets(line, sizeof line, file)) {
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '#' || line[0] == '\0') continue;
        char* tab1 = strchr(line, '\t');
        char* tab2 = tab1 ? strchr(tab1 + 1, '\t') : NULL;
        if (!tab2) continue;
        *tab1 = '\0';
        if (strcasecmp(line, progId) != 0) continue;
        /* A matching line whose fields do not fit the caller's buffers gives SIQ_E_INVALIDARG, and
           no later line is tried. */
        if (copyField(tab1 + 1, (size_t)(tab2 - tab1 - 1), clsid, clsidSize) &&
            copyField(tab2 + 1, strlen(tab2 + 1), library, librarySize))
            result = SIQ_S_OK;
        else
            result = SIQ_E_INVALIDARG;
        break;
    }
    fclose(file);
    return result;
}

SiqResult SiqCreateObjectByProgId(const char* progId, const char* iid, void** out, void** library) {
    char clsid[128], path[4096];
    if (!out || !library) return SIQ_E_POINTER;
    *out = NULL;
    *library = NULL;
    SiqResult hr = SiqRegistryFind(progId, clsid, sizeof clsid, path, sizeof path);
    if (hr != SIQ_S_OK) return hr;
    /* RTLD_LOCAL keeps the library's symbols out of the global namespace, so the dlsym below has
       to be given this handle. */
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return SIQ_E_CLASSNOTAVAILABLE;
    SiqDllGetClassObjectFn getClassObject;
    *(void**)&getClassObject = dlsym(handle, "DllGetClassObject");
    SiqClassFactory* factory = NULL;
    hr = getClassObject ? getClassObject(clsid, SIQ_IID_CLASSFACTORY, (void**)&factory)
                        : SIQ_E_CLASSNOTAVAILABLE;
    if (hr == SIQ_S_OK) {
        hr = factory->vtbl->CreateInstance(factory, NULL, iid, out);
        factory->vtbl->Release(factory);
    }
    /* Any failure after dlopen closes the library again, so the library stays loaded only when an
       object was created. */
    if (hr != SIQ_S_OK) {
        dlclose(handle);
        return hr;
    }
    *library = handle;
    return SIQ_S_OK;
}
