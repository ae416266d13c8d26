// The preview of three member printouts of a small sample club: a record card, the four-column member list and a
// sheet of address labels, for looking at them (and for screenshots in reviews).
//
//   build/bin/kalvera_report_screens --screenshots FOLDER     (under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
//
// writes karteiblatt.png, liste.png and etiketten.png to FOLDER.

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "reports/CommonLabelStocks.h"
#include "reports/MemberReports.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "spooler/ui/fDruckvorschau.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/MemberSelection.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Gives the member list a fixed choice of addresses in place of a real selection. The numbers are
// the ADR_INR values 1 to 6 that sampleMembers assigns, so adding a member there means extending
// this list too.
class ReportScreensSelection : public MemberSelection
{
public:
    QString ADR_INRListe() override { return QStringLiteral("1,2,3,4,5,6"); }
};

// Fills the empty member tables through SQL with fixed ids, so it can run only once per database.
// It needs an initialized application, as it writes through that application's database layer.
void sampleMembers(clsDbLayer &db)
{
    // The columns are first name, surname, street, postcode and town. They are stored as UTF-8 and
    // have to be decoded as such, or the umlauts and Turkish letters would be garbled.
    const char *names[][5] = {{"Anna", "Berger", "Lindenweg 3", "12345", "Altdorf"},
                              {"Carl", "Mohr", "Am Markt 1", "12346", "Neudorf"},
                              {"Jürgen", "Müller-Lüdenscheidt", "Hauptstraße 12", "12345", "Altdorf"},
                              {"Ayşe", "Öztürk", "Gartenweg 7", "12347", "Bergheim"},
                              {"Günter", "Weiß", "Schulstraße 2", "12345", "Altdorf"},
                              {"Lena", "Schäfer", "Wiesenring 19", "12348", "Talhausen"}};
    // The remaining values derive from the index. For i = 1 the ID, ADR_INR and ZAHL_ADINR are all
    // 2, so the member pays for himself; the member number is 101, the salutation Herrn, the sex M
    // and the birthday 2 March 1977.
    for (int i = 0; i < 6; ++i)
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, VORNAME, NAME1, "
                           "STRASSE, PLZ, ORT, GEBTAG, ZAHLART, GESCHLECHT, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, 'RE', ?, FALSE)"),
            QVariantList{i + 1, i + 1, i + 1, 100 + i, i % 2 ? QStringLiteral("Herrn") : QStringLiteral("Frau"),
                         QString::fromUtf8(names[i][0]), QString::fromUtf8(names[i][1]), QString::fromUtf8(names[i][2]),
                         QString::fromUtf8(names[i][3]), QString::fromUtf8(names[i][4]),
                         conv::dateTime(QDate(1970 + i * 7, 3, 1 + i)),
                         i % 2 ? QStringLiteral("M") : QStringLiteral("W")},
            QStringLiteral("Galerie"), QStringLiteral("sampleMembers"));
    // Only address 1 gets communication entries and a department, as it is the one whose record
    // card is printed.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 1, 1, '0711 123456'), "
                       "(2, 1, 5, 'anna.berger@example.org')"),
        {}, QStringLiteral("Galerie"), QStringLiteral("sampleMembers"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT) VALUES "
                                 "(1, 1, 0, 'A', ?)"),
                  QVariantList{conv::dateTime(QDate(2015, 4, 1))}, QStringLiteral("Galerie"),
                  QStringLiteral("sampleMembers"));
}

// Pictures whatever documents the spooler holds at the moment of the call, in a new window each
// time. Returns false if the image could not be written.
bool savePreview(clsDruckspooler &drucker, const QString &file)
{
    fDruckvorschau preview;
    preview.setParentObj(drucker.Dokumente());
    preview.resize(900, 1000);
    preview.show();
    QApplication::processEvents();
    return preview.grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before anything is formatted, so that default-locale dates and numbers come out in
    // German form whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    // Read from the application object, after Qt has taken out the options meant for itself, such
    // as -platform. The folder must follow the flag: if --screenshots is the last argument, flag +
    // 1 equals the size and the program ends with 2.
    const QStringList arguments = QApplication::arguments();
    const qsizetype flag = arguments.indexOf(QStringLiteral("--screenshots"));
    if (flag < 0 || flag + 1 >= arguments.size()) {
        fprintf(stderr, "kalvera_report_screens --screenshots FOLDER\n");
        return 2;
    }
    const QDir out(arguments[flag + 1]);
    QDir().mkpath(out.path());

    // The program works on a copy of the default database in a temporary folder, which is deleted
    // when main returns. The supplied database therefore stays unchanged and each run starts from
    // the same state.
    QTemporaryDir folder;
    const QString program = platform::programFolder();
    const QString database = folder.filePath(QStringLiteral("tavoro2005.mdb"));
    QFile::copy(QDir(program).filePath(QStringLiteral("voreinstellungen/tavoro2005.mdb")), database);
    // QFile::copy takes over the permissions of its source, so a read-only default database would
    // give a copy that refuses the inserts below.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    // Declared before the objects that receive its address, so it is destroyed after them.
    clsErrors errors;
    clsDDCApplication schema;
    schema.setErrors(&errors);
    schema.Initialize(QDir(program).filePath(QStringLiteral("DDC.mdb")));
    // The hook is in place before the club's database is opened below. It points to a local object
    // and is therefore taken back before main ends.
    clsDbLayer::setSchemaHook(&schema);
    clsApplication application;
    application.setErrors(&errors);
    application.setLOGIN(QStringLiteral("admin"));
    // The temporary folder's path has no closing slash, so one is added for the club path.
    application.setPfadVEREIN(folder.path() + QLatin1Char('/'));
    application.Initialize(database);
    application.Einstellungen()->Item(1)->setVerein(QStringLiteral("TSV Musterstadt 1887 e.V."));
    sampleMembers(*basAllgemein::DBLayer());

    clsDruckspooler drucker;
    drucker.setErrors(&errors);
    drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    // Both handlers are replaced by empty ones, so no printer choice or preview window interrupts
    // the run; savePreview opens its own preview afterwards.
    spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
    spooler::setPreviewHandler([](const std::shared_ptr<clsDokumente> &) {});
    const reports::ReportClub club{drucker, application};

    bool ok = true;
    clsADRESSEN members;
    members.OpenCollection(QString(), 1);
    drucker.Clear();
    reports::Karteiblatt(club, *members.Item(1));
    // The picture is taken before ok is consulted. With the operands swapped, one failed image
    // would stop the later ones from being attempted.
    ok = savePreview(drucker, out.filePath(QStringLiteral("karteiblatt.png"))) && ok;

    ReportScreensSelection selection;
    reports::ADR4Spalten(
        club, {QStringLiteral("Bezahlt"), QStringLiteral("Datum"), QStringLiteral("Unterschrift"), QString()},
        {10, 10, 12, 9}, QStringLiteral("Jahresbeitrag 2027"), selection);
    ok = savePreview(drucker, out.filePath(QStringLiteral("liste.png"))) && ok;

    // A local copy of the label stock, so switching on the member number affects this sheet alone.
    reports::LabelFormat format = reports::addressLabels70x36();
    format.KZDruckMitglNr = true;
    clsADRESSEN all;
    all.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1"));
    clsETIKETTENItem labelRun;
    // The labels are printed from a data source rather than from the addresses themselves, so a
    // label item first builds one from the list, which is sorted by name.
    labelRun.LoadDataSource(&all);
    drucker.Clear();
    reports::Etiketten(club, format, *labelRun.Datasource());
    ok = savePreview(drucker, out.filePath(QStringLiteral("etiketten.png"))) && ok;

    // The hook is static and would otherwise still point to schema after main's local objects are
    // gone.
    clsDbLayer::setSchemaHook(nullptr);
    if (errors.Count() > 0)
        fprintf(stderr, "%d Fehler beim Drucken\n", int(errors.Count()));
    // Returns 0 only if all three images were written and no error was collected, otherwise 1; 2
    // is kept for wrong arguments.
    return ok && errors.Count() == 0 ? 0 : 1;
}
