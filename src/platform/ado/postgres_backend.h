#pragma once
// The PostgreSQL backend, chosen by a "postgresql://USER@HOST:PORT/DB" connection string or
// libpq's keyword form ("host=... dbname=...").
#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/backend.h"

namespace siq::ado {

bool isPostgresConnection(std::string_view connectionString);
std::unique_ptr<Backend> openPostgresBackend(const std::string& connectionString);

// The same connection in libpq's keyword form, without any password (which libpq then takes
// from ~/.pgpass or PGPASSWORD): what may be written to a settings file.
std::string postgresConnectionWithoutPassword(const std::string& connectionString);

// Whether two connection strings (either form) name the same database, user and server.
bool samePostgresDatabase(const std::string& a, const std::string& b);

// The connection string of database NAME on the server SERVER names (either form).
std::string postgresDatabaseUrl(const std::string& server, const std::string& name);
// Makes database NAME on the server (a copy of TEMPLATE when given); drops it, with whoever is
// still connected, when it exists. NAME and TEMPLATE are quoted as names.
void createPostgresDatabase(const std::string& server, const std::string& name,
                            const std::string& templateName = {});
void dropPostgresDatabase(const std::string& server, const std::string& name);
void renamePostgresDatabase(const std::string& server, const std::string& from,
                            const std::string& to);

}  // namespace siq::ado
