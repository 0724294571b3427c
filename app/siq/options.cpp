/*
 * Splits a command's words into named "--name value" pairs and positional words, with "--" ending
 * option parsing. find looks the pairs up by name.
 */
#include <stdexcept>

#include "commands.h"

namespace siq::app {

const std::string* Options::find(const std::string& name) const {
    // Linear search returning the first pair with that name, so for "--db a --db b" find("db")
    // gives "a".
    for (const auto& [key, value] : named) {
        if (key == name) return &value;
    }
    return nullptr;
}

Options parseOptions(const Args& args) {
    Options out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {  // the end of the options: the rest stands as written
            out.positional.insert(out.positional.end(), args.begin() + static_cast<long>(i) + 1,
                                  args.end());
            break;
        }
        // Requires more than two characters, so a single-dash word such as "-x" stays positional.
        if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0) {
            if (i + 1 >= args.size())
                throw std::runtime_error("option " + args[i] + " needs a value");
            // The following word is taken as the value even if it starts with "--", e.g. "--db
            // --docs" gives db = "--docs".
            out.named.emplace_back(args[i].substr(2), args[i + 1]);
            ++i;
        } else {
            out.positional.push_back(args[i]);
        }
    }
    return out;
}

}  // namespace siq::app
