/*
 * Keeps two registries. One is a process-wide, mutex-guarded map from lower-cased form name to
 * factory; the other is the thread context's list of loaded forms, which owns each form through a
 * shared_ptr. byName and byNameToShowModal return a loaded form of that name, or build one from
 * its factory and adopt it, which lists the form and runs Load. unload raises QueryUnload then
 * Unload, either of which can cancel, then hides the form, marks it unloaded and drops its owning
 * pointer.
 */
#include "platform/forms/form_catalog.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/context.h"

namespace siq::forms {

namespace {
struct Factories {
    std::mutex mutex;
    // The value keeps the name as registered, which names() returns; the lower-cased key makes
    // lookups ignore letter case.
    std::map<std::string, std::pair<std::string, FormFactory::Create>> byName;  // lower-cased key
};
Factories& factories() {
    static Factories f;
    return f;
}

FormFactory::Create factoryFor(std::string_view name) {
    auto& f = factories();
    // The factory is copied out under the lock, so calling it later needs no lock.
    std::lock_guard lock(f.mutex);
    auto it = f.byName.find(lowerAscii(name));
    return it == f.byName.end() ? nullptr : it->second.second;
}

void drop(Form* form) {
    auto& loaded = context().loaded;
    // Releases the context's owning pointer; the form is freed here unless something else, such as
    // a caller's keepAlive, still holds it.
    std::erase_if(loaded, [form](const std::shared_ptr<Form>& f) { return f.get() == form; });
}
}  // namespace

void FormFactory::add(std::string name, Create create) {
    auto& f = factories();
    std::lock_guard lock(f.mutex);
    std::string key = lowerAscii(name);
    // Registering a name again, in any letter case, replaces the earlier factory.
    f.byName[key] = {std::move(name), std::move(create)};
}

bool FormFactory::has(std::string_view name) {
    return factoryFor(name) != nullptr;
}

std::vector<std::string> FormFactory::names() {
    auto& f = factories();
    std::lock_guard lock(f.mutex);
    std::vector<std::string> out;
    for (auto& [key, entry] : f.byName) out.push_back(entry.first);
    return out;
}

Form& adopt(std::shared_ptr<Form> form) {
    auto& ctx = context();
    // The form is marked loaded and listed before Load runs, so Load's handlers can find it by
    // name instead of creating a second one.
    form->markLoaded();
    ctx.loaded.push_back(form);
    try {
        form->markLoading(true);
        if (form->Load) form->Load();
        form->markLoading(false);
    } catch (...) {
        // If Load throws, the form is unlisted and the exception passes on; the parameter frees it
        // on return unless something else holds it.
        form->markLoading(false);
        form->markUnloaded();
        drop(form.get());
        throw;
    }
    // Load may have unloaded its own form, which unload has already dropped, so the caller gets an
    // error instead of a form on its way out.
    if (!form->loaded())
        throw AutomationError(ctlerr::ObjectUnloaded, form->Name(), "Object was unloaded");
    return *form;
}

Form* findLoaded(const std::type_info& t) {
    for (auto& f : context().loaded)
        if (typeid(*f) == t) return f.get();
    return nullptr;
}

Form* findLoaded(std::string_view name) {
    for (auto& f : context().loaded)
        if (iequals(f->Name(), name)) return f.get();
    return nullptr;
}

namespace {
Form& loadedOrMade(std::string_view name, bool modalOnShow) {
    // A form that is already loaded is returned as it is, so modalOnShow is never set on it.
    if (Form* f = findLoaded(name)) return *f;
    auto create = factoryFor(name);
    if (!create)
        throw AutomationError(err::ObjectRequired, std::string(name),
                              "Object required: " + std::string(name));
    std::unique_ptr<Form> made = create();
    if (modalOnShow) made->markModalOnShow();
    return adopt(std::shared_ptr<Form>(std::move(made)));
}
}  // namespace

Form& byName(std::string_view name) {
    return loadedOrMade(name, false);
}

Form& byNameToShowModal(std::string_view name) {
    return loadedOrMade(name, true);
}

bool unload(Form& form, int unloadMode) {
    if (!form.loaded()) return true;
    auto keep = form.keepAlive();  // freed when this returns, or when a running handler does
    int cancel = 0;
    if (form.QueryUnload) form.QueryUnload(cancel, unloadMode);
    // A nonzero cancel from either handler leaves the form loaded and visible and returns false.
    if (cancel) return false;
    if (form.Unload) form.Unload(cancel);
    if (cancel) return false;
    form.Hide();
    form.markUnloaded();
    drop(&form);
    return true;
}

void unloadAll() {
    auto& ctx = context();
    // The list is moved out and emptied before any form is marked, so observers see no loaded
    // forms. The clear makes the moved-from vector surely empty. No QueryUnload or Unload is
    // raised, and the forms are freed when forms goes out of scope unless held elsewhere.
    auto forms = std::move(ctx.loaded);
    ctx.loaded.clear();
    ctx.active = nullptr;
    for (auto& f : forms) f->markUnloaded();
}

std::vector<Form*> loadedForms() {
    std::vector<Form*> out;
    for (auto& f : context().loaded) out.push_back(f.get());
    return out;
}

Form* activeForm() {
    return context().active;
}

}  // namespace siq::forms
