#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// A window onto content taller than itself: it shows the content object clipped to its own
// rectangle, moved by its scroll bar (value 1 shows the top). The interface system keeps the
// scroll bar's handle size at the visible share of the content; dragging inside scrolls.
class ScrollView : public ComponentOf<ScrollView> {
public:
    static constexpr const char* kTypeName = "ScrollView";

    SceneObject* Content() const { return content_.Get(); }
    SceneObject* ScrollbarObject() const { return scrollbar_.Get(); }

    void ReadFields(FieldReader& fields) override;

private:
    ObjectRef content_;
    ObjectRef scrollbar_;
};
