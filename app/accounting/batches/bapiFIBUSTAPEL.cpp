#include "accounting/batches/bapiFIBUSTAPEL.h"

#include "accounting/batches/BatchRights.h"
#include "accounting/batches/fFIBUStapelbuchungenView.h"
#include "accounting/batches/fFIBUSTAPELDetails.h"
#include "accounting/batches/MemberPosting.h"
#include "accounting/chart/ChartHooks.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "accounts/cashbook/CashAccounting.h"
#include "accounts/cashbook/CashBoxHandOver.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/posting/BatchPosting.h"
#include "fibu/posting/CashBookReturn.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/FilesInUse.h"
#include "forms/GoneRow.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "forms/StepErrors.h"
#include "lists/CollectionSource.h"
#include "pattern/DataContext.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/basisContainer.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERItem.h"

#include <functional>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

namespace accounting::batches {

namespace {

// The login of the user with that ID; empty for none.
QString loginOf(qint32 userId)
{
    clsApplication *members = basAllgemein::currentApplication();
    if (userId <= 0 || !members)
        return QString();
    const std::shared_ptr<clsUSER> users = members->USER();
    const qint32 position = users ? users->GetPosByValue(QString::number(userId), clsUSERItem::Prop::ID, true) : 0;
    return position > 0 ? users->Item(position)->LOGIN() : QString();
}

QString shortDate(const QDateTime &value)
{
    return value.date() > QDate(1899, 12, 30) ? value.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString pattern(const money::Amount &amount)
{
    return amount.format(QStringLiteral("##,###,##0.00"));
}

} // namespace

bapiFIBUSTAPEL::bapiFIBUSTAPEL(QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this)), m_anzahl(new platform::PlainLabel(this)),
      m_soll(new platform::PlainLabel(this)), m_haben(new platform::PlainLabel(this)),
      m_saldo(new platform::PlainLabel(this)), m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("bapiFIBUSTAPEL"));
    // The numbers sort as numbers (2 before 10), in the order posting takes the batches.
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(160);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::Buchungsjahr, QStringLiteral("Buchungsjahr")).setWidth(100);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(QStringLiteral("STATUS"), QStringLiteral("Status")).setWidth(70);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::GESCHLOSSEN_AM, QStringLiteral("verbucht am")).setWidth(100);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::GESCHLOSSEN_VON, QStringLiteral("verbucht von")).setWidth(120);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NOTIZ, QStringLiteral("Notiz")).setWidth(200);
    // The batches stand in the order of their numbers, whatever order the table returns them in.
    m_grid->AddSortKey(QStringLiteral("NR"));
    m_grid->AddSortKey(QStringLiteral("ID"));
    // Every header is shown whole, the sort mark beside "Nummer" included.
    QHeaderView *header = m_grid->View()->header();
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section))
            header->resizeSection(section, qMax(header->sectionSize(section), header->sectionSizeHint(section)));
    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int) {
        showDetails();
        enableCommands();
    });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (current())
            XX_Bearbeiten(true);
    });
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                if (button != Qt::RightButton)
                    return;
                preparePopup();
                m_popup->popup(m_grid->mapToGlobal(position));
            });

    const auto command = [this](const char *name, const char *caption, auto slot) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    m_neu = command("cmdNeu", "Neu", [this] { XX_Neu(); });
    m_bearbeiten = command("cmdBearbeiten", "Bearbeiten", [this] { XX_Bearbeiten(false); });
    m_loeschen = command("cmdLoeschen", "Löschen", [this] { XX_Delete(); });
    m_stapelBearbeiten = command("cmdStapelBearbeiten", "Buchungen bearbeiten", [this] { XX_StapelBearbeiten(); });
    m_buchungenAnsehen = command("cmdBuchungenAnsehen", "Buchungen ansehen", [this] { XX_BuchungenAnsehen(); });
    m_verbuchen = command("cmdVerbuchen", "Stapel verbuchen", [this] { XX_Verbuchen(true); });

    using Printout = BatchPrinters::OfBatch BatchPrinters::*;
    const auto print = [this](Printout printout) { return [this, printout] { XX_Drucken(printout); }; };
    const PopupEntry entries[] = {
        {"mnuPopUpNeu", "Neuer Stapel ...", PopupEntry::New, [this] { XX_Neu(); }},
        {"mnuPopUpBearbeiten", "Stapeldetails bearbeiten", PopupEntry::Open, [this] { XX_Bearbeiten(false); }},
        {"mnuPopUpLoeschen", "Stapel löschen", PopupEntry::Open, [this] { XX_Delete(); }},
        {"mnuPopUpVerbuchen", "Stapel verbuchen", PopupEntry::Open, [this] { XX_Verbuchen(false); }, true},
        {"mnuPopUpStapelBearbeiten", "Stapelbuchungen bearbeiten", PopupEntry::Entry,
         [this] { XX_StapelBearbeiten(); }},
        {"mnuPopUpStapelAnsehen", "Stapelbuchungen ansehen ...", PopupEntry::Any, [this] { XX_BuchungenAnsehen(); },
         true},
        {"mnuPopUpKontoabfrage", "Kontoabfrage ...", PopupEntry::Posted,
         [this] { chart::showAccountQuery(this, true); }, true},
        {"mnuPopUpErfassungsprotokoll", "Erfassungsprotokoll drucken ...", PopupEntry::Open,
         print(&BatchPrinters::erfassungsprotokoll), false, &BatchPrinters::erfassungsprotokoll},
        {"mnuPopUpPrimaNota", "Primanota drucken ...", PopupEntry::Posted, print(&BatchPrinters::primaNota), false,
         &BatchPrinters::primaNota},
        {"mnuPopUpJournal", "Journal drucken ...", PopupEntry::Posted, print(&BatchPrinters::journal), false,
         &BatchPrinters::journal},
        {"mnuPopUpSummenListe", "Summenliste drucken ...", PopupEntry::Posted, print(&BatchPrinters::summenliste),
         false, &BatchPrinters::summenliste},
        {"mnuPopUpUstWerteblatt", "Umsatzsteuer-Werteblatt drucken ...", PopupEntry::Posted,
         print(&BatchPrinters::umsatzsteuerWerteblatt), false, &BatchPrinters::umsatzsteuerWerteblatt},
    };
    for (const PopupEntry &entry : entries) {
        QAction *action = m_popup->addAction(QString::fromUtf8(entry.caption), this, entry.action);
        action->setObjectName(QLatin1String(entry.name));
        m_popupRules.push_back({action, entry.when, entry.printout});
        if (entry.separatorAfter)
            m_popup->addSeparator();
    }

    m_anzahl->setObjectName(QStringLiteral("lblAnzahlBuchungenWert"));
    m_soll->setObjectName(QStringLiteral("lblSoll"));
    m_haben->setObjectName(QStringLiteral("lblHaben"));
    m_saldo->setObjectName(QStringLiteral("lblSaldo"));
    auto *details = new QGroupBox(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("Details"));
    for (QLabel *value : {m_anzahl, m_soll, m_haben, m_saldo}) {
        value->setParent(details);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    forms::column(details, {new platform::PlainLabel(
                                QStringLiteral("Detailinformationen des aktuell markierten Stapels"), details),
                            forms::row({QStringLiteral("Anzahl der Buchungen:"), m_anzahl}),
                            forms::row({QStringLiteral("Buchungswert - SOLL:"), m_soll}),
                            forms::row({QStringLiteral("Buchungswert - HABEN:"), m_haben}),
                            forms::row({QStringLiteral("Buchungswert - SALDO:"), m_saldo})});
    auto *help =
        new platform::PlainLabel(QStringLiteral("Im linken Teil können Sie eine Stapelposition erstellen. Um einzelne "
                                                "Belege zu ändern, wählen Sie bitte die Schaltfläche \"Buchungen "
                                                "bearbeiten\"."),
                                 this);
    help->setObjectName(QStringLiteral("lblBeschriftung"));
    help->setWordWrap(true);
    forms::column(this,
                  {forms::wide(m_grid),
                   // The commands on the batches and on their bookings in a row each, so that the window fits beside
                   // the side bar of the smallest frame.
                   forms::row({QStringLiteral("Stapeldatensätze"), m_neu, m_bearbeiten, m_loeschen, forms::stretch}),
                   forms::row({QStringLiteral("Buchungsdatensätze"), m_stapelBearbeiten, m_buchungenAnsehen,
                               m_verbuchen, forms::stretch}),
                   forms::row({details, help})});
    enableCommands();
}

void bapiFIBUSTAPEL::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches,
                                  const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_batches = batches;
    m_year = year;
    delete m_storedRows;
    m_storedRows =
        forms::followStoredRows(*m_grid, m_batches, {QStringLiteral("STAPEL"), QStringLiteral("BUCHUNGEN")}, [this] {
            showDetails();
            enableCommands();
        });
    if (!m_batches) {
        m_grid->setSource(nullptr);
    } else {
        auto source = std::make_shared<lists::CollectionSource>(m_batches);
        source->addField<clsFIBUSTAPELItem>(QStringLiteral("STATUS"), [](const clsFIBUSTAPELItem &batch) {
            return batch.KZGESCHLOSSEN() ? QStringLiteral("verbucht") : QStringLiteral("offen");
        });
        source->addField<clsFIBUSTAPELItem>(QStringLiteral("GESCHLOSSEN_AM"), [](const clsFIBUSTAPELItem &batch) {
            return shortDate(batch.GESCHLOSSEN_AM());
        });
        source->addField<clsFIBUSTAPELItem>(QStringLiteral("GESCHLOSSEN_VON"), [](const clsFIBUSTAPELItem &batch) {
            return loginOf(batch.GESCHLOSSEN_VON());
        });
        m_grid->setSource(source);
        m_grid->Refetch();
        if (m_grid->RowCount() > 0)
            m_grid->setRow(1);
    }
    showDetails();
    enableCommands();
}

int bapiFIBUSTAPEL::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

std::shared_ptr<clsFIBUSTAPELItem> bapiFIBUSTAPEL::current() const
{
    const int position = CurrentColIndex();
    return m_batches && position > 0 && position <= m_batches->CountAll() ? m_batches->Item(position) : nullptr;
}

void bapiFIBUSTAPEL::setNoNewBatches(bool value)
{
    m_noNewBatches = value;
    enableCommands();
}

void bapiFIBUSTAPEL::showDetails()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    if (!batch || batch->ID() <= 0) {
        for (QLabel *value : {m_anzahl, m_soll, m_haben, m_saldo})
            value->clear();
        return;
    }
    const std::shared_ptr<clsFIBUBUCHUNGEN> bookings = batch->Buchungen();
    const money::Amount debit = bookings->Kontostand(0, QStringLiteral("Soll"), batch->ID());
    const money::Amount credit = bookings->Kontostand(0, QStringLiteral("Haben"), batch->ID());
    m_anzahl->setText(QString::number(bookings->CountAll()));
    m_soll->setText(pattern(debit));
    m_haben->setText(pattern(credit));
    m_saldo->setText(debit > credit ? pattern(debit - credit) + QLatin1Char('S')
                                    : pattern(credit - debit) + QLatin1Char('H'));
}

void bapiFIBUSTAPEL::enableCommands()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    const bool open = batch && !batch->KZGESCHLOSSEN();
    m_neu->setEnabled(!m_noNewBatches);
    m_buchungenAnsehen->setEnabled(batch != nullptr);
    for (QPushButton *button : {m_bearbeiten, m_loeschen, m_verbuchen})
        button->setEnabled(open);
    m_stapelBearbeiten->setEnabled(open && !m_noNewBatches);
}

void bapiFIBUSTAPEL::preparePopup()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    const bool open = batch && !batch->KZGESCHLOSSEN();
    const bool posted = batch && batch->KZGESCHLOSSEN();
    for (const PopupRule &rule : m_popupRules) {
        bool enabled = false;
        switch (rule.when) {
        case PopupEntry::New:
            enabled = !m_noNewBatches;
            break;
        case PopupEntry::Open:
            enabled = open;
            break;
        case PopupEntry::Posted:
            enabled = posted;
            break;
        case PopupEntry::Any:
            enabled = batch != nullptr;
            break;
        case PopupEntry::Entry:
            enabled = m_stapelBearbeiten->isEnabled();
            break;
        }
        // A printout the program has not registered is offered by no batch.
        const bool printable = !rule.printout || bool(batchPrinters().*rule.printout);
        rule.action->setEnabled(enabled && printable);
        rule.action->setToolTip(platform::plainToolTip(printable ? QString() : accounting::chart::notYetThere));
    }
}

void bapiFIBUSTAPEL::XX_Drucken(BatchPrinters::OfBatch BatchPrinters::*printout)
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    const BatchPrinters::OfBatch &print = batchPrinters().*printout;
    if (!batch || batch->ID() <= 0 || !print || goneMeanwhile(*batch))
        return;
    platform::ShowBitteWarten();
    print(batch->ID());
    platform::HideBitteWarten();
}

void bapiFIBUSTAPEL::showBatchesOf(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year, qint32 batchId)
{
    if (!year)
        return;
    std::shared_ptr<clsFIBUSTAPEL> batches;
    {
        const pattern::ErrorScope reading(yearFileContext(*year));
        batches = year->Stapel(true, 1);
        // A year's file another program holds is no year without batches: the list keeps what it shows, and the
        // error window says why it is not read anew.
        if (reading.failed() && year == m_year && m_batches)
            return;
    }
    setParentObj(batches, year);
    for (int row = 1; batchId > 0 && row <= m_grid->RowCount(); ++row) {
        if (m_grid->CellValue(row, QStringLiteral("ID")).toInt() == batchId) {
            m_grid->setRow(row);
            break;
        }
    }
    showDetails();
    enableCommands();
}

void bapiFIBUSTAPEL::XX_Neu()
{
    if (!m_batches || !m_year || m_noNewBatches || !mayUse(RechtStapelAnlegen))
        return;
    const std::shared_ptr<clsFIBUSTAPELItem> batch = m_batches->Add(pattern::StatusNew);
    fFIBUSTAPELDetails dialog(this);
    bool numbered = false;
    {
        // The new batch's number comes from the year's batches: one that cannot be read opens no dialog with a
        // number made up, and a year's file another program holds is named.
        const pattern::ErrorScope reading(yearFileContext(*m_year));
        dialog.setParentObj(batch, m_year);
        numbered = !reading.failed();
        if (reading.fileHeldByOthers())
            platform::MsgBox(this,
                             QStringLiteral("Der Stapel wurde nicht angelegt: ") +
                                 fibu::filesInUse(fibu::FilesOfStep::YearFile, m_year.get()) +
                                 QStringLiteral(" Bitte legen Sie ihn in einem Augenblick noch einmal an."),
                             platform::vbCritical, QStringLiteral("Fehler"));
    }
    if (numbered) {
        dialog.setReadOnly(false);
        platform::ShowModal(dialog);
    }
    if (batch->Status() == pattern::StatusNew || batch->ID() <= 0) {
        // Cancelled: the list never sees it.
        m_batches->Remove(batch->ColIndex());
        m_batches->RefreshColIndex();
        m_grid->Refetch();
        return;
    }
    showBatchesOf(m_year, batch->ID());
}

bool bapiFIBUSTAPEL::goneMeanwhile(const clsFIBUSTAPELItem &batch)
{
    if (!forms::tellWhenGone(batch, this))
        return false;
    showBatchesOf(m_year, 0);
    return true;
}

void bapiFIBUSTAPEL::XX_Bearbeiten(bool readOnly)
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    if (!batch || goneMeanwhile(*batch))
        return;
    fFIBUSTAPELDetails dialog(this);
    dialog.setParentObj(batch, m_year);
    // A posted batch only shows.
    dialog.setReadOnly(readOnly || batch->KZGESCHLOSSEN());
    platform::ShowModal(dialog);
    if (!dialog.Cancel())
        showBatchesOf(m_year, batch->ID());
}

void bapiFIBUSTAPEL::XX_Delete()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    if (!batch || batch->Status() == pattern::StatusNew || !mayUse(RechtStapelAnlegen))
        return;
    // A batch another user deleted is told before the question about it.
    if (goneMeanwhile(*batch))
        return;
    if (platform::MsgBox(this, QStringLiteral("Sind Sie sicher, dass Sie den aktuellen Stapel löschen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    if (batch->KZGESCHLOSSEN()) {
        platform::MsgBox(this, QStringLiteral("Der Stapel wurde schon verbucht und kann somit nicht gelöscht werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    std::optional<QStringList> givenBack;
    {
        shell::ErrorOperation operation;
        // The bookings it took over from the cash book go back there with it.
        givenBack = accounts::cashbook::deleteGivingBack(*batch);
    }
    if (!givenBack)
        return;
    showBatchesOf(m_year, 0);
    if (!givenBack->isEmpty())
        platform::MsgBox(this, fibu::givenBackNotice(*givenBack), platform::vbInformation, platform::noticeTitle);
}

void bapiFIBUSTAPEL::XX_Verbuchen(bool askForBackup)
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    clsApplication *members = basAllgemein::currentApplication();
    if (!batch || !m_year || !members)
        return;
    // A batch another user deleted is told before the question, as "Löschen" tells it. A year's file another program
    // holds is not waited for here: the posting names it, and reads the batch anew under its lock.
    clsDbLayer *yearFile = batch->context().DBLayer();
    if (yearFile && !yearFile->HeldByOthersNow() && goneMeanwhile(*batch))
        return;
    QString question = QStringLiteral("Wollen Sie diesen Stapel wirklich verbuchen?");
    // The next year opens with this year's closing balances as they stood when its opening bookings were posted.
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    if (const qint32 next = root ? root->NextYearWithPostedOpening(*m_year) : 0; next > 0)
        question =
            QStringLiteral("Die EB-Buchungen des Buchungsjahres %1 sind schon gebucht. Was Sie jetzt verbuchen, "
                           "ändert die Schlusssalden dieses Jahres: führen Sie danach im Buchungsjahr %1 "
                           "\"EB-Buchungen Sachkonten\" erneut aus, dann werden die Differenzen vorgetragen.\n\n")
                .arg(next) +
            question;
    if (askForBackup)
        question += QStringLiteral("\nEs wird empfohlen vor dem verbuchen eine Datensicherung durchzuführen.");
    if (platform::MsgBox(this, question, platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) !=
        platform::vbYes)
        return;
    // The posting keeps the event loop waiting, also for a file another user or program holds: the answered question
    // goes from the screen first, the window is painted, and the wait sign stands alone until the posting's message.
    platform::ShowBitteWartenAfterAnswer();
    window()->repaint();
    fibu::PostingResult result;
    {
        shell::ErrorOperation operation;
        MemberPosting memberSide(*members);
        result = fibu::postBatch(*m_year, *batch, memberSide);
    }
    platform::HideBitteWarten();
    const int icon = result.posted                              ? platform::vbInformation
                     : result.title == QLatin1String("Hinweis") ? platform::vbInformation
                                                                : platform::vbCritical;
    platform::MsgBox(this, result.message, icon, result.title);
    // A posting stopped by a held file changed nothing; the list, which would read the held file, stays as it is.
    if (!result.fileHeld)
        showBatchesOf(m_year, batch->ID());
}

void bapiFIBUSTAPEL::XX_BuchungenAnsehen()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    if (!batch || goneMeanwhile(*batch))
        return;
    fFIBUStapelbuchungenView view(this);
    view.StapelNR = batch->ID();
    view.setParentObj(batch->Buchungen());
    platform::ShowModal(view);
}

void bapiFIBUSTAPEL::XX_StapelBearbeiten()
{
    const std::shared_ptr<clsFIBUSTAPELItem> batch = current();
    if (!batch) {
        platform::MsgBox(this, QStringLiteral("Es sind noch keine Stapel angelegt"), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    if (goneMeanwhile(*batch))
        return;
    if (fMDI *frame = shell::CurrentFrame())
        accounting::entry::openBookingEntry(*frame, batch);
}

} // namespace accounting::batches
