/*
 * Shows what a backup file holds and puts chosen files back into the accounting. Opening a folder
 * lists its database files, and selecting one reads its companion file into the detail fields.
 * Starting holds the folder once, checks the chosen files, and then takes them one by one through
 * restoreFile, which makes a missing client, replaces the database, adds a missing year and
 * records the restore. What each file returns decides whether the loop goes on and whether the
 * dialog closes and the accounting is restarted.
 */
#include "fFIBUDatensicherungRestore.h"

#include "accounting/window/ClientCommands.h"
#include "AccountingBackupSet.h"
#include "backup/FolderList.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "platform/WinPath.h"
#include "YearReplacement.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace backupscreens::accounting {

namespace {

const QString hint = QStringLiteral("Hinweis");

// The backup file `name` refused; `why` (when known) says what was wrong with its companion.
void invalidFile(const QString &name, const QString &why = QString())
{
    // `why` stays empty when the file name itself was refused; the message then ends after its
    // first sentence.
    platform::MsgBox(QStringLiteral("Die Datei '%1' ist keine gültige Backupdatei.").arg(name) +
                         (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                     platform::vbInformation, hint);
}

// A field that shows a value and cannot be edited or reached by keyboard or mouse focus. The name
// is read as Latin-1, so it must stay plain ASCII or Latin-1.
QLineEdit *detail(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Disabled, as a check box has no read-only state; setChecked still works from code. The caption
// is read as UTF-8, unlike the object name.
QCheckBox *detailFlag(QWidget *parent, const char *name, const char *caption)
{
    auto *flag = new QCheckBox(QString::fromUtf8(caption), parent);
    flag->setObjectName(QLatin1String(name));
    flag->setEnabled(false);
    flag->setFocusPolicy(Qt::NoFocus);
    return flag;
}

// The fiscal year of a restored database, saved without a database of its own (the restore brings it).
bool addYear(clsFIBUMANDANTENItem &client, qint32 jahr, const Companion &data)
{
    // A year the client already has keeps its name and dates; just its database was replaced. That
    // counts as success.
    if (client.IstBJVorhanden(jahr))
        return true;
    const auto year = client.Buchungsjahre()->Add(pattern::StatusNew, 0);
    year->setJAHR(jahr);
    // A deviating year begins in `jahr` and ends in the next one. With wjVon "01.07", wjBis
    // "30.06" and 2024 the texts become "01.07.2024" and "30.06.2025", so both parts must come as
    // day and month without a closing dot.
    if (data.hasYearDetails && data.deviating) {
        year->setNAME(data.yearName);
        year->setVON(conv::CDate(QString(data.wjVon + QLatin1Char('.') + QString::number(jahr))));
        year->setBIS(conv::CDate(QString(data.wjBis + QLatin1Char('.') + QString::number(jahr + 1))));
        year->setKZABWEICHEND(true);
    } else {
        // Without details, or for a year that does not deviate, the calendar year is taken: 2024
        // runs from 1 January to 31 December 2024 and is named "2024". An invalid QTime beside a
        // valid date means midnight.
        year->setNAME(QString::number(jahr));
        year->setVON(QDateTime(QDate(jahr, 1, 1), QTime()));
        year->setBIS(QDateTime(QDate(jahr, 12, 31), QTime()));
    }
    // Opened right before the save, so failed() speaks of this Apply and not of earlier steps.
    const pattern::ErrorScope saved(year->context());
    year->Apply(nullptr, true);
    return !saved.failed();
}

// Builds a client from the companion's data and saves it under the number the backup file carries,
// so that later files of the same client can find it through clientByNumber. Returns null when the
// saved client has no number of at least 1 or no positive key; restoreFile then skips the file.
std::shared_ptr<clsFIBUMANDANTENItem> newClient(clsFIBUApplication &root, qint32 nr, const Companion &data)
{
    const auto client = root.MANDANTEN()->Add(pattern::StatusNew, 0);
    client->setKURZNAME(data.kurzname);
    // A companion without year details still has the year as text. restoreFile reads this value
    // back for the catalogue row of a new client.
    client->setBuchungsjahr(data.hasYearDetails ? data.yearName : data.yearText);
    client->setDATEV_BERATERNAME(data.beraterName);
    client->setDATEV_BERATERNR(data.beraterNr);
    client->setDATEV_KONTROLLZAHL(data.kontrollzahl);
    client->setDATEV_MANDANTENNR(data.mandantenNr);
    client->setERSTES_BJ(data.erstesBJ);
    client->setFA(data.finanzamt);
    client->setKZBU_KOST(data.kost);
    client->setKZBU_OP(data.op);
    client->setKZBU_UST(data.ust);
    client->setKZUSTVOR(data.ustVor);
    client->setORT(data.ort);
    client->setPLZ(data.plz);
    client->setSTEUERNUMMER(data.steuernummer);
    client->setSTRASSE(data.strasse);
    client->setUSTVORINTERVALL(data.ustIntervall);
    client->setWJ_VON(data.wjVon);
    client->setWJ_BIS(data.wjBis);
    client->setWKZ(data.wkz);
    // The flag needs the details: without them `deviating` is not looked at, as in addYear.
    client->setKZABWEICHEND(data.hasYearDetails && data.deviating);
    client->Apply(nullptr, true, nr);
    return client->NR() >= 1 && client->ID() > 0 ? client : nullptr;
}

} // namespace

fFIBUDatensicherungRestore::fFIBUDatensicherungRestore(const AccountingBackupClub &club, QWidget *parent)
    : QDialog(parent), m_club(club), m_folders(new FolderList(this)), m_files(new QListWidget(this)),
      m_kurzname(detail(this, "txtKURZNAME")), m_buchungsjahr(detail(this, "txtBUCHUNGSJAHR")),
      m_erstesBJ(detail(this, "txtERSTES_BJ")), m_fa(detail(this, "txtFA")), m_wjVon(detail(this, "txtWJ_VON")),
      m_wjBis(detail(this, "txtWJ_BIS")), m_nameSicherung(detail(this, "txtNAMESICHERUNG")),
      m_kost(detailFlag(this, "chkKOST", "Buchen mit Kostenstellen")),
      m_post(detailFlag(this, "chkPOST", "Buchen mit offene Posten")),
      m_ust(detailFlag(this, "chkUST", "Buchen mit Umsatzsteuer")), m_notiz(new QPlainTextEdit(this)),
      m_status(new platform::PlainLabel(this))
{
    setObjectName(QStringLiteral("fFIBUDatensicherungRestore"));
    setWindowTitle(QStringLiteral("Datenrücksicherung ..."));
    m_files->setObjectName(QStringLiteral("myFiles"));
    // Several files can be marked for one restore, by Ctrl or Shift; the details show one of them.
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_notiz->setObjectName(QStringLiteral("txtNOTIZ"));
    m_notiz->setReadOnly(true);
    m_notiz->setFocusPolicy(Qt::NoFocus);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto *start = new QPushButton(QStringLiteral("Starten"), this);
    start->setObjectName(QStringLiteral("cmdStarten"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this,
                  {forms::group("Quellverzeichnis der Datenrücksicherung",
                                {forms::row({forms::wide(m_folders), forms::column(nullptr, {"Dateien", m_files})})}),
                   forms::group("Details des Mandanten",
                                {forms::row({"Kurzname", m_kurzname, "Buchungsjahr", m_buchungsjahr}),
                                 forms::row({"Erstes BJ", m_erstesBJ, "Finanzamt", m_fa}),
                                 forms::row({"WJ von - bis", m_wjVon, m_wjBis}), m_kost, m_post, m_ust,
                                 forms::row({"Name", m_nameSicherung}), forms::group("Notiz", {m_notiz}), m_status}),
                   forms::row({forms::stretch, start, cancel})});
    // The file list follows the folder through this signal, so it must be connected before
    // LoadData sets the path.
    connect(m_folders, &FolderList::Opened, this, &fFIBUDatensicherungRestore::MyDir_Change);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &fFIBUDatensicherungRestore::myFiles_Click);
    connect(start, &QPushButton::clicked, this, &fFIBUDatensicherungRestore::cmdStarten_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 720);
}

void fFIBUDatensicherungRestore::LoadData()
{
    m_folders->setPath(m_club.backupFolder);
}

void fFIBUDatensicherungRestore::MyDir_Change(const QString &folder)
{
    m_files->clear();
    // Only the databases are listed. The companion files are not shown; they are found from the
    // name of the database by companionOf.
    m_files->addItems(platform::filesAt(folder, QStringLiteral(".mdb")));
    clearDetails();
}

// Called before a new file is read and whenever the folder changes, so the details of one file
// never stand beside the name of another that was refused.
void fFIBUDatensicherungRestore::clearDetails()
{
    for (QLineEdit *field : {m_kurzname, m_buchungsjahr, m_erstesBJ, m_fa, m_wjVon, m_wjBis, m_nameSicherung})
        field->clear();
    for (QCheckBox *flag : {m_kost, m_post, m_ust})
        flag->setChecked(false);
    m_notiz->clear();
    m_status->clear();
}

void fFIBUDatensicherungRestore::myFiles_Click()
{
    const QList<QListWidgetItem *> selected = m_files->selectedItems();
    clearDetails();
    // Selecting nothing is no error: the details stay empty and no message appears.
    if (selected.isEmpty())
        return;
    // With several files selected, the first one in the list Qt returns is shown.
    const QString name = selected.first()->text();
    const std::optional<BackupFileName> parsed = parseBackupFileName(name);
    const QString companion = companionOf(name);
    QString why;
    platform::HeldFolder backupFolder;
    // The steps run from left to right and stop at the first that fails: the name must parse, a
    // companion must exist, the folder must be held, and then the companion is read. `data`
    // therefore implies `parsed`, which the status line below relies on when it uses parsed->time.
    const std::optional<Companion> data = parsed && !companion.isEmpty() && holdBackupFolder(backupFolder, &why)
                                              ? readCompanionData(readCompanion(backupFolder, companion, &why))
                                              : std::nullopt;
    if (!data) {
        invalidFile(name, why);
        return;
    }
    m_kurzname->setText(data->kurzname);
    // Same choice as in newClient, so the field shows the year a new client would get.
    m_buchungsjahr->setText(data->hasYearDetails ? data->yearName : data->yearText);
    // An invalid date gives an empty field.
    m_erstesBJ->setText(data->erstesBJ.isValid() ? data->erstesBJ.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    m_fa->setText(data->finanzamt);
    m_kost->setChecked(data->kost);
    m_post->setChecked(data->op);
    m_ust->setChecked(data->ust);
    m_wjVon->setText(data->wjVon);
    m_wjBis->setText(data->wjBis);
    m_nameSicherung->setText(data->backupName);
    m_notiz->setPlainText(data->backupNote);
    m_status->setText(QStringLiteral("Sicherung vom ") + parsed->time.toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss")));
}

void fFIBUDatensicherungRestore::cmdStarten_Click()
{
    // Reset first, so that a start that is refused or ended does not leave the result of an
    // earlier one for Restored().
    m_restored = false;
    QStringList files;
    // Walks the rows instead of asking for the selection, so the files are restored in the order
    // of the list and not in the order of the clicks. The order matters, since the last file that
    // counts decides the result.
    for (int row = 0; row < m_files->count(); ++row)
        if (m_files->item(row)->isSelected())
            files << m_files->item(row)->text();
    if (files.isEmpty())
        return;
    // Checked again here: the right may have been taken away while the dialog was open.
    if (!forms::RechtPruefen(m_club.members, RechtFibuDatenruecksicherung) || !m_club.accounting)
        return;
    if (!XF_RestoreDateien(files))
        return;
    // Set before accept(), so whoever waits for the dialog finds the result ready when it returns.
    m_restored = true;
    accept();
    // The open year is closed before the restart, since its database may be one that was just
    // replaced.
    m_club.accounting->TerminateBuchungsjahr();
    ::accounting::window::RestartConFibu();
}

bool fFIBUDatensicherungRestore::holdBackupFolder(platform::HeldFolder &held, QString *reason) const
{
    // Without an accounting the result is false and `reason` keeps what it held.
    return m_club.accounting &&
           platform::holdClubFolder(m_club.accounting->PfadVEREIN(), m_folders->Path(), reason, &held);
}

// Works in two passes: the first looks at the files and changes nothing, the second restores them.
// A refusal in the first pass therefore leaves the clients and years untouched.
bool fFIBUDatensicherungRestore::XF_RestoreDateien(const QStringList &files)
{
    platform::ShowBitteWarten();
    const auto hide = qScopeGuard([] { platform::HideBitteWarten(); });
    // The files are read in the backup folder as it is held: a folder on the way swapped for a link while the
    // restore runs takes nothing of what the link points to into the club.
    platform::HeldFolder backupFolder;
    QString notHeld;
    if (!holdBackupFolder(backupFolder, &notHeld)) {
        platform::MsgBox(notHeld + QStringLiteral(" Es wurde nichts zurückgesichert."), platform::vbInformation, hint);
        return false;
    }
    // Every file the restore would take is looked at before any year is replaced: a link, a pipe or a file larger
    // than the pages of its database (made 40 GB by `truncate`) refuses the whole restore, whichever file it is.
    for (const QString &name : files) {
        // A name that does not parse is passed over here and does not stop the others. restoreFile
        // reports it in the second pass and counts it as not restored.
        if (!parseBackupFileName(name))
            continue;
        if (const QString refusal = yearCopyRefusal(backupFolder, name); !refusal.isEmpty()) {
            platform::MsgBox(refusal + QStringLiteral(" Es wurde nichts zurückgesichert."), platform::vbInformation,
                             hint);
            return false;
        }
    }
    // The clients as they are now: another user may have made or deleted one since they were read.
    m_club.accounting->MANDANTEN()->Refresh(QString());
    // Holds the result of the last file that counted. Restored then NotRestored gives false,
    // NotRestored then Restored gives true, and Skipped leaves the value as it was: Restored then
    // Skipped stays true.
    bool lastRestored = false;
    for (const QString &name : files) {
        switch (restoreFile(backupFolder, name)) {
        case FileResult::Restored:
            lastRestored = true;
            break;
        case FileResult::NotRestored:
            lastRestored = false;
            break;
        case FileResult::Skipped:
            break;
        case FileResult::Ended:
            // Ends the loop at once: the remaining files are not tried, and the result is false
            // even if earlier files were restored.
            return false;
        }
    }
    return lastRestored;
}

// Goes from checks without effect to lasting changes: name, companion, content of the database,
// then client, question, replacement, year entry and catalogue row. NotRestored and Skipped let
// the next file go on; Ended stops the whole restore. The caller must have made sure that
// m_club.accounting is set.
fFIBUDatensicherungRestore::FileResult fFIBUDatensicherungRestore::restoreFile(const platform::HeldFolder &backupFolder,
                                                                               const QString &name)
{
    clsFIBUApplication &root = *m_club.accounting;
    const std::optional<BackupFileName> parsed = parseBackupFileName(name);
    if (!parsed) {
        invalidFile(name);
        return FileResult::NotRestored;
    }
    QString why;
    const std::optional<Companion> data = readCompanionData(readCompanion(backupFolder, companionOf(name), &why));
    if (!data) {
        platform::MsgBox(QStringLiteral("Die einzulesende Datei ist keine gültige Backupdatei.") +
                             (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                         platform::vbInformation, hint);
        return FileResult::NotRestored;
    }
    // The file must be a fiscal year's database before the user is asked to overwrite a year or a client is made
    // for it.
    const QString yearName = QString::number(parsed->year) + QStringLiteral(".mdb");
    if (const QString refusal = yearBackupRefusal(backupFolder, name, yearName); !refusal.isEmpty()) {
        platform::MsgBox(refusal, platform::vbInformation, hint);
        return FileResult::NotRestored;
    }
    // No year database of the accounting stays open while one is put back.
    root.TerminateBuchungsjahr();
    std::shared_ptr<clsFIBUMANDANTENItem> client = clientByNumber(root, parsed->client);
    // Kept from before a client is made, since `client` is set in both cases afterwards. It
    // decides on the question and on the texts of the catalogue row.
    const bool existing = client != nullptr;
    if (!existing) {
        client = newClient(root, parsed->client, *data);
        if (!client)
            return FileResult::Skipped;
    }
    // The two parts are joined without a separator, so MANDANT_PFAD() has to end in one.
    const QString target = client->MANDANT_PFAD() + yearName;
    // Asked only for a client that was already there and a target with content. A missing or empty
    // database is replaced without a question, and so is one of a client made just now. The second
    // button is the default, so Enter alone means no.
    if (existing && platform::sizeAt(target) > 0 &&
        platform::MsgBox(QStringLiteral("Buchungsjahr ist schon vorhanden, soll das aktuelle Buchungsjahr "
                                        "überschrieben werden?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return FileResult::NotRestored;
    QString reason;
    // Both failures end the whole restore instead of going on with the next file. They differ in
    // the message: a database in use comes with advice on how to free it.
    switch (putYearInPlace(backupFolder, name, target, root.PfadVEREIN(), &reason)) {
    case Replacement::Done:
        break;
    case Replacement::InUse:
        platform::MsgBox(reason + QStringLiteral("\n\nDie aktuelle Datei konnte nicht freigegeben werden, bitte "
                                                 "schliessen Sie alle nicht aktiven Fenster in Kalvera und versuchen "
                                                 "es danach nochmals. Wenn dieses Problem weiterhin auftritt starten "
                                                 "Sie bitte Kalvera neu."),
                         platform::vbInformation, hint);
        return FileResult::Ended;
    case Replacement::Failed:
        platform::MsgBox(reason, platform::vbCritical, QStringLiteral("Fehler"));
        return FileResult::Ended;
    }
    // The year entry follows its database, so a replacement that failed adds no year to the
    // client.
    if (!addYear(*client, parsed->year, *data))
        return FileResult::Ended;

    // Recorded as a restore of the current client (the restored one when none is current).
    std::shared_ptr<clsFIBUMANDANTENItem> recorder = root.MyMandant();
    if (!recorder)
        recorder = client;
    // The row goes into the restore catalogue of the recorder, which can be another client than
    // the restored one; the row's name therefore carries the restored client's short name.
    const auto catalogue = recorder->Restore();
    const auto row = catalogue->Add(pattern::StatusNew, 0);
    // 2 marks a restore; the backup dialog writes 1.
    row->setART(2);
    row->setNAME(QStringLiteral("Rücksicherung von: ") + client->KURZNAME());
    row->setDATUM(platform::now());
    row->setVON(m_club.user);
    // Holds the name of the backup file, where the row of a backup holds its folder.
    row->setSpeicherort(name);
    // Three cases: a new client gives the year text newClient set from the companion, an existing
    // one the year name from the details, and without details the number from the file name, such
    // as "2024".
    row->setBuchungsjahr(!existing              ? client->Buchungsjahr()
                         : data->hasYearDetails ? data->yearName
                                                : QString::number(parsed->year));
    row->setNOTIZ(existing ? QStringLiteral("Vorhandener Mandant überschrieben")
                           : QStringLiteral("Mandant neu angelegt"));
    row->Apply(nullptr);
    recorder->TerminateDASI();
    return FileResult::Restored;
}

} // namespace backupscreens::accounting
