#pragma once
// The desktop front end as hosts see it, without any toolkit header: start it, make it the
// UiHost of this thread, let the person work (exec), or play the person with real key and
// mouse events on the controls' widgets (the scenario runner), and take pictures of windows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace siq::forms {
class Control;
class Form;
class HeadlessHost;
class ListControl;
class Menu;
class UiHost;
}  // namespace siq::forms

namespace siq::forms_qt {

class Desktop {
  public:
    // Starts the toolkit on this thread (once per process); raises std::runtime_error when it
    // cannot open a display.
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    forms::UiHost& host();

    // Runs the event loop until no form is shown; returns its exit code.
    int exec();

    // Scripted: message box answers, context menus and started programs go through the
    // headless host script; a modal window asks pump for the person's next action.
    void script(forms::HeadlessHost* script, std::function<bool()> pump);
    // Windows follow the forms, keys sent meanwhile are played; rethrows what an action raised.
    void settle();

    // The person's actions, as real input events; the same results as forms::input's.
    bool click(forms::Control& c);
    bool dblClick(forms::Control& c);
    bool rightClick(forms::Control& c);
    bool key(forms::Control& c, int keyCode, int shift);
    bool type(forms::Control& c, std::string_view text);
    bool focus(forms::Control& c);
    bool leave(forms::Control& c);
    bool row(forms::Control& c, int n);
    bool pick(forms::ListControl& c, int index);
    bool menu(forms::Menu& m);
    bool close(forms::Form& f);

    // A picture of the form's window (PNG); false when the form has no window.
    bool picture(forms::Form& form, const std::string& path);
    // Pictures of the open viewer windows (report preview, text file) in folder, each named
    // after its kind ("ReportPreview.png", "TextFile.png").
    void pictureViewers(const std::string& folder);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace siq::forms_qt
