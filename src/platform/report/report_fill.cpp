/*
 * Fills a parsed report: a Filler first runs every query once, its SQL with each {PARAM} replaced
 * by the value as an SQL literal, and keeps the rows by lowered query name. fillReport then walks
 * the blocks in order, expanding each text's {NAME}, {QUERY.FIELD} and {#} tokens against the
 * parameters and those rows, and repeating a table's columns for each row of its query. Parameter
 * values pair with parameter names by position, and unknown names throw Invalid procedure call.
 */
#include "platform/report/report_render.h"

#include <map>

#include "platform/ado/sql_quote.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::report {

namespace {

constexpr const char* kSource = "siq.report";

// One formatter per thread: setReportFormatter affects only the fills on the thread that calls it.
thread_local Formatter formatter;

[[noreturn]] void unknown(const std::string& what) {
    throw AutomationError(err::InvalidProcedureCall, kSource, "Unknown report name '" + what + "'");
}

std::string sqlLiteral(const Variant& v) {
    if (v.type() == VarType::Int) return ado::sqlNumber(v.toInt());
    if (v.type() == VarType::Double) return ado::sqlNumber(v.toDouble());
    return ado::sqlText(v.toString());
}

class Filler {
  public:
    Filler(const ReportFile& report, const std::vector<Variant>& values)
        : report_(report), values_(values) {}

    const Variant* parameter(std::string_view name) const {
        // Names pair with values by position and only up to the shorter list, so a parameter
        // without a value is not found.
        for (size_t i = 0; i < report_.parameters.size() && i < values_.size(); ++i)
            if (iequals(report_.parameters[i], name)) return &values_[i];
        return nullptr;
    }

    // Replaces each {NAME} by what lookup gives for it.
    template <class Lookup>
    static std::string expand(std::string_view templ, Lookup lookup) {
        std::string out;
        for (size_t i = 0; i < templ.size();) {
            const size_t open = templ.find('{', i);
            const size_t close = open == std::string_view::npos ? open : templ.find('}', open);
            // A { with no } after it, or no { at all, ends the expansion and the rest is copied as
            // it stands; for "Total {header.amount|0.00}" the lookup gets "header.amount|0.00".
            if (close == std::string_view::npos) {
                out.append(templ.substr(i));
                break;
            }
            out.append(templ.substr(i, open - i));
            out += lookup(std::string(templ.substr(open + 1, close - open - 1)));
            i = close + 1;
        }
        return out;
    }

    void runQueries(const QueryRunner& run) {
        for (const Query& q : report_.queries) {
            const std::string sql = expand(q.sql, [&](const std::string& name) {
                const Variant* v = parameter(name);
                if (!v) unknown(name);
                return sqlLiteral(*v);
            });
            // Each query runs once here, in declaration order, before any block is filled; a later
            // query with the same lowered name replaces the earlier rows.
            rows_[lowerAscii(q.name)] = run(sql);
        }
    }

    // noRow, when given, is set when a field comes from a query without rows.
    std::string text(std::string_view templ, const std::string& tableQuery = {}, size_t row = 0,
                     bool* noRow = nullptr) const {
        return expand(templ, [&](const std::string& token) {
            const size_t bar = token.find('|');
            const std::string name = token.substr(0, bar);
            const std::string format = bar == std::string::npos ? "" : token.substr(bar + 1);
            // {#} counts rows from 1; outside a table row is 0, so it shows 1.
            if (name == "#") return std::to_string(row + 1);
            const Variant v = value(name, tableQuery, row, noRow);
            // The format is used only when a formatter is set; otherwise it is dropped and the
            // value shows as toString.
            return formatter && !format.empty() ? formatter(v, format) : v.toString();
        });
    }

    const QueryRows& rows(const std::string& query) const {
        const auto it = rows_.find(lowerAscii(query));
        if (it == rows_.end()) unknown(query);
        return it->second;
    }

  private:
    Variant value(const std::string& name, const std::string& tableQuery, size_t row,
                  bool* noRow) const {
        const size_t dot = name.find('.');
        if (dot == std::string::npos) {
            const Variant* v = parameter(name);
            if (!v) unknown(name);
            return *v;
        }
        const std::string query = name.substr(0, dot);
        const QueryRows& r = rows(query);
        // A field of the table's own query reads the current row; a field of any other query reads
        // its first row.
        const size_t at = iequals(query, tableQuery) ? row : 0;
        // noRow is set before the column is looked up, and a field of an empty query yields an
        // empty Variant.
        if (noRow && at >= r.rows.size()) *noRow = true;
        for (size_t c = 0; c < r.columns.size(); ++c)
            if (iequals(r.columns[c], name.substr(dot + 1)))
                return at < r.rows.size() ? r.rows[at][c] : Variant();
        unknown(name);
    }

    const ReportFile& report_;
    const std::vector<Variant>& values_;
    std::map<std::string, QueryRows> rows_;
};

}  // namespace

std::string FilledReport::documentTitle() const {
    for (const FilledBlock& b : blocks) {
        if (b.kind != BlockKind::Heading) continue;
        const size_t first = b.text.find_first_not_of(' ');
        const size_t last = b.text.find_last_not_of(' ');
        if (first == std::string::npos) continue;
        std::string t = b.text.substr(first, last - first + 1);
        // "Special Invoice  (with tax)": the blanks a parameter ends with are not part of it.
        for (size_t at; (at = t.find("  ")) != std::string::npos;) t.erase(at, 1);
        return t;
    }
    return title;
}

void setReportFormatter(Formatter f) {
    formatter = std::move(f);
}

FilledReport fillReport(const ReportFile& report, std::string title,
                        const std::vector<Variant>& values, const QueryRunner& run) {
    Filler filler(report, values);
    filler.runQueries(run);
    FilledReport out;
    out.title = std::move(title);
    for (const Block& b : report.blocks) {
        FilledBlock f;
        f.kind = b.kind;
        if (b.kind == BlockKind::Table) {
            f.columns = b.columns;
            const QueryRows& rows = filler.rows(b.query);
            for (size_t r = 0; r < rows.rows.size(); ++r) {
                std::vector<std::string> cells;
                for (const Column& c : b.columns) cells.push_back(filler.text(c.text, b.query, r));
                f.rows.push_back(std::move(cells));
            }
        } else {
            bool noRow = false;
            // Both parts share one noRow, so a total is dropped when either its label or its value
            // names a field of an empty query; other kinds are kept with blanks where such fields
            // were.
            f.text = filler.text(b.text, {}, 0, &noRow);
            f.right = filler.text(b.right, {}, 0, &noRow);
            // A total the document does not carry (other charges on a document without any).
            if (b.kind == BlockKind::Total && noRow) continue;
        }
        out.blocks.push_back(std::move(f));
    }
    return out;
}

}  // namespace siq::report
