// Which backend a connection string names, and the server connection strings the tools make.
#include <gtest/gtest.h>

#include "platform/ado/connection.h"
#include "platform/ado/postgres_backend.h"
#include "platform/automation/error.h"

namespace siq::ado {
namespace {

TEST(ConnectionStrings, BackendChosenByTheText) {
    struct Case {
        const char* text;
        bool server;
    };
    const Case cases[] = {
        {"postgresql://siq@127.0.0.1:5432/shop", true},
        {"POSTGRES://siq@host/shop", true},
        {"host=127.0.0.1 port=5432 dbname=shop", true},
        {"dbname = shop", true},
        {"/tmp/shop.db", false},
        {"shop.db", false},
        {"sqlite:/tmp/shop.db", false},
        {"postgresql://", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPostgresConnection(c.text), c.server) << c.text;
        EXPECT_EQ(connectionStringOf(c.text), c.server ? c.text : std::string("sqlite:") + c.text);
    }
}

// What tells a report whose data source names the component's own database.
TEST(ConnectionStrings, SameDatabaseWhateverTheSpelling) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"sqlite:/tmp/siq-x/shop.db", "sqlite:/tmp/siq-x/../siq-x/./shop.db", true},
        {"sqlite:/tmp/siq-x/shop.db", "SQLITE:/tmp/siq-x/shop.db", true},
        {"sqlite:/tmp/siq-x/shop.db", "sqlite:/tmp/siq-y/shop.db", false},
        {"postgresql://siq@127.0.0.1:5432/shop",
         "host='127.0.0.1' port='5432' dbname='shop' user='siq'", true},
        {"postgresql://siq:secret@127.0.0.1:5432/shop?connect_timeout=5",
         "postgresql://siq@127.0.0.1:5432/shop", true},
        {"postgresql://siq@127.0.0.1:5432/shop", "postgresql://siq@127.0.0.1:5432/other", false},
        {"postgresql://siq@127.0.0.1:5432/shop", "postgresql://siq@127.0.0.1:5433/shop", false},
        {"postgresql://siq@127.0.0.1:5432/shop", "postgresql://ann@127.0.0.1:5432/shop", false},
        {"postgresql://siq@127.0.0.1/shop", "sqlite:shop", false},
        {"sqlite:/tmp/siq-x/shop.db", "mysql:x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameDatabase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(sameDatabase(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(ConnectionStrings, DatabaseOfTheSameServer) {
    EXPECT_EQ(postgresDatabaseUrl("postgresql://siq@127.0.0.1:5432/postgres", "siq_t1"),
              "postgresql://siq@127.0.0.1:5432/siq_t1");
    EXPECT_EQ(postgresDatabaseUrl("postgresql://siq@h:1/postgres?sslmode=disable", "a b"),
              "postgresql://siq@h:1/a%20b?sslmode=disable");
    EXPECT_EQ(postgresDatabaseUrl("postgresql://siq@h", "x"), "postgresql://siq@h/x");
    EXPECT_EQ(postgresDatabaseUrl("host=h dbname=postgres", "o'x"),
              "host=h dbname=postgres dbname='o\\'x'");
}

TEST(ConnectionStrings, PasswordNeverWrittenOut) {
    EXPECT_EQ(
        postgresConnectionWithoutPassword("postgresql://clerk:s3cret@db.shop:5433/backoffice"),
        "user='clerk' dbname='backoffice' host='db.shop' port='5433'");
    EXPECT_EQ(postgresConnectionWithoutPassword("host=h password='p w' dbname=it\\'s"),
              "dbname='it\\'s' host='h'");
    EXPECT_THROW(postgresConnectionWithoutPassword("host=h nonsense=1"), AutomationError);
}

}  // namespace
}  // namespace siq::ado
