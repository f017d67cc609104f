// The three data files, record by record: the chief header of the season
// data store's file side.
//
//   mbf.h          stored numbers (Microsoft Binary Format) <-> IEEE singles
//   stored_text.h  counts and settings kept as text; VAL
//   records.h      the record layouts, field by field; the date record
//   calendar.h     where each week's games are
//   record_file.h  a record file read whole, written as one unit
//   checks.h       the damaged-file checks
#pragma once

#include "season/calendar.h"
#include "season/checks.h"
#include "season/damaged_file.h"
#include "season/mbf.h"
#include "season/record_file.h"
#include "season/records.h"
#include "season/stored_text.h"
