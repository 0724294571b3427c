#pragma once
// One column of a recordset's current row.
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::ado {

class Recordset;

class Field : public siq::DispatchObject {
  public:
    Field(Recordset& owner, int index, std::string name);

    const std::string& Name() const { return name_; }
    Variant Value() const;
    // Only on updatable recordsets, on a row added with AddNew or an opened row.
    void setValue(Variant value);
    bool isNull() const { return Value().isNull(); }
    int index() const { return index_; }
    // The recordset closes, reopens or goes away: a host may still hold this field, which from
    // then on raises "closed" instead of reading what is gone.
    void detach() { owner_ = nullptr; }

  private:
    Recordset& owner() const;

    Recordset* owner_;
    int index_;
    std::string name_;
};

}  // namespace siq::ado
