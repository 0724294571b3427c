#pragma once
// A database backend that forwards every call to the real one and fails a chosen write: the
// Nth statement whose text the predicate picks, or the commit. Put in place with
// Connection::wrapBackend; used to prove that a failed save leaves nothing behind.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ado/backend.h"
#include "platform/automation/error.h"

namespace siq::testing {

class FailingBackend : public ado::Backend {
  public:
    using Picks = std::function<bool(const std::string& statement)>;

    FailingBackend(std::unique_ptr<ado::Backend> real, Picks picks, int nth = 1,
                   bool failCommit = false)
        : real_(std::move(real)), picks_(std::move(picks)), left_(nth), failCommit_(failCommit) {}

    // How many failures were raised.
    int failures() const { return failures_; }
    // From now on everything is forwarded.
    void disarm() { left_ = 0, failCommit_ = false; }

    std::unique_ptr<ado::Statement> prepare(const std::string& tsql) override {
        check(tsql);
        return real_->prepare(tsql);
    }
    std::unique_ptr<ado::Statement> prepareNative(const std::string& sql,
                                                  const std::string& shownAs) override {
        check(sql);
        return real_->prepareNative(sql, shownAs);
    }
    long changes() const override { return real_->changes(); }
    std::optional<ado::KeyedRows> openKeyed(const std::string& source) override {
        return real_->openKeyed(source);
    }
    // Rows a recordset adds are written through here: the fault is checked against the
    // statement's text as the backend would send it.
    std::unique_ptr<ado::RowInserter> prepareInsert(
        const std::string& table, const std::vector<std::string>& columns) override {
        check("insert into " + table + " (" + joined(columns) + ")");
        return real_->prepareInsert(table, columns);
    }
    Variant updateRow(const std::string& table, const std::vector<std::string>& columns,
                      std::span<const Variant> values, const Variant& identity) override {
        check("update " + table + " set " + joined(columns));
        return real_->updateRow(table, columns, values, identity);
    }
    void begin() override { real_->begin(); }
    void commit() override {
        if (failCommit_) fail("commit");
        real_->commit();
    }
    void rollback() override { real_->rollback(); }
    bool inTransaction() const override { return real_->inTransaction(); }
    const ado::SchemaInfo& schema() override { return real_->schema(); }
    void close() override { real_->close(); }

  private:
    static std::string joined(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    }
    void check(const std::string& statement) {
        if (left_ <= 0 || !picks_ || !picks_(statement)) return;
        if (--left_ == 0) fail(statement);
    }
    [[noreturn]] void fail(const std::string& what) {
        ++failures_;
        throw AutomationError(-2147467259, "siq.ado",
                              "disk I/O error (injected) [in: " + what.substr(0, 60) + "]");
    }

    std::unique_ptr<ado::Backend> real_;
    Picks picks_;
    int left_;
    bool failCommit_;
    int failures_ = 0;
};

}  // namespace siq::testing
