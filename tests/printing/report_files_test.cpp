// The four report files of the workspace, rendered by the report engine with their parameters.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/automation/error.h"

#include "platform/report/report_engine.h"
#include "printing/report_logon.h"
#include "printing/report_session.h"
#include "printing_fixture.h"

namespace siq::testing {
namespace {

// status stays -1 when the pipe cannot be opened; otherwise it holds pclose's wait status, which
// is 0 when the tool succeeded.
struct ToolRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs a tool of the system on a file of the workspace; "" as reason when the tool is there.
std::string missingTool(const char* tool) {
    // command -v succeeds only when the tool can be found on PATH. Its output is discarded, so
    // only the exit status counts, and a missing tool gives a reason usable as the skip message.
    const std::string probe = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0 ? "" : std::string(tool) + " is not installed";
}

ToolRun runTool(const std::string& command) {
    ToolRun r;
    // 2>&1 sends stderr down the same pipe, so output holds both streams in the order they were
    // written.
    if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
        char buf[4096];
        // Reads 4096-byte chunks until fread returns 0, appending exactly n bytes each time so a
        // short last chunk is kept whole.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
        r.status = ::pclose(p);
    }
    return r;
}

// Renders a report through the same automation calls the program uses: open the engine, open the
// file, set the parameter fields, then preview.
class ReportFilesTest : public PrintingTest {
  protected:
    // Opens the report and previews document 1 of shop 1 (SQ1: Island Traders, 950).
    void render(const std::string& file, const std::string& title,
                const std::string& windowTitle = {}) {
        auto engine = printing::openReportEngine();
        // OpenReport takes the full path under the workspace's reports folder and returns the
        // report object.
        std::vector<Variant> open = {Variant(folder.string() + "/reports/" + file)};
        auto report =
            engine->invoke(report::dispid::OpenReport, InvokeKind::Method, open).toObject();
        auto fields =
            report->invoke(report::dispid::ParameterFields, InvokeKind::PropertyGet, {}).toObject();
        // Fields are looked up by name; the shop id is passed as an integer and the invoice id as
        // a double.
        const std::pair<const char*, Variant> values[] = {{"strReportname", Variant(title)},
                                                          {"strUserName", Variant("manager")},
                                                          {"intshopid", Variant(1)},
                                                          {"intinvoiceid", Variant(1.0)}};
        for (const auto& [name, value] : values) {
            std::vector<Variant> key = {Variant(name)};
            auto field = fields->invoke(report::dispid::Item, InvokeKind::Method, key).toObject();
            std::vector<Variant> v = {value};
            field->invoke(report::dispid::SetCurrentValue, InvokeKind::Method, v);
        }
        // The window title falls back to the report title when none is given; the last value is
        // the window style that the dialog test also expects.
        std::vector<Variant> args = {Variant(windowTitle.empty() ? title : windowTitle),
                                     Variant(0),
                                     Variant(0),
                                     Variant(0),
                                     Variant(0),
                                     Variant(0x01CF0000)};
        // According to the tests below, a preview writes preview.txt, preview.html and preview.pdf
        // into the workspace and records one host preview.
        report->invoke(report::dispid::Preview, InvokeKind::Method, args);
    }
};

TEST_F(ReportFilesTest, EachReportRendersTheDocumentAsTextHtmlAndPdf) {
    struct Case {
        const char* file;
        std::vector<std::string> present, absent;
    };
    // Text every one of the four reports must show for SQ1.
    const std::vector<std::string> always = {"Demo Trading Company",
                                             "Main Street Shop",
                                             "SQ1",
                                             "To: Island Traders",
                                             "Description",
                                             "950.00",
                                             "Amount in words: Nine Hundred Fifty",
                                             "Printed by manager"};
    // Per file, what it must and must not show; only the with-tax report may show "Tax %".
    for (const Case& c :
         {Case{"rptSpecialInvReturn.rpt", {"Gross", "Discount"}, {"Tax %"}},
          Case{"rptSpecialInvReturnwoutdisc.rpt", {"Total Rf"}, {"Discount", "Tax %"}},
          Case{"rptsplinvoiceQuotation.rpt", {"Discount", "Valid until"}, {"Tax %"}},
          Case{"rptsplinvoiceQuotationWithTax.rpt", {"(with tax)", "Tax %", "64.3868"}, {}}}) {
        // Boxes are cleared so that each file starts with no message boxes left over from the last
        // one.
        host.clearBoxes();
        render(c.file, "Special Invoice ");
        const std::string text = readOutput("preview.txt");
        // Setting SIQ_SHOW_REPORTS prints the text for inspection by eye.
        if (std::getenv("SIQ_SHOW_REPORTS")) std::cout << text;
        for (const auto& s : always)
            EXPECT_NE(text.find(s), std::string::npos) << c.file << ": " << s;
        for (const auto& s : c.present)
            EXPECT_NE(text.find(s), std::string::npos) << c.file << ": " << s;
        for (const auto& s : c.absent)
            EXPECT_EQ(text.find(s), std::string::npos) << c.file << ": " << s;
        EXPECT_NE(readOutput("preview.html").find("<table>"), std::string::npos) << c.file;
        // The PDF is recognised by its "%PDF-" header.
        EXPECT_EQ(readOutput("preview.pdf").substr(0, 5), "%PDF-") << c.file;
        ASSERT_FALSE(host.previews().empty());
        EXPECT_EQ(host.previews().back().pdfPath, folder.string() + "/preview.pdf");
    }
    // One preview per report file, four in all.
    EXPECT_EQ(host.previews().size(), 4u);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ReportFilesTest, ThePdfPreviewHoldsArabicInLogicalOrderAndIsWellFormed) {
    // The test is skipped rather than failed when either tool is missing from PATH.
    for (const char* tool : {"pdftotext", "qpdf"})
        if (const std::string why = missingTool(tool); !why.empty()) GTEST_SKIP() << why;
    const std::string name = "\u0645\u0642\u0647\u0649 \u0632\u0648\u064a";  // a cafe's name
    // The name is stored as the customer of SQ1, and pdftotext's output must contain the same
    // code-point sequence.
    conn->Execute("update losSIQuotationHeader set ihCustomerName = '" + name +
                  "' where ihInvoiceId = 1 and ihShopId = 1");
    render("rptsplinvoiceQuotationWithTax.rpt", "Special Invoice ");
    const std::string pdf = (folder / "preview.pdf").string();
    // A "-" as the output file makes pdftotext write the text to stdout.
    const ToolRun text = runTool("pdftotext -enc UTF-8 '" + pdf + "' -");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_NE(text.output.find(name), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Main Street Shop"), std::string::npos) << "Latin text beside it";
    // qpdf --check must exit with 0 and must also print its no-error message.
    const ToolRun check = runTool("qpdf --check '" + pdf + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos)
        << check.output;
}

// The preview's text with every run of blanks as one.
std::string squeezed(const std::string& text) {
    // A blank is appended only when the output is empty or does not already end in a blank, so "a
    // b" becomes "a b". Tabs and line breaks are left unchanged.
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

TEST_F(ReportFilesTest, TotalsSayWhatTheyAre) {
    // SQ1 cut to one line: 2 x 55.00 gross, 6.60 tax on top.
    conn->Execute(
        "delete from losSIQuotationDetail where idInvoiceId = 1 and idShopId = 1 and idItemId <> "
        "(select min(idItemId) from losSIQuotationDetail where idInvoiceId = 1 and idShopId = 1)");
    // 2 × 55 gives a gross of 110.00, and 6 % of 110 is the 6.60 of tax.
    conn->Execute(
        "update losSIQuotationDetail set idPQuantity = 2, idActualUnitPrice = 55, "
        "idItemTaxPercentage = 6, idItemTaxAmount = 6.6 where idInvoiceId = 1 and idShopId = 1");
    struct Case {
        const char* what;
        double lineAmount;
        bool charges;
        std::vector<std::string> present, absent;
    };
    const std::string withTax = "rptsplinvoiceQuotationWithTax.rpt";
    // 116.6 = 110 + 6.6 means no discount. 106.6 = 110 − 10 + 6.6 means a 10.00 discount, plus a
    // separate 50 of other charges. The absent "-6.60" checks that the tax is never shown as a
    // negative amount.
    for (const Case& c : {Case{"tax, no discount",
                               116.6,
                               false,
                               {"Gross 110.00", "Tax 6.60", "Total Rf 116.60"},
                               {"Discount", "-6.60", "Other charges"}},
                          Case{"a discount and other charges",
                               106.6,
                               true,
                               {"Gross 110.00", "Discount -10.00", "Tax 6.60", "Total Rf 106.60",
                                "Other charges 50.00"},
                               {"-6.60"}}}) {
        // The line's idUnitPrice and the header amount are both set to the same case total.
        conn->Execute("update losSIQuotationDetail set idUnitPrice = " +
                      std::to_string(c.lineAmount) + " where idInvoiceId = 1 and idShopId = 1");
        conn->Execute("update losSIQuotationHeader set ihInvoiceAmount = " +
                      std::to_string(c.lineAmount) + " where ihInvoiceId = 1 and ihShopId = 1");
        // Other charges are cleared on every round, so one case's Delivery row cannot reach the
        // next.
        conn->Execute("delete from losSpecialOC where ioInvoiceId = 1 and ioShopId = 1");
        if (c.charges)
            conn->Execute(
                "insert into losSpecialOC (ioShopId, ioInvoiceId, ioAccID, ioDescription, "
                "ioAmount, ioCompanyId) values (1, 1, 1, 'Delivery', 50, 1)");
        for (const char* file : {"rptSpecialInvReturn.rpt", "rptsplinvoiceQuotation.rpt",
                                 "rptsplinvoiceQuotationWithTax.rpt"}) {
            render(file, "Special Invoice ");
            const std::string text = squeezed(readOutput("preview.txt"));
            for (const auto& s : c.present)
                EXPECT_NE(text.find(s), std::string::npos) << c.what << ", " << file << ": " << s;
            for (const auto& s : c.absent)
                EXPECT_EQ(text.find(s), std::string::npos) << c.what << ", " << file << ": " << s;
            // Only the with-tax report shows the column headings in that order, and none of its
            // text may read "incl.".
            if (file == withTax) {
                EXPECT_NE(text.find(" Tax % Tax Gross"), std::string::npos) << text;
                EXPECT_EQ(text.find("incl."), std::string::npos) << text;
            }
        }
    }
}

TEST_F(ReportFilesTest, PreviewsCarryTheDocumentsTitleAndValidHtml) {
    for (const char* tool : {"pdfinfo", "tidy"})
        if (const std::string why = missingTool(tool); !why.empty()) GTEST_SKIP() << why;
    // The window's title is the register's; the document's is its heading.
    render("rptsplinvoiceQuotationWithTax.rpt", "Special Invoice ",
           "Godown Despatch Invoice Invoice Quotation");
    ASSERT_FALSE(host.previews().empty());
    EXPECT_EQ(host.previews().back().title, "Godown Despatch Invoice Invoice Quotation");
    const ToolRun info = runTool("pdfinfo '" + (folder / "preview.pdf").string() + "'");
    // pdfinfo pads its labels with blanks, and squeezing turns them into one. The PDF title comes
    // from the report's heading, not from the window title.
    EXPECT_NE(squeezed(info.output).find("Title: Special Invoice (with tax)\n"), std::string::npos)
        << info.output;
    // Exit status 0 from tidy means it found neither errors nor warnings.
    const ToolRun tidy =
        runTool("tidy -errors -quiet '" + (folder / "preview.html").string() + "'");
    EXPECT_EQ(tidy.status, 0) << tidy.output;
    EXPECT_NE(readOutput("preview.html").find("<title>Special Invoice (with tax)</title>"),
              std::string::npos);
}

TEST_F(ReportFilesTest, ParametersReachTheQueriesAsLiteralsOnly) {
    // The probe declares four parameters, a query that uses two of them, and one line printing the
    // query's two columns.
    writeFile("reports/probe.rpt",
              "param strReportname\nparam strUserName\nparam intshopid\nparam intinvoiceid\n"
              "query q select {strUserName} Name, {intshopid} + 1 Next\n"
              "line {q.Name}|{q.Next}\n");
    auto engine = printing::openReportEngine();
    std::vector<Variant> open = {Variant(folder.string() + "/reports/probe.rpt")};
    auto report = engine->invoke(report::dispid::OpenReport, InvokeKind::Method, open).toObject();
    auto fields =
        report->invoke(report::dispid::ParameterFields, InvokeKind::PropertyGet, {}).toObject();
    // The fields are addressed here by position, 1 to 4, rather than by name; the user name holds
    // a quote and a second statement.
    const std::pair<int, Variant> values[] = {{1, Variant("t")},
                                              {2, Variant("x'; drop table aShops; --")},
                                              {3, Variant(41)},
                                              {4, Variant(1.0)}};
    for (const auto& [n, value] : values) {
        std::vector<Variant> key = {Variant(n)};
        auto field = fields->invoke(report::dispid::Item, InvokeKind::Method, key).toObject();
        std::vector<Variant> v = {value};
        field->invoke(report::dispid::SetCurrentValue, InvokeKind::Method, v);
    }
    std::vector<Variant> args = {Variant("probe")};
    report->invoke(report::dispid::Preview, InvokeKind::Method, args);
    // The text comes back unchanged and 41 + 1 = 42 is computed, so the values enter the query as
    // literals.
    EXPECT_EQ(readOutput("preview.txt"), "probe\r\nx'; drop table aShops; --|42\r\n");
    // aShops still has its 2 rows, so nothing in the text was run as a statement.
    EXPECT_EQ(first("select count(*) from aShops"), "2");
}

TEST_F(ReportFilesTest, AnUnknownDataSourceFailsWithoutShowingThePassword) {
    // siq.conf names an unknown report server together with a password.
    writeFile("siq.conf", "ReportServer=nosuch\nReportPassword=s3cret-pw\n");
    try {
        render("rptSpecialInvReturn.rpt", "x");
        ADD_FAILURE() << "an unknown data source must fail";
    } catch (const AutomationError& e) {
        // The error message names the server but never contains the password.
        EXPECT_NE(e.description().find("nosuch"), std::string::npos);
        EXPECT_EQ(e.description().find("s3cret"), std::string::npos);
    }
    EXPECT_TRUE(host.previews().empty());
}

TEST_F(ReportFilesTest, AParameterNeverSetRefusesThePreview) {
    writeFile("reports/probe.rpt",
              "param strReportname\nparam intshopid\n"
              "query q select {intshopid} Shop\nline {strReportname}|{q.Shop}\n");
    auto engine = printing::openReportEngine();
    std::vector<Variant> open = {Variant(folder.string() + "/reports/probe.rpt")};
    auto report = engine->invoke(report::dispid::OpenReport, InvokeKind::Method, open).toObject();
    auto fields =
        report->invoke(report::dispid::ParameterFields, InvokeKind::PropertyGet, {}).toObject();
    // Only strReportname is set; intshopid is left unset.
    std::vector<Variant> key = {Variant("strReportname")};
    auto field = fields->invoke(report::dispid::Item, InvokeKind::Method, key).toObject();
    std::vector<Variant> value = {Variant("probe")};
    field->invoke(report::dispid::SetCurrentValue, InvokeKind::Method, value);
    std::vector<Variant> args = {Variant("probe")};
    try {
        report->invoke(report::dispid::Preview, InvokeKind::Method, args);
        ADD_FAILURE() << "a preview with intshopid never set must be refused";
    } catch (const AutomationError& e) {
        // The preview is refused with this message, no host preview is recorded, and no
        // preview.txt is written.
        EXPECT_EQ(e.description(), "No value for parameter field 'intshopid'");
    }
    EXPECT_TRUE(host.previews().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "preview.txt"));
}

}  // namespace
}  // namespace siq::testing
