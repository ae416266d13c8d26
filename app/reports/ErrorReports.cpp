/*
 * Lays out two printed reports through MemberReport: a page per recorded error, with blanks for
 * the user to fill in, and a tick-off list of import messages. An error page is built from top to
 * bottom by one function, which mixes values read from the running application with values stored
 * in the error and passes long texts to a helper that cuts them into lines. Both entry points
 * write their lines first and call finish last.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsTextzeile.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QSysInfo>

namespace reports {

namespace {

// The free space of a folder's drive in whole megabytes; empty when the folder cannot be asked.
QString fehlerberichtFreeSpace(const QString &folder)
{
    // A negative result means the space is unknown. The division drops the remainder, so 1572864
    // bytes give "1"; less than a megabyte gives "0", which stays distinct from the empty text.
    const qint64 free = platform::freeBytesAt(folder);
    return free >= 0 ? QString::number(free / (1024 * 1024)) : QString();
}

// A long text in pieces of a hundred characters; a length of a whole hundred ends with an empty piece.
void fehlerberichtText(MemberReport &r, const QString &title, const QString &text)
{
    r.document()->AddTextzeile(spooler::markupOf(title), 0, QStringLiteral("Courier New"), 8, false, false, true, true,
                               -1, -1, 1);
    r.text(QString(), -1, -1, 10);
    // At 250 characters the pieces hold 100, 100 and 50. An empty text still passes once, at piece
    // 0, and leaves an empty line under its title.
    for (qsizetype piece = 0; piece <= text.size() / 100; ++piece)
        r.text(text.mid(piece * 100, 100), -1, -1, 8);
}

void fehlerberichtPage(MemberReport &r, clsApplication &application, const clsDruckspooler &clubSpooler,
                       const clsError &error, const QString &programVersion)
{
    const auto small = [&](const QString &text, bool bold = false) { r.text(text, -1, -1, 8, bold); };
    const auto line = [&](const QString &text, bool bold = false) { r.text(text, -1, -1, 10, bold); };
    const auto empty = [&] { line(QString()); };

    std::shared_ptr<clsEINSTELLUNGENItem> settings;
    // Items count from 1, and only the first settings row is used. Without one, settings stays
    // null and the sender block keeps just its heading.
    if (auto all = application.Einstellungen(); all && all->CountAll() > 0)
        settings = all->Item(1);
    line(QStringLiteral("Absender"), true);
    empty();
    if (settings) {
        line(settings->Verein());
        if (!settings->VEREINSVORSITZENDER().isEmpty())
            line(settings->VEREINSVORSITZENDER());
        if (!settings->VEREINSTRASSE().isEmpty())
            line(settings->VEREINSTRASSE());
        // The postcode depends on the town: without a town neither is printed.
        if (!settings->VEREINORT().isEmpty())
            line(settings->VEREINPLZ() + QLatin1Char(' ') + settings->VEREINORT());
    }
    empty();
    empty();
    r.document()->AddTextzeile(QStringLiteral("BITTE AUSFÜLLEN"), 0, QStringLiteral("Courier New"), 10, true, false,
                               true, true, -1, -1, 1);
    empty();
    for (const char *field : {"Name des Anwenders: .....................................",
                              "Tel-Nr tagsüber...: .....................................",
                              "E-Mail-Adresse....: ....................................."}) {
        line(QString::fromUtf8(field));
        empty();
    }
    line(QStringLiteral("OHNE DIESE ANGABEN KANN DIESE FEHLERMELDUNG LEIDER NICHT BEARBEITET WERDEN."), true);
    empty();
    empty();
    // Read once, so that date and time belong to the same moment even around midnight. In these
    // formats nn stands for the minutes, as mm is the month.
    const QDateTime now = platform::now();
    line(QStringLiteral("Ausdruck erstellt am ") + conv::Format(now, QStringLiteral("dd.mm.yyyy")) +
         QStringLiteral(" um ") + conv::Format(now, QStringLiteral("hh:nn")) + QStringLiteral(" Uhr"));
    empty();

    small(QStringLiteral("Systeminformationen"), true);
    empty();
    small(QStringLiteral("Betriebssystem...........: ") + QSysInfo::prettyProductName());
    // The labels are padded with dots to one length so that the values line up; a new entry needs
    // the same padding. A folder that cannot be asked still gets its line, with no number before
    // MB.
    const std::pair<const char *, QString> folders[] = {{"Programmpfad ............: ", application.PfadPROGRAMM()},
                                                        {"Datenpfad ...............: ", application.PfadDATEN()},
                                                        {"DASIPfad.................: ", application.PfadDASI()},
                                                        {"DASIPfad MV..............: ", application.PfadDASI_MV()},
                                                        {"DASIPfad FIBU............: ", application.PfadDASI_FIBU()},
                                                        {"DTA Pfad.................: ", application.PfadDTA()},
                                                        {"Export Pfad..............: ", application.PfadEXPORT()},
                                                        {"Export Pfad DATEV........: ", application.PfadEXPORT_DATEV()},
                                                        {"Export Pfad FA...........: ", application.PfadEXPORT_FA()},
                                                        {"FIBU Pfad................: ", application.PfadFIBU()},
                                                        {"TEXTE Pfad...............: ", application.PfadTEXTE()}};
    for (const auto &[label, folder] : folders)
        small(QString::fromUtf8(label) + folder + QStringLiteral(" (Frei: ") + fehlerberichtFreeSpace(folder) +
              QStringLiteral(" MB)"));
    empty();

    // The accounting, the backup library and the database layer name no version yet: their lines keep the label.
    small(QStringLiteral("Versionen"), true);
    empty();
    // These describe the program that prints the report. The spooler's values come from the club's
    // spooler, not from the private one the page is written to.
    const std::pair<const char *, QString> versions[] = {
        {"ZE_TAVORO Version........: ",
         programVersion + QStringLiteral(" (") + application.PfadPROGRAMM() + QLatin1Char(')')},
        {"ZR_TAVORO Version........: ",
         application.VERSION() + QStringLiteral(" (") + application.AppPath() + QLatin1Char(')')},
        {"ZR_FIBU   Version........: ", QString()},
        {"ZR_DRUCKSPOOLER Version..: ",
         clubSpooler.Version() + QStringLiteral(" (") + clubSpooler.AppPath() + QLatin1Char(')')},
        {"ZR_DBLAYER Version.......: ", QString()},
        {"ZR_DASI Version..........: ", QString()}};
    for (const auto &[label, version] : versions)
        small(QString::fromUtf8(label) + version);
    empty();

    small(QStringLiteral("Fehlerbeschreibung"), true);
    empty();
    // The versions here come from the error record, so they can differ from the block above if the
    // error was recorded under another version. The club folder and its free space, by contrast,
    // are read at printing time.
    const std::pair<const char *, QString> details[] = {
        {"Nr.......................: ", QString::number(error.NR)},
        {"Datum....................: ", error.Datum},
        {"Uhrzeit..................: ", error.Uhrzeit},
        {"MV-Datenbank.............: ", error.Databasename},
        {"Vereinspfad..............: ", application.PfadVEREIN()},
        {"Speicherplatz Vereinspfad: ", fehlerberichtFreeSpace(application.PfadVEREIN()) + QStringLiteral(" MB")},
        {"Benutzer.................: ", error.CurrentUser},
        {"Objekt...................: ", error.Objekt},
        {"Routine..................: ", error.Routine},
        {"ZE_TAVORO Version........: ", error.ZE_TAVORO_Version},
        {"ZR_TAVORO Version........: ", error.ZR_TAVORO_Version},
        {"ZR_FIBU   Version........: ", error.ZR_FIBU_Version},
        {"ZR_DRUCKSPOOLER Version..: ", error.ZR_DRUCKSPOOLER_Version},
        {"ZR_DDC Version...........: ", error.ZR_DDC_Version},
        {"ZR_DBLAYER Version.......: ", error.ZR_DBLAYER_Version},
        {"ZR_DASI Version..........: ", error.ZR_DASI_Version}};
    for (const auto &[label, value] : details)
        small(QString::fromUtf8(label) + value);
    empty();
    fehlerberichtText(r, QStringLiteral("Fehlermeldung Frontend"), error.DescriptionFrontend);
    empty();
    fehlerberichtText(r, QStringLiteral("Fehlermeldung Original"), error.DescriptionOriginal);
    empty();
    fehlerberichtText(r, QStringLiteral("Zusatz"), error.Zusatz);
}

} // namespace

void Fehlerbericht(const ReportClub &club, clsErrors &errors, const QString &programVersion)
{
    // A spooler of its own, so that the club's documents stay as they are; and errors of its own, so that printing
    // the errors never adds any.
    clsErrors ownErrors;
    // Declared after ownErrors and before the report, so that it is destroyed before the errors it
    // points to and after the report that writes to it.
    clsDruckspooler drucker;
    drucker.setErrors(&ownErrors);
    // Takes over the club spooler's printer provider, so both spoolers reach printers the same
    // way.
    drucker.setPrinterProvider(club.Drucker.printerProvider());
    MemberReport r(ReportClub{drucker, club.Application}, "Fehlerbericht");
    // With no errors the loop below does not run, and this line is the report's whole content.
    if (errors.Count() <= 0)
        r.line(QStringLiteral(" - keine Fehler vorhanden -"));
    for (qint32 i = 1; i <= errors.Count(); ++i) {
        // Breaking before an error rather than after it keeps an extra page from following the
        // last one.
        if (i > 1)
            r.newPage();
        if (auto error = errors.Item(i))
            fehlerberichtPage(r, club.Application, club.Drucker, *error, programVersion);
    }
    r.finish();
}

void Importfehlerliste(const ReportClub &club, const QStringList &meldungen)
{
    // Works on the club's own spooler, whereas the error report brings a private one.
    MemberReport r(club, "Importfehlerliste");
    r.headerTop(QStringLiteral("Importfehlerliste per ") + dateText(platform::now()));
    r.headerLine(QString());
    // "Erl." and two blanks take six characters, as do the box and its two blanks in each row, so
    // "Meldung" stands above the messages. Change one only together with the other.
    r.headerLine(QStringLiteral("Erl.  Meldung"));
    r.headerLine(QString(130, QLatin1Char('-')));
    r.headerLine(QString());
    // An empty list leaves only the headings.
    for (const QString &meldung : meldungen)
        r.line(QStringLiteral("[  ]  ") + meldung);
    r.finish();
}

} // namespace reports
