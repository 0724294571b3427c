// The desktop person: every action a real key or mouse event on the screens' widgets.
#include <filesystem>

#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/list_control.h"
#include "platform/forms_qt/desktop.h"
#include "script_person.h"

namespace siq::script {

namespace {

// Plays each scenario action as real events on Qt widgets through a Desktop it owns. When given a
// pictures folder, it saves a PNG of every shown form after each line. Each action's bool is the
// desktop's answer, passed straight back to the session.
class DesktopPerson : public Person {
  public:
    // Creates the pictures folder and its parents at construction; an empty name means no pictures
    // are taken.
    explicit DesktopPerson(std::string pictures) : pictures_(std::move(pictures)) {
        if (!pictures_.empty()) std::filesystem::create_directories(pictures_);
    }
    // Attaches the headless host and its pump to the desktop, then returns the desktop's host for
    // the session to use.
    forms::UiHost& host(forms::HeadlessHost& script, std::function<bool()> pump) override {
        // The answers and records stay with the headless host; the modal loop asks the
        // desktop host, which settles the windows before every line.
        desktop_.script(&script, std::move(pump));
        return desktop_.host();
    }
    // Settles pending window work first, so pictures show the state after the line. Files are
    // named after the form, so each line overwrites the previous picture of the same form.
    void afterLine() override {
        desktop_.settle();
        if (pictures_.empty()) return;
        for (forms::Form* form : forms::loadedForms())
            if (form->shown())
                desktop_.picture(
                    *form, (std::filesystem::path(pictures_) / (form->Name() + ".png")).string());
        desktop_.pictureViewers(pictures_);
    }
    // Settles, then detaches the headless host and pump from the desktop when the scenario ends.
    void done() override {
        desktop_.settle();
        desktop_.script(nullptr, nullptr);
    }
    bool click(forms::Control& c) override { return desktop_.click(c); }
    bool dblClick(forms::Control& c) override { return desktop_.dblClick(c); }
    bool rightClick(forms::Control& c) override { return desktop_.rightClick(c); }
    bool key(forms::Control& c, int keyCode, int shift) override {
        return desktop_.key(c, keyCode, shift);
    }
    bool type(forms::Control& c, std::string_view text) override { return desktop_.type(c, text); }
    bool focus(forms::Control& c) override { return desktop_.focus(c); }
    bool leave(forms::Control& c) override { return desktop_.leave(c); }
    bool row(forms::Control& c, int n) override { return desktop_.row(c, n); }
    bool pick(forms::ListControl& c, int index) override { return desktop_.pick(c, index); }
    bool menu(forms::Menu& m) override { return desktop_.menu(m); }
    bool close(forms::Form& f) override { return desktop_.close(f); }

  private:
    forms_qt::Desktop desktop_;
    std::string pictures_;
};

}  // namespace

// Factory the session calls; the build without Qt supplies a version that returns nullptr instead.
std::unique_ptr<Person> desktopPerson(const std::string& pictures) {
    return std::make_unique<DesktopPerson>(pictures);
}

}  // namespace siq::script
