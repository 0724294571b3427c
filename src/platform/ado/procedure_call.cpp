/*
 * Turns a statement's text into a call of a catalogued procedure and runs such calls.
 * parseProcedureCall first reads only the first word: text that starts with neither EXEC/EXECUTE
 * nor a catalogued name is left to run as ordinary SQL. Otherwise it tokenizes the text, reads the
 * name, which may carry an owner, checks it against ProcedureCatalog and converts the
 * comma-separated literal arguments to Variants. runProcedure looks the name up again, ignoring
 * the owner, and calls the stored function on the caller's connection. Each error carries the
 * statement text.
 */
#include "platform/ado/procedure_call.h"

#include <cctype>

#include "platform/ado/ado_types.h"
#include "platform/ado/procedure_catalog.h"
#include "platform/ado/statement_text.h"
#include "platform/ado/tsql_tokens.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

// Raises with the provider error number and appends the statement through inStatement, so the
// message shows which text failed.
[[noreturn]] void raise(const std::string& message, std::string_view sql) {
    throw AutomationError(kProviderError, kErrorSource, message + inStatement(sql));
}

// The first word of the text, cheaply, without tokenizing the whole statement.
std::string_view firstWord(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    // A leading '[' is stepped over, so "[usp]" yields "usp". Dots are kept, so "dbo.usp" comes
    // back whole for withoutOwner to split.
    if (i < sql.size() && sql[i] == '[') ++i;
    const size_t start = i;
    while (i < sql.size() &&
           (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '.'))
        ++i;
    return sql.substr(start, i - start);
}

// Keeps the part after the last dot: "dbo.usp" gives "usp", and a name without a dot comes back
// unchanged. The catalog is searched by the bare name.
std::string_view withoutOwner(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

std::optional<ProcedureCall> parseProcedureCall(std::string_view sql) {
    const std::string_view head = firstWord(sql);
    const bool exec = iequals(head, "exec") || iequals(head, "execute");
    // Without EXEC, the text must begin with a catalogued name. Anything else gives nullopt rather
    // than an error, so the caller treats it as a plain statement.
    if (!exec && !ProcedureCatalog::instance().find(withoutOwner(head))) return std::nullopt;

    // Spaces are dropped so that the index below steps only over meaningful tokens.
    std::vector<Token> tokens;
    for (Token& t : tokenizeTsql(sql))
        if (t.kind != TokenKind::Space) tokens.push_back(std::move(t));
    size_t i = exec ? 1 : 0;
    // the name: [owner.]name, bracketed or not
    std::string name;
    while (i < tokens.size() &&
           (tokens[i].kind == TokenKind::Word || tokens[i].kind == TokenKind::QuotedName ||
            (tokens[i].kind == TokenKind::Symbol && tokens[i].text == "."))) {
        // Each dot clears the name and each word replaces it, so "dbo.usp" leaves only "usp". A
        // trailing dot leaves it empty, which raises below.
        name = tokens[i].text == "." ? std::string() : tokens[i].text;
        ++i;
    }
    if (name.empty()) raise("A procedure name is missing", sql);
    if (!ProcedureCatalog::instance().find(withoutOwner(name)))
        raise("Could not find stored procedure '" + name + "'.", sql);

    ProcedureCall call{name, {}};
    // The loop runs to the end of the tokens. Every argument after the first must follow a comma.
    for (bool first = true; i < tokens.size(); first = false) {
        // A ';' that is the very last token ends the call. A semicolon anywhere else fails the
        // comma check and raises.
        if (tokens[i].text == ";" && i + 1 == tokens.size()) break;
        if (!first) {
            if (tokens[i].text != ",") raise("Procedure arguments must be literals", sql);
            if (++i >= tokens.size()) raise("A procedure argument is missing", sql);
        }
        bool negative = false;
        // A sign is accepted only directly before a number, so "-x" raises.
        if (tokens[i].kind == TokenKind::Symbol &&
            (tokens[i].text == "-" || tokens[i].text == "+")) {
            negative = tokens[i].text == "-";
            if (++i >= tokens.size() || tokens[i].kind != TokenKind::Number)
                raise("Procedure arguments must be literals", sql);
        }
        const Token& t = tokens[i++];
        if (t.kind == TokenKind::Number) {
            const std::string text = (negative ? "-" : "") + t.text;
            // Integers shorter than 18 characters go through stoll, so "-" and "42" give -42 as a
            // 64-bit integer. Longer digit runs, or numbers with a point or an exponent, are
            // parsed as double, which keeps stoll within range.
            if (t.text.find_first_of(".eE") == std::string::npos && t.text.size() < 18) {
                call.args.emplace_back(std::stoll(text));
            } else {
                double d = 0;
                parseNumber(text, d);
                call.args.emplace_back(d);
            }
        } else if (t.kind == TokenKind::String) {
            call.args.emplace_back(unquoteString(t.text));
        } else if (t.kind == TokenKind::Word && iequals(t.text, "null")) {
            call.args.push_back(Variant::null());
        } else {
            raise("Procedure arguments must be literals", sql);
        }
    }
    return call;
}

ProcedureResult runProcedure(Connection& conn, std::string_view name,
                             const std::vector<Variant>& args) {
    // The name is looked up again without its owner, because callers may reach this without going
    // through parseProcedureCall.
    const Procedure* proc = ProcedureCatalog::instance().find(withoutOwner(name));
    if (!proc) raise("Could not find stored procedure '" + std::string(name) + "'.", name);
    return (*proc)(conn, args);
}

}  // namespace siq::ado
