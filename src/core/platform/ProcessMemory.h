#pragma once
// How the process's heap treats a plan's model: big blocks mapped whole, freed pages given back.

namespace fintrel {

// Blocks from 128 KB up (balance histories, the loader's buffers) are mapped and unmapped whole.
// The heap's own rule raises that bound after each big free, up to 32 MB; the same vectors then
// grew inside the heap and every plan opened left holes of them behind. Once per process.
void keepLargeBlocksMapped();

// After a plan's model is freed its heap pages stay with the process: the next plan's objects
// rarely fit the holes exactly, and every plan opened in a run would raise the process's memory
// again. Cheap when little is free.
void returnFreedMemory();

}  // namespace fintrel
