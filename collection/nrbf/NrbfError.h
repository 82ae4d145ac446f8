#pragma once

#include <stdexcept>
#include <string>

namespace nrbf {

// Raised inside the reader when a message is damaged or is not the expected object graph; the
// public read functions catch it and report failure, so it never reaches their callers.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace nrbf
