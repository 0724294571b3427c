#pragma once
// One column of a recordset's current row. Made and owned by its recordset; used on the
// recordset's thread only.
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::ado {

class Recordset;

class Field : public siq::DispatchObject {
  public:
    Field(Recordset& owner, int index, std::string name);

    const std::string& Name() const { return name_; }  // never raises, also once detached
    // The current row's value. Raises: 3704 "Operation is not allowed when the object is
    // closed." once detached; 3021 when the recordset has no current row.
    Variant Value() const;
    // Only on updatable recordsets, on a row added with AddNew or an opened row; the change is
    // written by Update or UpdateBatch. Raises: 3704 once detached; 3251 "Current Recordset
    // does not support updating." on read-only rows; 3021 when there is no current row.
    void setValue(Variant value);
    bool isNull() const { return Value().isNull(); }  // raises as Value
    int index() const { return index_; }
    // The recordset closes, reopens or goes away: a host may still hold this field, which from
    // then on raises "closed" instead of reading what is gone.
    void detach() { owner_ = nullptr; }

  private:
    void addMembers() override;
    Recordset& owner() const;

    Recordset* owner_;
    int index_;
    std::string name_;
};

}  // namespace siq::ado
