#pragma once
// What the screens need from whoever shows them: message boxes, modal showing, the pointer,
// Tab key injection, context menus and starting a program. One current host per thread;
// when none is set the thread uses its own HeadlessHost (headless_host.h).
#include <string>
#include <string_view>

#include "platform/forms/constants.h"

namespace siq::forms {

class Form;
class Menu;

// A rendered report the engine hands over for its viewer window.
struct ReportPreview {
    std::string title;
    int windowStyle = 0;  // 0x01CF0000: overlapped, sizable, opened maximized
    std::string htmlPath, pdfPath, textPath;
};

// A text file written for the person to read (a bill printed "To Screen"): where it is, and the
// command line of the viewer program (siq.conf TextViewer, or the default when none is named).
struct TextFile {
    std::string title;
    std::string path;
    std::string viewerCommandLine;
    bool viewerNamed = false;  // the shop named its own viewer in siq.conf
};

class UiHost {
  public:
    virtual ~UiHost() = default;

    // buttons vbOKOnly.., icon vbCritical.., defaultButton vbDefaultButton1..; returns the
    // button pressed (vbOK, vbCancel, vbYes, vbNo, ...).
    virtual int MsgBox(std::string_view text, int buttons, int icon, int defaultButton,
                       std::string_view title) = 0;
    // Returns when the form is no longer shown (hidden or unloaded).
    virtual void RunModal(Form& form) = 0;
    // Keys as the original's SendKeys writes them: "{TAB}", "+{TAB}", "{ENTER}", text.
    // They act on the focused control of the active form once the current event returns.
    virtual void SendKeys(std::string_view keys) = 0;
    virtual void PopupMenu(Form& form, Menu& menu) = 0;
    // Returns a task id (non-zero) or raises error 53 when the program cannot be started.
    virtual double StartProgram(std::string_view commandLine, int windowStyle) = 0;
    // Opens the viewer window of a report preview (modeless: it stays after the call); from it
    // the person prints or saves the PDF. A host without windows may only note it.
    virtual void ShowReportPreview(const ReportPreview& preview) { (void)preview; }
    // Shows a text file to the person. The default starts the viewer program (StartProgram, so
    // its task id and error 53 as there); a host with windows shows the file in a window of
    // its own unless the shop named a viewer.
    virtual void ShowTextFile(const TextFile& file) {
        StartProgram(file.viewerCommandLine, vbMaximizedFocus);
    }
    // A form still in its Load has its first screenful in: a host with a screen may paint the
    // form as it stands, taking no input for it until Load has returned. Only when
    // PaintsWhileLoading says so, so a form prepares what it shows only for such a host.
    virtual bool PaintsWhileLoading(const Form& form) const {
        (void)form;
        return false;
    }
    virtual void PaintWhileLoading(Form& form) { (void)form; }
    // The screen's mouse pointer (vbDefault 0, vbHourglass 11).
    virtual void SetPointer(int pointer) = 0;
    virtual int Pointer() const = 0;
};

// The host of this thread (its own HeadlessHost when none was set).
UiHost& host();
// Sets the host of this thread; nullptr returns to the default one.
void setHost(UiHost* host);

// Sets a host for a scope, restoring the previous one after.
class HostScope {
  public:
    explicit HostScope(UiHost& host);
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

  private:
    UiHost* previous_;
};

// MsgBox as the screens call it: flags combine buttons, icon and default button.
int msgBox(std::string_view text, int flags = 0, std::string_view title = "");
// Screen.MousePointer
void setScreenPointer(int pointer);
int screenPointer();
void sendKeys(std::string_view keys);

}  // namespace siq::forms
