#pragma once

namespace platform {

// Gives the heap's free memory back to the system. The C library keeps what is freed for
// later use, so without it the process stays as large as its largest moment; for moments when
// much was just freed (a scene change).
void GiveBackFreedHeap();

}  // namespace platform
