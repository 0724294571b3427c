#pragma once
// A command: statement text or a procedure name, with parameters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ado_types.h"
#include "platform/automation/dispatch.h"

namespace siq::ado {

class Connection;
class Recordset;

class Parameter : public siq::DispatchObject {
  public:
    Parameter(std::string name = {}, DataType type = adInteger,
              ParameterDirection direction = adParamInput, long size = 0,
              Variant value = Variant());

    std::string Name;
    DataType Type;
    ParameterDirection Direction;
    long Size;
    Variant Value;
};

class ParameterList : public siq::DispatchObject {
  public:
    ParameterList();
    void Append(std::shared_ptr<Parameter> p);
    long Count() const { return static_cast<long>(items_.size()); }
    Parameter& Item(int index);              // raises when out of range
    Parameter& Item(std::string_view name);  // any letter case
    Parameter& operator[](int index) { return Item(index); }
    void Delete(int index);
    const std::vector<std::shared_ptr<Parameter>>& items() const { return items_; }

  private:
    std::vector<std::shared_ptr<Parameter>> items_;
};

class Command : public siq::DispatchObject {
  public:
    Command();

    std::shared_ptr<Connection> ActiveConnection;
    std::string CommandText;
    ado::CommandType CommandType = adCmdText;

    ParameterList& Parameters() { return *parameters_; }
    Parameter& Parameters(int index) { return parameters_->Item(index); }
    std::shared_ptr<Parameter> CreateParameter(std::string name, DataType type,
                                               ParameterDirection direction, long size,
                                               Variant value = Variant());
    // A procedure: input parameters in order; the return value goes into the
    // adParamReturnValue parameter. Gives the rows when there are any, else a closed recordset.
    std::shared_ptr<Recordset> Execute(long* rowsAffected = nullptr);

  private:
    void registerMembers();
    std::shared_ptr<ParameterList> parameters_;
};

}  // namespace siq::ado
