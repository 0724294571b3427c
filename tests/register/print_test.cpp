// The register's print through the report engine stand-in.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/automation/error.h"
#include "platform/report/report_engine.h"
#include "register/register_print.h"
#include "register_fixture.h"

namespace siq::testing {
namespace {

using namespace siq::reg;

// Tests the register's printing through the report engine. SetUp registers the engine and writes
// two report files and a siq.conf into the test folder. printRegisterDocument then renders the
// plain or the with-tax report, chosen by the register context's GST flags, into a preview file
// that preview() reads back. Failures must throw AutomationError without the configured password
// in the message and leave no preview, and confValue must take the last line of a key.
class RegisterPrintTest : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        report::registerReportEngine();
        // In these reports, "param" lines name the parameters and "line" lines print text with
        // {name} filled in. The with-tax file declares its parameters after its line.
        const std::string report =
            "# quotation\n"
            "param strReportname\nparam intshopid\nparam intinvoiceid\nparam strUserName\n"
            "line {strReportname} / shop {intshopid}\n"
            "line document {intinvoiceid} by {strUserName}\n";
        writeFile("reports/rptsplinvoiceQuotation.rpt", report);
        writeFile("reports/rptsplinvoiceQuotationWithTax.rpt",
                  "line with tax {intinvoiceid}\n"
                  "param strReportname\nparam intshopid\nparam intinvoiceid\n"
                  "param strUserName\n");
        writeFile("siq.conf",
                  "ProjectKey=x\nReportServer=reports\nReportDatabase=shop\n"
                  "ReportUser=admin\nReportPassword=s3cret-pw\n");
    }

    std::vector<std::string> preview() {
        // Each preview line must end in a carriage return, which is stripped before comparing; a
        // line without one fails the expectation.
        std::ifstream in(report::previewPath(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r');
            if (!line.empty()) line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(RegisterPrintTest, PreviewsTheDocumentWithTitleShopIdAndUser) {
    const ReportSession s = printRegisterDocument("5");
    // The session returned must hold a report, options and parameters, and the preview shows the
    // title, shop, document number and user filled into the plain report.
    EXPECT_TRUE(s.report && s.options && s.parameters);
    EXPECT_EQ(preview(), (std::vector<std::string>{"Godown Despatch Invoice Invoice Quotation",
                                                   "Godown Despatch Invoice Quotation / shop 1",
                                                   "document 5 by manager"}));
}

TEST_F(RegisterPrintTest, TaxReportOnlyWhenGstIsEnabledAndActive) {
    // With only the first flag set the plain report is chosen, so the with-tax report needs both
    // flags.
    EXPECT_EQ(registerReportPath(true, false),
              folder.string() + "/reports/rptsplinvoiceQuotation.rpt");
    registerContext().blnEnableGST = true;
    registerContext().blnActivateGST = true;
    printRegisterDocument("3");
    EXPECT_EQ(preview().at(1), "with tax 3");
}

TEST_F(RegisterPrintTest, FailuresNeverShowThePassword) {
    // The logon values default to the shop's; a data source the table does not name fails.
    writeFile("siq.conf", "ReportServer=nosuch\nReportPassword=s3cret-pw\n");
    writeFile("reports/rptsplinvoiceQuotation.rpt",
              "param strReportname\nparam intshopid\nparam intinvoiceid\nparam strUserName\n"
              "query q select 1 x\nline {q.x}\n");
    // try/catch is used instead of EXPECT_THROW so the error text can be searched.
    try {
        printRegisterDocument("5");
        FAIL() << "a logon to an unknown data source must fail";
    } catch (const AutomationError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos);
    }
    // With a complete conf but no report file, printing still throws and must leave no preview
    // behind.
    writeFile("siq.conf", "ReportServer=r\nReportDatabase=d\nReportUser=u\nReportPassword=p\n");
    std::filesystem::remove(folder / "reports/rptsplinvoiceQuotation.rpt");
    EXPECT_THROW(printRegisterDocument("5"), AutomationError);
    EXPECT_FALSE(std::filesystem::exists(report::previewPath()));
}

TEST(ConfValue, LastLineOfTheKeyWins) {
    // Keys match regardless of case and surrounding spaces, lines starting with "#" are skipped,
    // and a later line overrides an earlier one; a missing key yields "".
    EXPECT_EQ(siq::confValue("a=1\n# b=9\n B = two words \r\nb=3\n", "B"), "3");
    EXPECT_EQ(siq::confValue("a=1\n", "b"), "");
}

}  // namespace
}  // namespace siq::testing
