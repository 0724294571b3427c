#pragma once
// One scenario file played against the component: the host's set-up, the person's actions
// and the checks, with the file's count of passed and failed checks.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/headless_host.h"
#include "script_parser.h"
#include "script_person.h"

namespace siq {
class Dispatch;
namespace ado {
class Connection;
class Recordset;
}  // namespace ado
namespace forms {
class Control;
class Form;
}  // namespace forms
}  // namespace siq

namespace siq::script {

struct FileResult {
    int passed = 0;
    int failed = 0;
    bool aborted = false;
};

// Where the file runs: the application folder (already the current one) and the database.
struct SessionSetup {
    std::string fileName;  // as failures name it
    std::string folder;
    std::string settingsPath;
    std::string databasePath;  // a SQLite file or a server connection string
    bool trace = false;        // tell each line, screen and box as it happens
};

class ScriptSession {
  public:
    // Opens the database and creates the component with the workspace defaults; the person
    // plays the actions.
    ScriptSession(SessionSetup setup, std::vector<ScriptLine> lines, std::ostream& out,
                  Person& person);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Plays every line; failures go to out. Forms left on the thread are unloaded.
    FileResult run();

  private:
    // An aborting failure, reported for the line that runs.
    void abort(const std::string& message);

    using Handler = void (ScriptSession::*)(const ScriptLine&);
    static Handler handlerFor(const std::string& command);

    bool pumpNextLine();
    void runLine(const ScriptLine& line);
    void pass();
    // The screens and boxes that appeared since the last call, for the trace.
    void traceEvents();
    void traceLine(const ScriptLine& line);
    void fail(const std::string& what, const std::string& expected, const std::string& found);

    // Words of the line; sql values are read now.
    void requireArgs(const ScriptLine& line, size_t min, size_t max) const;
    std::string text(const Value& v);
    long number(const Value& v);
    std::string querySingle(const std::string& statement, bool marked);

    // Set-up (script_setup.cpp)
    void prop(const ScriptLine& line);
    void setting(const ScriptLine& line);
    void sql(const ScriptLine& line);
    void answer(const ScriptLine& line);
    void show(const ScriptLine& line);

    // Actions (script_actions.cpp)
    forms::Control& controlAt(const Value& path);
    forms::Form& loadedForm(const Value& name);
    void click(const ScriptLine& line);
    void dblclick(const ScriptLine& line);
    void rclick(const ScriptLine& line);
    void key(const ScriptLine& line);
    void type(const ScriptLine& line);
    void set(const ScriptLine& line);
    void pick(const ScriptLine& line);
    void pickData(const ScriptLine& line);
    void row(const ScriptLine& line);
    void focus(const ScriptLine& line);
    void leave(const ScriptLine& line);
    void menu(const ScriptLine& line);
    void close(const ScriptLine& line);

    // Checks (script_checks.cpp)
    void expect(const ScriptLine& line);
    void expectCount(const ScriptLine& line);
    void expectMsg(const ScriptLine& line);
    void expectMsgTitle(const ScriptLine& line);
    void expectNoMsg(const ScriptLine& line);
    void expectShown(const ScriptLine& line);
    void expectClosed(const ScriptLine& line);
    void expectSql(const ScriptLine& line);
    void expectFile(const ScriptLine& line);
    void expectLog(const ScriptLine& line);
    bool formExists(const std::string& name) const;

    SessionSetup setup_;
    std::vector<ScriptLine> lines_;
    std::ostream& out_;
    std::shared_ptr<ado::Connection> connection_;
    std::shared_ptr<Dispatch> component_;
    forms::HeadlessHost host_;
    Person& person_;
    FileResult result_;
    size_t next_ = 0;
    const ScriptLine* current_ = nullptr;
    // Message boxes already seen by the message checks.
    size_t textChecked_ = 0;
    size_t titleChecked_ = 0;
    size_t lastMessageCheck_ = 0;
    // What the trace has told so far.
    std::string tracedForm_;
    size_t tracedBoxes_ = 0;
};

}  // namespace siq::script
