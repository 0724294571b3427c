#pragma once
// A report file of our own plain-text format, one instruction a line:
//     # a comment
//     param NAME                 a parameter field (addressed by name or by 1-based order)
//     query NAME SELECT ...      a query on the report's data source; {PARAM} in it is the
//                                parameter's value as one SQL literal
//     heading TEXT               a heading line
//     line TEXT                  a line of text
//     right TEXT                 a line aligned right
//     split LEFT | RIGHT         one line with a left and a right part
//     rule / space               a ruled line / an empty line
//     table QUERY                a table over the query's rows, followed by
//     column TITLE | ALIGN | TEXT    (ALIGN left or right) lines and ended by
//     end
//     total LABEL | TEXT         a total row under a table, label and value aligned right; left
//                                out when a field in it comes from a query that gave no row
// In texts, {PARAM} is a parameter's value, {QUERY.FIELD} a field of the query's first row
// (of the current row inside a table), {#} the row number inside a table, and a format may
// follow a bar: {header.amount|0.00##}, {header.amount|words} (formats: setReportFormatter).
// Blank lines are skipped. Anything else is an error naming the file and the line.
#include <string>
#include <vector>

namespace siq::report {

enum class BlockKind { Heading, Line, Right, Split, Rule, Space, Table, Total };

struct Column {
    std::string title;
    bool alignRight = false;
    std::string text;
};

struct Block {
    BlockKind kind = BlockKind::Line;
    std::string text;   // Heading, Line, Right; the left part of Split; the label of Total
    std::string right;  // Split's right part; Total's value
    std::string query;  // Table
    std::vector<Column> columns;
};

struct Query {
    std::string name;
    std::string sql;
};

struct ReportFile {
    std::string path;
    std::vector<std::string> parameters;  // in declaration order
    std::vector<Query> queries;
    std::vector<Block> blocks;
};

// Raises File not found (53) for a missing file and Invalid procedure call (5) for a line
// that is no instruction.
ReportFile readReportFile(const std::string& path);

}  // namespace siq::report
