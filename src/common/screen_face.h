#pragma once
// Screens reach each other through narrow interfaces ("faces") that a form implements, found
// among this thread's loaded forms: never through a form's or a control's name, which no
// compiler checks. Names stay for the automation surface and the scenario runner.
#include <string_view>

#include "platform/forms/form_catalog.h"

namespace siq {

// The first loaded form of this thread that shows the face, or nullptr. Not owned.
template <class Face>
Face* loadedScreen() {
    for (forms::Form* form : forms::loadedForms())
        if (auto* face = dynamic_cast<Face*>(form)) return face;
    return nullptr;
}

// Whether the screen of this registered name can be shown: it has a factory or is loaded.
inline bool canShow(std::string_view formName) {
    return forms::FormFactory::has(formName) || forms::findLoaded(formName) != nullptr;
}

}  // namespace siq
