/*
 * Each accessor returns a thread_local instance, created on its first use in each thread.
 */
#include "common/caller_context.h"

#include "platform/automation/dispatch.h"

namespace siq {

CallerContext& callerContext() {
    thread_local CallerContext context;
    return context;
}

RegisterContext& registerContext() {
    thread_local RegisterContext context;
    return context;
}

}  // namespace siq
