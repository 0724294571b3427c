/*
 * Gives each thread its own ModuleContext, created on first use there.
 */
#include "common/module_context.h"

namespace siq {

ModuleContext& moduleContext() {
    thread_local ModuleContext context;
    return context;
}

}  // namespace siq
