#include "forms/AddressLookups.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"

namespace forms {

QString firstStoredValue(const QString &sql, const QVariantList &values, const QString &objectName,
                         const QString &routine)
{
    clsDbLayer *db = basAllgemein::DBLayer();
    if (!db)
        return QString();
    const DBRecordsetPtr rows = db->OpenRecordset(sql, values, objectName, routine, dbOpenDynaset);
    if (!rows || rows->RecordCount() == 0)
        return QString();
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        const QString value = conv::CStr(rows->Value(0));
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

QString placeOfPostalCode(const QString &postalCode, const QString &objectName)
{
    if (postalCode.isEmpty())
        return QString();
    return firstStoredValue(QStringLiteral("SELECT DISTINCT ORT FROM ADRESSEN WHERE PLZ = ?"), {postalCode}, objectName,
                            QStringLiteral("txtPLZ_LostFocus"));
}

QString bankOfCode(const QString &bankCode, const QString &objectName)
{
    bool number = false;
    const qlonglong code = bankCode.toLongLong(&number);
    if (!number)
        return QString();
    return firstStoredValue(QStringLiteral("SELECT BANKNAME FROM BLZ WHERE BLZ = ?"), {code}, objectName,
                            QStringLiteral("txtBLZ_LostFocus"));
}

void setPickList(basisTextbox &field, const PickList &list)
{
    field.setButtonCaption(QStringLiteral("Suchen"));
    field.setAuswahlSQL(QLatin1String(list.sql));
    field.setAuswahlReturnField(QLatin1String(list.returns));
    field.setAuswahlReturnKeyField(QLatin1String(list.key));
    field.setAuswahlDisplayFields(QLatin1String(list.display));
    QObject::connect(&field, &basisTextbox::BeforeButtonClick, &field,
                     [box = &field, column = list.preselect](clsDbLayer *&, bool &) {
                         box->setPreSelectColumnName(QLatin1String(column));
                         box->setPreSelectValue(box->Text());
                     });
}

void onPicked(basisTextbox &field, std::function<void(const QString &key)> take)
{
    QObject::connect(&field, &basisTextbox::ItemSelected, &field,
                     [take = std::move(take)](const QVariant &picked, bool &useDefault) {
                         useDefault = false;
                         if (!picked.toString().isEmpty())
                             take(picked.toString());
                     });
    QObject::connect(&field, &basisTextbox::FieldsSelected, &field,
                     [](const QVariant &, bool &useDefault) { useDefault = false; });
}

std::optional<QString> takeTypedEntry(basisTextbox &field, const QString &objectName)
{
    const QString typed = field.Text().trimmed();
    if (typed.isEmpty()) {
        field.setText(QString());
        field.setCaption2(QString());
        return QString();
    }
    clsDbLayer *db = basAllgemein::DBLayer();
    const QString keyColumn = field.AuswahlReturnKeyField();
    const QString textColumn = field.AuswahlReturnField();
    const DBRecordsetPtr rows =
        db && !field.AuswahlSQL().isEmpty()
            ? db->OpenRecordset(field.AuswahlSQL(), field.AuswahlValues(), objectName,
                                field.objectName() + QStringLiteral("_MyValidate"), dbOpenDynaset)
            : nullptr;
    if (rows && rows->RecordCount() > 0)
        rows->MoveFirst();
    for (; rows && rows->RecordCount() > 0 && !rows->Eof(); rows->MoveNext()) {
        const QString key = conv::CStr(rows->FieldValue(keyColumn, true)).trimmed();
        const QString text = conv::CStr(rows->FieldValue(textColumn, true));
        if (key != typed && text.trimmed().compare(typed, Qt::CaseInsensitive) != 0)
            continue;
        field.setText(text);
        field.setCaption2(key);
        return key;
    }
    field.setText(QString());
    field.setCaption2(QString());
    return std::nullopt;
}

} // namespace forms
