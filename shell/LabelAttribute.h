#pragma once

#include <string_view>

// A display name for a setting, for the authoring tool to show in place of the field's name.
// At run time it only holds its text.
class LabelAttribute {
public:
    // Makes the label with its display name.
    constexpr explicit LabelAttribute(std::string_view name) : name_(name) {}

    // The display name.
    constexpr std::string_view Name() const { return name_; }

private:
    std::string_view name_;
};
