/*
 * Fills a new record with the stored default values. For each default, applyDefaults looks up the
 * field's property name in FELDER, finds the column of that name in the new item's layout,
 * converts the text to the column's type and lets the value. A default that fails at one of these
 * steps is skipped without a message, and the others still apply.
 */
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"

namespace {
// The default's text as a value of the column's type; false when it does not convert.
bool converted(pattern::ColType type, const QString &text, QVariant *value)
{
    // Stays true for text, which needs no conversion; the other types report through it whether
    // the text could be read.
    bool ok = true;
    switch (type) {
    case pattern::ColType::Text:
        *value = text;
        break;
    case pattern::ColType::Int16:
        *value = conv::CInt(text, &ok);
        break;
    case pattern::ColType::Int32:
        *value = conv::CLng(text, &ok);
        break;
    case pattern::ColType::Int64:
        *value = conv::CLngLng(text, &ok);
        break;
    case pattern::ColType::Double:
        *value = conv::CDbl(text, &ok);
        break;
    case pattern::ColType::Date:
        *value = conv::CDate(text, &ok);
        break;
    case pattern::ColType::Bool:
        *value = conv::CBool(text, &ok);
        break;
    }
    return ok;
}
} // namespace

void clsVORBELEGUNGEN::applyDefaults(pattern::ItemBase &newItem) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const pattern::TableLayout &target = newItem.layout();
    for (const pattern::ItemPtr &entry : items()) {
        const auto *defaultValue = static_cast<const clsVORBELEGUNGENItem *>(entry.get());
        const DBRecordsetPtr field = layer->OpenRecordset(QStringLiteral("SELECT DBFELD FROM FELDER WHERE ID = ?"),
                                                          {defaultValue->ID_FELD()}, QString(), QString());
        if (!field || field->RecordCount() == 0)
            continue;
        // The field's table is not consulted: every new record whose class has a property of that name gets it.
        const int column =
            target.propertyIndex(conv::CStr(field->FieldValue(QStringLiteral("DBFELD"), true)).trimmed());
        if (column < 0)
            continue;
        QVariant value;
        if (!converted(target.columns[size_t(column)].type, defaultValue->Wert(), &value) ||
            !newItem.accepts(column, value))
            continue;
        // Two fields of different tables may share a property name; both defaults then reach this
        // column, and the later one in the collection stays.
        newItem.let(column, value);
    }
}
