// Schema migrations, run once at start-up before the service takes requests.
#pragma once

#include "Database.h"

#include <string>

namespace service {

// Brings the schema up to the newest version this build knows. Several service processes may
// start at once on one PostgreSQL: the migration holds a lock, so exactly one applies each step.
// Refuses (returns false) a database whose schema is newer than this build.
bool migrate(Database& db, std::string& error);

// The newest schema version this build knows.
int schemaVersion();

} // namespace service
