/*
 * Carries a scenario's actions straight into the input simulation, with no real windows. host()
 * gives the pump to the script host and hands that same host back as the screens' host, and done()
 * takes the pump away again. Each action goes directly to the matching forms::input call.
 */
#include "script_person.h"

#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "platform/forms/list_control.h"

namespace siq::script {

namespace {

namespace fi = forms::input;

class HeadlessPerson : public Person {
  public:
    // The host's modal loops call the stored pump to play the next line. The host is remembered so
    // done() can clear it.
    forms::UiHost& host(forms::HeadlessHost& script, std::function<bool()> pump) override {
        script.setPump(std::move(pump));
        script_ = &script;
        return script;
    }
    void done() override {
        // The pump refers to the session that just finished, so it is dropped here. done() without
        // an earlier host() does nothing.
        if (script_) script_->setPump(nullptr);
    }
    bool click(forms::Control& c) override { return fi::click(c); }
    bool dblClick(forms::Control& c) override { return fi::dblClick(c); }
    bool rightClick(forms::Control& c) override { return fi::rightClick(c); }
    bool key(forms::Control& c, int keyCode, int shift) override {
        return fi::key(c, keyCode, shift);
    }
    bool type(forms::Control& c, std::string_view text) override { return fi::type(c, text); }
    bool focus(forms::Control& c) override { return fi::focus(c); }
    bool leave(forms::Control& c) override { return fi::leave(c); }
    bool row(forms::Control& c, int n) override { return fi::row(c, n); }
    bool pick(forms::ListControl& c, int index) override {
        // The index is checked first. With ListCount 3, both index 3 and -1 return false without
        // touching the list.
        return index >= 0 && c.ListCount() > index && fi::row(c, index);
    }
    bool menu(forms::Menu& m) override { return fi::menu(m); }
    bool close(forms::Form& f) override { return fi::close(f); }

  private:
    forms::HeadlessHost* script_ = nullptr;
};

}  // namespace

std::unique_ptr<Person> headlessPerson() {
    return std::make_unique<HeadlessPerson>();
}

}  // namespace siq::script
