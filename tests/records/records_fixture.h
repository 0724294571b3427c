#pragma once
// A fresh demo database per test, the caller context of the demo's shop 1 on this thread, and
// the editor's two lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/caller_context.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/forms.h"
#include "suite/install_components.h"
#include "support/demo_database_for_test.h"

class EditorLists : public siq::forms::Form {
  public:
    EditorLists() : Form("frmINV") {}
    siq::forms::ListView lvwBillItems{*this, "lvwBillItems"};
    siq::forms::ListView lvwOthers{*this, "lvwOthers"};
};

class RecordsDb : public ::testing::Test {
  protected:
    void SetUp() override {
        siq::suite::installSuiteComponents();
        db_ = std::make_unique<siq::testing::DemoDatabaseForTest>("records", true);
        conn = std::make_shared<siq::ado::Connection>();
        conn->Open(db_->connectionString());
        ctx.adocon = conn;
        ctx.intUserID = 3;
        ctx.intShopID = 1;
        ctx.intcompanyid = 1;
        ctx.intFinancialID = 2;
        ctx.intinterfaceid = 5010;
        ctx.strInvoiceType = "CR";
        ctx.MsgboxTitle = "Special Invoice";
        ctx.ProcessDate = siq::makeDate(2024, 3, 15);
        siq::callerContext() = ctx;
    }
    void TearDown() override {
        siq::callerContext() = siq::CallerContext{};
        conn->Close();
        db_.reset();
    }

    // Uses ctx as the thread's caller context too, as Show would.
    void useContext() { siq::callerContext() = ctx; }

    // First field of the first row; "EMPTY" when there is no row, "NULL" for a null.
    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        if (rs->Eof()) return "EMPTY";
        const siq::Variant v = rs->Fields(0).Value();
        return v.isNull() ? "NULL" : v.toString();
    }

    // All rows of a query, each as its fields' texts joined by "|".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        auto rs = conn->Execute(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const siq::Variant v = (*rs)[i];
                row += (i ? "|" : "") + (v.isNull() ? std::string("NULL") : v.toString());
            }
            out.push_back(row);
        }
        return out;
    }

    void addHeader(int shop, int id, const std::string& number) {
        conn->Execute(
            "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo) "
            "values (" +
            std::to_string(shop) + ", " + std::to_string(id) + ", " + siq::ado::sqlText(number) +
            ")");
    }

    // A line of a list: column 0 is the item's text, the others its sub-items.
    static void addLine(siq::forms::ListView& list, const std::vector<std::string>& columns) {
        auto& item = list.ListItems.Add(-1, "", columns.empty() ? "" : columns[0]);
        for (size_t c = 1; c < columns.size(); ++c) {
            item.setSubItems(static_cast<int>(c), columns[c]);
        }
    }

    std::unique_ptr<siq::testing::DemoDatabaseForTest> db_;
    std::shared_ptr<siq::ado::Connection> conn;
    siq::CallerContext ctx;
};
