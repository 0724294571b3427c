// A COMMIT the database carried out whose answer never reached the till: OK pressed again finds
// the save's key and tells the clerk the document's number instead of storing it twice, also
// on a database made before save keys were kept. A document changed after the lost answer is
// another document and gets a key of its own.
#include "save/save_fixture.h"
#include "support/failing_backend.h"

namespace siq::testing {
namespace {

// Forwards everything; its first commit goes through and then raises as a connection lost
// before the answer came.
class AnswerLostBackend : public FailingBackend {
  public:
    explicit AnswerLostBackend(std::unique_ptr<ado::Backend> real)
        : FailingBackend(std::move(real), nullptr) {}
    void commit() override {
        FailingBackend::commit();
        if (!armed_) return;
        armed_ = false;
        throw AutomationError(-2147467259, "siq.ado", "answer to commit lost (injected)");
    }

  private:
    bool armed_ = true;
};

class LostCommitAnswerTest : public SaveTest {
  protected:
    std::string count(const std::string& reference) {
        return first("select count(*) from losSIQuotationHeader where ihReferenceNo = '" +
                     reference + "'");
    }
    bool told(const std::string& fragment) const {
        for (const auto& box : host.boxes())
            if (box.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Fills a document and presses OK once with the commit's answer lost.
    editor::frmINV& okWithTheAnswerLost(const std::string& reference) {
        auto& form = openEditor();
        fillDocument(form, reference);
        conn->wrapBackend([](std::unique_ptr<ado::Backend> real) {
            return std::make_unique<AnswerLostBackend>(std::move(real));
        });
        form.cmdOk_Click();
        EXPECT_NE(forms::findLoaded("frmINV"), nullptr) << lastMessage();
        EXPECT_EQ(count(reference), "1") << "the commit went through";
        host.queueAnswer("Do you want to print bill ?", forms::vbNo);
        return form;
    }
};

TEST_F(LostCommitAnswerTest, OkAgainStoresTheDocumentOnceAndNamesItsNumber) {
    for (const bool tableMadeByTheSave : {false, true}) {
        SCOPED_TRACE(tableMadeByTheSave ? "database without the key table" : "current database");
        const std::string reference = tableMadeByTheSave ? "OLD-DB" : "LOST";
        if (tableMadeByTheSave) conn->Execute("drop table losSaveKey");
        auto& form = okWithTheAnswerLost(reference);
        form.cmdOk_Click();
        EXPECT_EQ(forms::findLoaded("frmINV"), nullptr) << lastMessage();
        EXPECT_EQ(count(reference), "1");
        const std::string number =
            first("select ihInvoiceNo from losSIQuotationHeader where ihReferenceNo = '" +
                  reference + "'");
        EXPECT_TRUE(told("saved as number " + number + " ")) << lastMessage();
        EXPECT_EQ(brokenDocuments(), 0);
    }
}

TEST_F(LostCommitAnswerTest, ADocumentChangedAfterTheLostAnswerIsSavedAsANewOne) {
    auto& form = okWithTheAnswerLost("FIRST");
    form.txtRefno.setText("SECOND");
    form.cmdOk_Click();
    EXPECT_EQ(forms::findLoaded("frmINV"), nullptr) << lastMessage();
    EXPECT_EQ(count("FIRST"), "1");
    EXPECT_EQ(count("SECOND"), "1");
    EXPECT_FALSE(told("saved as number"));
}

}  // namespace
}  // namespace siq::testing
