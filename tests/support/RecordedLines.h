#pragma once

#include <string>
#include <vector>

#include "platform/core/Recorder.h"

// The texts of the error lines of the log, in order.
inline std::vector<std::string> ErrorLines(const platform::Recorder& recorder) {
    std::vector<std::string> errors;
    for (const platform::RecordedEvent& event : recorder.OfKind("log")) {
        if (event.Text("level") == "error") {
            errors.push_back(event.Text("text"));
        }
    }
    return errors;
}

// The saves and scene loads, in order: "save" and "scene NAME".
inline std::vector<std::string> SavesAndScenes(const platform::Recorder& recorder) {
    std::vector<std::string> seen;
    for (const platform::RecordedEvent& event : recorder.Events()) {
        if (event.kind == "save") {
            seen.push_back("save");
        } else if (event.kind == "scene") {
            seen.push_back("scene " + event.Text("name"));
        }
    }
    return seen;
}
