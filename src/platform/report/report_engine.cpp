/*
 * Provides a report engine as automation objects. An Application logs on and opens report files. A
 * Report has its parameter values set through ParameterFields and ParameterField, and its Preview
 * then fills the report from the data source, writes text, HTML and PDF renderings into the
 * application folder, and asks the forms host to show them. The Application and every Report it
 * opens share one Logon, so a Report sees a LogOnServer call made after it was opened. A Report,
 * its ParameterFields and each ParameterField share the values and set vectors, so a value set
 * through any Item result is the one Preview uses.
 */
#include "platform/report/report_engine.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/ado/ado_types.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/automation/class_catalog.h"
#include "platform/automation/error.h"
#include "platform/forms/ui_host.h"
#include "platform/report/report_file.h"
#include "platform/report/report_render.h"

namespace siq::report {

namespace {

// The source named in every error this file raises.
constexpr const char* kSource = "siq.report";
// The error number for a failed or missing logon, used by LogOnServer, Preview and openDataSource.
constexpr int32_t kLogonFailed = static_cast<int32_t>(0x80040000 + 530);

[[noreturn]] void fail(int32_t number, const std::string& description) {
    throw AutomationError(number, kSource, description);
}

// Truncates or creates the file. The stream check after the write also catches a file that could
// not be opened, and raises error 75 naming the path.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) fail(75, "Path/File access error: '" + path + "'");
}

// Arguments are positional: asking for one past the end raises BadParamCount, so a caller must
// pass every argument up to the highest index that is read.
const Variant& arg(std::span<Variant> a, size_t i) {
    if (i >= a.size()) fail(err::BadParamCount, "Argument not optional");
    return a[i];
}

// Filled in by a successful LogOnServer. The password is checked there but is not kept.
struct Logon {
    bool done = false;
    std::string server, database, user;
};

class ParameterField : public DispatchObject {
  public:
    ParameterField(std::shared_ptr<std::vector<Variant>> values,
                   std::shared_ptr<std::vector<bool>> set, size_t index)
        : DispatchObject("CRPE.ParameterField") {
        // ParameterFields::Item has already checked index, so it is in range for both shared
        // vectors.
        addMethod(
            "SetCurrentValue",
            [values, set, index](std::span<Variant> a) {
                (*values)[index] = arg(a, 0);
                (*set)[index] = true;
                return Variant();
            },
            dispid::SetCurrentValue);
    }
};

class ParameterFields : public DispatchObject {
  public:
    ParameterFields(std::vector<std::string> names, std::shared_ptr<std::vector<Variant>> values,
                    std::shared_ptr<std::vector<bool>> set)
        : DispatchObject("CRPE.ParameterFields") {
        auto file = std::make_shared<ReportFile>();
        file->parameters = std::move(names);
        addMethod(
            "Item",
            [file, values, set](std::span<Variant> a) {
                const Variant& key = arg(a, 0);
                // The list's size serves as the not-found marker.
                size_t index = file->parameters.size();
                // A number picks a field counting from 1: with the parameters {"From", "To"},
                // Item(2) gives "To", while Item(0) and Item(3) fail.
                if (key.type() == VarType::Int || key.type() == VarType::Double) {
                    const int64_t n = key.toInt();
                    if (n >= 1 && static_cast<size_t>(n) <= file->parameters.size())
                        index = static_cast<size_t>(n - 1);
                } else {
                    // Names are compared with iequals and the loop does not stop at a match, so
                    // when names repeat the last match wins.
                    for (size_t i = 0; i < file->parameters.size(); ++i)
                        if (iequals(file->parameters[i], key.toString())) index = i;
                }
                if (index == file->parameters.size())
                    fail(err::SubscriptOutOfRange,
                         "Invalid parameter field name: '" + key.toString() + "'");
                // Each call makes a new ParameterField over the shared vectors, so two results for
                // the same field write the same slot.
                return Variant(std::make_shared<ParameterField>(values, set, index));
            },
            dispid::Item);
        addProperty("Count",
                    [file] { return Variant(static_cast<long>(file->parameters.size())); });
    }
};

class WindowOptions : public DispatchObject {
  public:
    WindowOptions() : DispatchObject("CRPE.PrintWindowOptions") {
        // Each switch gets its own shared bool, false by default, which the property's getter and
        // setter read and write under the given dispatch id.
        const std::pair<const char*, int> switches[] = {{"HasPrintButton", 7},
                                                        {"HasExportButton", 8},
                                                        {"HasZoomControl", 12},
                                                        {"HasSearchButton", 14}};
        for (const auto& [name, id] : switches) {
            auto value = std::make_shared<bool>(false);
            addProperty(
                name, [value] { return Variant(*value); },
                [value](const Variant& v) { *value = v.toBool(); }, id);
        }
    }
};

class Report : public DispatchObject {
  public:
    Report(ReportFile file, std::shared_ptr<Logon> logon)
        : DispatchObject("CRPE.Report"),
          file_(std::move(file)),
          logon_(std::move(logon)),
          values_(std::make_shared<std::vector<Variant>>(file_.parameters.size())),
          set_(std::make_shared<std::vector<bool>>(file_.parameters.size(), false)),
          fields_(std::make_shared<ParameterFields>(file_.parameters, values_, set_)),
          options_(std::make_shared<WindowOptions>()) {
        // These getters return the same objects on every read, so settings made through them stay
        // with this Report.
        addProperty(
            "ParameterFields", [this] { return Variant(fields_); }, nullptr,
            dispid::ParameterFields);
        addProperty(
            "PrintWindowOptions", [this] { return Variant(options_); }, nullptr,
            dispid::PrintWindowOptions);
        addMethod(
            "Preview",
            [this](std::span<Variant> a) {
                // The title is argument 0. The window style is argument 5 when more than five
                // arguments are passed, and 0 otherwise.
                preview(arg(a, 0).toString(), a.size() > 5 ? static_cast<int>(a[5].toInt()) : 0);
                return Variant();
            },
            dispid::Preview);
    }

  private:
    void preview(const std::string& title, int windowStyle) {
        // The logon is checked before the parameters, and the error names the first parameter that
        // has no value.
        if (!logon_->done) fail(kLogonFailed, "Not logged on to the report's data source");
        for (size_t i = 0; i < set_->size(); ++i)
            if (!(*set_)[i])
                fail(err::InvalidProcedureCall,
                     "No value for parameter field '" + file_.parameters[i] + "'");
        // fillReport gets runQuery as its query callback, so no connection is opened before the
        // report runs its first query.
        const FilledReport filled = fillReport(
            file_, title, *values_, [this](const std::string& sql) { return runQuery(sql); });
        // The three paths are fixed names in the application folder, so each preview overwrites
        // the files of the one before it.
        forms::ReportPreview shown{title, windowStyle, previewPath(".html"), previewPath(".pdf"),
                                   previewPath()};
        // The text and HTML files are written before the PDF is rendered, and all three exist
        // before the host is asked to show them.
        writeFile(shown.textPath, renderText(filled));
        writeFile(shown.htmlPath, renderHtml(filled));
        renderPdf(filled, shown.pdfPath);
        forms::host().ShowReportPreview(shown);
    }

    QueryRows runQuery(const std::string& sql) {
        // The connection is opened on first use from the logon's server name and kept for the rest
        // of the Report's life. The logon's database and user are not used here.
        if (!connection_) connection_ = openDataSource(logon_->server);
        auto rs = connection_->Execute(sql);
        QueryRows rows;
        // Column names come first, then every row with its values in column order. An empty result
        // gives the columns and no rows.
        for (int i = 0; i < rs->FieldCount(); ++i) rows.columns.push_back(rs->Fields(i).Name());
        for (; !rs->Eof(); rs->MoveNext()) {
            std::vector<Variant> row;
            for (int i = 0; i < rs->FieldCount(); ++i) row.push_back(rs->Fields(i).Value());
            rows.rows.push_back(std::move(row));
        }
        return rows;
    }

    ReportFile file_;
    std::shared_ptr<Logon> logon_;
    std::shared_ptr<std::vector<Variant>> values_;
    std::shared_ptr<std::vector<bool>> set_;
    std::shared_ptr<ParameterFields> fields_;
    std::shared_ptr<WindowOptions> options_;
    std::shared_ptr<ado::Connection> connection_;
};

class Application : public DispatchObject {
  public:
    Application() : DispatchObject(kReportEngineProgId), logon_(std::make_shared<Logon>()) {
        addMethod(
            "LogOnServer",
            [this](std::span<Variant> a) {
                // driver, server, database, user, password
                const std::string server = arg(a, 1).toString();
                const std::string database = arg(a, 2).toString();
                const std::string user = arg(a, 3).toString();
                const std::string password = arg(a, 4).toString();
                if (server.empty() || database.empty() || user.empty() || password.empty())
                    fail(kLogonFailed, "Unable to connect: incorrect log on parameters.");
                *logon_ = Logon{true, server, database, user};
                return Variant();
            },
            dispid::LogOnServer);
        addMethod(
            "OpenReport",
            [this](std::span<Variant> a) {
                // readReportFile reads the file at this point, and the new Report shares this
                // Application's logon.
                return Variant(
                    std::make_shared<Report>(readReportFile(arg(a, 0).toString()), logon_));
            },
            dispid::OpenReport);
    }

  private:
    std::shared_ptr<Logon> logon_;
};

// Holds an empty function until useComponentConnection sets one.
std::function<std::shared_ptr<ado::Connection>()>& componentConnection() {
    static std::function<std::shared_ptr<ado::Connection>()> connection;
    return connection;
}

}  // namespace

void useComponentConnection(std::function<std::shared_ptr<ado::Connection>()> connection) {
    componentConnection() = std::move(connection);
}

std::shared_ptr<ado::Connection> openDataSource(const std::string& name) {
    std::ifstream in(dataSourceTablePath(), std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks up the name's entry in the data-source table. An empty entry fails with kLogonFailed,
    // naming the table's path.
    std::string target = confValue(table, name);
    if (target.empty())
        fail(kLogonFailed,
             "Unable to connect: data source '" + name + "' is not in " + dataSourceTablePath());
    const std::string sqlite = "sqlite:";
    // A relative sqlite target is rooted in the application folder: "sqlite:data/shop.db" becomes
    // "sqlite:" + appFolder() + "/data/shop.db". "sqlite:/x.db" and a bare "sqlite:" stay as they
    // are.
    if (target.rfind(sqlite, 0) == 0 && target.size() > sqlite.size() &&
        target[sqlite.size()] != '/')
        target = sqlite + appFolder() + "/" + target.substr(sqlite.size());
    // the component's own connection: the same data, on whatever database it runs
    if (componentConnection())
        if (auto own = componentConnection()(); own && own->State() == ado::adStateOpen &&
                                                ado::sameDatabase(target, own->ConnectionString()))
            return own;
    // The provider's connection is reused only when it is open and on the same database as the
    // target. This line is reached when no provider is set, when it returns nothing, when its
    // connection is closed, or when it points at another database, and each such call opens a new
    // connection.
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(target);
    return connection;
}

std::string dataSourceTablePath() {
    return appFolder() + "/datasources.conf";
}

void registerReportEngine() {
    // Each creation makes a new Application with its own Logon, so separately created instances
    // never share a logon.
    ClassCatalog::instance().add(
        ClassEntry{kReportEngineProgId, "", [] { return std::make_shared<Application>(); }});
}

std::string previewPath(std::string_view extension) {
    // The extension is appended as given, so callers include the dot: previewPath(".pdf") gives
    // appFolder() + "/preview.pdf".
    return appFolder() + "/preview" + std::string(extension);
}

}  // namespace siq::report
