/*
 * Finding and creating a registered class, for C hosts (static library siq_host).
 *
 * The registry file lists one class per line, three fields separated by tabs:
 *     ProgID <TAB> CLSID <TAB> absolute path of the shared library
 * Lines that are empty or start with '#' are ignored. DllRegisterServer of a component adds
 * its line (replacing one with the same ProgID) and DllUnregisterServer removes it; both
 * rewrite the file atomically. Its place: $SIQ_REGISTRY, else $XDG_CONFIG_HOME/siq/registry,
 * else $HOME/.config/siq/registry.
 */
#ifndef SIQ_HOST_H
#define SIQ_HOST_H

#include <stddef.h>

#include "siq/automation.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the registry file's path into buffer; SIQ_E_INVALIDARG when it does not fit or no
   home folder is known. */
SiqResult SiqRegistryPath(char* buffer, size_t size);

/* Looks progId up (any letter case): its CLSID and library path. SIQ_E_CLASSNOTAVAILABLE when
   the file has no such line, SIQ_E_REGISTRY when the file cannot be read. */
SiqResult SiqRegistryFind(const char* progId, char* clsid, size_t clsidSize, char* library,
                          size_t librarySize);

/* Finds progId, loads its library (dlopen), asks DllGetClassObject for the class factory and
   creates an object answering iid into *out. *library receives the dlopen handle: close it
   only after the last object is released and DllCanUnloadNow answers SIQ_S_OK. */
SiqResult SiqCreateObjectByProgId(const char* progId, const char* iid, void** out, void** library);

#ifdef __cplusplus
}
#endif

#endif /* SIQ_HOST_H */
