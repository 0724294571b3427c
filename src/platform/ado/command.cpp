/*
 * Gives scripts ADO-style Command, Parameter and Parameters objects. Each constructor registers
 * its properties and methods by name on the dispatch base, and these read and write the public
 * fields. Execute needs an open ActiveConnection and then takes one of three paths. Stored
 * procedures go to runProcedure with the input values. Text or table commands without parameters
 * go to the connection's Execute. Text with parameters is prepared on the backend, and its
 * parameters are bound to the marks in order.
 */
#include "platform/ado/command.h"

#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/procedure_call.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

constexpr int32_t kNotFound = static_cast<int32_t>(0x800A0CC1);  // 3265
constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);

// Every failed Item lookup raises this error, by name or by ordinal, and Delete raises it too.
[[noreturn]] void notFound() {
    throw AutomationError(kNotFound, kErrorSource,
                          "Item cannot be found in the collection corresponding to the "
                          "requested name or ordinal.");
}

}  // namespace

Parameter::Parameter(std::string name, DataType type, ParameterDirection direction, long size,
                     Variant value)
    : DispatchObject("ADODB.Parameter"),
      Name(std::move(name)),
      Type(type),
      Direction(direction),
      Size(size),
      Value(std::move(value)) {
    // Each getter and setter works on the public field, so a change made through the dispatch and
    // one made from C++ touch the same value.
    addProperty(
        "Value", [this] { return Value; }, [this](const Variant& v) { Value = v; }, 0);
    addProperty(
        "Name", [this] { return Variant(Name); },
        [this](const Variant& v) { Name = v.toString(); });
    addProperty(
        "Type", [this] { return Variant(static_cast<int>(Type)); },
        [this](const Variant& v) { Type = static_cast<DataType>(v.toInt()); });
    addProperty(
        "Direction", [this] { return Variant(static_cast<int>(Direction)); },
        [this](const Variant& v) { Direction = static_cast<ParameterDirection>(v.toInt()); });
    addProperty(
        "Size", [this] { return Variant(Size); },
        [this](const Variant& v) { Size = static_cast<long>(v.toInt()); });
}

ParameterList::ParameterList() : DispatchObject("ADODB.Parameters") {
    // Append needs one argument. Anything that does not cast to a Parameter raises Type mismatch.
    addMethod("Append", [this](std::span<Variant> a) {
        if (a.empty())
            throw AutomationError(err::BadParamCount, kErrorSource, "Argument not optional");
        auto p = std::dynamic_pointer_cast<Parameter>(a[0].toObject());
        if (!p) throw AutomationError(err::TypeMismatch, kErrorSource, "Type mismatch");
        Append(std::move(p));
        return Variant();
    });
    addProperty("Count", [this] { return Variant(Count()); });
    addIndexedProperty(
        "Item",
        [this](std::span<Variant> a) -> Variant {
            if (a.empty())
                throw AutomationError(err::BadParamCount, kErrorSource, "Argument not optional");
            // A string argument looks up by name, and any other argument by 0-based ordinal.
            Parameter& p = a[0].type() == VarType::String ? Item(*a[0].asString())
                                                          : Item(static_cast<int>(a[0].toInt()));
            // Returns the stored object itself, so setting Value through it changes what Execute
            // reads.
            return Variant(std::static_pointer_cast<Parameter>(p.shared_from_this()));
        },
        nullptr, 0);
}

void ParameterList::Append(std::shared_ptr<Parameter> p) {
    // Names are not checked for repeats, so Item by name finds the first one appended.
    if (!p) throw AutomationError(err::ObjectRequired, kErrorSource, "Object required");
    items_.push_back(std::move(p));
}

// Ordinals are 0-based: with two parameters, both 2 and -1 raise not-found.
Parameter& ParameterList::Item(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) notFound();
    return *items_[static_cast<size_t>(index)];
}

Parameter& ParameterList::Item(std::string_view name) {
    // Names match in any letter case.
    for (auto& p : items_)
        if (iequals(p->Name, name)) return *p;
    notFound();
}

void ParameterList::Delete(int index) {
    // The lookup runs first, so a bad ordinal raises not-found before erase is reached.
    Item(index);
    items_.erase(items_.begin() + index);
}

Command::Command()
    : DispatchObject("ADODB.Command"), parameters_(std::make_shared<ParameterList>()) {
    registerMembers();
}

std::shared_ptr<Parameter> Command::CreateParameter(std::string name, DataType type,
                                                    ParameterDirection direction, long size,
                                                    Variant value) {
    return std::make_shared<Parameter>(std::move(name), type, direction, size, std::move(value));
}

std::shared_ptr<Recordset> Command::Execute(long* rowsAffected) {
    // A missing or closed connection raises the closed-object error before the command type is
    // looked at.
    if (!ActiveConnection || ActiveConnection->State() != adStateOpen)
        throw AutomationError(kObjectClosed, kErrorSource,
                              "Operation is not allowed when the object is closed.");
    Connection& conn = *ActiveConnection;
    if (CommandType == adCmdStoredProc) {
        // Only input and input-output values go to the procedure, in list order. Each return-value
        // parameter then gets the procedure's return value.
        std::vector<Variant> args;
        for (const auto& p : parameters_->items())
            if (p->Direction == adParamInput || p->Direction == adParamInputOutput)
                args.push_back(p->Value);
        ProcedureResult r = runProcedure(conn, CommandText, args);
        for (const auto& p : parameters_->items())
            if (p->Direction == adParamReturnValue) p->Value = Variant(r.returnValue);
        // A procedure call reports no row count. The caller gets an empty recordset when the
        // procedure gives no rows.
        if (rowsAffected) *rowsAffected = -1;
        return r.rows ? r.rows : std::make_shared<Recordset>();
    }
    const std::string sql =
        CommandType == adCmdTable ? "select * from " + CommandText : CommandText;
    // Without parameters, the connection runs the text itself.
    if (parameters_->Count() == 0) return conn.Execute(sql, rowsAffected);
    // parameters bind to the ? marks in order
    Backend& backend = conn.backend();
    std::unique_ptr<Statement> st = backend.prepare(sql);
    int n = 0;
    // Marks are numbered from 1 over input and input-output parameters only. For (input, return
    // value, input), the two inputs bind to marks 1 and 2.
    for (const auto& p : parameters_->items())
        if (p->Direction == adParamInput || p->Direction == adParamInputOutput)
            st->bind(++n, p->Value);
    auto rs = std::make_shared<Recordset>();
    // A statement that gives rows moves into the recordset, which reads from it, and the row count
    // is -1.
    if (st->returnsRows()) {
        if (rowsAffected) *rowsAffected = -1;
        rs->openStatement(std::move(st), sql, ActiveConnection);
        return rs;
    }
    // Any other statement is stepped to its end, so all its changes are made before changes() is
    // read.
    while (st->step()) {
    }
    if (rowsAffected) *rowsAffected = backend.changes();
    return rs;
}

void Command::registerMembers() {
    addProperty(
        "ActiveConnection", [this] { return Variant(ActiveConnection); },
        [this](const Variant& v) {
            // A value that is not a Connection leaves it null, so a later Execute raises the
            // closed-object error.
            ActiveConnection = std::dynamic_pointer_cast<Connection>(v.toObject());
        });
    addProperty(
        "CommandText", [this] { return Variant(CommandText); },
        [this](const Variant& v) { CommandText = v.toString(); });
    addProperty(
        "CommandType", [this] { return Variant(static_cast<int>(CommandType)); },
        [this](const Variant& v) { CommandType = static_cast<ado::CommandType>(v.toInt()); });
    // With no argument this gives the whole collection; with one, it gives the item as
    // ParameterList's lookup finds it.
    addIndexedProperty("Parameters", [this](std::span<Variant> a) -> Variant {
        if (a.empty()) return Variant(parameters_);
        Parameter& p = a[0].type() == VarType::String
                           ? parameters_->Item(*a[0].asString())
                           : parameters_->Item(static_cast<int>(a[0].toInt()));
        return Variant(std::static_pointer_cast<Parameter>(p.shared_from_this()));
    });
    addMethod("CreateParameter", [this](std::span<Variant> a) {
        // Missing trailing arguments read as Empty, which selects the defaults: adInteger,
        // adParamInput, size 0 and an Empty value.
        const auto arg = [&](size_t i) { return i < a.size() ? a[i] : Variant(); };
        return Variant(CreateParameter(
            arg(0).toString(), arg(1).isEmpty() ? adInteger : static_cast<DataType>(arg(1).toInt()),
            arg(2).isEmpty() ? adParamInput : static_cast<ParameterDirection>(arg(2).toInt()),
            static_cast<long>(arg(3).isEmpty() ? 0 : arg(3).toInt()), arg(4)));
    });
    // Called through the dispatch, Execute reports no row count.
    addMethod("Execute", [this](std::span<Variant>) { return Variant(Execute()); });
}

}  // namespace siq::ado
