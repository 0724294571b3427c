// A build without Qt 6 has no desktop person.
#include "script_person.h"

namespace siq::script {

std::unique_ptr<Person> desktopPerson(const std::string&) {
    return nullptr;
}

}  // namespace siq::script
