#pragma once
#include "core/sqlite/Connection.h"
