#pragma once
// Recognises the one statement shape whose rows can be written back.
#include <string>

namespace siq::ado {

// "select * from <table> [where ...]": the table's name, and the text from the end of the name
// on (empty or " where ...").
bool singleTableSelect(const std::string& source, std::string& table, std::string& rest);

}  // namespace siq::ado
