// Two tills (processes, each with its own connection to one database: the workspace's SQLite
// file or a database on the PostgreSQL server of SIQ_TEST_PG_URL) take the same document up to
// the moment before OK and wait there. Released together or one after the other, the first OK
// goes through; the other is refused with a message naming the change that got there first,
// writes nothing, and leaves the first one's data as it was.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/rows/charge_line.h"
#include "entry/register_launch.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "register/FrmMaster.h"
#include "register/frmCancel.h"
#include "returns/returns_fixture.h"
#include "support/demo_database_for_test.h"

namespace siq::testing {
namespace {

constexpr const char* kPrintQuestion = "Do you want to print bill ?";
constexpr const char* kCloseQuestion = "Save Changes?";
// The refusal texts, trailing spaces included, must match what a till saw character for character,
// because the test compares the loser's outcome with them exactly.
constexpr const char* kAlreadyReturned = "Invoice already returned.   ";
constexpr const char* kEditCancelled =
    "This entry was deleted at another till while it was open here. Nothing was saved.";
constexpr const char* kEditChanged =
    "This entry was changed at another till while it was open here. Nothing was saved: close "
    "it and open it again to see the other change.";
constexpr const char* kCancelChanged =
    "This entry was changed at another till after you chose to delete it. It was not deleted: "
    "look at it again first.";
constexpr const char* kCancelFinished = "Entry confirmed,Cannot Delete";
// A till reports this when no message box other than the print and save-changes prompts appeared
// after it parked; the test picks the winner by comparing each outcome with it.
constexpr const char* kSaved = "saved";

using Park = std::function<void()>;
using Play = std::function<void(const Park&)>;
using Step = std::function<void()>;

// together releases both tills before either is collected; aFirst and bFirst let the first till
// finish and exit before the second is released. kOrderNames is indexed by the enumerator's value,
// so the two must stay in the same order.
enum class Order { together, aFirst, bFirst };
const char* const kOrderNames[] = {"Together", "AFirst", "BFirst"};

// Lets googletest print an Order parameter by its name in failure messages.
void PrintTo(Order order, std::ostream* out) {
    *out << kOrderNames[static_cast<int>(order)];
}

// Runs two tills as forked child processes. Each till plays a Play that calls its Park hook just
// before OK. The parent talks to each child over three pipes: parked, go and result.
class TillRaceTest : public ReturnsTest {
  public:
    // The tills use the SQLite file in the fixture folder by default. When testServer() names a
    // server, a "races" database is created there, and the parent's own connection is reopened on
    // it so that the later checks read what the tills wrote.
    void SetUp() override {
        ReturnsTest::SetUp();
        entry::registerScreens();
        connection = "sqlite:" + (folder / "shop.db").string();
        if (!testServer().empty()) {
            server = std::make_unique<DemoDatabaseForTest>("races", true);
            connection = server->connectionString();
            conn->Close();
            conn->Open(connection);
        }
    }

    // --- Tills. Each plays a person up to OK, parks, presses OK and closes what stays open.

    // Opens the document from the register, changes it, and saves it.
    Play editing(int64_t id, std::function<void(editor::frmINV&)> change) {
        // Every step runs once per pump call while the register is shown modally. Park is one of
        // these steps, so the child blocks inside the modal loop with the editor open and changed.
        // After OK, closeIfLoaded closes an editor that stayed open because it was refused, and
        // the register is then closed.
        return [this, id, change](const Park& park) {
            throughRegister({[=, this] { selectDocument(id); },
                             [this] { forms::input::click(master().CmdEdit); },
                             [=] { change(forms::get<editor::frmINV>()); }, park,
                             [] { forms::input::click(forms::get<editor::frmINV>().cmdOk); },
                             [this] { closeIfLoaded("frmINV"); },
                             [this] { forms::input::click(master().CmdClose); }});
        };
    }

    // Deletes (cancels) the document from the register with a reason.
    Play cancelling(int64_t id) {
        return [this, id](const Park& park) {
            // The answer is queued before the register opens because the confirmation appears at
            // the CmdDelete step. Park clears the recorded boxes afterwards, so this confirmation
            // never counts towards the outcome.
            host.queueAnswer("Are You Sure Want To Delete The Entry", forms::vbYes);
            throughRegister(
                {[=, this] { selectDocument(id); },
                 [this] { forms::input::click(master().CmdDelete); },
                 [] { forms::input::type(cancelDialog().txtcanreason, "Counted wrong"); }, park,
                 [] { forms::input::click(cancelDialog().cmdOk); },
                 [this] { closeIfLoaded("frmCancel"); },
                 [this] { forms::input::click(master().CmdClose); }});
        };
    }

    // Returns all 5 lamps of the finished, despatched SQ6 and finishes the return.
    Play returningAfterDespatch() {
        return [this](const Park& park) {
            auto& ed = openReturn("RA");
            lookUp(ed, "SQ6");
            addReturnedLine(ed, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
            ed.chktransFinished.setValue(1);
            park();
            save(ed);
        };
    }

    // Returns the whole of SQ4, none of whose goods left.
    Play returningBeforeDespatch() {
        return [this](const Park& park) {
            auto& ed = openReturn("RB");
            lookUp(ed, "SQ4");
            park();
            save(ed);
        };
    }

    // --- The race: "saved", or the messages a till was shown after it parked.
    struct Outcome {
        // Each field holds "saved", the boxes a till saw after parking joined by " | ", or an
        // "aborted: " or "error: " text from playTill.
        std::string a, b;
    };

    Outcome race(const Play& a, const Play& b, Order order) {
        // The connection is closed before forking so that no child inherits an open connection.
        // Each child opens its own in playTill, and the parent reopens this one at the end.
        conn->Close();  // each till opens its own
        Till tillA = start(a), tillB = start(b);
        // Both tills must park, and so must have loaded the document, before either one is
        // released.
        awaitParked(tillA);
        awaitParked(tillB);
        Till& first = order == Order::bFirst ? tillB : tillA;
        Till& second = order == Order::bFirst ? tillA : tillB;
        release(first);
        // In the sequential orders, the first till is collected (its result read to end of file
        // and the process reaped) before the second is released, so the second OK comes after the
        // first has ended. For together the first is collected at the next finish call, and done
        // turns a repeated call into a no-op.
        if (order != Order::together) finish(first);
        release(second);
        finish(first);
        finish(second);
        // The connection is reopened here so that the case's check queries run in the parent on
        // it.
        conn->Open(connection);
        callerContext().adocon = conn;
        return {tillA.outcome, tillB.outcome};
    }

    // Keeps the server database alive for the whole test; it stays null on SQLite.
    std::unique_ptr<DemoDatabaseForTest> server;  // on the server only
    std::string connection;

  private:
    // Holds the pipe ends the parent keeps: the read end of parked, the write end of go and the
    // read end of result. done guards finish against being run twice.
    struct Till {
        pid_t pid = -1;
        int parked = -1, go = -1, result = -1;
        bool done = false;
        std::string outcome;
    };

    Till start(const Play& play) {
        int parked[2], go[2], result[2];
        EXPECT_EQ(pipe(parked), 0);
        EXPECT_EQ(pipe(go), 0);
        EXPECT_EQ(pipe(result), 0);
        const pid_t pid = fork();
        // In the child, the parent's ends are closed and playTill's status goes to _exit, so the
        // child never returns into the test body. The statuses are 0 when the outcome was written,
        // 2 when the write fell short and 3 when the parked or go pipe failed.
        if (pid == 0) {
            close(parked[0]);
            close(go[1]);
            close(result[0]);
            _exit(playTill(play, parked[1], go[0], result[1]));
        }
        // The parent must close the child's write ends. Otherwise reading result would never reach
        // end of file, and a child that dies before parking would not make awaitParked read zero
        // bytes.
        close(parked[1]);
        close(go[0]);
        close(result[1]);
        Till till;
        till.pid = pid;
        till.parked = parked[0];
        till.go = go[1];
        till.result = result[0];
        return till;
    }

    // In the child: the till on its own connection; writes its outcome. Gives the exit status.
    int playTill(const Play& play, int parked, int go, int result) {
        std::string outcome;
        try {
            conn->Open(connection);
            callerContext().adocon = conn;
            // Park drops every box recorded so far, so only messages shown after OK count. It
            // queues No for the print prompt that follows a successful save, signals 'p' and then
            // blocks until the parent writes to go.
            const Park park = [&] {
                host.clearBoxes();
                host.queueAnswer(kPrintQuestion, forms::vbNo);
                const char sign = 'p';
                char released = 0;
                if (write(parked, &sign, 1) != 1 || read(go, &released, 1) != 1) _exit(3);
            };
            play(park);
            // Prompts the tills answer themselves are filtered out and every other box is joined
            // in order. For example, boxes "X" and "Y" give "X | Y".
            for (const auto& box : host.boxes())
                if (box.text != kPrintQuestion && box.text != kCloseQuestion)
                    outcome += (outcome.empty() ? "" : " | ") + box.text;
            if (outcome.empty()) outcome = kSaved;
        } catch (const forms::HostAbort& abort) {
            outcome = "aborted: " + abort.message;
        } catch (const std::exception& e) {
            outcome = std::string("error: ") + e.what();
        }
        // The outcome goes out in one write. The parent reads until end of file, so a length
        // prefix is not needed.
        const bool written =
            write(result, outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
        return written ? 0 : 2;
    }

    // Reads zero bytes, and fails, if the child exits before Park writes its sign, because the
    // parent holds no write end of that pipe.
    static void awaitParked(Till& till) {
        char sign = 0;
        ASSERT_EQ(read(till.parked, &sign, 1), 1) << "a till ended before it reached OK";
    }

    static void release(Till& till) {
        const char go = 'g';
        ASSERT_EQ(write(till.go, &go, 1), 1);
    }

    // Reads the outcome until the child's exit closes the pipe, then reaps the child and requires
    // exit status 0. Only after that are the parent's three descriptors closed.
    static void finish(Till& till) {
        if (till.done) return;
        till.done = true;
        char buffer[512];
        for (ssize_t n; (n = read(till.result, buffer, sizeof buffer)) > 0;)
            till.outcome.append(buffer, static_cast<size_t>(n));
        int status = 0;
        EXPECT_EQ(waitpid(till.pid, &status, 0), till.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "till exit " << status;
        for (int fd : {till.parked, till.go, till.result}) close(fd);
    }

    // The register shown modally as Show does; the steps are what the person does next.
    void throughRegister(std::vector<Step> steps) {
        size_t next = 0;
        host.setPump([&] {
            if (next >= steps.size()) return false;
            steps[next++]();
            return true;
        });
        callerContext().ProcessDate = today();
        forms::Form& reg = forms::byName("FrmMaster");
        // Holds the register for as long as Show runs modally.
        const auto keep = reg.keepAlive();
        reg.Show(forms::vbModal);
        host.setPump(nullptr);
    }

    static reg::FrmMaster& master() {
        return static_cast<reg::FrmMaster&>(forms::byName("FrmMaster"));
    }

    static reg::frmCancel& cancelDialog() {
        return static_cast<reg::frmCancel&>(forms::byName("frmCancel"));
    }

    // A refused till closes what stayed open, dropping its changes.
    void closeIfLoaded(const char* name) {
        host.queueAnswer(kCloseQuestion, forms::vbNo);
        if (forms::Form* form = forms::findLoaded(name)) forms::unload(*form, forms::vbFormCode);
    }

    // Scans the data rows below the fixed rows for one whose first column equals the id. If none
    // is found, the exception becomes the till's "error: " outcome.
    void selectDocument(int64_t id) {
        auto& grid = master().flexMaster;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == std::to_string(id)) {
                forms::input::row(grid, r);
                return;
            }
        throw std::runtime_error("document " + std::to_string(id) + " is not listed");
    }
};

// --- The five faults: the two tills, the refusal each gets when the other wins, and what the
// database holds after each winner.
struct RaceCase {
    // name becomes the prefix of each generated test name. check receives whether till A won and
    // asserts the database state for that winner.
    const char* name;
    std::function<Play(TillRaceTest&)> a, b;
    std::string refusalOfA, refusalOfB;  // when the other till won
    std::function<void(TillRaceTest&, bool aWon)> check;
};

// The new charge line's text is the next position, Count()+1. The ChargeLine wrapper then fills in
// the line's account, description and amount.
void addCharge(editor::frmINV& ed) {
    auto& added =
        ed.lvwOthers.ListItems.Add(-1, "", std::to_string(ed.lvwOthers.ListItems.Count() + 1));
    ChargeLine charge(added);
    charge.setAccountName("Delivery Charges");
    charge.setDescription("Late delivery");
    charge.setAmount(12.5);
    charge.setAccountId(14);
}

void setRemark(editor::frmINV& ed) {
    ed.txtRemark.setText("till B");
}

void finishDocument(editor::frmINV& ed) {
    ed.chktransFinished.setValue(1);
}

class TillRace : public TillRaceTest, public ::testing::WithParamInterface<std::tuple<int, Order>> {
  public:
    // Reads one column of document 2 of shop 1, the document the edit and cancel cases race over.
    std::string sq2(const std::string& column) {
        return first("select " + column +
                     " from losSIQuotationHeader where ihShopId = 1 and ihInvoiceId = 2");
    }
    std::string count(const std::string& where) { return first("select count(*) from " + where); }

    // The list's order is the parameter index. Range(0, 5) in the instantiation covers exactly
    // these five entries.
    static const std::vector<RaceCase>& cases() {
        static const std::vector<RaceCase> all = {
            {"OverReturnAfterDespatch", [](TillRaceTest& t) { return t.returningAfterDespatch(); },
             [](TillRaceTest& t) { return t.returningAfterDespatch(); }, kAlreadyReturned,
             kAlreadyReturned,
             [](TillRaceTest& t, bool) {
                 // Only one of the two identical returns can be stored, so the counts here do not
                 // depend on which till won, and the flag is ignored.
                 auto& r = static_cast<TillRace&>(t);
                 EXPECT_EQ(r.count("losSIQuotationHeader where ihShopId = 1"), "9");
                 EXPECT_EQ(r.count("losSIQuotationDetail where idShopId = 1 and idRateType = 1 "
                                   "and idQuantity = 6"),
                           "1");
                 EXPECT_EQ(r.first("select sum(ssQuantity) from mosShopStock where ShopId = 1 "
                                   "and ssItemId = 10"),
                           "5");
             }},
            {"DoubleReturnBeforeDespatch",
             [](TillRaceTest& t) { return t.returningBeforeDespatch(); },
             [](TillRaceTest& t) { return t.returningBeforeDespatch(); }, kAlreadyReturned,
             kAlreadyReturned,
             [](TillRaceTest& t, bool) {
                 auto& r = static_cast<TillRace&>(t);
                 EXPECT_EQ(r.count("losSIQuotationHeader where ihShopId = 1"), "9");
                 EXPECT_EQ(r.count("losSIQuotationHeader where ihShopId = 1 and "
                                   "ihNoOfOCDetails = 4"),
                           "1");
                 EXPECT_EQ(r.first("select ihCancelledRemarks from losSIQuotationHeader where "
                                   "ihShopId = 1 and ihInvoiceId = 4"),
                           "System Cancelled For Return");
             }},
            {"StaleEditAgainstCancellation", [](TillRaceTest& t) { return t.cancelling(2); },
             [](TillRaceTest& t) { return t.editing(2, setRemark); }, kCancelChanged,
             kEditCancelled,
             [](TillRaceTest& t, bool cancelWon) {
                 // Till A cancels and till B edits the remark. Either the document is cancelled
                 // with its remark untouched, or it is still live with "till B".
                 auto& r = static_cast<TillRace&>(t);
                 EXPECT_EQ(r.sq2("ihCancelled"), cancelWon ? "1" : "0");
                 EXPECT_EQ(r.sq2("ihRemarks"), cancelWon ? "" : "till B");
             }},
            {"LostUpdate", [](TillRaceTest& t) { return t.editing(2, addCharge); },
             [](TillRaceTest& t) { return t.editing(2, setRemark); }, kEditChanged, kEditChanged,
             [](TillRaceTest& t, bool chargeWon) {
                 // Till A adds a charge line and till B sets the remark. Only the winner's change
                 // may be stored, never both.
                 auto& r = static_cast<TillRace&>(t);
                 EXPECT_EQ(r.count("losSpecialOC where ioShopId = 1 and ioInvoiceId = 2"),
                           chargeWon ? "1" : "0");
                 EXPECT_EQ(r.sq2("ihRemarks"), chargeWon ? "" : "till B");
             }},
            {"FinishedWhileCancelDialogOpen",
             [](TillRaceTest& t) { return t.editing(2, finishDocument); },
             [](TillRaceTest& t) { return t.cancelling(2); }, kEditCancelled, kCancelFinished,
             [](TillRaceTest& t, bool finishWon) {
                 // Till A marks the document finished and till B cancels it. The two flags must
                 // come out opposite to each other.
                 auto& r = static_cast<TillRace&>(t);
                 EXPECT_EQ(r.sq2("ihTransFinished"), finishWon ? "1" : "0");
                 EXPECT_EQ(r.sq2("ihCancelled"), finishWon ? "0" : "1");
             }},
        };
        return all;
    }
};

TEST_P(TillRace, FirstOkWinsTheOtherIsRefusedAndWritesNothing) {
    const auto& [index, order] = GetParam();
    const RaceCase& c = cases()[static_cast<size_t>(index)];
    const Outcome outcome = race(c.a(*this), c.b(*this), order);
    // Till A won exactly when its outcome is "saved". B's result is checked against this on the
    // next line.
    const bool aWon = outcome.a == kSaved;
    EXPECT_NE(aWon, outcome.b == kSaved)
        << "exactly one till saves: " << outcome.a << " / " << outcome.b;
    // When the releases are one after the other, the till released first must be the one that
    // saved; when they are together, either may win.
    if (order != Order::together) {
        EXPECT_EQ(aWon, order == Order::aFirst);
    }
    // The loser's outcome must be exactly its refusal text and nothing more.
    EXPECT_EQ(aWon ? outcome.b : outcome.a, aWon ? c.refusalOfB : c.refusalOfA);
    c.check(*this, aWon);
    EXPECT_EQ(errorLog(), "");
}

// Joins the case name and the order name. For example, index 3 with Order::bFirst gives
// "LostUpdateBFirst".
std::string raceName(const ::testing::TestParamInfo<std::tuple<int, Order>>& info) {
    const auto [index, order] = info.param;
    return std::string(TillRace::cases()[static_cast<size_t>(index)].name) +
           kOrderNames[static_cast<int>(order)];
}

// Five cases times three orders give fifteen tests.
INSTANTIATE_TEST_SUITE_P(Faults, TillRace,
                         ::testing::Combine(::testing::Range(0, 5),
                                            ::testing::Values(Order::together, Order::aFirst,
                                                              Order::bFirst)),
                         raceName);

}  // namespace
}  // namespace siq::testing
