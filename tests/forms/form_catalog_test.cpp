// Per-thread single instances of forms.
#include <gtest/gtest.h>

#include <thread>

#include "platform/automation/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/input.h"

namespace siq::forms {
namespace {

// Counts frmCounted Loads on every thread; the first test resets it before counting.
int loads = 0;

class frmCounted : public Form {
  public:
    frmCounted() : Form("frmCounted") {
        Load = [] { ++loads; };
        // The last unload mode is kept for the checks, and the unload is refused while refuse is
        // set.
        QueryUnload = [this](int& cancel, int mode) {
            lastMode = mode;
            cancel = refuse ? 1 : 0;
        };
        cmdClose.Click = [this] {
            unload(*this);
            // The form unloads itself from its own Click, and this write to its button must still
            // find a live object.
            cmdClose.setCaption("still alive");  // the form is freed only after this returns
        };
    }
    bool refuse = false;
    int lastMode = -1;
    CommandButton cmdClose{*this, "cmdClose"};
};

class frmSelfClosing : public Form {
  public:
    frmSelfClosing() : Form("frmSelfClosing") {
        // Load unloads its own form, so get<frmSelfClosing>() fails with error 364 and nothing
        // stays loaded.
        Load = [this] { unload(*this); };
    }
};

TEST(Registry, CreatedOnFirstUseGoneAfterUnload) {
    loads = 0;
    frmCounted& a = get<frmCounted>();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(&get<frmCounted>(), &a);
    // A second get returns the same instance without another Load. findLoaded ignores case.
    EXPECT_EQ(findLoaded("FRMCOUNTED"), &a);
    EXPECT_EQ(loads, 1);

    a.refuse = true;
    EXPECT_FALSE(input::close(a));
    // input::close asks through QueryUnload with the control-menu mode; when refused, the form
    // stays loaded.
    EXPECT_EQ(a.lastMode, vbFormControlMenu);
    EXPECT_EQ(findLoaded("frmCounted"), &a);

    a.refuse = false;
    EXPECT_TRUE(unload(a));
    EXPECT_EQ(findLoaded("frmCounted"), nullptr);
    frmCounted& b = get<frmCounted>();
    EXPECT_EQ(loads, 2);
    // -1 is the field's initial value, so b is a new object, not the refused one.
    EXPECT_EQ(b.lastMode, -1);  // a fresh instance
    unloadAll();
}

TEST(Registry, UnloadFromItsOwnHandlerDefersTheFree) {
    frmCounted& f = get<frmCounted>();
    // The weak reference expires only once the free that was put off past the Click handler has
    // run.
    std::weak_ptr<Form> weak = f.keepAlive();
    input::click(f.cmdClose);  // ASan would catch a use after free in the handler
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(findLoaded("frmCounted"), nullptr);
}

TEST(Registry, ByNameThroughFactoriesAndUnknownNames) {
    FormFactory::add("frmCounted", [] { return std::make_unique<frmCounted>(); });
    // byName builds the form through the registered factory and ignores case in the name; an
    // unknown name throws.
    Form& f = byName("FrmCounted");
    EXPECT_EQ(&f, &get<frmCounted>());
    EXPECT_THROW(byName("frmNowhere"), AutomationError);
    try {
        get<frmSelfClosing>();
        ADD_FAILURE() << "a form unloaded by its Load was returned";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 364);
    }
    EXPECT_EQ(findLoaded("frmSelfClosing"), nullptr);
    unloadAll();
}

TEST(Registry, TwoThreadsGetTwoInstances) {
    Form* mine = &get<frmCounted>();
    Form* theirs = nullptr;
    bool theirsLoadedHere = true;
    std::thread t([&] {
        theirs = &get<frmCounted>();
        // On another thread get creates a separate instance, and findLoaded there does not return
        // this thread's form.
        theirsLoadedHere = findLoaded("frmCounted") == mine;
        // This unloadAll clears only the other thread's forms; the main thread's instance is still
        // found at 346.
        unloadAll();
    });
    t.join();
    EXPECT_NE(theirs, mine);
    EXPECT_FALSE(theirsLoadedHere);
    EXPECT_EQ(findLoaded("frmCounted"), mine);
    unloadAll();
}

}  // namespace
}  // namespace siq::forms
