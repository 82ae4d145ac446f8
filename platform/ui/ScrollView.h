#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

// A window onto content taller than itself: it shows the content object clipped to its own
// rectangle, moved by its scroll bar (value 1 shows the top). The interface system keeps the
// scroll bar's handle size at the visible share of the content; dragging inside scrolls.
class ScrollView : public ComponentOf<ScrollView> {
public:
    static constexpr const char* kTypeName = "ScrollView";

    SceneObject* Content() const { return content_.Get(); }
    SceneObject* ScrollbarObject() const { return scrollbar_.Get(); }
    // The scroll position, 1 showing the top of the content and 0 its bottom: the scroll
    // bar's value when there is one.
    float VerticalValue() const;
    // Moves the content (through the scroll bar when there is one), kept within 0 to 1.
    void SetVerticalValue(float value);

    void ReadFields(FieldReader& fields) override;

private:
    ObjectRef content_;
    ObjectRef scrollbar_;
    float value_ = 1;
};

}  // namespace platform
