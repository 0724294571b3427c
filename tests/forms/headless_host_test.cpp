// The headless host: message boxes answered from a queue, modal loops driven by a pump.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/forms/forms.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"

namespace siq::forms {
namespace {

TEST(HeadlessHost, AnswersQuestionsInOrderByTextFragment) {
    HeadlessHost host;
    HostScope scope(host);
    // Each answer pairs a text fragment with a reply. A box takes the earliest queued answer whose
    // fragment occurs in its text, so the "delete" box takes vbNo ahead of the first "Save".
    host.queueAnswer("Save", vbYes);
    host.queueAnswer("delete", vbNo);
    host.queueAnswer("Save", vbCancel);
    EXPECT_EQ(msgBox("Are you sure you want to delete 'Rice'", vbYesNo + vbDefaultButton2, "Shop"),
              vbNo);
    EXPECT_EQ(msgBox("Save Changes?", vbYesNoCancel + vbQuestion + vbDefaultButton2, "Shop"),
              vbYes);
    // A box with only an OK button returns vbOK without using an answer from the queue.
    EXPECT_EQ(msgBox("Select Customer", vbInformation, "Shop"), vbOK);  // needs no answer
    EXPECT_EQ(msgBox("Save Changes?", vbYesNoCancel + vbQuestion, "Shop"), vbCancel);
    EXPECT_EQ(host.pendingAnswers(), 0u);

    // All four boxes are recorded, the OK-only one too, with the style split into buttons, icon
    // and default button.
    ASSERT_EQ(host.boxes().size(), 4u);
    const MsgBoxRecord& save = host.boxes()[1];
    EXPECT_EQ(save.text, "Save Changes?");
    EXPECT_EQ(save.title, "Shop");
    EXPECT_EQ(save.buttons, vbYesNoCancel);
    EXPECT_EQ(save.icon, vbQuestion);
    EXPECT_EQ(save.defaultButton, vbDefaultButton2);
    EXPECT_EQ(save.answer, vbYes);
    EXPECT_EQ(host.boxes()[2].answer, vbOK);
    EXPECT_EQ(host.boxes()[2].icon, vbInformation);
}

TEST(HeadlessHost, AnUnansweredQuestionAbortsThroughScreenErrorTraps) {
    HeadlessHost host;
    HostScope scope(host);
    // This answer matches no box text below, so the question goes unanswered.
    host.queueAnswer("other", vbYes);
    bool trapped = false;
    bool aborted = false;
    try {
        try {
            msgBox("Related details will be lost, Do you want to continue",
                   vbYesNo + vbInformation);
        } catch (const std::exception&) {  // a screen's error trap
            trapped = true;
        }
    } catch (const HostAbort& abort) {
        aborted = true;
        EXPECT_NE(abort.message.find("Related details"), std::string::npos);
    }
    EXPECT_FALSE(trapped);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(host.boxes().size(), 1u);  // recorded all the same
    EXPECT_THROW(msgBox("Save?", vbOKCancel), HostAbort);
    host.queueAnswer("Save", vbYes);  // not a button of an OK/Cancel box
    // A queued reply that is not one of the box's buttons still aborts.
    EXPECT_THROW(msgBox("Save?", vbOKCancel), HostAbort);
}

class frmOuter : public Form {
  public:
    frmOuter() : Form("frmOuter") {
        Activate = [this] {
            // The log may be unset, so it is checked first; frmInner's handlers instead rely on
            // log being set before Show.
            if (log) log->push_back("outer.Activate");
        };
    }
    std::vector<std::string>* log = nullptr;
};

class frmInner : public Form {
  public:
    frmInner() : Form("frmInner") {
        Activate = [this] { log->push_back("inner.Activate"); };
        QueryUnload = [this](int&, int mode) {
            log->push_back("inner.QueryUnload " + std::to_string(mode));
        };
    }
    std::vector<std::string>* log = nullptr;
};

TEST(HeadlessHost, NestedModalFormsRunOnThePump) {
    HeadlessHost host;
    HostScope scope(host);
    std::vector<std::string> log;
    // Each pump call runs one action. The first opens the inner form modally from inside the
    // outer's modal loop. The inner loop's pump then closes the inner form (QueryUnload logs mode
    // 0), and the outer's Activate runs again before the inner Show returns. The third action
    // unloads the outer form, ending its Show.
    std::deque<std::function<void()>> actions = {
        [&] {
            auto& inner = get<frmInner>();
            inner.log = &log;
            inner.Show(vbModal);  // returns when the inner form closes
            log.push_back("inner closed");
        },
        [&] { input::close(get<frmInner>()); },
        [&] { unload(get<frmOuter>()); },
    };
    host.setPump([&] {
        // Returning false tells the host there is nothing left to run.
        if (actions.empty()) return false;
        auto next = std::move(actions.front());
        actions.pop_front();
        next();
        return true;
    });
    auto& outer = get<frmOuter>();
    outer.log = &log;
    outer.Show(vbModal);
    log.push_back("outer closed");
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer.Activate", "inner.Activate", "inner.QueryUnload 0",
                                        "outer.Activate", "inner closed", "outer closed"}));
    EXPECT_EQ(findLoaded("frmOuter"), nullptr);
}

TEST(HeadlessHost, RunningOutOfActionsWhileAFormIsModalAborts) {
    HeadlessHost host;
    HostScope scope(host);
    host.setPump([] { return false; });
    // With the pump out of actions while a modal form waits, Show throws HostAbort.
    EXPECT_THROW(get<frmOuter>().Show(vbModal), HostAbort);
    // The form stays loaded after the abort, so it is unloaded here.
    unloadAll();
}

TEST(HeadlessHost, RecordsPopupMenusProgramsAndThePointer) {
    HeadlessHost host;
    HostScope scope(host);
    class frmMenu : public Form {
      public:
        frmMenu() : Form("frmMenu") {}
        Menu mnuPopup{*this, "mnuPopup"};
    } form;
    // The host records the menu's name for each popup.
    form.PopupMenu(form.mnuPopup);
    ASSERT_EQ(host.popups().size(), 1u);
    EXPECT_EQ(host.popups()[0].menu, "mnuPopup");
    // The host returns a nonzero result and keeps the command line it was given.
    EXPECT_NE(host.StartProgram("edit.com Direct.txt", vbMaximizedFocus), 0);
    EXPECT_EQ(host.startedPrograms().at(0), "edit.com Direct.txt");
    setScreenPointer(vbHourglass);
    EXPECT_EQ(screenPointer(), vbHourglass);
}

}  // namespace
}  // namespace siq::forms
