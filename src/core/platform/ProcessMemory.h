#pragma once
// How the process's heap treats a plan's big blocks.

namespace fintrel {

// Blocks from 4 MB up (the loader's buffers, the exchange-rate image) are mapped and unmapped
// whole. The heap's own bound starts at 128 KB but rises to the size of every big block freed,
// up to 32 MB; from the second plan of a run on, a million transactions' buffers then stayed
// in the heap, free but still the process's, and the budget check's records came on top of
// them. Below 4 MB the heap keeps reusing its pages, which costs no faults. Once per process.
void keepLargeBlocksMapped();

}  // namespace fintrel
