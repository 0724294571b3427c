// Each T-SQL construct the screens send gives SQL Server's answer on the embedded database.
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "platform/ado/statement_text.h"
#include "platform/automation/error.h"

namespace siq::ado::testing {
namespace {

// A single translated statement and its expected result; construct only labels the trace.
struct Case {
    const char* construct;
    const char* sql;
    const char* expected;  // rows as AdoTest::rows gives them
};

// Columns are joined by commas and rows by "|", and a null shows as an empty field. Some answers
// follow SQL Server, not the embedded engine. len drops trailing blanks ('ab  ' gives 2).
// substring('abc',0,2) gives only 'a', because position 0 lies before the text. + joins texts but
// adds numbers ('1' + 1 gives 2). Casting 2.675 to decimal(18,2) gives 2.68. An eight-digit
// literal is read as a date only against a date column. Nulls sort lowest in both directions.
const Case kCases[] = {
    {"isnull",
     "select isnull(ihcancelled,5), ISNULL(updatetime, 0) Quantity from hdr where ihInvoiceId=1",
     "0,0"},
    {"isnull on null literal", "select isnull(null,0)", "0"},
    {"len ignores trailing blanks",
     "select len('ab  '), len(ihInvoiceNo) from hdr where ihInvoiceId=1", "2,3"},
    {"right and left", "select right('Q0042', 4), left('abc', 2), right('ab', 5)", "0042,ab,ab"},
    {"document number",
     "Select isnull(max(convert(int,right(ihInvoiceNo,len(ihInvoiceNo)-1))),0) from hdr where "
     "ihShopId = 1 and len(ihInvoiceNo)>len('Q') and  isnumeric(isnull(right(ihInvoiceNo,"
     "len(ihInvoiceNo)-1),0)) =1 and substring(ihInvoiceNo,1,len('Q'))='Q'",
     "41"},
    {"document number without prefix",
     "Select isnull(max(convert(int,right(ihInvoiceNo,len(ihInvoiceNo)-0))),0) from hdr where "
     "ihShopId = 1 and len(ihInvoiceNo)>len('') and  isnumeric(isnull(right(ihInvoiceNo,"
     "len(ihInvoiceNo)-0),0)) =1 and substring(ihInvoiceNo,1,len(''))=''",
     "0"},
    {"isnumeric",
     "select isnumeric('12'), isnumeric('1a'), isnumeric(''), isnumeric(' 5 '), isnumeric(null)",
     "1,0,0,1,0"},
    {"substring", "select substring('abcdef',2,3), substring('abc',0,2)", "bcd,a"},
    {"ltrim rtrim upper", "select case when ltrim(rtrim(upper('  ab ')))='AB' then 1 else 0 end",
     "1"},
    {"+ joins texts",
     "select IHCustomerName + ', ' + Address1 from hdr,cust where ihCustomerid=CustomerID and "
     "ihInvoiceId=1",
     "Ann, Main St"},
    {"+ with a null text",
     "select isnull(customername + ', ' + Address1, 'none') from cust where CustomerID=2", "none"},
    {"+ adds numbers, * binds tighter", "select 2 + 3 * 4, 10 - 2 + 3, (1 + 2) * 3, -1 + 5",
     "14,11,9,4"},
    {"+ of a text number and a number", "select '1' + 1, max(ihInvoiceId)+1 from hdr", "2,5"},
    {"+ inside a literal stays", "select 'a+b' + 'c', 'isnull(x)'", "a+bc,isnull(x)"},
    {"+ of a text column and a quoted number joins",
     "select ihInvoiceNo + '1', '1' + ihInvoiceNo + '2' from hdr where ihInvoiceId=2", "Q71,1Q72"},
    {"+ of a number column and a quoted number adds",
     "select ihInvoiceId + '1', '1' + ihInvoiceId from hdr where ihInvoiceId=2", "3,3"},
    {"+ of names a derived table gives numbers",
     "select x.Address1 + '1', y.customername + '1' from (select 5 Address1) x, "
     "(select 7 as customername) y",
     "6,8"},
    {"+ in a comparison", "select count(*) from cust where customername+'x'='Annx'", "1"},
    {"+ in case", "select case when 1=1 then 'a' + 'b' else 'c' end", "ab"},
    {"bracketed name, alias glued", "select min(godownid)godownid from [aGodown]", "1"},
    {"cast decimal to varchar",
     "select cast(cast(2.5 as decimal(18,3)) as varchar(20)), cast(cast(2.675 as decimal(18,2)) as "
     "varchar(20))",
     "2.500,2.68"},
    {"cast numeric of nullable arithmetic",
     "select cast(cast(7 - (isnull(null,0)) as numeric(18,3)) as varchar(20))", "7.000"},
    {"cast null default", "select cast(cast(isnull(null,0) as decimal(18,3)) as varchar(21))",
     "0.000"},
    {"decimal column to varchar keeps its scale",
     "select cast(idunitprice as varchar(24)), cast(cast(idunitprice as decimal(18,2)) as "
     "varchar(20)), "
     "cast(cast(reqQty as decimal(18,3)) as varchar(20)) from det where idDetailId=1",
     "12.5000,12.50,2.500"},
    {"date column against yyyymmdd",
     "select count(*) from hdr where ihInvoicedate >='20240105' and ihShopId=1", "2"},
    {"yyyymmdd on the left", "select count(*) from hdr where '20240105' = ihInvoicedate", "1"},
    {"8-digit barcode stays text", "select count(*) from det where barcode='20240105'", "1"},
    {"integer column against quoted number", "select ihInvoiceNo from hdr where ihInvoiceID='2'",
     "Q7"},
    {"comma join",
     "select customername from hdr, cust where ihCustomerid = CustomerID and ihInvoiceId=2", "Bob"},
    {"inner join",
     "select c.customername from hdr a inner join cust c on c.CustomerID=a.ihCustomerid where "
     "a.ihInvoiceId=2",
     "Bob"},
    {"left outer join mixed with comma joins",
     "select g.gname, d.iditemid from aGodown g left outer join det d on d.idDetailId = g.godownid "
     "+ 1, "
     "(select min(CustomerID) CustomerID from cust) c where c.CustomerID = 1 order by g.godownid",
     "Front,8|Back,7"},
    {"simple case",
     "select case ihcancelled  when 1 then 'Yes' when 0 then 'No' end from hdr where ihShopId=1 "
     "order by ihInvoiceId",
     "No|Yes|No"},
    {"correlated count",
     "select ihInvoiceId from hdr where (select count(*) from det d where ihinvoiceid = "
     "d.idinvoiceid "
     "and ihShopId = d.idShopId and idratetype = 1) = 0 and ihShopId=1 order by ihInvoiceId",
     "1|3"},
    {"scalar subquery",
     "select gname from aGodown where godownid = (select max(godownid) from aGodown)", "Back"},
    {"nested in",
     "select count(*) from det where idInvoiceId in (select ihInvoiceId from hdr where "
     "ihCustomerid in (select CustomerID from cust where customername='Ann'))",
     "2"},
    {"derived table", "select spm.g from (select min(godownid) g, min(gname) n from aGodown) spm",
     "1"},
    {"group by, unnamed columns",
     "select idInvoiceId, sum(idunitprice*reqQty), count(*) from det group by idInvoiceId order by "
     "1",
     "1,34.25,2|2,4.25,1"},
    {"distinct with parentheses", "select distinct (a.iditemid), a.idShopId from det a order by 1",
     "7,1|8,1"},
    {"like", "select count(*) from cust where customername like '%nn%'", "1"},
    {"nulls sort lowest", "select isnull(Address1, '-') from cust order by Address1", "-|Main St"},
    {"nulls sort lowest, descending too",
     "select isnull(Address1, '-') from cust order by Address1 desc", "Main St|-"},
    {"block comment", "select 1 /* and gdnstock.stock - isnull(qty,0)>0 */ + 1", "2"},
    {"empty selection", "select * from hdr where ihShopId=1 and 1 = 2", ""},
    {"order by inside a condition",
     "select gname from aGodown where  godownid > 0 Order By godownid desc", "Back|Front"},
    {"abs, <>, is null",
     "select ABS(-3), count(*) from cust where Address1 is null and customername <> 'x'", "3,1"},
    {"table qualifier and table.*", "select det.* from det where det.idDetailId=2",
     "2,1,1,8,3,1,0,12345678,"},
    {"char(n) is the character with code n, joined by +",
     "select char(14) + char(15) + '  Demo Trading Company', len(char(65) + 'b'), CHAR(65)",
     "\x0e\x0f  Demo Trading Company,2,A"},
    {"mixed-case names", "select count(*) from AGODOWN a, aGoDoWn b where A.GODOWNID > 0", "4"},
};

// A thrown error becomes a recorded failure with its description instead of ending the loop, so
// one broken construct does not hide the others.
TEST_F(AdoTest, EveryConstructGivesSqlServersResult) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.construct);
        try {
            EXPECT_EQ(rows(c.sql), c.expected) << c.sql;
        } catch (const AutomationError& e) {
            ADD_FAILURE() << e.description();
        }
    }
}

// Where a column is declared, char(n) stays the type of n characters.
TEST_F(AdoTest, CharIsATypeWhereAColumnIsDeclared) {
    // In create and alter, char(3) is a fixed-size column type; in a select, char(66) is the
    // function giving 'B', so the inserted code is 'AB'.
    conn->Execute("create table codes (code char(3), other integer)");
    conn->Execute("alter table codes add extra char(2)");
    conn->Execute("insert into codes (code, other, extra) values ('A' + char(66), 1, 'z')");
    // len ignores the padding: 'AB' in char(3) reads as 2 and 'z' in char(2) reads as 1. The
    // padded code still equals 'AB'.
    EXPECT_EQ(rows("select len(code), other, len(extra) from codes where code = 'AB'"), "2,1,1");
}

// Both spellings must give a Date within five seconds of siq::now(); days counts in days, so 5.0 /
// 86400 is five seconds.
TEST_F(AdoTest, ServerTimeIsLocalDateTime) {
    const Date before = siq::now();
    for (const char* sql : {"select CURRENT_TIMESTAMP", "select getdate()"}) {
        auto rs = conn->Execute(sql);
        const Variant v = (*rs)[0];
        ASSERT_EQ(v.type(), VarType::Date) << sql;
        EXPECT_NEAR(v.toDate().days, before.days, 5.0 / 86400) << sql;
    }
    // affected receives the number of rows the update changed; only invoice 1 of shop 1 matches.
    long affected = 0;
    conn->Execute("Update hdr set updatetime=getdate() where ihInvoiceId=1  and ihShopId=1",
                  &affected);
    EXPECT_EQ(affected, 1);
    auto rs = conn->Execute("select updatetime from hdr where ihInvoiceId=1");
    EXPECT_NEAR((*rs)[0].toDate().days, before.days, 5.0 / 86400);
}

// Each error must contain its cause and the full statement, and must carry the source "siq.ado".
TEST_F(AdoTest, FailuresNameTheCauseAndTheStatement) {
    struct Bad {
        const char* sql;
        const char* part;
        const char* serverPart = nullptr;  // PostgreSQL's own words, where they differ
    };
    const Bad bad[] = {
        {"select * from nosuch", "no such table: nosuch [in: select * from nosuch]",
         "relation \"nosuch\" does not exist [in: select * from nosuch]"},
        {"select convert(int, 'abc')", "Conversion failed when converting the varchar value 'abc'"},
        {"select convert(int, '2.5')", "Conversion failed"},
        {"select 'a' + 1", "Conversion failed when converting the varchar value 'a'",
         "invalid input syntax for type integer: \"a\""},
        {"select dateadd(day, 1, getdate())",
         "Unsupported T-SQL construct 'dateadd()' [in: select dateadd"},
        {"select top 5 * from hdr", "Unsupported T-SQL construct 'TOP'"},
        {"select cast(ihInvoicedate as datetime) from hdr", "'cast to datetime'"},
        {"select @@identity", "'@@identity'"},
        {"select 'open", "Unclosed quotation mark"},
        {"delete from hdr; delete from det", "Only one statement",
         "cannot insert multiple commands into a prepared statement"},
    };
    for (const Bad& b : bad) {
        try {
            conn->Execute(b.sql);
            ADD_FAILURE() << "no error for " << b.sql;
        } catch (const AutomationError& e) {
            // serverPart is used only on the server backend, and only where a case gives it;
            // otherwise part is expected on both backends.
            const char* part = db->onServer() && b.serverPart ? b.serverPart : b.part;
            EXPECT_NE(e.description().find(part), std::string::npos) << e.description();
            EXPECT_NE(e.description().find(b.sql), std::string::npos) << e.description();
            EXPECT_EQ(e.source(), "siq.ado");
        }
    }
    // The two-statement delete was refused as a whole, so none of its statements ran and hdr keeps
    // four rows.
    EXPECT_EQ(rows("select count(*) from hdr"), "4");  // nothing was deleted
}

// Hostile statements end in a clear error or a right answer, never in a crash, a hang or
// undefined behaviour (the sanitizer build runs these too).
TEST_F(AdoTest, HostileStatementsGiveClearErrors) {
    struct Bad {
        std::string sql;
        const char* part;
    };
    // 5000 parentheses on each side go far past the 40-level limit; the statement must be refused
    // with the nesting message, not crash or hang.
    const std::string deep = "select " + std::string(5000, '(') + "1" + std::string(5000, ')');
    const Bad bad[] = {
        {deep, "Parentheses nested too deeply (more than 40 levels)"},
        {"select cast(1 as varchar(99999999999))",
         "The size (99999999999) given to the type 'varchar' exceeds the maximum allowed for any "
         "data type (8000)"},
        {"select cast(1 as varchar(999999999999999999999))",
         "The size (999999999999999999999) given to the type 'varchar' is not valid"},
        {"select cast('' as char(8001))", "the type 'char' exceeds the maximum allowed"},
        {"select cast('' as nchar(4001))",
         "the type 'nchar' exceeds the maximum allowed for any "
         "data type (4000)"},
        {"select cast('' as char(2147483647))", "exceeds the maximum allowed"},
        {"select cast(1 as decimal(99, 2))", "precision 99 is greater than the maximum"},
        {"select sqlserver_varchar('', -1, -1, 1)",
         "Unsupported T-SQL construct 'sqlserver_varchar'"},
        {"select [SQLSERVER_LEN]('a')", "Unsupported T-SQL construct 'SQLSERVER_LEN'"},
        {"select x.sqlserver_add from hdr x", "'sqlserver_add'"},
    };
    for (const Bad& b : bad) {
        try {
            conn->Execute(b.sql);
            // The statement is cut to 80 characters so a failure message does not print the 10,000
            // parentheses.
            ADD_FAILURE() << "no error for " << b.sql.substr(0, 80);
        } catch (const AutomationError& e) {
            EXPECT_NE(e.description().find(b.part), std::string::npos) << e.description();
        }
    }
    // Exactly 40 levels is still accepted, so the limit applies only from 41 up.
    EXPECT_EQ(rows("select " + std::string(40, '(') + "1" + std::string(40, ')')), "1");
    // A start past the end gives empty text, and a length past the end is cut to what remains
    // ('abc' from 2 gives 'bc'). Neither huge value overflows.
    EXPECT_EQ(rows("select substring('abc', 9223372036854775807, 10), substring('abc', 2, "
                   "9223372036854775807)"),
              ",bc");
    // char(8000) pads to 8000 characters and rtrim removes the padding. len of a blank nchar is 0.
    // length counts characters, not bytes, so 'é' in nchar(3) gives 3.
    EXPECT_EQ(rows("select length(cast('ab' as char(8000))), rtrim(cast('ab' as char(8000))), "
                   "len(cast('' as nchar(4000))), length(cast('é' as nchar(3)))"),
              "8000,ab,0,3");
    // max is accepted as a size.
    EXPECT_EQ(rows("select cast('x' as nvarchar(max))"), "x");
}

TEST_F(AdoTest, PaddingIsLinearInTheLength) {
    // 2,000 rows of char(8000) padded blank by blank took many seconds
    conn->Execute("create table many (n integer)");
    // The recursive query produces the numbers 1 to 2000, one row each.
    conn->Execute(
        "insert into many with recursive r(n) as (select 1 union all select n + 1 from r "
        "where n < 2000) select n from r");
    // 2000 rows × 8000 padding characters is 16,000,000.
    EXPECT_EQ(rows("select count(*), sum(length(cast('' as char(8000)))) from many"),
              "2000,16000000");
}

TEST_F(AdoTest, LargeDecimalsConvertToTheirFullText) {
    // converted returns one invoice's ihInvoiceAmount as varchar(400) text.
    const auto converted = [&](int id) {
        return rows("select convert(varchar(400), ihInvoiceAmount) from hdr where ihInvoiceId = " +
                    std::to_string(id));
    };
    // 1234567890123.45 fits decimal(18,2), so it converts back exactly.
    conn->Execute("update hdr set ihInvoiceAmount = 1234567890123.45 where ihInvoiceId = 3");
    EXPECT_EQ(converted(3), "1234567890123.45");
    if (db->onServer()) {
        // the server keeps the column's declared size, as SQL Server does
        try {
            // 1e300 overflows decimal(18,2) on the server, and the failed update leaves invoice 1
            // at its earlier 100.50.
            conn->Execute("update hdr set ihInvoiceAmount = 1e300 where ihInvoiceId = 1");
            ADD_FAILURE() << "a value too large for decimal(18,2) was stored";
        } catch (const AutomationError& e) {
            EXPECT_NE(e.description().find("numeric field overflow [in: update hdr"),
                      std::string::npos)
                << e.description();
        }
        EXPECT_EQ(converted(1), "100.50");
        return;
    }
    // the embedded database holds any double in the column
    conn->Execute("update hdr set ihInvoiceAmount = 1e300 where ihInvoiceId = 1");
    // Written in full, 1e300 has 301 integer digits plus ".00", which is 304 characters. The
    // digits are the exact value of the nearest double, so they are not a 1 followed by zeros.
    const std::string text = converted(1);
    EXPECT_EQ(text.size(), 304u);
    EXPECT_EQ(text.substr(0, 40), "1000000000000000052504760255204420248704");
    EXPECT_EQ(text.substr(301), ".00");
    // 1.7976931348623157e308, the largest finite double, has 309 integer digits; with ".00" that
    // is 312 characters, so substr(303) is the last six digits and the scale.
    conn->Execute("update hdr set ihInvoiceAmount = 1.7976931348623157e308 where ihInvoiceId = 2");
    EXPECT_EQ(converted(2).substr(303), "858368.00");
}

TEST_F(AdoTest, StatementsHaveASizeLimitAndErrorsQuoteTheirBeginning) {
    // kMaxStatementBytes of x plus the eight bytes of "select '" and the closing quote make the
    // statement nine bytes over the limit.
    const std::string huge = "select '" + std::string(kMaxStatementBytes, 'x') + "'";
    try {
        conn->Execute(huge);
        ADD_FAILURE() << "a statement over the limit ran";
    } catch (const AutomationError& e) {
        // The error states the real size and the limit, and stays under 400 characters instead of
        // quoting the megabyte-long statement.
        EXPECT_NE(e.description().find("Statement too long (" + std::to_string(huge.size()) +
                                       " bytes; at most 1048576)"),
                  std::string::npos);
        EXPECT_LT(e.description().size(), 400u);
    }
    // This statement of about 5000 bytes is under the size limit but fails on the missing table.
    // Its error quotes only the beginning, then "... (N bytes)]".
    const std::string longBad =
        "select * from nosuch where x in ('" + std::string(5000, 'y') + "')";
    try {
        conn->Execute(longBad);
        ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
        const std::string cause =
            db->onServer() ? "relation \"nosuch\" does not exist" : "no such table: nosuch";
        EXPECT_NE(e.description().find(cause + " [in: select * from nosuch where x"),
                  std::string::npos)
            << e.description();
        EXPECT_NE(e.description().find("... (" + std::to_string(longBad.size()) + " bytes)]"),
                  std::string::npos);
        EXPECT_LT(e.description().size(), 400u);
    }
}

}  // namespace
}  // namespace siq::ado::testing
