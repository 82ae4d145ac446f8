/*
 * Builds and stamps an event for each Record call, then passes it to the file stream, the
 * listeners and the in-memory list, in that order. The query methods search only that list, so
 * events recorded while keeping was off are not found.
 */
#include "platform/core/Recorder.h"

namespace platform {

std::string RecordedEvent::Text(const std::string& key) const {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) {
        return {};
    }
    return it->get<std::string>();
}

nlohmann::json RecordedEvent::ToJson() const {
    nlohmann::json line = {{"t", t}, {"frame", frame}, {"kind", kind}};
    // The fields are copied last, so one named t, frame or kind replaces the event's own value in
    // the line.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        line[it.key()] = it.value();
    }
    return line;
}

bool Recorder::OpenJsonLines(const std::string& path) {
    // Opening into a local first keeps the current stream in use when the new path cannot be
    // opened.
    auto stream = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*stream) {
        return false;
    }
    stream_ = std::move(stream);
    return true;
}

void Recorder::Record(std::string kind, nlohmann::json fields) {
    RecordedEvent event;
    // Without a time source the event keeps t = 0 and frame = 0.
    if (timeSource_) {
        std::tie(event.t, event.frame) = timeSource_();
    }
    event.kind = std::move(kind);
    event.fields = std::move(fields);
    if (stream_) {
        // Invalid UTF-8 in a field must not abort the run: replace it in the dump.
        *stream_ << event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << '\n';
        // Flushing after each event hands the line to the system at once, so earlier lines survive
        // if the process crashes.
        stream_->flush();
    }
    for (const Listener& listener : listeners_) {
        listener(event);
    }
    // The move empties the event, so this has to come after the stream and the listeners have read
    // it.
    if (keepEvents_) {
        events_.push_back(std::move(event));
    }
}

void Recorder::SetKeepEvents(bool keep) {
    keepEvents_ = keep;
    if (!keep) {
        events_.clear();
        events_.shrink_to_fit();
    }
}

std::vector<RecordedEvent> Recorder::OfKind(const std::string& kind) const {
    std::vector<RecordedEvent> result;
    for (const auto& event : events_) {
        if (event.kind == kind) {
            result.push_back(event);
        }
    }
    return result;
}

std::vector<std::string> Recorder::Texts(const std::string& kind, const std::string& key) const {
    std::vector<std::string> result;
    for (const auto& event : events_) {
        if (event.kind == kind) {
            result.push_back(event.Text(key));
        }
    }
    return result;
}

}  // namespace platform
