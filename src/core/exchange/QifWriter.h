#pragma once
// Writes a plan's categories, accounts and transactions as a QIF file: UTF-8 without a byte-order
// mark (every name in any script survives; the readers fall back to the 8-bit code page only for
// files that are not UTF-8), every line ended by a line feed, the parts in the order categories,
// accounts, transaction blocks, each only when chosen.

#include <list>
#include <string>

class CAccount;
class CCategory;
class CMonth;
class CProject;

namespace fintrel {

struct QifOptions;

// What the writer reads of the open plan; nothing of it changes.
struct QifPlan {
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CMonth>* months = nullptr;
  const CProject* project = nullptr;
};

// The bytes of the file.
std::string qifFileText(const QifOptions& options, const QifPlan& plan);

// Writes the file at options.path. Throws FileError, naming the system's reason, when it
// cannot be written; the old file then stays as it was.
void writeQifFile(const QifOptions& options, const QifPlan& plan);

// A transaction's notes as the "M" line carries them: carriage returns dropped, line feeds and
// colons as blanks, runs of blanks shortened in two passes, at most 64 units.
std::u16string qifNotesText(std::u16string_view notes);

}  // namespace fintrel
