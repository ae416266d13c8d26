#include "shell/FrameMenus.h"

namespace shell {

namespace {

constexpr int H = MenuHidden;
constexpr int D = MenuDisabled;
constexpr int S = MenuSubmenu;
constexpr int U = MenuUnavailable;
constexpr int O = MenuOwnAction;

} // namespace

const std::vector<ToolbarCommand> &toolbarCommands()
{
    static const std::vector<ToolbarCommand> commands = {
        {"new", "AddNew"},
        {"save", "Apply"},
        {"delete", "Delete"},
        {"properties", "ShowProperties"},
        {"print", "DoPrint"},
        {"printpreview", "Preview"},
        {"switchbetweenheaderandfooter", "SwitchBetweenHeaderAndFooter"},
        {"headerproperties", "HeaderProperties"},
        {"find", "Search"},
        {"copy", "Copy"},
        {"cut", "Cut"},
        {"paste", "Paste"},
        {"gotofirstpage", "GoToFirstPage"},
        {"gotodefault", "GoToDefault"},
        {"undo", "Undo"},
        {"redo", "Redo"},
    };
    return commands;
}

const std::vector<TopMenu> &topMenus()
{
    static const std::vector<TopMenu> menus = {
        {"mnuDateiTX", "&Datei", "3"},
        {"mnuDatei", "&Datei", "1"},
        {"mnuFibuDatei", "&Datei", "2"},
        {"mnuBearbeitenTX", "&Bearbeiten", "3"},
        {"mnuAnsicht", "&Ansicht", "12"},
        {"mnuEinfuegen", "&Einfügen", "3"},
        {"mnuFormatTX", "F&ormat", "3"},
        {"mnuTabelleTX", "&Tabelle", "3"},
        {"mnuStammdaten", "&Stammdaten", "1"},
        {"mnuFIBUStammdaten", "&Stammdaten", "2"},
        {"mnuBeitragswesen", "&Beitragswesen", "1"},
        {"mnuStatistiken", "S&tatistiken", "1"},
        {"mnuFibuBuchungen", "&Buchungen", "2"},
        {"mnuFibuAuswertungen", "Aus&wertungen", "2"},
        {"mnuExtras", "&Extras", "1"},
        {"mnuFibuExtras", "&Extras", "2"},
        {"mnuFenster", "&Fenster", nullptr},
        {"mnuInfo", "&Info", nullptr},
    };
    return menus;
}

const std::vector<MenuEntry> &menuEntries()
{
    static const std::vector<MenuEntry> entries = {
        // Text processing: file.
        {"mnuDateiTX", "mnuDateiTXSpeichern", "Speichern", "Ctrl+S", 0, "Apply", nullptr},
        {"mnuDateiTX", "mnuDateiTXTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuDateiTX", "mnuDateiTXExportieren", "Exportieren", "", S, nullptr, nullptr},
        {"mnuDateiTXExportieren", "mnuDateiTXExportierenPDF", "Adobe PDF", "", 0, "Export", "PDF"},
        {"mnuDateiTXExportieren", "mnuDateiTXExportierenODT", "OpenDocument-Text", "", 0, "Export", "ODT"},
        {"mnuDateiTXExportieren", "mnuDateiTXExportierenRTF", "Rich Text", "", 0, "Export", "RTF"},
        {"mnuDateiTXExportieren", "mnuDateiTXExportierenHTML", "Internetseite", "", 0, "Export", "HTML"},
        {"mnuDateiTXExportieren", "mnuDateiTXExportierenTXT", "Text", "", 0, "Export", "TXT"},
        {"mnuDateiTX", "mnuDateiTXImportieren", "Importieren", "", 0, "Import", nullptr},
        {"mnuDateiTX", "mnuDateiTXTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuDateiTX", "mnuDateiTXSeiteEinrichten", "Seite einrichten", "", 0, "PageSetup", nullptr},
        {"mnuDateiTX", "mnuDateiTXSeitenansicht", "Seitenansicht", "", 0, "Preview", nullptr},
        {"mnuDateiTX", "mnuDateiTXDrucken", "Drucken", "", 0, "DoPrint", nullptr},
        {"mnuDateiTX", "mnuDateiTXTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuDateiTX", "mnuDateiTXBeenden", "Kalvera beenden", "", O, nullptr, nullptr},

        // Member management: file.
        {"mnuDatei", "mnuDateiNeu", "Neu...", "", O, nullptr, nullptr},
        {"mnuDatei", "mnuDateiOeffnen", "Öffnen", "", O, nullptr, nullptr},
        {"mnuDatei", "mnuDateiTrenn5", "-", "", H, nullptr, nullptr},
        {"mnuDatei", "mnuDateiSpeichern", "&Speichern", "Ctrl+S", 0, "Apply", nullptr},
        {"mnuDatei", "mnuDateiTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuDatei", "mnuDateiDrucken", "&Drucken", "Ctrl+P", 0, "DoPrint", nullptr},
        {"mnuDatei", "mnuDateiTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuDatei", "mnuDateiImport", "Daten importieren", "", O, nullptr, nullptr},
        {"mnuDatei", "mnuDateiTrenn4", "-", "", 0, nullptr, nullptr},
        {"mnuDatei", "mnuPopUpEhemaligeAktualisieren", "Ehemaligenarchiv aktualisieren", "", O, nullptr, nullptr},
        {"mnuDatei", "mnuDateiTrenn20", "-", "", 0, nullptr, nullptr},
        {"mnuDatei", "mnuDateiBeenden", "Kalvera beenden", "", O, nullptr, nullptr},

        // Accounting: file.
        {"mnuFibuDatei", "mnuFibuDateiNeu", "Neu...", "", O, nullptr, nullptr},
        {"mnuFibuDatei", "mnuFibuDateiMandant", "Mandant...", "", O, nullptr, nullptr},
        {"mnuFibuDatei", "mnuFibuDateiSep1", "-", "", 0, nullptr, nullptr},
        {"mnuFibuDatei", "mnuFibuDateiImportieren", "Daten importieren...", "", O, nullptr, nullptr},
        {"mnuFibuDatei", "mnuFibuDateiSep2", "-", "", 0, nullptr, nullptr},
        {"mnuFibuDatei", "mnuFibuDateiBeenden", "Kalvera beenden", "", O, nullptr, nullptr},

        // Text processing: edit.
        {"mnuBearbeitenTX", "mnuBearbeitenTXRueckgaengig", "Rückgängig", "Ctrl+Z", 0, "Undo", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXWiederholen", "Wiederholen", "Ctrl+Y", 0, "Redo", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXAusschneiden", "A&usschneiden", "Ctrl+X", 0, "ClpCut", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXKopieren", "&Kopieren", "Ctrl+C", 0, "ClpCopy", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXEinfuegen", "E&infügen", "Ctrl+V", 0, "ClpPaste", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXLoeschen", "Löschen", "", 0, "ClpDelete", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXSuchen", "&Suchen", "Ctrl+F", 0, "Find", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXErsetzen", "&Ersetzen", "Ctrl+H", 0, "Replace", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXAllesMarkieren", "Alles markieren", "", 0, "SelectAll", nullptr},
        {"mnuBearbeitenTX", "mnuBearbeitenTXTrenn4", "-", "", 0, nullptr, nullptr},
        {"mnuBearbeitenTX", "mnuAnsichtTXHeaderFooter", "Kopf- und Fußzeile", "", 0, "ShowHeaderFooter", nullptr},

        // Member management and accounting: view (the program entries follow the separator).
        {"mnuAnsicht", "mnuAnsichthistorie", "Gesamthistorie", "", O, nullptr, nullptr},
        {"mnuAnsicht", "mnuAnsichtTrenn1", "-", "", 0, nullptr, nullptr},

        // Text processing: insert, format, table.
        {"mnuEinfuegen", "mnuEinfuegenText", "Text...", "", 0, "InsertText", nullptr},
        {"mnuEinfuegen", "mnuEinfuegenGrafik", "Grafik...", "", 0, "InsertImage", nullptr},
        {"mnuEinfuegen", "mnuEinfuegenSeitenumbruch", "Seitenumbruch", "", 0, "InsertPageBreak", nullptr},
        {"mnuEinfuegen", "mnuEinfuegenTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuEinfuegen", "mnuEinfuegenSeiteX", "Seitenzahl einfügen", "", 0, "InsertPageNumber", "1"},
        {"mnuEinfuegen", "mnuEinfuegenSeiteXY", "Seite X von Y", "", H, nullptr, nullptr},
        {"mnuFormatTX", "mnuFormatTXZeichen", "Zeichen", "", 0, "FontDialog", nullptr},
        {"mnuFormatTX", "mnuFormatTXAbsatz", "Absatz", "", 0, "ParagraphDialog", nullptr},
        {"mnuFormatTX", "mnuFormatTXNum", "Nummerierung und Aufzählungszeichen", "", 0, "ListAttrDialog", nullptr},
        {"mnuFormatTX", "mnuFormatTXTabulatoren", "Tabulatoren", "", 0, "TabDialog", nullptr},
        {"mnuTabelleTX", "mnuTabelleTXEinfuegen", "Einfügen", "", S, nullptr, nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenTabelle", "Tabelle...", "", 0, "InsertTable", nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenSep1", "-", "", 0, nullptr, nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenSpaltelinks", "Spalte nach links", "", D,
         "InsertTableSpaltelinks", nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenSpalterechts", "Spalte nach rechts", "", H,
         "InsertTableSpalterechts", nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenSep2", "-", "", 0, nullptr, nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenZeileOberhalb", "Zeile oberhalb", "", D,
         "InsertTableZeileOberhalb", nullptr},
        {"mnuTabelleTXEinfuegen", "mnuTabelleTXEinfuegenZeileUnterhalb", "Zeile unterhalb", "", D,
         "InsertTableZeileUnterhalb", nullptr},
        {"mnuTabelleTX", "mnuTabelleTXLoeschen", "Löschen", "", S | D, nullptr, nullptr},
        {"mnuTabelleTXLoeschen", "mnuTabelleTXLoeschenTabelle", "Tabelle", "", 0, "TableDelTabelle", nullptr},
        {"mnuTabelleTXLoeschen", "mnuTabelleTXLoeschenSpalten", "Spalten", "", 0, "TabelDelSpalten", nullptr},
        {"mnuTabelleTXLoeschen", "mnuTabelleTXLoeschenZeilen", "Zeilen", "", 0, "TableDelZeilen", nullptr},
        {"mnuTabelleTX", "mnuTabelleTXMarkieren", "Markieren", "", S | D, nullptr, nullptr},
        {"mnuTabelleTXMarkieren", "mnuTabelleTXMarkierenTabelle", "Tabelle", "", 0, "TableMarkTabelle", nullptr},
        {"mnuTabelleTXMarkieren", "mnuTabelleTXMarkierenSpalte", "Spalte", "", 0, "TableMarkSpalte", nullptr},
        {"mnuTabelleTXMarkieren", "mnuTabelleTXMarkierenZeile", "Zeile", "", 0, "TableMarkZeile", nullptr},
        {"mnuTabelleTX", "mnuTabelleTXSep1", "-", "", 0, nullptr, nullptr},
        {"mnuTabelleTX", "mnuTabelleTXGitternetz", "Gitternetzlinien aus- / einblenden", "", D, "TableGitternetz",
         nullptr},
        {"mnuTabelleTX", "mnuTabelleTXSep2", "-", "", 0, nullptr, nullptr},
        {"mnuTabelleTX", "mnuTabelleTXTabelleneigenschaft", "Tabelleneigenschaft...", "", D, "TableProperties",
         nullptr},

        // Member management: catalogues.
        {"mnuStammdaten", "mnuStammdatenSonstigeAbteilungen", "Abteilungen", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenSonstigeBeitragsschluessel", "Beitragsschlüssel", "", S, nullptr, nullptr},
        {"mnuStammdatenSonstigeBeitragsschluessel", "mnuStammdatenSonstigeBeitragsschluesselPflege",
         "Pflege Beitragsschlüssel", "", O, nullptr, nullptr},
        {"mnuStammdatenSonstigeBeitragsschluessel", "mnuStammdatenSonstigeBeitragsschluesselFortschreibung",
         "Tabelle der Beitragsschlüssel-Fortschreibung", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenBeitragsarten", "Beitragsarten", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenMerkmale", "Merkmale", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenKommunikationen", "Kommunikationen", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenEhrungsarten", "Ehrungen", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenMitgliedsfunktionen", "Funktionen", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenWohngebiete", "Wohngebiete", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenBankdaten", "Bankdaten ändern", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenPLZ", "PLZ / Ort", "", H | O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenAnredeTitel", "Anreden", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenTitel", "Titel", "", O, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuStammdaten", "mnuStammdatenVorbelegungen", "Vorbelegungen", "", O, nullptr, nullptr},

        // Accounting: master data.
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenMandantAnlegen", "Mandanten anlegen...", "", 0, "AddNew", "false"},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenMandantendaten", "Mandanten bearbeiten...", "", O, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenMandantenWechseln", "Mandanten wechseln/löschen...", "", O, nullptr,
         nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenBJAnlegen", "Buchungsjahr anlegen...", "", 0, "AddNew", "true"},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenBJWechseln", "Buchungsjahr wechseln/löschen...", "", O, nullptr,
         nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenBuchungstexte", "Buchungstexte bearbeiten...", "", O, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenKostengruppen", "Kostengruppen bearbeiten...", "", O, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenAuswertungsrubriken", "Auswertungsrubriken bearbeiten...", "", O,
         nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenZuordnung", "Zuordnung der Konten zu den Auswertungsrubriken...", "", O,
         nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenPlanbetraege", "Planbeträge bearbeiten...", "", O, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenKontenrahmen", "Kontenrahmen bearbeiten...", "", O, nullptr, nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenSteuersaetze", "Steuerschlüssel bearbeiten...", "", O, nullptr,
         nullptr},
        {"mnuFIBUStammdaten", "mnuFIBUStammdatenFestkonten", "Festkonten bearbeiten...", "", O, nullptr, nullptr},

        // Member management: dues.
        {"mnuBeitragswesen", "mnuBeitragswesenSollstellung", "Sollstellung", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenBeitragseinzug", "Beitragseinzug", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenKontoabfrage", "Kontoabfrage", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenBuchungen", "Nicht verarbeitete Buchungen", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenMahnwesenMahnlauf", "Mahnlauf", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenArbeitsdienstSetzen", "Arbeitsdienstkonditionen setzen", "", O, nullptr,
         nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenBelastungAD", "Belastung Arbeitsdienst", "", O, nullptr, nullptr},
        {"mnuBeitragswesen", "mnuBeitragswesenArbeitsdienst", "Arbeitsdienst", "", S | H, nullptr, nullptr},
        {"mnuBeitragswesenArbeitsdienst", "mnuBeitragswesenArbeitsdienstTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuBeitragswesenArbeitsdienst", "mnuBeitragswesenArbeitsdienstPflichtSetzen", "Arbeitspflicht setzen", "",
         H | O, nullptr, nullptr},
        {"mnuBeitragswesenArbeitsdienst", "mnuBeitragswesenArbeitsdienstPflichtBefreien", "Arbeitspflicht befreien", "",
         H | O, nullptr, nullptr},
        {"mnuBeitragswesenArbeitsdienst", "mnuBeitragswesenArbeitsdienstTrenn1", "-", "", H, nullptr, nullptr},

        // Member management: statistics.
        {"mnuStatistiken", "mnuStatistikenBeitragsvorschau", "Beitragsvorschau", "", O, nullptr, nullptr},
        {"mnuStatistiken", "mnuStatistikenMitglieder", "Mitglieder", "", O, nullptr, nullptr},
        {"mnuStatistiken", "mnuStatistikenMitgliederBeitrag", "Mitglieder / Beitrag", "", O, nullptr, nullptr},
        {"mnuStatistiken", "mnuStatistikenSollHabenListe", "Soll-Haben Liste", "", O, nullptr, nullptr},
        {"mnuStatistiken", "mnuStatistikenADR4Spalten", "Adressen (4 Spalten)", "", O, nullptr, nullptr},

        // Accounting: bookings and reports.
        {"mnuFibuBuchungen", "mnuFibuBuchungenStapelbuchen", "Stapelbuchen", "", O, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenSep1", "-", "", 0, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenErfassungsprotokoll", "Erfassungsprotokoll drucken...", "", O, nullptr,
         nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenPrimaNota", "Primanota drucken...", "", O, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenJournal", "Journal drucken...", "", O, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenSummenliste", "Summenliste drucken...", "", O, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenUstWerteblatt", "Umsatzsteuerwerteblatt drucken...", "", O, nullptr,
         nullptr},
        {"mnuFibuBuchungen", "mnuFibuAuswertungenTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuFibuBuchungen", "mnuFibuBuchungenEBBuchungen", "EB-Buchungen Sachkonten...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKontoabfrage", "Kontoabfrage öffnen...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKontoblaetter", "Kontoblätter drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenSummenSaldenListe", "Summen- und Saldenliste drucken...", "", O,
         nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenSuSa", "SuSa (Bilanz / GuV) drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenGuV", "Soll-Ist-Vergleich (Sachkonten) drucken...", "", O, nullptr,
         nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenTrenn5", "-", "", 0, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuGUV", "Gewinn und Verlust (GUV) drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenHaushaltsplan", "Haushaltsplan drucken...", "", O, nullptr,
         nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenPlanIst", "Plan-Ist-Vergleich drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostenartenStellenListe",
         "Kostenarten / Kostenstellen-Liste drucken ...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostenartenTraegerListe",
         "Kostenarten / Kostenträger-Liste drucken ...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostenstellenArtenListe",
         "Kostenstellen / Kostenarten-Liste drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostentraegerArtenListe",
         "Kostenträger / Kostenarten-Liste drucken...", "", O, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostenstellenListe", "Kostenstellen-Liste drucken ...", "", O,
         nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenKostentraegerListe", "Kostenträger-Liste drucken...", "", O,
         nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenTrenn4", "-", "", 0, nullptr, nullptr},
        {"mnuFibuAuswertungen", "mnuFibuAuswertungenUstVoranmeldung", "Umsatzsteuervoranmeldung drucken ...", "", O,
         nullptr, nullptr},

        // Member management: extras.
        {"mnuExtras", "mnuExtrasVerbandsmeldung", "Verbandsmeldung", "", O, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasSpendenverwaltung", "Spendenverwaltung", "", H, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasDTA", "DTA", "", S, nullptr, nullptr},
        {"mnuExtrasDTA", "mnuExtrasDTAUeberweisungen", "Überweisungen", "", H | D | U, nullptr, nullptr},
        {"mnuExtrasDTA", "mnuExtrasDTALastschriften", "Lastschriften", "", U, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasSep1", "-", "", 0, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasAustritteLoeschen", "Austritte löschen", "", O, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasSep2", "-", "", 0, nullptr, nullptr},
        {"mnuExtras", "mnuExtrasDatenbank", "Datenbank", "", S, nullptr, nullptr},
        {"mnuExtrasDatenbank", "mnuExtrasDatenbankBJOVerarbeitet", "Buchungen als verarbeitet setzen", "", O, nullptr,
         nullptr},

        // Accounting: extras.
        {"mnuFibuExtras", "mnuFibuExtrasAnlagenbuchhaltung", "Anlagenbuchhaltung", "", O, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasDatensicherung", "Datensicherung", "", O, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasTrenn1", "-", "", 0, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasMandantenKonsulidierung", "Mandanten-Konsolidierung...", "", O, nullptr,
         nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasAuswertungenUebernehmen", "Auswertungen von anderem Mandanten übernehmen...",
         "", O, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasTrenn2", "-", "", 0, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasFinanzamt", "Datenexport für Finanzamt...", "", O, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasDATEV", "DATEV", "", S, nullptr, nullptr},
        {"mnuFibuExtrasDATEV", "mnuFibuExtrasANDATEV", "Buchungen -> DATEV...", "", O, nullptr, nullptr},
        {"mnuFibuExtrasDATEV", "mnuFibuExtrasVONDATEV", "DATEV -> Buchungen...", "", O, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasTrenn3", "-", "", 0, nullptr, nullptr},
        {"mnuFibuExtras", "mnuFibuExtrasKassenbuch", "Übernahme des Kassenbuches aus der MV...", "", O, nullptr,
         nullptr},

        // Every set: windows and info (the open program windows are listed below the window items).
        {"mnuFenster", "mnuFensterUebereinander", "Übereinander", "", O, nullptr, nullptr},
        {"mnuFenster", "mnuFensterNebeneinander", "Nebeneinander", "", O, nullptr, nullptr},
        {"mnuFenster", "mnuFensterUeberlappend", "Überlappend", "", O, nullptr, nullptr},
        {"mnuInfo", "mnuInfoTAVORO", "Info über Kalvera", "", O, nullptr, nullptr},
    };
    return entries;
}

} // namespace shell
