#pragma once
// How the person's actions of a scenario reach the screens: straight through the input
// simulation (headless), or as real key and mouse events on the desktop's widgets.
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

namespace siq::script {

class Person {
  public:
    virtual ~Person() = default;
    // The host the screens use while a file runs; script keeps the answers and the records,
    // pump plays the next line while a form is shown modally.
    virtual forms::UiHost& host(forms::HeadlessHost& script, std::function<bool()> pump) = 0;
    // After every line (the desktop brings its windows up to date here).
    virtual void afterLine() {}
    // The end of a file.
    virtual void done() {}

    virtual bool click(forms::Control& c) = 0;
    virtual bool dblClick(forms::Control& c) = 0;
    virtual bool rightClick(forms::Control& c) = 0;
    virtual bool key(forms::Control& c, int keyCode, int shift) = 0;
    virtual bool type(forms::Control& c, std::string_view text) = 0;
    virtual bool focus(forms::Control& c) = 0;
    virtual bool leave(forms::Control& c) = 0;
    virtual bool row(forms::Control& c, int n) = 0;
    virtual bool pick(forms::ListControl& c, int index) = 0;  // the entry's index, -1 none
    virtual bool menu(forms::Menu& m) = 0;
    virtual bool close(forms::Form& f) = 0;
};

std::unique_ptr<Person> headlessPerson();
// nullptr when this build has no desktop front end. pictures: a folder that receives a
// picture of every form shown (FORM.png, as it last looked) and of every viewer window open
// (ReportPreview.png, TextFile.png), or "".
std::unique_ptr<Person> desktopPerson(const std::string& pictures);

}  // namespace siq::script
