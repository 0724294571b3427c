/*
 * Each suite test gets its own temporary folder holding shop.db and one connection to it, and that
 * folder becomes the application folder before the components are installed. SetUp resets the
 * shared suite context and registers the components again. TearDown resets the context and closes
 * the connection, but leaves the folder on disk. Tests read results back as flat strings through
 * rows() and lines(), so each expectation is a single string comparison.
 */
#pragma once
// A fresh shop database made from db/schema.sql, the suite components registered, the
// application folder in a temporary directory, and a screen with one control of each kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/forms.h"
#include "suite/install_components.h"
#include "suite/suite_context.h"

namespace siq::suite::testing {

// The form's name, frmEntry, is what audit rows record as the form name. Each control joins the
// form by being built with *this and its own name.
class EntryForm : public forms::Form {
  public:
    EntryForm() : Form("frmEntry") {}
    forms::TextBox txtQty{*this, "txtQty"};
    forms::TextBox txtDesc{*this, "txtDesc"};
    forms::ComboBox cboAccount{*this, "cboAccount"};
    forms::ListBox lstShops{*this, "lstShops"};
    forms::CheckBox chkCash{*this, "chkCash"};
    forms::OptionButton optCash{*this, "optCash"};
    forms::OptionButton optCredit{*this, "optCredit"};
    forms::Label lblTitle{*this, "lblTitle"};
    forms::Frame fraFree{*this, "fraFree"};
    forms::DatePicker dtpDate{*this, "dtpDate"};
    forms::ListView lvwLines{*this, "lvwLines"};
    forms::FlexGrid flxGrid{*this, "flxGrid"};
    forms::TabControl SSTab{*this, "SSTab"};
};

class SuiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The process id and the per-process counter keep folders apart across parallel test
        // programs and across tests in one program. remove_all clears anything a crashed earlier
        // run left under the same name.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("siq_suite_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dbPath = (dir / "shop.db").string();
        // The false argument builds the schema without the demo rows, so tables such as
        // sysErrorLog and sysUserAudit start empty.
        demo::createDatabase(dbPath, false);
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + dbPath);
        setAppFolder(dir.string());
        // The context is reset before the components are registered, so no state from an earlier
        // test carries into this one.
        suiteContext() = SuiteContext{};
        installSuiteComponents();
    }
    void TearDown() override {
        suiteContext() = SuiteContext{};
        // The connection may be null if SetUp stopped before creating it.
        if (conn) conn->Close();
    }

    void exec(const std::string& sql) { conn->Execute(sql); }

    // All rows of a query: columns joined by ",", rows by "|".
    std::string rows(const std::string& sql, ado::Connection* on = nullptr) {
        // Passing a second connection reads through it instead, which lets a test see what another
        // connection sees.
        auto rs = (on ? on : conn.get())->Execute(sql);
        std::string out;
        for (bool first = true; !rs->Eof(); rs->MoveNext(), first = false) {
            if (!first) out += "|";
            for (int i = 0; i < rs->FieldCount(); ++i) out += (i ? "," : "") + (*rs)[i].toString();
        }
        return out;
    }

    // Each list-view line as "text,sub1,sub2,..." up to `columns` columns, lines joined by "|".
    static std::string lines(const forms::ListView& list, int columns) {
        std::string out;
        // ListItems is indexed from 1, and column 0 is the item's own text. For example, 2 lines
        // with columns=2 give "a,x|b,y".
        for (int i = 1; i <= list.ListItems.Count(); ++i) {
            if (i > 1) out += "|";
            const auto& item = list.ListItems.Item(i);
            for (int c = 0; c < columns; ++c) out += (c ? "," : "") + item.column(c);
        }
        return out;
    }

    std::filesystem::path dir;
    std::string dbPath;
    // This is a shared pointer because tests hand the same connection to the components through
    // setSharedConnection.
    std::shared_ptr<ado::Connection> conn;
};

}  // namespace siq::suite::testing
