/*
 * Keeps the current host in the shared context and forwards message boxes, the screen pointer and
 * SendKeys to it. host() falls back to a HeadlessHost made on first need, so a caller always gets
 * a host.
 */
#include "platform/forms/ui_host.h"

#include "platform/forms/constants.h"
#include "platform/forms/context.h"
#include "platform/forms/headless_host.h"

namespace siq::forms {

UiHost& host() {
    auto& ctx = context();
    if (ctx.host) return *ctx.host;
    // The default host is made only once and kept in the context, so setHost(nullptr) returns to
    // that same headless host every time.
    if (!ctx.defaultHost) ctx.defaultHost = std::make_unique<HeadlessHost>();
    return *ctx.defaultHost;
}

void setHost(UiHost* h) {
    context().host = h;
}

HostScope::HostScope(UiHost& h) : previous_(context().host) {
    context().host = &h;
}
HostScope::~HostScope() {
    if (auto* ctx = contextIfAlive()) ctx->host = previous_;
}

int msgBox(std::string_view text, int flags, std::string_view title) {
    // The single flags word is split by mask into buttons, icon and default button, which
    // UiHost::MsgBox takes separately.
    return host().MsgBox(text, flags & vbButtonMask, flags & vbIconMask, flags & vbDefaultMask,
                         title);
}

void setScreenPointer(int pointer) {
    host().SetPointer(pointer);
}
int screenPointer() {
    return host().Pointer();
}
void sendKeys(std::string_view keys) {
    host().SendKeys(keys);
}

}  // namespace siq::forms
