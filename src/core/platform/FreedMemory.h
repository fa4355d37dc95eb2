#pragma once
// Giving the pages of freed memory back to the system.

namespace fintrel {

// After a plan's model is freed its heap pages stay with the process: the next plan's objects,
// of other sizes and interleaved with other allocations, rarely fit the holes, and every plan
// opened in a run would raise the process's memory again. Cheap when little is free.
void returnFreedMemory();

}  // namespace fintrel
