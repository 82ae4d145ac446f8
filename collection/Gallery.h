#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/InsertionOrderedMap.h"

// The collection of found toys for the whole run of the app: toy number -> count, in the
// order the numbers were first entered, kept in the save file "toysCount.gd" between runs.
// Every operation is silent: errors never reach the caller or the child.
class Gallery final {
public:
    // A snapshot of the collection as (toy number, count) pairs.
    using SortedList = std::vector<std::pair<std::int32_t, std::int32_t>>;

    Gallery() = delete;

    // Counts one more find of the toy; a new number goes to the end of the entry order.
    static void AddtoGallery(std::int32_t keyName) noexcept;
    // Replaces the collection with the save file's; a missing or unreadable file changes
    // nothing, in memory or on disk (the reason goes to the log). After a failed save the
    // collection holds finds the file lacks, and it is kept instead.
    static void LoadGallery() noexcept;
    // Completes the collection with zero counts for the missing toy numbers when it is short,
    // then writes the save file whole or not at all. A file there that cannot be read is first
    // moved aside to "toysCount.gd.unreadable"; a failure is logged and retried at the next save.
    static void SaveGallery() noexcept;
    // Completes a short collection like SaveGallery, then returns every entry by count, highest
    // first, ties in entry order; none on an error.
    static std::optional<SortedList> GetGallerySortedByScore() noexcept;
    // Returns every entry by toy number, ascending; none on an error.
    static std::optional<SortedList> GetGallerySortedByID() noexcept;

    // Saves when the collection changed since it was last loaded or saved, so finds made
    // after the last save survive quitting and going to the background.
    static void SaveIfChanged() noexcept;

    // The collection as it is now.
    static const InsertionOrderedMap& Collection();
    // Whether the collection changed since it was last loaded or saved.
    static bool HasUnsavedChanges();
    // Whether this run has loaded (or tried to load) or written the save file, so that the
    // collection stands for what the file holds.
    static bool FileConsulted();
    // The save file of the running engine: the persistent data folder + "/toysCount.gd".
    static std::string SavePath();

    // Empties the collection and forgets the save file, so tests start from a fresh run.
    static void ResetForTests();

private:
    struct State;
    static State& Current();
    static void CompleteMissingEntries(const char* logSuffix);
    // Renames an unreadable file at the save path aside; false when it stays in the way.
    static bool MoveAsideUnreadableFile(const std::string& path);
};
