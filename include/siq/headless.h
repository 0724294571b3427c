/*
 * Test and driver surface of libq7tx2045.so: lets a host without a screen take the part of the
 * user while Show blocks, and read the caller context that Show copied. Not for production
 * hosts. All calls act on the calling thread's screens and context.
 */
#ifndef SIQ_HEADLESS_H
#define SIQ_HEADLESS_H

#include <stdint.h>

#include "siq/automation.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Called whenever a modal screen waits for the user. It acts (click, hide, close) and returns
   nonzero, or returns 0 when it has nothing more to do: the run is then aborted and the
   blocked call (Show) fails. NULL removes the pump. SIQ_E_FAIL when the thread's screens are
   not headless. */
typedef int32_t (*SiqHeadlessPump)(void* userData);
SIQ_EXPORT SiqResult SiqHeadlessSetPump(SiqHeadlessPump pump, void* userData);

/* Name of the topmost shown screen ("" when none); valid until the next call on this thread. */
SIQ_EXPORT const char* SiqHeadlessActiveForm(void);
/* Clicks a control of a loaded screen. */
SIQ_EXPORT SiqResult SiqHeadlessClick(const char* form, const char* control, SiqErrorInfo* error);
/* Hides a screen (a modal show returns, the screen stays loaded). */
SIQ_EXPORT SiqResult SiqHeadlessHide(const char* form);
/* Unloads a screen. */
SIQ_EXPORT SiqResult SiqHeadlessClose(const char* form);
/* A number that identifies the loaded instance of a screen, 0 when it is not loaded. */
SIQ_EXPORT uint64_t SiqHeadlessFormId(const char* form);

/* A caller-context value by the name of the property it came from ("intUserID", "MsgboxTitle",
   "intinterfaceid", "ProcessDate", "adocon", ...). out receives a new value to clear. */
SIQ_EXPORT SiqResult SiqTestCallerContext(const char* name, SiqVariant* out);

typedef SiqResult (*SiqHeadlessSetPumpFn)(SiqHeadlessPump, void*);
typedef const char* (*SiqHeadlessActiveFormFn)(void);
typedef SiqResult (*SiqHeadlessClickFn)(const char*, const char*, SiqErrorInfo*);
typedef SiqResult (*SiqHeadlessHideFn)(const char*);
typedef SiqResult (*SiqHeadlessCloseFn)(const char*);
typedef uint64_t (*SiqHeadlessFormIdFn)(const char*);
typedef SiqResult (*SiqTestCallerContextFn)(const char*, SiqVariant*);

#ifdef __cplusplus
}
#endif

#endif /* SIQ_HEADLESS_H */
