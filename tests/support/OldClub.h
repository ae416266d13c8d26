/*
 * Builds one script text describing nine small tables and hands it to Perl in a single call, which
 * writes them all. The rows are tied by number across tables: ADR_INR joins ADRESSEN to MITGL1,
 * and MITGL_INR joins ADRESSEN to MITGL2. The EHE_ tables repeat that pattern with numbers of
 * their own. Many cells are deliberately uneven, so a changed number or blank can break a link or
 * lose a special case.
 */
#pragma once
// An old club of the previous generation as Perl's XBase module writes it: the member folder with its eight tables
// (DOS code pages 437 and 850, dBASE III and IV, memos) and the settings table in the sibling folder ZENTRAL.

#include "PerlDbf.h"

#include <QDir>
#include <QString>

namespace oldclub {

// The member folder below `base` ("<base>/MITGL"), made with the tables; "" when Perl failed (the reason in `why`).
inline QString make(const QString &base, QString *why)
{
    const QString members = QDir(base).filePath(QStringLiteral("MITGL"));
    const QString central = QDir(base).filePath(QStringLiteral("ZENTRAL"));
    // mkpath also makes a missing base folder and accepts one that is already there.
    QDir().mkpath(members);
    QDir().mkpath(central);
    const auto in = [&](const QString &name) { return QDir(members).filePath(name); };
    QString text;
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("ADRESSEN.DBF")));
    // Each FIELD line gives name, dBASE type, width and decimals. The cells of a ROW follow in
    // this same order, separated by "|", so a new field needs a new cell in every row of its
    // table.
    text += QStringLiteral("FIELD ADR_INR N 8 0\nFIELD MITGL_INR N 8 0\nFIELD MITGLIED L 1 0\nFIELD ZAHLER L 1 0\n"
                           "FIELD ANREDE C 10 0\nFIELD TITEL C 10 0\nFIELD VORNAME C 20 0\nFIELD NAME1 C 30 0\n"
                           "FIELD STRASSE C 30 0\nFIELD LAND C 5 0\nFIELD PLZ C 5 0\nFIELD ORT C 25 0\n"
                           "FIELD GEBTAG D 8 0\nFIELD BEMERKUNG M 10 0\nFIELD TELENUM1 C 20 0\nFIELD EMAIL C 40 0\n"
                           "FIELD INTERNET C 40 0\nFIELD WOHNGEBIET C 5 0\n");
    text += QStringLiteral("ROW 101|1|T|T|Herrn||Jürgen|Müller|Hauptstraße 1|DEU|50667|Köln|19700520|Spielt Skat "
                           "und Schach, trinkt Kölsch|0221 123|juergen@example.de|www.mueller.de|x1\n");
    text += QStringLiteral("ROW 102|2|T|F|Frau|Dr.|Änne|Weiß|Bahnhofstr. 2|AU|1010|Wien|19751231||||| \n");
    // The apostrophe in O'Neil would end a quoted SQL string if it were put in unescaped. The
    // country is written differently in each of the three rows: DEU, AU and D.
    text += QStringLiteral("ROW 103|3|T|T|Herr||Ole|O'Neil|Am Hang 3|D|12345|Berlin|19601001||030 99||| \n");
    // The one table headed 4 2 instead of 3 1.
    text += QStringLiteral("TABLE %1 4 2\n").arg(in(QStringLiteral("EHE_ADR.DBF")));
    text += QStringLiteral("FIELD ADR_INR N 8 0\nFIELD MITGL_INR N 8 0\nFIELD VORNAME C 20 0\nFIELD NAME1 C 30 0\n"
                           "FIELD ORT C 25 0\nFIELD BEMERKUNG M 10 0\n");
    text += QStringLiteral("ROW 201|11|Grete|Grün|Düsseldorf|ausgetreten 1999, Grüße\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("MITGL1.DBF")));
    // LZT_ZAHL is a character field, so its dates are text as dd.mm.yyyy, unlike the yyyymmdd of
    // the D fields.
    text += QStringLiteral("FIELD ADR_INR N 8 0\nFIELD FAM_NR N 6 0\nFIELD ZAHL_ADINR N 8 0\nFIELD MITGL_NR N 8 0\n"
                           "FIELD TEXTFELD1 C 30 0\nFIELD GESCHLECHT C 1 0\nFIELD ZAHLART C 2 0\n"
                           "FIELD MAHNSTUFE C 10 0\nFIELD LZT_ZAHL C 10 0\nFIELD ARBD_SOLL N 8 2\n");
    // The second member's payer comes later in the files.
    text += QStringLiteral("ROW 101|1||5|Schuhgröße 44|M|LS|2 Mahnung|31.12.1599|12.50\n");
    text += QStringLiteral("ROW 102|1|103|6||W|||01.02.2004|\n");
    text += QStringLiteral("ROW 103|||7||M|||| \n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("EHE_MIT1.DBF")));
    text += QStringLiteral("FIELD ADR_INR N 8 0\nFIELD MITGL_NR N 8 0\n");
    // Member number 5 is also that of address 101 in MITGL1, so MITGL_NR is not unique across the
    // two tables.
    text += QStringLiteral("ROW 201|5\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("MITGL2.DBF")));
    text += QStringLiteral("FIELD MITGL_INR N 8 0\nFIELD ART C 1 0\nFIELD NR C 8 0\nFIELD EINTRITT D 8 0\n"
                           "FIELD AKTIV C 1 0\n");
    // NR is text here and keeps its leading zeros, while NR in STAMM1 is numeric. Member 99 has no
    // row in ADRESSEN, and kind X appears in neither STAMM table. E 3 and F 2 have the same
    // numbers as EH 3 and FU 2 in STAMM2.
    text += QStringLiteral("ROW 1|A|00001|19900101|A\n"
                           "ROW 1|B|00001001|19900101|\n"
                           "ROW 1|B|00002001|19950101|\n"
                           "ROW 2|E|3||\n"
                           "ROW 2|F|2||\n"
                           "ROW 99|A|00001|19900101|A\n"
                           "ROW 3|X|1||\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("EHE_MIT2.DBF")));
    text += QStringLiteral("FIELD MITGL_INR N 8 0\nFIELD ART C 1 0\nFIELD NR C 8 0\nFIELD AUSTRITT D 8 0\n");
    // Member 11 is Grete Grün of EHE_ADR, and the leaving date agrees with her memo.
    text += QStringLiteral("ROW 11|A|00001|19991231\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("STAMM1.DBF")));
    text += QStringLiteral("FIELD ART C 1 0\nFIELD NR N 5 0\nFIELD NAME C 30 0\nFIELD BERECH_ART C 1 0\n"
                           "FIELD ZW N 3 0\nFIELD BEITR_ART C 3 0\n");
    // The last row differs from the one before it by a lower-case p and a letter where that one
    // has the digit 2.
    text += QStringLiteral("ROW A|1|Fußball||4|\n"
                           "ROW A|2|Tennis|||\n"
                           "ROW B|1|Erwachsene|W|12|2\n"
                           "ROW B|2|BEITRAGSFREI Kinder|p|12|x\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(in(QStringLiteral("STAMM2.DBF")));
    text += QStringLiteral("FIELD ART C 6 0\nFIELD NR C 5 0\nFIELD NAME C 30 0\n");
    text += QStringLiteral("ROW EH|3|Goldene Ehrennadel\nROW FU|2|Kassenwart\nROW BA|1|wird ausgelassen\n");
    text += QStringLiteral("TABLE %1 3 1\n").arg(QDir(central).filePath(QStringLiteral("SETUP.DBF")));
    text += QStringLiteral("FIELD TEXTFELD1 C 30 0\nFIELD TEXTFELD2 C 30 0\nFIELD MITGLJJ_AB N 4 0\n");
    // The first cell names what MITGL1 holds in its own TEXTFELD1, "Schuhgröße 44" for address
    // 101.
    text += QStringLiteral("ROW Schuhgröße|Lieblingsverein|25\n");
    *why = perldbf::make(text);
    // The reason is written on success too, as an empty string, so the caller must pass a valid
    // pointer.
    return why->isEmpty() ? members : QString();
}

} // namespace oldclub
