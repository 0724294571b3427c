#pragma once
// Per-thread single instances of the forms, as the original gave each screen one implicit
// instance per thread:
//     auto& editor = forms::get<frmINV>();    // created and loaded (Load) on first use
//     forms::unload(editor);                 // QueryUnload, Unload, then the instance is gone
// A later get() creates a fresh instance. A form being unloaded while one of its own
// handlers runs is freed only when that handler returns.
// Forms are also created by name through factories registered once per process:
//     FormFactory::add("frmINV", [] { return std::make_unique<frmINV>(); });
//     forms::byName("frmINV");               // created on first use
//     forms::findLoaded("frmINV");           // nullptr when not loaded; never creates
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/forms/form.h"

namespace siq::forms {

class FormFactory {
  public:
    using Create = std::function<std::unique_ptr<Form>()>;
    // A later registration under the same name (any letter case) replaces the earlier one.
    static void add(std::string name, Create create);
    static bool has(std::string_view name);
    static std::vector<std::string> names();
};

// Takes a freshly constructed form into this thread's form catalog and raises its Load.
// Raises error 364 "Object was unloaded" when Load unloads it; when Load throws, the form is
// dropped and the error passes on.
Form& adopt(std::shared_ptr<Form> form);

// The loaded instance of this thread whose dynamic type is exactly t, or nullptr.
Form* findLoaded(const std::type_info& t);
// The loaded instance of this thread with this name (any letter case), or nullptr.
Form* findLoaded(std::string_view name);
// The loaded instance, created through its factory when needed. Error 424 when the name
// has no factory and no loaded form.
Form& byName(std::string_view name);
// As byName, for a form the caller shows modally at once: a host may paint it as that modal
// window while its Load still runs (UiHost::PaintWhileLoading).
Form& byNameToShowModal(std::string_view name);

template <class F>
F& get() {
    if (Form* f = findLoaded(typeid(F))) return static_cast<F&>(*f);
    return static_cast<F&>(adopt(std::make_shared<F>()));
}

// QueryUnload (unloadMode: vbFormCode from code, vbFormControlMenu for the close button)
// then Unload; either may cancel. Hides the form and drops it from the form catalog.
// Returns false when cancelled.
bool unload(Form& form, int unloadMode = 1);
// Unloads every loaded form of this thread without asking (end of a run or a thread).
void unloadAll();
// The loaded forms of this thread, in loading order.
std::vector<Form*> loadedForms();

// The form that is active on this thread (the last shown that is still shown), or nullptr.
Form* activeForm();

}  // namespace siq::forms
