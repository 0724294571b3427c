#pragma once
// A backend whose statements read no cell without its value: the slow way a fast reader of
// stored texts is compared with. Put in place with Connection::wrapBackend.
#include <memory>
#include <string>

#include "platform/ado/backend.h"
#include "support/failing_backend.h"

namespace siq::testing {

// Forwards a statement, but reads no cell without its value.
class ValuesOnly : public ado::Statement {
  public:
    explicit ValuesOnly(std::unique_ptr<ado::Statement> real) : real_(std::move(real)) {}
    void bind(int index, const Variant& value) override { real_->bind(index, value); }
    bool step() override { return real_->step(); }
    void reset() override { real_->reset(); }
    int columnCount() const override { return real_->columnCount(); }
    std::string columnName(int index) const override { return real_->columnName(index); }
    ado::ColumnKind columnKind(int index) const override { return real_->columnKind(index); }
    Variant value(int index, ado::ColumnKind kind) const override {
        return real_->value(index, kind);
    }
    bool returnsRows() const override { return real_->returnsRows(); }
    const std::string& text() const override { return real_->text(); }

  private:
    std::unique_ptr<ado::Statement> real_;
};

class ValuesOnlyBackend : public FailingBackend {
  public:
    explicit ValuesOnlyBackend(std::unique_ptr<ado::Backend> real)
        : FailingBackend(std::move(real), nullptr) {}
    std::unique_ptr<ado::Statement> prepare(const std::string& tsql) override {
        return std::make_unique<ValuesOnly>(FailingBackend::prepare(tsql));
    }
};

}  // namespace siq::testing
