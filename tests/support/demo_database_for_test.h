#pragma once
// A fresh database with the schema (and the demo shop) per test, on SQLite or on the
// PostgreSQL server of SIQ_TEST_PG_URL (see scratch_database.h). On the server each database
// is a copy of a template made once from the same schema and demo data.
#include <ctime>
#include <exception>
#include <functional>
#include <string>

#include "demo/demo_database.h"
#include "demo/embedded_files.h"
#include "platform/ado/postgres_backend.h"
#include "platform/automation/error.h"
#include "support/scratch_database.h"

namespace siq::testing {

class DemoDatabaseForTest : public ScratchDatabase {
  public:
    DemoDatabaseForTest(const std::string& tag, bool withDemoData) : ScratchDatabase(tag) {
        if (!onServer()) {
            demo::createDatabase(path(), withDemoData);
            return;
        }
        const std::string tmpl = templateName(withDemoData);
        try {
            create(tmpl);
        } catch (const AutomationError&) {
            std::exception_ptr failed = buildTemplate(tmpl, withDemoData);
            try {
                create(tmpl);
            } catch (const AutomationError&) {
                if (failed) std::rethrow_exception(failed);  // the cause, not its echo
                throw;
            }
        }
    }

  private:
    // Demo dates follow the day the data is loaded: one template per day and per content.
    static std::string templateName(bool withDemoData) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char day[16];
        std::strftime(day, sizeof day, "%Y%m%d", &local);
        const size_t h =
            std::hash<std::string>{}(std::string(demo::schemaSql()) + std::string(demo::demoSql()));
        return std::string("siq_tpl_") + (withDemoData ? "demo_" : "schema_") + day + "_" +
               std::to_string(h % 1000000007);
    }

    // Several test programs may start at once: each builds under its own name and the first to
    // rename its copy wins.
    std::exception_ptr buildTemplate(const std::string& tmpl, bool withDemoData) {
        const std::string building = uniqueTestName("tpl");
        ado::createPostgresDatabase(server(), building);
        try {
            demo::createServerDatabase(ado::postgresDatabaseUrl(server(), building), withDemoData);
        } catch (const AutomationError&) {
            ado::dropPostgresDatabase(server(), building);
            return std::current_exception();
        }
        try {
            ado::renamePostgresDatabase(server(), building, tmpl);
        } catch (const AutomationError&) {
            ado::dropPostgresDatabase(server(), building);  // another program's copy won
        }
        return nullptr;
    }
};

}  // namespace siq::testing
