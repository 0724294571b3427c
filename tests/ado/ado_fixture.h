#pragma once
// A fresh database (SQLite, or the PostgreSQL server of SIQ_TEST_PG_URL) with a few small
// tables shaped like the shop's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "support/scratch_database.h"

namespace siq::ado::testing {

class AdoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<siq::testing::ScratchDatabase>("ado");
        db->create();
        connection = db->connectionString();
        conn = std::make_shared<Connection>();
        conn->Open(connection);
        for (
            const char* sql : {
                "create table hdr (ihInvoiceId integer, ihShopId integer, ihInvoiceNo varchar(20),"
                " ihInvoicedate datetime, ihCustomerid integer, IHCustomerName varchar(50),"
                " ihcancelled integer default 0, ihInvoiceAmount decimal(18,2), updatetime "
                "datetime,"
                " ihRemarks varchar(245))",
                "create table det (idDetailId integer primary key, idInvoiceId integer,"
                " idShopId integer, iditemid integer, idunitprice decimal(18,4),"
                " reqQty decimal(18,3), idratetype integer default 0, barcode varchar(20),"
                " iddescription varchar(50))",
                "create table cust (CustomerID integer, customername varchar(50),"
                " Address1 varchar(50), currencyid integer)",
                "create table aGodown (godownid integer, gname varchar(20))",
                "insert into hdr values (1, 1, 'Q41', '2024-01-05 00:00:00', 1, 'Ann', 0, 100.5,"
                " null, null)",
                "insert into hdr values (2, 1, 'Q7', '2024-01-04 10:30:00', 2, 'Bob', 1, 20, null,"
                " null)",
                "insert into hdr values (3, 1, 'QX', '2024-01-06 00:00:00', 1, 'Ann', 0, 0, null,"
                " null)",
                "insert into hdr values (4, 2, 'Q100', '2024-01-06 00:00:00', 1, 'Ann', 0, 0, null,"
                " null)",
                "insert into det (idInvoiceId, idShopId, iditemid, idunitprice, reqQty, idratetype,"
                " barcode) values (1, 1, 7, 12.5, 2.5, 0, '20240105')",
                "insert into det (idInvoiceId, idShopId, iditemid, idunitprice, reqQty, idratetype,"
                " barcode) values (1, 1, 8, 3, 1, 0, '12345678')",
                "insert into det (idInvoiceId, idShopId, iditemid, idunitprice, reqQty, idratetype,"
                " barcode) values (2, 1, 7, 4.25, 1, 1, null)",
                "insert into cust values (1, 'Ann', 'Main St', 1)",
                "insert into cust values (2, 'Bob', null, 2)",
                "insert into aGodown values (1, 'Front')",
                "insert into aGodown values (2, 'Back')",
            })
            conn->Execute(sql);
    }

    // All rows: columns joined by ",", rows by "|", values in their text form.
    std::string rows(const std::string& sql) {
        auto rs = conn->Execute(sql);
        std::string out;
        for (bool first = true; !rs->Eof(); rs->MoveNext(), first = false) {
            if (!first) out += "|";
            for (int i = 0; i < rs->FieldCount(); ++i) out += (i ? "," : "") + (*rs)[i].toString();
        }
        return out;
    }

    void TearDown() override {
        if (conn->State()) conn->Close();
    }

    std::unique_ptr<siq::testing::ScratchDatabase> db;
    std::string connection;
    std::shared_ptr<Connection> conn;
};

}  // namespace siq::ado::testing
