/*
 * Collects the whole export in memory, header line first, and hands it over in a single write, so
 * the file is not touched before every line is built. Header names and address fields are tied
 * together by position alone: a column added to one list must be added at the same place in the
 * other.
 */
#include "members/addresses/AddressCsvExport.h"

#include "platform/Clock.h"
#include "platform/CsvCells.h"
#include "platform/PrivateFiles.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QDate>
#include <QStringList>

namespace members::addresses {

QStringList addressCsvHeader()
{
    return {QStringLiteral("MITGL-NR"),     QStringLiteral("VORNAME"),        QStringLiteral("NACHNAME"),
            QStringLiteral("STRASSE"),      QStringLiteral("LAND"),           QStringLiteral("PLZ"),
            QStringLiteral("ORT"),          QStringLiteral("TELEFON PRIVAT"), QStringLiteral("TELEFON GESCHAEFTLICH"),
            QStringLiteral("E-MAIL PRIVAT")};
}

bool writeAddressCsv(const QString &path, clsADRESSEN &list, QString &error)
{
    // The byte-order mark has to stay ahead of the header line, at the very start of the file.
    QByteArray text("\xEF\xBB\xBF");
    text += platform::csvLine(addressCsvHeader());
    // Positions count from 1 up to and including CountAll. One that yields no address is skipped,
    // so the file can hold fewer lines than the list has positions.
    for (qint32 position = 1; position <= list.CountAll(); ++position) {
        const auto address = list.Item(position);
        if (!address)
            continue;
        const qint64 number = address->MITGL_NR();
        // A member number of 0 or below gives an empty cell, which keeps the later columns in
        // place.
        const QStringList fields{number > 0 ? QString::number(number) : QString(),
                                 address->VORNAME(),
                                 address->NAME1(),
                                 address->STRASSE(),
                                 address->LAND(),
                                 address->PLZ(),
                                 address->Ort(),
                                 address->TelefonPrivat(),
                                 address->TelefonGeschaeftlich(),
                                 address->EMailPrivat()};
        text += platform::csvLine(fields);
    }
    // The proposed name lies in the club's export folder, where anyone who may write the club folder could put a
    // link: the file replaces whatever lies at the name and never writes through it.
    return platform::writeWholeFile(path, text, &error);
}

QString proposedExportFileName()
{
    // Month and day carry leading zeros, so the names sort by date; a second export on the same
    // day gets the same proposal.
    return QStringLiteral("Adressen_%1.csv").arg(platform::today().toString(QStringLiteral("yyyyMMdd")));
}

} // namespace members::addresses
