#include "platform/ui/ScrollView.h"

#include "platform/core/FieldReader.h"

void ScrollView::ReadFields(FieldReader& fields) {
    content_ = fields.Object("content");
    scrollbar_ = fields.OptionalObject("scrollbar");
}
