#pragma once

#include "collection/DataFeed.h"
#include "collection/Gallery.h"
#include "egg/StaticValues.h"
#include "shell/LoadImage.h"

// Puts back the game's process-wide state (loaded pictures, static values, the gallery and the
// toy table), so that a game played in a test starts as in a fresh process and leaves nothing
// to the next test.
inline void ResetGameStatics() {
    LoadImage::ResetForTests();
    StaticValues::ResetForTests();
    Gallery::ResetForTests();
    DataFeed::ResetForTests();
}
