#include "platform/forms/context.h"

#include "platform/forms/form.h"
#include "platform/forms/headless_host.h"

namespace siq::forms {

namespace {
// Trivially destructible, so forms destroyed while the context itself goes can still ask.
thread_local FormsContext* alive = nullptr;
}  // namespace

FormsContext::FormsContext() {
    alive = this;
}

FormsContext::~FormsContext() {
    alive = nullptr;
    active = nullptr;
    auto forms = std::move(loaded);
    for (auto& f : forms) f->markUnloaded();
    forms.clear();
}

FormsContext& context() {
    thread_local FormsContext ctx;
    return ctx;
}

FormsContext* contextIfAlive() {
    return alive;
}

}  // namespace siq::forms
