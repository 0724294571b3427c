#pragma once
// The per-thread state of the forms layer (internal to platform/forms).
#include <functional>
#include <memory>
#include <vector>

namespace siq::forms {

class Form;
class UiHost;
class HeadlessHost;

struct FormsContext {
    std::vector<std::shared_ptr<Form>> loaded;  // loading order
    Form* active = nullptr;
    UiHost* host = nullptr;
    std::unique_ptr<HeadlessHost> defaultHost;
    int actionDepth = 0;  // nesting of simulated input actions
    int pointer = 0;
    std::function<void(Form&)> formObserver;  // see setFormObserver

    FormsContext();
    ~FormsContext();
};

FormsContext& context();
// nullptr once the thread's context is being destroyed.
FormsContext* contextIfAlive();

}  // namespace siq::forms
