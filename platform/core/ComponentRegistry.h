#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

// Creates components by the type names that scene files use.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    // A new component of the named type, or none when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool Has(std::string_view type) const { return factories_.find(type) != factories_.end(); }

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> factories_;
};

}  // namespace platform
