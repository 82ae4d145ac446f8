#pragma once

namespace platform {

// Gives the heap's free memory back to the system. The C library keeps what is freed for
// later use, so without it the process stays as large as its largest moment; for moments when
// much was just freed (a scene change).
void GiveBackFreedHeap();

// Blocks the size of a picture (from a quarter of a MiB) are mapped from the system each on
// its own and go back to it as soon as they are freed. By default glibc raises that size each
// time such a block is freed, up to 32 MiB, and then keeps picture-sized blocks in the heap,
// where the room of a freed one stays taken among the small blocks around it: a moment with
// many pictures would keep the process that large. Once per process is enough.
void GiveBackLargeBlocksWhenFreed();

}  // namespace platform
