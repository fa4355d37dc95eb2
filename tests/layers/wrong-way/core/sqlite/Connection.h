#pragma once
// The SQLite layer reaching up into the tables above it.
#include "core/database/Tables.h"
