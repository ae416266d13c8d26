#include "tavoro/clsVORBELEGUNGEN.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/basAllgemein.h"

namespace {
// The default's text as a value of the column's type; false when it does not convert.
bool converted(tavoro::ColType type, const QString &text, QVariant *value)
{
    bool ok = true;
    switch (type) {
    case tavoro::ColType::Text:
        *value = text;
        break;
    case tavoro::ColType::Int16:
        *value = conv::CInt(text, &ok);
        break;
    case tavoro::ColType::Int32:
        *value = conv::CLng(text, &ok);
        break;
    case tavoro::ColType::Double:
        *value = conv::CDbl(text, &ok);
        break;
    case tavoro::ColType::Date:
        *value = conv::CDate(text, &ok);
        break;
    case tavoro::ColType::Bool:
        *value = conv::CBool(text, &ok);
        break;
    }
    return ok;
}
} // namespace

void clsVORBELEGUNGEN::applyDefaults(tavoro::ItemBase &newItem) const
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return;
    const tavoro::TableLayout &target = newItem.layout();
    for (const tavoro::ItemPtr &entry : items()) {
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
        if (!converted(target.columns[size_t(column)].type, defaultValue->Wert(), &value))
            continue;
        newItem.let(column, value);
    }
}
