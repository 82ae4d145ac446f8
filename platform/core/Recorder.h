#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// One observable event of a run: what a child would see or hear, or what the host was asked.
struct RecordedEvent {
    double t = 0;  // game time since start, seconds
    std::int64_t frame = 0;
    std::string kind;  // "scene", "host", "sound", "log", "save", "pref", "screenshot", ...
    nlohmann::json fields = nlohmann::json::object();

    // Reads a text field, or "" when it is absent or not text.
    std::string Text(const std::string& key) const;
    // The event as one JSON object with t, frame, kind and the event's own fields.
    nlohmann::json ToJson() const;
};

// Collects every event of a run in order; optionally streams them as JSON lines to a file.
// Keeping the events in memory is for readers in the same process (tests, the monkey); a run
// of the game turns it off, so a long run holds nothing it does not write.
class Recorder {
public:
    using TimeSource = std::function<std::pair<double, std::int64_t>()>;
    using Listener = std::function<void(const RecordedEvent&)>;

    void SetTimeSource(TimeSource source) { timeSource_ = std::move(source); }
    // Streams every later event to the file as one JSON object per line.
    bool OpenJsonLines(const std::string& path);

    // Records an event of the given kind with its fields.
    void Record(std::string kind, nlohmann::json fields = nlohmann::json::object());

    // Whether events stay in memory for Events() and the readers below (on unless turned off).
    void SetKeepEvents(bool keep);
    bool KeepsEvents() const { return keepEvents_; }
    // Calls the listener with every later event as it is recorded.
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    const std::vector<RecordedEvent>& Events() const { return events_; }
    // The events of one kind, in order.
    std::vector<RecordedEvent> OfKind(const std::string& kind) const;
    // The given text field of every event of one kind, in order.
    std::vector<std::string> Texts(const std::string& kind, const std::string& key) const;
    void Clear() { events_.clear(); }

private:
    TimeSource timeSource_;
    std::vector<RecordedEvent> events_;
    bool keepEvents_ = true;
    std::vector<Listener> listeners_;
    std::unique_ptr<std::ofstream> stream_;
};

}  // namespace platform
