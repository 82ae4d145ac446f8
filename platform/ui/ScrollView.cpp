/*
 * Keeps a scroll position that lives in the linked scroll bar when one is found, and in the view's
 * own value otherwise.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/ui/Scrollbar.h"

namespace platform {

namespace {
// Null covers both an empty reference and an object without a Scrollbar, so callers test once.
Scrollbar* BarOf(SceneObject* object) {
    return object ? object->Get<Scrollbar>() : nullptr;
}
}  // namespace

float ScrollView::VerticalValue() const {
    const Scrollbar* bar = BarOf(scrollbar_.Get());
    return bar ? bar->Value() : value_;
}

void ScrollView::SetVerticalValue(float value) {
    // Stored even when a bar exists, so it is what VerticalValue returns if the bar goes away. A
    // bar moved on its own does not update it.
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (Scrollbar* bar = BarOf(scrollbar_.Get())) {
        bar->SetValue(value_);
    }
}

void ScrollView::ReadFields(FieldReader& fields) {
    content_ = fields.Object("content");
    scrollbar_ = fields.OptionalObject("scrollbar");
}

}  // namespace platform
