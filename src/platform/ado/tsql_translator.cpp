/*
 * Translates one T-SQL statement into SQLite's or PostgreSQL's text, raising an AutomationError
 * for anything it cannot carry over. Translator::run checks the length, tokenizes, sets flags from
 * the first words, notes which names the statement gives itself, and then nests the tokens into
 * parenthesised groups. Each group level then goes through level(): toItems turns nodes into Items
 * (recursing into groups), markDateLiterals rewrites 'yyyymmdd' texts compared with date columns,
 * rewriteAdditions turns + and - chains into calls or ||, and on PostgreSQL nullsSortFirst adds
 * null ordering to ORDER BY. Column facts come from SchemaInfo.
 */
#include "platform/ado/tsql_translator.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "platform/ado/ado_types.h"
#include "platform/ado/statement_text.h"
#include "platform/ado/tsql_tokens.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

// Either a single token, or a group: then tok is the "(" token and kids hold what stood up to the
// matching ")".
struct Node {
    Token tok;
    bool group = false;  // a parenthesised group; its content in kids
    std::vector<Node> kids;
};

// Parentheses nest no deeper than this: the translation recurses once per level, and SQLite's
// own parser gives up soon after.
constexpr int kMaxNesting = 40;

// Primary marks a whole operand (name, literal, call, group, parameter); Operator marks + - * / %.
// term, rewriteAdditions and markDateLiterals decide by these kinds.
enum class ItemKind { Primary, Operator, Other };

// One piece of a level's output; join puts single spaces between the texts, so the input's own
// spacing is not kept.
struct Item {
    Item() = default;
    Item(std::string t, ItemKind k) : text(std::move(t)), kind(k) {}
    std::string text;
    ItemKind kind = ItemKind::Other;
    // Empty for qualifier.* and for anything that is not a name, so such items are never looked up
    // as date or text columns.
    std::string column;  // a bare or qualified column reference: its last name part
    bool comparison = false;
    // Set by toItems only for a String of exactly ten characters, a quote and eight digits in
    // between; an N-prefixed literal starts with N and is never marked.
    bool dateLiteral = false;  // an 8-digit 'yyyymmdd' text
};

// Keys are lower case because call() looks the name up with lowerAscii; the value replaces the
// name as written. On PostgreSQL call() sends isnull to sqlserver_isnull instead.
const std::unordered_map<std::string, std::string>& renamedFunctions() {
    static const std::unordered_map<std::string, std::string> m = {
        {"isnull", "ifnull"},
        {"len", "sqlserver_len"},
        {"right", "sqlserver_right"},
        {"left", "sqlserver_left"},
        {"substring", "sqlserver_substring"},
        {"isnumeric", "sqlserver_isnumeric"},
        {"getdate", "sqlserver_getdate"},
    };
    return m;
}

// Words in this set are kept as written rather than read as names or calls. left and right are
// here as join words, so toItems has a separate branch for LEFT(...) and RIGHT(...) as calls.
const std::unordered_set<std::string>& keywords() {
    static const std::unordered_set<std::string> k = {
        "select", "from",    "where",    "and",       "or",      "not",    "case",      "when",
        "then",   "else",    "end",      "as",        "on",      "join",   "inner",     "left",
        "right",  "outer",   "cross",    "full",      "group",   "by",     "order",     "having",
        "union",  "all",     "distinct", "in",        "is",      "like",   "between",   "exists",
        "asc",    "desc",    "insert",   "into",      "values",  "update", "set",       "delete",
        "escape", "collate", "except",   "intersect", "create",  "table",  "drop",      "index",
        "view",   "alter",   "primary",  "key",       "default", "unique", "references"};
    return k;
}

// Calls to these are refused by call(), with the function named as written.
const std::unordered_set<std::string>& unsupportedFunctions() {
    static const std::unordered_set<std::string> u = {
        "dateadd",     "datediff",       "datepart",      "datename",  "charindex",   "patindex",
        "stuff",       "replicate",      "space",         "str",       "datalength",  "getutcdate",
        "newid",       "scope_identity", "ident_current", "object_id", "iif",         "choose",
        "format",      "year",           "month",         "day",       "sysdatetime", "eomonth",
        "try_convert", "try_cast"};
    return u;
}

// Used once per statement: namedHere_ and the flags are filled by run() and never cleared.
class Translator {
  public:
    Translator(std::string_view sql, const SchemaInfo& schema, Dialect dialect)
        : sql_(sql), schema_(schema), pg_(dialect == Dialect::Postgres) {}

    std::string run() {
        // The length is checked before tokenizing, so an oversized text is refused without further
        // work.
        if (sql_.size() > kMaxStatementBytes)
            fail("Statement too long (" + std::to_string(sql_.size()) + " bytes; at most " +
                 std::to_string(kMaxStatementBytes) + ")");
        std::vector<Token> tokens = tokenizeTsql(sql_);
        // first and second are the indexes of the first two non-space tokens; either may be past
        // the end.
        size_t first = 0;
        while (first < tokens.size() && tokens[first].kind == TokenKind::Space) ++first;
        size_t second = first + 1;
        while (second < tokens.size() && tokens[second].kind == TokenKind::Space) ++second;
        // Only a PostgreSQL CREATE TABLE gets column types rewritten by postgresType. second <
        // size implies first < size, so both reads are in range.
        tableDefinition_ = pg_ && second < tokens.size() && iequals(tokens[first].text, "create") &&
                           iequals(tokens[second].text, "table");
        // Read by call(): inside CREATE or ALTER, char(n) stays a type instead of becoming chr.
        schemaStatement_ = first < tokens.size() && (iequals(tokens[first].text, "create") ||
                                                     iequals(tokens[first].text, "alter"));
        // Must come before parse, which moves each token's text out of the vector.
        noteNamesGivenHere(tokens);
        size_t pos = 0;
        std::vector<Node> top = parse(tokens, pos, false);
        return level(top);
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        throw AutomationError(kProviderError, kErrorSource, message + inStatement(sql_));
    }
    [[noreturn]] void unsupported(const std::string& construct) const {
        fail("Unsupported T-SQL construct '" + construct + "'");
    }

    // pos is shared by reference across the recursion, so a nested call resumes its caller just
    // past its ")". Example: a (b (c)) becomes [a, group[b, group[c]]]. inGroup decides whether
    // ")" ends the list or is unbalanced; depth counts the open groups.
    std::vector<Node> parse(std::vector<Token>& tokens, size_t& pos, bool inGroup, int depth = 0) {
        std::vector<Node> nodes;
        while (pos < tokens.size()) {
            Token& t = tokens[pos++];
            if (t.kind == TokenKind::Space) continue;
            if (t.kind == TokenKind::Symbol && t.text == "(") {
                if (depth >= kMaxNesting)
                    fail("Parentheses nested too deeply (more than " + std::to_string(kMaxNesting) +
                         " levels)");
                // The group keeps a copy of the "(" token; the recursive call consumes tokens up
                // to and including the matching ")".
                Node g{t, true, parse(tokens, pos, true, depth + 1)};
                nodes.push_back(std::move(g));
            } else if (t.kind == TokenKind::Symbol && t.text == ")") {
                if (!inGroup) unsupported("unbalanced )");
                return nodes;
            } else {
                // The token is moved, so the caller's vector holds emptied texts from here on.
                nodes.push_back(Node{std::move(t), false, {}});
            }
        }
        // Running out of tokens inside a group means a "(" had no ")".
        if (inGroup) unsupported("unbalanced (");
        return nodes;
    }

    static bool isWord(const Node& n) { return !n.group && n.tok.kind == TokenKind::Word; }
    static bool isName(const Node& n) {
        return !n.group && (n.tok.kind == TokenKind::Word || n.tok.kind == TokenKind::QuotedName);
    }
    static bool isSymbol(const Node& n, std::string_view s) {
        return !n.group && n.tok.kind == TokenKind::Symbol && n.tok.text == s;
    }
    // Doubles embedded double quotes: a"b becomes "a""b".
    static std::string quoteName(const std::string& name) {
        std::string out = "\"";
        for (char c : name) {
            out += c;
            if (c == '"') out += '"';
        }
        return out + "\"";
    }
    // Words pass through as written. A QuotedName holds the bare name and is quoted again with
    // double quotes; on PostgreSQL it is lowered first, to match PostgreSQL's folding of unquoted
    // names.
    std::string nameText(const Node& n) const {
        if (n.tok.kind != TokenKind::QuotedName) return n.tok.text;
        return quoteName(pg_ ? lowerAscii(n.tok.text) : n.tok.text);
    }
    static bool isKeyword(const Node& n) {
        return isWord(n) && keywords().count(lowerAscii(n.tok.text)) != 0;
    }

    // A column reference (name, or qualifier.name) that makes up the whole node list.
    static const Node* soleColumn(const std::vector<Node>& nodes) {
        // Returns the last name part, so callers get the column name without its qualifier; a lone
        // keyword is not a column.
        if (nodes.size() == 1 && isName(nodes[0]) && !isKeyword(nodes[0])) return &nodes[0];
        if (nodes.size() == 3 && isName(nodes[0]) && isSymbol(nodes[1], ".") && isName(nodes[2]))
            return &nodes[2];
        return nullptr;
    }

    // The order matters: date literals are marked while a comparison's neighbours are still single
    // items, before rewriteAdditions merges operands into calls, and ORDER BY is handled last on
    // the rewritten items. Groups come back here through toItems, so each nested level is
    // translated on its own.
    std::string level(const std::vector<Node>& nodes) {
        std::vector<Item> items = toItems(nodes);
        markDateLiterals(items);
        std::vector<Item> out = rewriteAdditions(items);
        if (pg_) nullsSortFirst(out);
        return join(out);
    }

    static std::string join(const std::vector<Item>& items) {
        std::string out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ' ';
            out += items[i].text;
        }
        return out;
    }

    // Walks one level's nodes; branches that take a following argument group advance i past it, so
    // the loop's ++i lands on the node after.
    std::vector<Item> toItems(const std::vector<Node>& nodes) {
        std::vector<Item> items;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            // A word directly followed by a group is a call candidate; a keyword followed by a
            // group is not, except left, right and distinct below.
            const bool callFollows = i + 1 < nodes.size() && nodes[i + 1].group;
            if (n.group) {
                // The group's contents are translated first and become one Primary item, so outer
                // passes see it as a single operand.
                items.push_back({"(" + level(n.kids) + ")", ItemKind::Primary});
                continue;
            }
            switch (n.tok.kind) {
                case TokenKind::Word: {
                    const std::string lw = lowerAscii(n.tok.text);
                    // In a table definition postgresType may push a replacement type or pop
                    // earlier items itself; when it returns true nothing more is done for this
                    // word.
                    if (tableDefinition_ && postgresType(lw, items)) {
                        // the type is in items
                    } else if (lw == "current_timestamp") {
                        items.push_back({"sqlserver_getdate()", ItemKind::Primary});
                    } else if (lw == "top") {
                        unsupported("TOP");
                    } else if (callFollows && !keywords().count(lw)) {
                        // call() translates the arguments group; ++i skips that group here.
                        items.push_back({call(lw, n.tok.text, nodes[i + 1]), ItemKind::Primary});
                        ++i;
                    } else if (callFollows && (lw == "left" || lw == "right")) {
                        items.push_back({call(lw, n.tok.text, nodes[i + 1]), ItemKind::Primary});
                        ++i;
                    } else if (lw == "distinct" && callFollows && soleColumn(nodes[i + 1].kids)) {
                        // distinct(x) is distinct x: the column keeps its own name
                        items.push_back({n.tok.text, ItemKind::Other});
                        // distinct(x) with a lone column inside becomes "distinct x", so the
                        // result column is named after x rather than the expression.
                        items.push_back(columnItem(nodes[i + 1].kids));
                        ++i;
                    } else if (keywords().count(lw)) {
                        items.push_back({n.tok.text, ItemKind::Other});
                    } else {
                        // nameItem returns the index of the last node it took, so qualifier.name
                        // is consumed as one item.
                        i = nameItem(nodes, i, items);
                    }
                    break;
                }
                case TokenKind::QuotedName:
                    i = nameItem(nodes, i, items);
                    break;
                case TokenKind::String: {
                    Item it{n.tok.text, ItemKind::Primary};
                    const std::string& s = n.tok.text;
                    // Ten characters means a quote, eight digits and a closing quote; the closing
                    // quote is excluded from the digit check by end() - 1, but the first character
                    // inside the range is s[1], so all eight must be digits.
                    it.dateLiteral = s.size() == 10 && s.front() == '\'' &&
                                     std::all_of(s.begin() + 1, s.end() - 1,
                                                 [](char c) { return c >= '0' && c <= '9'; });
                    items.push_back(std::move(it));
                    break;
                }
                case TokenKind::Number:
                    items.push_back({n.tok.text, ItemKind::Primary});
                    break;
                case TokenKind::Variable:
                    // Variable tokens always raise; unsupported is [[noreturn]], so no break
                    // follows.
                    unsupported(n.tok.text);
                case TokenKind::Symbol: {
                    const std::string& s = n.tok.text;
                    // Arithmetic symbols become Operator items, which term and rewriteAdditions
                    // read.
                    if (s == "+" || s == "-" || s == "*" || s == "/" || s == "%") {
                        items.push_back({s, ItemKind::Operator});
                    } else if (s == "=" || s == "<>" || s == "!=" || s == "<" || s == ">" ||
                               s == "<=" || s == ">=") {
                        // Comparisons stay Other but carry the comparison flag that
                        // markDateLiterals looks for on either side of a literal.
                        Item it{s, ItemKind::Other};
                        it.comparison = true;
                        items.push_back(std::move(it));
                    } else if (s == "," || s == "." || s == ";") {
                        items.push_back({s, ItemKind::Other});
                    } else if (s == "?") {
                        // A parameter counts as an operand, so it can take part in a + chain.
                        items.push_back({s, ItemKind::Primary});  // a command's parameter
                    } else {
                        // Any other symbol is refused.
                        unsupported(s);
                    }
                    break;
                }
                case TokenKind::Space:
                    break;
            }
        }
        return items;
    }

    // Precondition: nodes pass soleColumn (toItems checks this first); it.column takes the last
    // name part.
    Item columnItem(const std::vector<Node>& nodes) {
        Item it;
        it.kind = ItemKind::Primary;
        for (const Node& n : nodes) it.text += isSymbol(n, ".") ? "." : nameText(n);
        it.column = soleColumn(nodes)->tok.text;
        return it;
    }

    // The functions this translation writes are its own: a statement cannot name them.
    void refuseInternalName(const std::string& name) const {
        // The check ignores case, so SQLSERVER_ADD is refused as well.
        if (lowerAscii(name).starts_with("sqlserver_")) unsupported(name);
    }

    // name, qualifier.name, qualifier.* as one item
    size_t nameItem(const std::vector<Node>& nodes, size_t i, std::vector<Item>& items) {
        refuseInternalName(nodes[i].tok.text);
        Item it{nameText(nodes[i]), ItemKind::Primary};
        it.column = nodes[i].tok.text;
        while (i + 2 < nodes.size() && isSymbol(nodes[i + 1], ".") &&
               (isName(nodes[i + 2]) || isSymbol(nodes[i + 2], "*"))) {
            if (isName(nodes[i + 2])) refuseInternalName(nodes[i + 2].tok.text);
            it.text +=
                "." + (isSymbol(nodes[i + 2], "*") ? std::string("*") : nameText(nodes[i + 2]));
            it.column = isSymbol(nodes[i + 2], "*") ? std::string() : nodes[i + 2].tok.text;
            i += 2;
        }
        items.push_back(std::move(it));
        return i;
    }

    static std::vector<std::vector<Node>> splitOnCommas(const std::vector<Node>& nodes) {
        // Always returns at least one part: an empty list gives one empty part, and a trailing
        // comma gives an empty last part.
        std::vector<std::vector<Node>> parts(1);
        for (const Node& n : nodes) {
            if (isSymbol(n, ","))
                parts.emplace_back();
            else
                parts.back().push_back(n);
        }
        return parts;
    }

    // cast and convert are handled before the refusal lists. Example: ISNULL(a, b) becomes
    // ifnull(a , b) on SQLite and sqlserver_isnull(a , b) on PostgreSQL; char(65) on PostgreSQL
    // outside CREATE or ALTER becomes chr(65).
    std::string call(const std::string& lw, const std::string& written, const Node& args) {
        if (lw == "cast") return castCall(args);
        if (lw == "convert") return convertCall(args);
        if (unsupportedFunctions().count(lw)) unsupported(written + "()");
        refuseInternalName(written);
        auto it = renamedFunctions().find(lw);
        // char(n) is the character with code n; to PostgreSQL it would be a type
        const bool character = pg_ && !schemaStatement_ && (lw == "char" || lw == "nchar");
        const std::string name = pg_ && lw == "isnull"            ? std::string("sqlserver_isnull")
                                 : character                      ? std::string("chr")
                                 : it != renamedFunctions().end() ? it->second
                                                                  : written;
        return name + "(" + level(args.kids) + ")";
    }

    std::string castCall(const Node& args) {
        const auto& kids = args.kids;
        size_t as = kids.size();
        // The loop has no break, so the last "as" at this level splits expression from type; an
        // "as" inside a nested group is part of a kid and is not seen. Example: CAST(x AS
        // decimal(10,2)) gives expr [x] and type [decimal, (10,2)].
        for (size_t i = 0; i < kids.size(); ++i)
            if (isWord(kids[i]) && iequals(kids[i].tok.text, "as")) as = i;
        if (as == kids.size()) unsupported("cast without as");
        std::vector<Node> expr(kids.begin(), kids.begin() + static_cast<long>(as));
        std::vector<Node> type(kids.begin() + static_cast<long>(as) + 1, kids.end());
        return conversion(type, expr, "cast");
    }

    std::string convertCall(const Node& args) {
        // CONVERT takes the type first and the expression second; a third part is accepted and
        // passed on to nothing.
        auto parts = splitOnCommas(args.kids);
        if (parts.size() < 2 || parts.size() > 3)
            unsupported("convert with " + std::to_string(parts.size()) + " arguments");
        return conversion(parts[0], parts[1], "convert");
    }

    // The lower-case type name and its numbers in order, with max already turned into a length.
    struct TargetType {
        std::string name;
        std::vector<long long> params;
    };

    long long typeParameter(const std::string& digits, const std::string& type) const {
        long long v = 0;
        // The whole token must parse as an integer: 10.5 stops at the dot and fails, and a number
        // beyond long long reports out of range and fails too.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec != std::errc() || end != digits.data() + digits.size())
            fail("The size (" + digits + ") given to the type '" + type + "' is not valid");
        return v;
    }

    // SQL Server's own limits: longer texts and wider decimals are refused, as there.
    void checkTarget(const TargetType& t) const {
        const bool text = t.name == "varchar" || t.name == "char";
        const bool wide = t.name == "nvarchar" || t.name == "nchar";
        if ((text || wide) && !t.params.empty()) {
            const long long most = wide ? 4000 : 8000;
            const long long n = t.params[0];
            if (n < 1) fail("Length or precision " + std::to_string(n) + " is invalid");
            if (n > most)
                fail("The size (" + std::to_string(n) + ") given to the type '" + t.name +
                     "' exceeds the maximum allowed for any data type (" + std::to_string(most) +
                     ")");
        }
        if (t.name == "decimal" || t.name == "numeric" || t.name == "dec") {
            const long long precision = t.params.empty() ? 18 : t.params[0];
            const long long scale = t.params.size() < 2 ? 0 : t.params[1];
            if (precision < 1)
                fail("Length or precision " + std::to_string(precision) + " is invalid");
            if (precision > 38)
                fail("Specified column precision " + std::to_string(precision) +
                     " is greater than the maximum precision of 38");
            if (scale > precision)
                fail("The scale " + std::to_string(scale) +
                     " must be less than or equal to the precision " + std::to_string(precision));
        }
    }

    // The type must be a word, optionally followed by one group whose parts are each a single
    // number or max. Example: nvarchar(max) gives name nvarchar with params [4000]; varchar(max)
    // gives [8000].
    TargetType targetType(const std::vector<Node>& type, const char* construct) {
        TargetType t;
        if (type.empty() || !isWord(type[0])) unsupported(std::string(construct) + " to ?");
        t.name = lowerAscii(type[0].tok.text);
        if (type.size() >= 2 && type[1].group) {
            for (const auto& part : splitOnCommas(type[1].kids)) {
                if (part.size() == 1 && part[0].tok.kind == TokenKind::Number)
                    t.params.push_back(typeParameter(part[0].tok.text, t.name));
                else if (part.size() == 1 && iequals(part[0].tok.text, "max"))
                    t.params.push_back(t.name.starts_with("n") ? 4000 : 8000);
                else
                    unsupported(std::string(construct) + " to " + t.name);
            }
        }
        // Anything after the group, such as a third word, is refused.
        if (type.size() > 2) unsupported(std::string(construct) + " to " + t.name);
        checkTarget(t);
        return t;
    }

    // The declared scale of a decimal expression written as a column or as a decimal cast.
    int decimalScaleOf(const std::vector<Node>& expr) {
        if (const Node* col = soleColumn(expr)) return schema_.decimalScale(col->tok.text);
        if (expr.size() == 2 && isWord(expr[0]) && expr[1].group) {
            const std::string lw = lowerAscii(expr[0].tok.text);
            std::vector<Node> type;
            if (lw == "cast") {
                const auto& kids = expr[1].kids;
                for (size_t i = 0; i < kids.size(); ++i)
                    if (isWord(kids[i]) && iequals(kids[i].tok.text, "as"))
                        type.assign(kids.begin() + static_cast<long>(i) + 1, kids.end());
            } else if (lw == "convert") {
                type = splitOnCommas(expr[1].kids)[0];
            }
            if (type.empty()) return -1;
            // This can raise for a type it cannot read, even though only the scale is wanted.
            TargetType t = targetType(type, lw.c_str());
            if (t.name == "decimal" || t.name == "numeric" || t.name == "dec")
                return t.params.size() >= 2 ? t.params[1] : 0;
            if (t.name == "money" || t.name == "smallmoney") return 4;
        }
        return -1;
    }

    // The expression is translated first, then the type picks the call. Example: CAST(price AS
    // varchar(20)), with price a decimal column of scale 2, becomes sqlserver_varchar(price, 20,
    // 2, 0); with no length given the second argument is 30, and char or nchar pass 1 as the last
    // argument.
    std::string conversion(const std::vector<Node>& type, const std::vector<Node>& expr,
                           const char* construct) {
        if (expr.empty()) unsupported(std::string(construct) + " of nothing");
        const TargetType t = targetType(type, construct);
        const std::string x = level(expr);
        const auto param = [&](size_t i, long long dflt) {
            return i < t.params.size() ? t.params[i] : dflt;
        };
        if (t.name == "int" || t.name == "integer" || t.name == "bigint" || t.name == "smallint" ||
            t.name == "tinyint")
            return "sqlserver_int(" + x + ")";
        // Missing parameters default to precision 18 and scale 0, the same defaults checkTarget
        // applies.
        if (t.name == "decimal" || t.name == "numeric" || t.name == "dec")
            return "sqlserver_decimal(" + x + ", " + std::to_string(param(0, 18)) + ", " +
                   std::to_string(param(1, 0)) + ")";
        if (t.name == "money" || t.name == "smallmoney")
            return "sqlserver_decimal(" + x + ", 19, 4)";
        if (t.name == "float" || t.name == "real") return "sqlserver_float(" + x + ")";
        if (t.name == "varchar" || t.name == "nvarchar" || t.name == "char" || t.name == "nchar") {
            const bool pad = t.name == "char" || t.name == "nchar";
            return "sqlserver_varchar(" + x + ", " + std::to_string(param(0, 30)) + ", " +
                   std::to_string(decimalScaleOf(expr)) + ", " + (pad ? "1" : "0") + ")";
        }
        // Any other type is refused; since unsupported never returns, control does not reach the
        // function's end.
        unsupported(std::string(construct) + " to " + t.name);
    }

    // 'yyyymmdd' compared with a date column means that day at midnight.
    void markDateLiterals(std::vector<Item>& items) {
        // dateColumnAt(j, away) accepts item j only if it is a Primary column that the schema
        // calls a date, and the item one further step away from the literal is not an Operator.
        // Example: in x + d = 'yyyymmdd' the item beyond d is +, so the literal stays as written.
        const auto dateColumnAt = [&](long j, long away) {
            if (j < 0 || j >= static_cast<long>(items.size())) return false;
            const Item& it = items[static_cast<size_t>(j)];
            if (it.kind != ItemKind::Primary || it.column.empty()) return false;
            const long beyond = j + away;
            if (beyond >= 0 && beyond < static_cast<long>(items.size()) &&
                items[static_cast<size_t>(beyond)].kind == ItemKind::Operator)
                return false;  // part of a larger expression
            return schema_.isDateColumn(it.column);
        };
        for (long j = 0; j < static_cast<long>(items.size()); ++j) {
            Item& it = items[static_cast<size_t>(j)];
            if (!it.dateLiteral) continue;
            // Both orders are accepted: column, comparison, literal, or literal, comparison,
            // column.
            const bool before =
                j >= 2 && items[static_cast<size_t>(j - 1)].comparison && dateColumnAt(j - 2, -1);
            const bool after = j + 2 < static_cast<long>(items.size()) &&
                               items[static_cast<size_t>(j + 1)].comparison &&
                               dateColumnAt(j + 2, +1);
            if (!before && !after) continue;
            const std::string& s = it.text;
            // The text still has its leading quote, so positions 1 to 4 are the year, 5 and 6 the
            // month, and 7 and 8 the day. stoi cannot fail because all eight are digits; an
            // out-of-range month or day leaves the literal untouched.
            const int month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(7, 2));
            if (month < 1 || month > 12 || day < 1 || day > 31) continue;
            it.text =
                "'" + s.substr(1, 4) + "-" + s.substr(5, 2) + "-" + s.substr(7, 2) + " 00:00:00'";
        }
    }

    // Names the statement may give a column of its own (an alias, a derived table's column):
    // any name written after something other than what can stand before a column reference.
    void noteNamesGivenHere(const std::vector<Token>& tokens) {
        // Example: in select a x from t, a follows select and is not noted, while x follows a and
        // t follows from, so both are noted. Any WITH sets namesUnknown_, which turns off the
        // text-column shortcut for the whole statement.
        static const std::unordered_set<std::string> before = {
            "select", "where", "and", "or",   "on",  "by",     "when",    "then",  "else",
            "not",    "case",  "in",  "like", "set", "having", "between", "is",    "distinct",
            ".",      ",",     "(",   "+",    "-",   "*",      "/",       "%",     "=",
            "<>",     "!=",    "<",   ">",    "<=",  ">=",     "all",     "exists"};
        const Token* previous = nullptr;
        for (const Token& t : tokens) {
            if (t.kind == TokenKind::Space) continue;
            const bool name = t.kind == TokenKind::QuotedName ||
                              (t.kind == TokenKind::Word && !keywords().count(lowerAscii(t.text)));
            if (t.kind == TokenKind::Word && iequals(t.text, "with")) namesUnknown_ = true;
            if (name && (!previous || !before.count(lowerAscii(previous->text))))
                namedHere_.insert(lowerAscii(t.text));
            previous = &t;
        }
    }

    // An operand the embedded database holds as text whenever it is not null: a quoted literal,
    // or a column every table keeps as text that the statement gives no other meaning.
    bool heldAsText(const Item& it) const {
        // A quoted literal counts by its leading quote; an N'...' literal starts with N and does
        // not. A column counts only when the schema calls it text, no WITH was seen, and the
        // statement never gives that name itself.
        if (it.kind != ItemKind::Primary) return false;
        if (!it.text.empty() && it.text.front() == '\'') return true;
        return !it.column.empty() && !namesUnknown_ && schema_.isTextColumn(it.column) &&
               !namedHere_.count(lowerAscii(it.column));
    }

    static bool isOp(const std::vector<Item>& items, size_t j, std::string_view op) {
        // Bounds-checked, so callers may probe one past the end.
        return j < items.size() && items[j].kind == ItemKind::Operator && items[j].text == op;
    }

    // One operand of + or -: unary signs, then primaries joined by * / %.
    static bool term(const std::vector<Item>& items, size_t& j, std::string& text) {
        // On failure j is left unchanged. Example: for [-, a, *, b, +] from j = 0 it yields "-a *
        // b" and stops with j at the +, since + is not one of * / %.
        size_t k = j;
        std::string t;
        for (;;) {
            while (isOp(items, k, "-") || isOp(items, k, "+")) t += items[k++].text;
            if (k >= items.size() || items[k].kind != ItemKind::Primary) return false;
            t += items[k++].text;
            if (isOp(items, k, "*") || isOp(items, k, "/") || isOp(items, k, "%")) {
                t += " " + items[k++].text + " ";
                continue;
            }
            break;
        }
        j = k;
        text = std::move(t);
        return true;
    }

    // + of SQL Server adds numbers and joins texts: chains of + and - become calls of
    // sqlserver_add, left to right, with * / % binding tighter. Texts known to be texts are
    // joined by the embedded database's own || (null joined is null there too).
    std::vector<Item> rewriteAdditions(std::vector<Item>& items) const {
        std::vector<Item> out;
        size_t j = 0;
        while (j < items.size()) {
            // A sign counts as the start of an expression only when the previous output item is
            // not a Primary, so the - in a - b is binary and the - in = -1 is unary.
            const bool startsExpr = items[j].kind == ItemKind::Primary ||
                                    ((isOp(items, j, "-") || isOp(items, j, "+")) &&
                                     (out.empty() || out.back().kind != ItemKind::Primary));
            std::string acc;
            size_t k = j;
            if (!startsExpr || !term(items, k, acc)) {
                out.push_back(std::move(items[j++]));
                continue;
            }
            const auto textTerm = [&](size_t from, size_t to) {
                // Only a single-item term can be text, so a term with a sign or * never joins by
                // ||; on PostgreSQL nothing does.
                return !pg_ && to == from + 1 && heldAsText(items[from]);
            };
            bool plus = false, text = textTerm(j, k);
            for (;;) {
                const bool isPlus = isOp(items, k, "+");
                if (!isPlus && !isOp(items, k, "-")) break;
                size_t m = k + 1;
                std::string rhs;
                // When no operand follows the operator, the chain ends before it and the operator
                // is emitted as a plain item in a later round.
                if (!term(items, m, rhs)) break;
                // Once a - or a non-text term appears, the rest of the chain adds. Example on
                // SQLite: 'x' + name, with name a text column, gives ('x' || name).
                text = isPlus && text && textTerm(k + 1, m);
                // Each step wraps the accumulated text, which keeps left-to-right order: a + b - c
                // becomes (sqlserver_add(a, b) - c).
                acc = text     ? "(" + acc + " || " + rhs + ")"
                      : isPlus ? "sqlserver_add(" + acc + ", " + rhs + ")"
                               : "(" + acc + " - " + rhs + ")";
                plus = plus || isPlus;
                k = m;
            }
            // A chain of only - keeps the original items, so a - b is written unchanged.
            if (!plus) {
                for (; j < k; ++j) out.push_back(std::move(items[j]));
                continue;
            }
            out.push_back({std::move(acc), ItemKind::Primary});
            j = k;
        }
        return out;
    }

    // SQL Server sorts nulls as the lowest values; PostgreSQL as the highest unless told.
    static void nullsSortFirst(std::vector<Item>& items) {
        // Only this level's first ORDER BY is found; ORDER BYs inside groups are handled by those
        // groups' own level call.
        size_t k = 0;
        while (k + 1 < items.size() &&
               !(iequals(items[k].text, "order") && iequals(items[k + 1].text, "by")))
            ++k;
        if (k + 1 >= items.size()) return;
        std::vector<Item> out(items.begin(), items.begin() + static_cast<long>(k) + 2);
        // Appends nulls first after a term, or nulls last when the term ends in desc. Example:
        // order by a desc , b becomes order by a desc nulls last , b nulls first.
        const auto endTerm = [&] {
            const bool desc = !out.empty() && iequals(out.back().text, "desc");
            out.push_back({desc ? "nulls last" : "nulls first", ItemKind::Other});
        };
        for (size_t j = k + 2; j < items.size(); ++j) {
            if (items[j].text == ",") endTerm();
            out.push_back(std::move(items[j]));
        }
        std::vector<Item> tail;
        // Trailing semicolons are set aside so the last term's null ordering goes before them.
        while (!out.empty() && out.back().text == ";") {
            tail.push_back(std::move(out.back()));
            out.pop_back();
        }
        endTerm();
        for (Item& t : tail) out.push_back(std::move(t));
        items = std::move(out);
    }

    // SQL Server's column types, and SQLite's row-id key, as PostgreSQL writes them.
    static bool postgresType(const std::string& lw, std::vector<Item>& items) {
        const auto lastIs = [&](size_t back, std::string_view word) {
            return items.size() >= back && iequals(items[items.size() - back].text, word);
        };
        if (lw == "datetime" || lw == "smalldatetime") {
            items.push_back({"timestamp(0)", ItemKind::Other});
        } else if (lw == "bit" || lw == "tinyint") {
            items.push_back({"smallint", ItemKind::Other});
        } else if (lw == "money") {
            items.push_back({"numeric(19,4)", ItemKind::Other});
        } else if (lw == "rowid" && lastIs(1, "without")) {
            // Removes without together with rowid.
            items.pop_back();  // every PostgreSQL table is one without SQLite's row id
        } else if (lw == "autoincrement") {
        } else if (lw == "nocase" && lastIs(1, "collate")) {
            // texts compared without regard to case: citext in place of the declared type
            items.pop_back();
            if (!items.empty() && items.back().text.front() == '(') items.pop_back();
            if (!items.empty()) items.pop_back();
            items.push_back({"citext", ItemKind::Other});
        } else if (lw == "key" && lastIs(1, "primary") && lastIs(2, "integer") &&
                   items.size() >= 3 && items[items.size() - 3].text != ",") {
            items.pop_back();
            items.push_back({"generated by default as identity primary key", ItemKind::Other});
        } else {
            return false;
        }
        return true;
    }

    // A view: the caller's text must outlive the Translator, which holds within translateTsql's
    // single call.
    std::string_view sql_;
    const SchemaInfo& schema_;
    // Names the statement gives its own columns, lowered; read by heldAsText.
    std::unordered_set<std::string> namedHere_;  // lower case
    bool namesUnknown_ = false;                  // a WITH may name columns anywhere
    bool pg_ = false;
    bool tableDefinition_ = false;
    bool schemaStatement_ = false;  // create or alter: char(n) is a type there
};

}  // namespace

// A new Translator for each statement, since its name sets and flags hold only for one text.
std::string translateTsql(std::string_view tsql, const SchemaInfo& schema, Dialect dialect) {
    return Translator(tsql, schema, dialect).run();
}

}  // namespace siq::ado
