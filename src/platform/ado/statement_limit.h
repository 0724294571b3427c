#pragma once
// A time limit on one step of a statement, for runners that must not hang on one: a statement
// past it is stopped with an error naming it. No limit unless one is set.
#include <chrono>
#include <string>

namespace siq::ado {

// Applies to connections opened afterwards; zero removes the limit.
void setStatementTimeLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds statementTimeLimit();

// For the backends: notes a statement stopped for running too long, and its error text.
std::string stoppedStatementMessage(const std::string& shownAs);
// The message of the last statement stopped since the previous call ("" when none).
std::string takeStoppedStatement();

}  // namespace siq::ado
