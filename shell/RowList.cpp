/*
 * Lays rows out in one pass over the children, in child order, while a running height serves both
 * as the next row's offset and finally as the list's own height. It runs at creation and again
 * whenever "Arrange" is called.
 */
#include "shell/RowList.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/UiRect.h"

using platform::FieldReader;
using platform::MissingObjectError;
using platform::OperationTable;
using platform::UiRect;

void RowList::ReadFields(FieldReader& fields) {
    fields.Optional("spacing", spacing);
}

const OperationTable& RowList::Operations() const {
    static const OperationTable table =
        OperationTable::For<RowList>().Add("Arrange", &RowList::Arrange);
    return table;
}

void RowList::OnCreate() {
    Arrange();
}

void RowList::Arrange() {
    UiRect* own = Object().Get<UiRect>();
    if (!own) {
        throw MissingObjectError("RowList: '" + Object().Path() + "' is not an interface element");
    }
    float top = 0;
    bool first = true;
    for (const auto& child : Object().Children()) {
        UiRect* row = child->Get<UiRect>();
        // Skipped before the gap is added, so hidden rows leave no space.
        if (!row || !child->IsShownSelf()) {
            continue;
        }
        if (!first) {
            top += spacing;
        }
        first = false;
        // Each row hangs from the top edge at the middle of the list.
        row->SetAnchor({0.5f, 1});
        row->SetPivot({0.5f, 1});
        // Offsets go down as negative y. Rows of 40 and 60 with a gap of 16 land at 0 and -56, and
        // the list becomes 116 tall.
        row->SetOffset({row->Offset().x, -top});
        top += row->Size().y;
    }
    // With no shown rows the height becomes 0; the width is kept.
    own->SetSize({own->Size().x, top});
}
