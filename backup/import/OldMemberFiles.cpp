#include "OldMemberFiles.h"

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
