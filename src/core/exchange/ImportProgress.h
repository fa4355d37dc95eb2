#pragma once
// Where a long import tells how far it is, on the user-interface thread that runs it.

#include <cstddef>

namespace fintrel {

class ImportProgress {
 public:
  virtual ~ImportProgress() = default;
  // done of total; false once the user cancelled (the import then takes back everything).
  virtual bool report(std::size_t done, std::size_t total) = 0;
  // A question to the user comes while the import runs: out of its way until the next report.
  virtual void setAside() {}
  // The import ended (committed, cancelled or failed, the plan read again): nothing more comes.
  virtual void finished() {}
};

}  // namespace fintrel
