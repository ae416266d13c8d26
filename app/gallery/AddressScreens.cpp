#include "AddressScreens.h"

#include "controls/bapiADRGrid.h"
#include "dblayer/clsDbLayer.h"
#include "members/addresses/conADR.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "platform/DataGrid.h"
#include "tavoro/core/clsApplication.h"

#include <QApplication>
#include <QDate>
#include <QDir>

void fillSampleAddresses(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const QStringList vornamen = {"Anna",  "Lukas",  "Marie",  "Felix",  "Sophie", "Jonas",  "Lena",  "Paul",
                                  "Emma",  "Leon",   "Hannah", "Finn",   "Mia",    "Elias",  "Laura", "Ben",
                                  "Julia", "Noah",   "Katrin", "Stefan", "Sabine", "Thomas", "Petra", "Michael",
                                  "Ute",   "Jürgen", "Monika", "Klaus",  "Birgit", "Uwe"};
    const QStringList namen = {"Müller", "Schmidt", "Schneider", "Fischer",  "Weber",   "Meyer",      "Wagner",
                               "Becker", "Schulz",  "Hoffmann",  "Schäfer",  "Koch",    "Bauer",      "Richter",
                               "Klein",  "Wolf",    "Schröder",  "Neumann",  "Schwarz", "Zimmermann", "Braun",
                               "Krüger", "Hofmann", "Hartmann",  "Lange",    "Schmitt", "Werner",     "Krause",
                               "Meier",  "Lehmann", "Köhler",    "Herrmann", "König",   "Walter",     "Kaiser",
                               "Fuchs",  "Peters",  "Lang",      "Scholz",   "Möller"};
    const QStringList strassen = {"Hauptstraße",  "Schulstraße",    "Gartenstraße", "Bahnhofstraße", "Lindenweg",
                                  "Kirchgasse",   "Am Sportplatz",  "Birkenweg",    "Waldstraße",    "Mühlenweg",
                                  "Goethestraße", "Schillerstraße", "Ringstraße",   "Bergstraße",    "Wiesenweg"};
    const QList<QPair<QString, QString>> orte = {{"34117", "Kassel"},   {"34119", "Kassel"},    {"34131", "Kassel"},
                                                 {"34225", "Baunatal"}, {"34253", "Lohfelden"}, {"34260", "Kaufungen"},
                                                 {"34292", "Ahnatal"},  {"34246", "Vellmar"},   {"34277", "Fuldabrück"},
                                                 {"34233", "Fuldatal"}};
    const QString address =
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, NAME1, VORNAME, PLZ, ORT, "
                       "STRASSE, LAND, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', 1, 0)");
    const QString membership = QStringLiteral(
        "INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV) VALUES (?, ?, 0, ?, ?, 'A')");
    for (int i = 0; i < 320; ++i) {
        const int id = 1000 + i;
        const bool contact = i % 23 == 7;
        const int number = contact ? 0 : 200 + i;
        const QString vorname = vornamen.at((i * 7) % vornamen.size());
        const auto &ort = orte.at((i * 3) % orte.size());
        layer->ExecuteSQL(address,
                          {id, id, id, number,
                           (i * 7) % vornamen.size() % 2 ? QStringLiteral("Herr") : QStringLiteral("Frau"),
                           namen.at((i * 13) % namen.size()), vorname, ort.first, ort.second,
                           QStringLiteral("%1 %2").arg(strassen.at((i * 5) % strassen.size())).arg(1 + i % 60)},
                          QStringLiteral("AddressScreens"), QStringLiteral("fillSampleAddresses"));
        // Members belong to the main club; a few left it, one in twenty has no main-club row (shown yellow).
        if (contact || i % 20 == 3)
            continue;
        const QVariant exit = i % 17 == 5 ? QVariant(QDate(2025, 12, 31)) : QVariant(QDate(1899, 12, 30));
        layer->ExecuteSQL(membership, {id, id, QDate(1995, 1, 1).addDays(i * 29), exit},
                          QStringLiteral("AddressScreens"), QStringLiteral("fillSampleAddresses"));
    }
}

void saveAddressScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    members::addresses::conADR module;
    module.resize(1280, 720);
    module.SetParentObj();
    module.show();
    QApplication::processEvents();
    module.Grid()->Grid()->setRow(5);
    QApplication::processEvents();
    module.grab().save(QDir(folder).filePath(QStringLiteral("adressen.png")));

    members::catalogues::fStammdaten window(frame);
    window.setParentObj(root.Stammdaten());
    window.setTyp(members::catalogues::TypAbteilungen);
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QStringLiteral("abteilungen.png")));
}
