/*
 * Shows a club's manual debits or transfers in a grid and lets the user add, change, delete and
 * export them. showManualPayments tests the right, builds the dialog for one kind and hands it the
 * matching list through setParentObj, which fills the grid. Rows are read on demand: the grid asks
 * by position, counted from 1, and the handler reads the entry there, so positions link grid, list
 * and bank file. Stored changes reach the grid through the follower made in setParentObj, while
 * changes made in memory alone need refill().
 */
#include "runs/manual/fManuelleLastschriften.h"

#include "controls/fPfadWaehlen.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "forms/RowGrid.h"
#include "members/MemberRows.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridRowValues.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "reports/BankFileSheets.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/manual/fManuelleLastschriftenDetails.h"
#include "shell/DriveInfo.h"
#include "shell/ErrorSink.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/collection/clsMANUELLE_LSTItem.h"
#include "tavoro/collection/ManualBankFile.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/RightCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace runs::manual {

namespace {

// A date the invoice date moved by some days; empty without an invoice date.
QVariant fManuelleLastschriftenDue(const QDateTime &invoice, qint32 days)
{
    // Without an invoice date the cell stays empty. Days of 0 give the invoice date itself; 31
    // January and 14 days give 14 February.
    if (!invoice.isValid() || conv::isZeroDate(invoice))
        return QVariant();
    return invoice.date().addDays(days);
}

} // namespace

// Builds an empty dialog that needs setParentObj before it has rows. The kind picks the title here
// and later the bank file's kind; a value other than Ueberweisung counts as direct debits.
fManuelleLastschriften::fManuelleLastschriften(const reports::ReportClub &club, qint32 art,
                                               const QString &bankFileFolder, QWidget *parent)
    : QDialog(parent), m_club(club), m_art(art), m_bankFileFolder(bankFileFolder), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("fManuelleLastschriften"));
    setWindowTitle(art == clsMANUELLE_LSTItem::Ueberweisung ? QStringLiteral("Überweisungen")
                                                            : QStringLiteral("Lastschriften"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->setMultiSelect(true);
    m_grid->AddColumn(clsMANUELLE_LSTItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    // Compared as text, 10 would sort before 2.
    m_grid->AddColumn(QStringLiteral("Nr"), QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("Colindex")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("NAME"), QStringLiteral("Name"));
    m_grid->AddColumn(QStringLiteral("Datum"), QStringLiteral("Re. Dat."))
        .setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(QStringLiteral("Betrag"), QStringLiteral("Zahlbetrag"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("Netto_fällig"), QStringLiteral("Netto-Fä"))
        .setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(QStringLiteral("Skonto"), QStringLiteral("Skontobetrag"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("Skonto_fällig"), QStringLiteral("Skto.-Fä"))
        .setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(QStringLiteral("BEZAHLT"), QStringLiteral("bezahlt"))
        .setColumnType(platform::DataGridColumnType::CheckBox);
    for (const char *amount : {"Betrag", "Skonto"}) {
        m_grid->Column(QLatin1String(amount))->setFormat(QStringLiteral("##,###,##0.00"));
        m_grid->Column(QLatin1String(amount))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The grid's source of values: it runs per row asked for and reads the entry afresh. Without a
    // list, or for a position with no entry, the row stays blank.
    connect(m_grid, &platform::DataGrid::UnboundReadData, this, [this](int row, platform::DataGridRowValues &values) {
        const qint32 position = row; // the item's position, whatever the sort
        const auto entry = m_list ? m_list->Item(position) : nullptr;
        if (!entry)
            return;
        values.setValue(QStringLiteral("ID"), entry->ID());
        // The shown number is the position in the list, not a stored key, so it changes when an
        // earlier entry leaves: number 5 becomes 4.
        values.setValue(QStringLiteral("Nr"), position);
        values.setValue(QStringLiteral("NAME"), entry->Mitgliedsname());
        values.setValue(QStringLiteral("Datum"), fManuelleLastschriftenDue(entry->RECHNUNGS_DATUM(), 0));
        values.setValue(QStringLiteral("Betrag"), entry->ZahlBetrag().toDouble());
        values.setValue(QStringLiteral("Netto_fällig"),
                        fManuelleLastschriftenDue(entry->RECHNUNGS_DATUM(), entry->RECH_FAELLIG_TAGE()));
        // Discount days of 0 mean no discount period, so its due date stays empty; net days of 0
        // above show the invoice date.
        values.setValue(QStringLiteral("Skonto"), entry->Skontobetrag().toDouble());
        values.setValue(QStringLiteral("Skonto_fällig"),
                        entry->SKONTO_FAELLIG_TAGE() > 0
                            ? fManuelleLastschriftenDue(entry->RECHNUNGS_DATUM(), entry->SKONTO_FAELLIG_TAGE())
                            : QVariant());
        values.setValue(QStringLiteral("BEZAHLT"), entry->bezahlt());
    });
    // DblClick carries no position, so the press before it is remembered for the hit test.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &pos) { m_lastMouseDown = pos; });
    // Opens the details for a double click on a data cell; one elsewhere in the grid, such as on a
    // heading, must not open the current row.
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell)
            cmdAendern_Click();
    });

    // Made first, so that Tab goes from the list to "Schließen" as it always did.
    QPushButton *close = runButton(this, "cmdAbbrechen", "Schließen");
    QPushButton *add = runButton(this, "cmdNeuanlage", "Neuanlage");
    QPushButton *change = runButton(this, "cmdAendern", "Ändern");
    QPushButton *remove = runButton(this, "cmdLoeschen", "Löschen");
    QPushButton *removePaid = runButton(this, "cmdLoescheBezahlte", "Lösch. bezahlte");
    QPushButton *bankFile = runButton(this, "cmdDTA", "DTA ausführen");
    // Placed by this order, not by the order of creation: "Schließen" is made first for the Tab
    // key but stands at the right end, behind the stretch.
    forms::column(
        this, {forms::wide(m_grid), forms::row({add, change, remove, removePaid, bankFile, forms::stretch, close})});
    connect(add, &QPushButton::clicked, this, &fManuelleLastschriften::cmdNeuanlage_Click);
    connect(change, &QPushButton::clicked, this, &fManuelleLastschriften::cmdAendern_Click);
    connect(remove, &QPushButton::clicked, this, &fManuelleLastschriften::cmdLoeschen_Click);
    connect(removePaid, &QPushButton::clicked, this, &fManuelleLastschriften::cmdLoescheBezahlte_Click);
    connect(bankFile, &QPushButton::clicked, this, &fManuelleLastschriften::cmdDTA_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
}

fManuelleLastschriften::~fManuelleLastschriften() = default;

void fManuelleLastschriften::setParentObj(const std::shared_ptr<clsMANUELLE_LST> &list)
{
    // The list is set before refill(), which takes the row count from it, and before the follower,
    // which is tied to it.
    m_list = list;
    refill();
    // What the details, a deletion or a bank file store, here or elsewhere, shows by following the table.
    delete m_storedRows;
    // The old follower is deleted first, so that a second call does not leave one behind that
    // still works on the former list. On the first call the pointer is null and the delete does
    // nothing.
    m_storedRows = forms::followStoredRows(*m_grid, m_list, {QStringLiteral("MANUELLE_LST")});
}

qint32 fManuelleLastschriften::CurrentColIndex() const
{
    return m_grid->CurrentColIndex();
}

// Asked anew at each action, in addition to the test on opening. The callers put it last in their
// conditions, so it does not run when there is nothing to act on.
bool fManuelleLastschriften::mayAct() const
{
    return forms::RechtPruefen(&m_club.Application, tavoro::RechtBeitragseinzug);
}

// For what changed in memory only: the list follows what is stored.
void fManuelleLastschriften::refill()
{
    // The count is set before the refetch, so that the grid asks for the positions the list has
    // now; no list gives 0 rows.
    m_grid->setItemCount(m_list ? m_list->CountAll() : 0);
    m_grid->Refetch();
}

// Shared by new and change. A saved entry needs no refill here, since the follower picks up what
// was stored; an unsaved new one exists in memory alone and has to be taken out by hand.
void fManuelleLastschriften::openDetails(const std::shared_ptr<clsMANUELLE_LSTItem> &entry, bool isNew)
{
    fManuelleLastschriftenDetails details(this);
    details.setParentObj(entry);
    details.setWindowTitle(m_art == clsMANUELLE_LSTItem::Ueberweisung ? QStringLiteral("Überweisungen anlegen")
                                                                      : QStringLiteral("Lastschriften anlegen"));
    platform::ShowModal(details);
    const bool saved = details.result() == QDialog::Accepted;
    // A new entry that was not saved leaves the list, unless the dialog's discard took it out already.
    if (isNew && !saved) {
        // Finds the entry by identity, as its position may have changed while the dialog was open.
        // The loop ends at the removal because the later positions move up by one. If the entry is
        // gone already, nothing matches and the list is just renumbered and shown again.
        for (qint32 i = 1; i <= m_list->CountAll(); ++i)
            if (m_list->Item(i) == entry) {
                m_list->Remove(i);
                break;
            }
        m_list->RefreshColIndex();
        refill();
    }
}

void fManuelleLastschriften::cmdNeuanlage_Click()
{
    if (!m_list || !mayAct())
        return;
    const auto entry = m_list->Add(pattern::StatusNew, 0);
    if (!entry)
        return;
    // Set before the dialog opens, so that the entry already has this list's kind when it is
    // saved.
    entry->setART(m_art);
    openDetails(entry, true);
}

void fManuelleLastschriften::cmdAendern_Click()
{
    // A position of 0 means no current row; positions start at 1.
    if (!m_list || CurrentColIndex() <= 0 || !mayAct())
        return;
    if (const auto entry = m_list->Item(CurrentColIndex()))
        openDetails(entry, false);
}

void fManuelleLastschriften::cmdLoeschen_Click()
{
    if (!m_list || CurrentColIndex() <= 0 || !mayAct())
        return;
    // "Nein" is the default button, so pressing Enter by habit deletes nothing.
    if (platform::MsgBox(QStringLiteral("Soll dieser Eintrag wirklich gelöscht werden?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const shell::ErrorOperation operation;
    // The deleted entry leaves the list at once.
    if (members::deleteListRow(*m_list, CurrentColIndex(), *m_grid, tavoro::RechtBeitragseinzug))
        refill();
}

void fManuelleLastschriften::cmdLoescheBezahlte_Click()
{
    if (!m_list || m_list->CountAll() == 0 || !mayAct())
        return;
    if (platform::MsgBox(QStringLiteral("Sollen die bezahlten Zeilen wirklich gelöscht werden?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) == platform::vbYes) {
        const shell::ErrorOperation operation;
        // Opened before Apply, so that failed() below covers the errors of this deletion.
        pattern::ErrorScope deleting(m_list->context());
        // Marks the paid entries first and stores them together with one Apply. Marking removes
        // nothing, so the positions hold still during this loop.
        for (qint32 i = 1; i <= m_list->CountAll(); ++i)
            if (const auto entry = m_list->Item(i); entry && entry->bezahlt())
                entry->setStatus(pattern::StatusDeleted);
        m_list->Apply(nullptr);
        // The deleted entries leave the list at once; what stays of a failed deletion is in the error window.
        if (!deleting.failed()) {
            // Runs backwards because a removal moves the later entries up. With 2 and 3 deleted, a
            // forward loop would remove 2, find the old 3 at position 2 and step past it.
            // Positions count from 1 and items() from 0, hence i - 1.
            for (qint32 i = m_list->CountAll(); i >= 1; --i)
                if (const pattern::ItemPtr &entry = m_list->items()[size_t(i - 1)];
                    entry && entry->Status() == pattern::StatusDeleted)
                    m_list->Remove(i);
            m_list->RefreshColIndex();
            refill();
        }
    }
}

void fManuelleLastschriften::cmdDTA_Click()
{
    // Tests the list here, because writeBankFile uses it without asking again.
    if (m_list && mayAct())
        writeBankFile();
}

void fManuelleLastschriften::writeBankFile()
{
    // Works in three steps: check the selection, ask for the folder, then write and report. Up to
    // the folder choice nothing is written, so leaving early has no effect on the entries.
    const std::vector<platform::DataGridSelectedItem> selected = m_grid->SelectedItems();
    std::vector<qint32> positions;
    qint32 processed = 0;
    for (const platform::DataGridSelectedItem &row : selected) {
        // Selected rows without a position or an entry are skipped, so the counts below speak of
        // real entries.
        const auto entry = row.ItemPosition > 0 ? m_list->Item(row.ItemPosition) : nullptr;
        if (!entry)
            continue;
        positions.push_back(row.ItemPosition);
        // Paid entries are counted but stay in the positions: with 5 rows chosen and 2 of them
        // paid, 5 positions are passed on and the notice says 2 of 5.
        processed += entry->bezahlt() ? 1 : 0;
    }
    if (positions.empty()) {
        platform::MsgBox(QStringLiteral("Bitte selektieren Sie die Buchungen die verarbeitet werden sollen."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // With no open entry left, the user is spared the folder choice.
    if (processed == qint32(positions.size())) {
        platform::MsgBox(QStringLiteral("Die selektierten Buchungen wurden bereits alle als DTA verarbeitet."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (processed > 0)
        platform::MsgBox(QStringLiteral("Hinweis: %1 ihrer %2 gewählten Buchungen wurden bereits in einer DTA "
                                        "verarbeitet und werden für die jetzige DTA nicht mehr berücksichtigt.")
                             .arg(processed)
                             .arg(positions.size()),
                         platform::vbInformation, platform::noticeTitle);

    fPfadWaehlen folderChoice(this);
    // The configured folder is offered if it still exists, for example not when its drive is
    // missing; otherwise the dialog keeps its own start.
    if (!m_bankFileFolder.isEmpty() && QDir(m_bankFileFolder).exists())
        folderChoice.setPath(m_bankFileFolder);
    platform::ShowModal(folderChoice);
    if (folderChoice.Cancel || folderChoice.Directory.isEmpty())
        return;

    const shell::ErrorOperation operation;
    platform::Sanduhr sanduhr;
    const collection::ManualBankFile file = collection::writeManualBankFile(
        *m_list, m_art == clsMANUELLE_LSTItem::Ueberweisung ? dtaus::Kind::Gutschrift : dtaus::Kind::Lastschrift,
        positions, folderChoice.Directory);
    // Ends the wait indicator before the message boxes below, which wait for the user.
    sanduhr.ende();
    // A file can be ok and still have refused entries: these are listed after this block and the
    // sheets are printed for the file.
    if (!file.ok) {
        // Every chosen entry refused: said as a notice, the other failures are in the error window.
        if (!file.Abgelehnt.isEmpty())
            platform::MsgBox(file.Fehler.join(QLatin1Char('\n')), platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (!file.Abgelehnt.isEmpty())
        platform::MsgBox(QStringLiteral("Diese Buchungen konnten nicht in die Datei geschrieben werden und bleiben "
                                        "offen:\n") +
                             file.Abgelehnt.join(QLatin1Char('\n')),
                         platform::vbInformation, platform::noticeTitle);
    platform::MsgBox(QStringLiteral("DTA Datei wurde erfolgreich geschrieben."), platform::vbInformation,
                     platform::noticeTitle);
    // The drive is looked up from the file's own folder. The serial number goes on as qint32 with
    // the same 32 bits, so one above 2147483647 arrives negative: 4294967295 becomes -1.
    quint32 serial = 0;
    QString label;
    shell::LaufwerksInfo(QFileInfo(file.Path).path(), serial, label);
    reports::ManuelleBankdatei(m_club, *m_list, file, label.trimmed(), qint32(serial));
}

void showManualPayments(const reports::ReportClub &club, qint32 art, const QString &bankFileFolder, QWidget *parent)
{
    // Tested before the dialog is built, so that without the right no list is fetched.
    if (!forms::RechtPruefen(&club.Application, tavoro::RechtBeitragseinzug))
        return;
    fManuelleLastschriften list(club, art, bankFileFolder, parent);
    // The same test of the kind as in the dialog, so that title, list and bank file agree.
    list.setParentObj(art == clsMANUELLE_LSTItem::Ueberweisung ? club.Application.ManuelleUEB()
                                                               : club.Application.ManuelleLST());
    platform::ShowModal(list);
}

} // namespace runs::manual
