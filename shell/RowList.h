#pragma once

#include "platform/core/Behaviour.h"

// Stacks the shown children of its interface element from the top down, each at its own
// height with a gap between them, and makes the element as tall as the rows, so a list in a
// scroll view grows by adding a child in the scene file.
class RowList : public platform::BehaviourOf<RowList> {
public:
    static constexpr const char* kTypeName = "RowList";

    float spacing = 16;

    // Places the rows again (after a row was shown or hidden).
    void Arrange();

    void ReadFields(platform::FieldReader& fields) override;
    void OnCreate() override;
    const platform::OperationTable& Operations() const override;
};
