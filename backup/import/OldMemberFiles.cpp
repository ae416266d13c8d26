#include "OldMemberFiles.h"

#include "OldValues.h"

#include <QDir>
#include <QFileInfo>

namespace dasi {

namespace {

bool readOldTable(const QString &folder, const QString &name, const QStringList &required, DbfTable &table,
                  QString *reason)
{
    const QString path = DbfTable::findFile(folder, name);
    if (path.isEmpty()) {
        *reason = QStringLiteral("Die Datei %1 fehlt im Ordner %2.").arg(name, QDir::toNativeSeparators(folder));
        return false;
    }
    if (!table.open(path, reason))
        return false;
    for (const QString &field : required)
        if (table.fieldIndex(field) < 0) {
            *reason = QStringLiteral("Der Datei %1 fehlt das Feld %2.").arg(QDir::toNativeSeparators(path), field);
            return false;
        }
    return true;
}

// Keys and numbers that the club's LONG columns cannot hold would wrap around when taken over (two addresses under
// one key, an address under no key): the whole import is refused before anything is deleted or written.
bool numbersFit(const DbfTable &table, const QString &name, const QStringList &fields, QString *reason)
{
    for (const QString &field : fields) {
        const int column = table.fieldIndex(field);
        if (column < 0)
            continue;
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            const QVariant value = table.value(row, column);
            if (!oldNumber(value) || oldLong(value))
                continue;
            *reason = QStringLiteral("Die Datei %1 enthält im Datensatz %2 im Feld %3 den Wert %4, den die "
                                     "Mitgliederdatenbank nicht aufnehmen kann: erlaubt sind ganze Zahlen von "
                                     "-2147483648 bis 2147483647. Der Import wird nicht begonnen.")
                          .arg(name)
                          .arg(table.recordNumber(row))
                          .arg(field, value.toString().trimmed());
            return false;
        }
    }
    return true;
}

} // namespace

bool OldMemberFiles::read(const QString &folder, QString *reason)
{
    const QStringList address{QStringLiteral("ADR_INR"), QStringLiteral("NAME1")};
    const QStringList memberData{QStringLiteral("ADR_INR")};
    const QStringList memberships{QStringLiteral("MITGL_INR"), QStringLiteral("ART"), QStringLiteral("NR")};
    const QStringList catalogue{QStringLiteral("ART"), QStringLiteral("NR")};
    if (!readOldTable(folder, QStringLiteral("ADRESSEN.DBF"), address, adressen, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_ADR.DBF"), address, eheAdr, reason) ||
        !readOldTable(folder, QStringLiteral("MITGL1.DBF"), memberData, mitgl1, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_MIT1.DBF"), memberData, eheMit1, reason) ||
        !readOldTable(folder, QStringLiteral("MITGL2.DBF"), memberships, mitgl2, reason) ||
        !readOldTable(folder, QStringLiteral("EHE_MIT2.DBF"), memberships, eheMit2, reason) ||
        !readOldTable(folder, QStringLiteral("STAMM1.DBF"), catalogue, stamm1, reason) ||
        !readOldTable(folder, QStringLiteral("STAMM2.DBF"), catalogue, stamm2, reason))
        return false;
    const QStringList addressNumbers{QStringLiteral("ADR_INR"), QStringLiteral("MITGL_INR")};
    const QStringList memberNumbers{QStringLiteral("ADR_INR"), QStringLiteral("ZAHL_ADINR"), QStringLiteral("MITGL_NR"),
                                    QStringLiteral("FAM_NR")};
    const QStringList catalogueNumbers{QStringLiteral("NR")};
    if (!numbersFit(adressen, QStringLiteral("ADRESSEN.DBF"), addressNumbers, reason) ||
        !numbersFit(eheAdr, QStringLiteral("EHE_ADR.DBF"), addressNumbers, reason) ||
        !numbersFit(mitgl1, QStringLiteral("MITGL1.DBF"), memberNumbers, reason) ||
        !numbersFit(eheMit1, QStringLiteral("EHE_MIT1.DBF"), memberNumbers, reason) ||
        !numbersFit(stamm1, QStringLiteral("STAMM1.DBF"), catalogueNumbers, reason) ||
        !numbersFit(stamm2, QStringLiteral("STAMM2.DBF"), catalogueNumbers, reason))
        return false;
    // The settings lie beside the member folder; without them the club keeps its own.
    QDir central(folder);
    setup.reset();
    if (central.cdUp()) {
        QString settings;
        for (const QFileInfo &entry : central.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry.fileName().compare(QLatin1String("ZENTRAL"), Qt::CaseInsensitive) == 0)
                settings = DbfTable::findFile(entry.filePath(), QStringLiteral("SETUP.DBF"));
        if (!settings.isEmpty() && QFileInfo(settings).size() > 0) {
            setup.emplace();
            if (!setup->open(settings, reason))
                return false;
        }
    }
    return true;
}

} // namespace dasi
