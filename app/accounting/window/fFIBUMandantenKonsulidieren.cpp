/*
 * Lets the user pick one fiscal year as master, mark others, and merge their clients into a new
 * one. setParentObj turns the years into rows in m_all; m_view holds those the grid shows. The
 * flags sit on the year items themselves, so they outlast a change of view, and menu, colours and
 * checks all read them there. Starting checks the entries, hands the client numbers to the
 * accounting application, shows its progress and, on success, switches to the new client and
 * restarts the accounting.
 */
#include "fFIBUMandantenKonsulidieren.h"

#include "ClientCommands.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/MessageBoxes.h"
#include "platform/RowSource.h"
#include "shell/ErrorSink.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace accounting::window {

namespace {

void notice(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

fFIBUMandantenKonsulidieren::fFIBUMandantenKonsulidieren(QWidget *parent)
    : QDialog(parent), m_grid(forms::newRowGrid(this)),
      m_name(controls::inputField(this, QStringLiteral("txtKURZNAME"), QStringLiteral("Kurzname"))),
      m_progress(new QProgressBar(this)), m_progressText(new QLabel(this))
{
    setObjectName(QStringLiteral("fFIBUMandantenKonsulidieren"));
    setWindowTitle(QStringLiteral("Mandanten konsolidieren ..."));
    m_name->setNotNull(true);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progressText->setObjectName(QStringLiteral("lblFortschritt"));
    m_grid->AddColumn(clsFIBUMANDANTENItem::Prop::NR, QStringLiteral("Nummer")).setWidth(220);
    m_grid->AddColumn(QStringLiteral("WJ"), QStringLiteral("Wirtschaftsjahr")).setWidth(130);
    m_grid->AddColumn(QStringLiteral("BJ"), QStringLiteral("Buchungsjahr"));
    m_grid->AddFormatStyle(QStringLiteral("KZMaster"), {QColor(Qt::white), QColor(0, 90, 160), true});
    m_grid->AddFormatStyle(QStringLiteral("KZMarkiert"), {QColor(Qt::black), QColor(255, 230, 140)});
    // Asked for each row as it is drawn, so a Refetch after a changed flag is enough to recolour
    // it. The master style wins when a row carries both flags.
    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [this](const platform::DataGridRowValues &values, QString &style) {
                const auto year = yearAt(values.Row());
                if (year && year->KZMaster)
                    style = QStringLiteral("KZMaster");
                else if (year && year->KZMarkiert)
                    style = QStringLiteral("KZMarkiert");
            });
    // The click's position only places the menu; the entries act on the grid's current row.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                if (button == Qt::RightButton)
                    contextMenu(position);
            });

    auto *description = new QLabel(QStringLiteral("Mit diesem Programmteil können die unten aufgelisteten Mandanten "
                                                  "mit jeweils einem ihrer Buchungsjahre markiert und durch das "
                                                  "Programm automatisch zusammengeführt werden."),
                                   this);
    description->setWordWrap(true);
    auto *selected = new QPushButton(QStringLiteral("selektierte anzeigen"), this);
    selected->setObjectName(QStringLiteral("SelektierteAnzeigen"));
    auto *all = new QPushButton(QStringLiteral("alle anzeigen"), this);
    all->setObjectName(QStringLiteral("AlleAnzeigen"));
    auto *start = new QPushButton(QStringLiteral("Starten"), this);
    start->setObjectName(QStringLiteral("cmdStarten"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto *hint = new QLabel(QStringLiteral("HINWEIS: Durch die Konsolidierung wird ein neuer Mandant angelegt."), this);
    hint->setWordWrap(true);
    forms::column(this,
                  {description, forms::wide(m_grid), forms::row({selected, all, forms::stretch}),
                   forms::group("Ausgabe", {m_name, hint}), forms::group("Fortschritt", {m_progress, m_progressText}),
                   forms::row({forms::stretch, start, cancel})});
    resize(640, 560);
    connect(selected, &QPushButton::clicked, this, &fFIBUMandantenKonsulidieren::SelektierteAnzeigen);
    connect(all, &QPushButton::clicked, this, &fFIBUMandantenKonsulidieren::AlleAnzeigen);
    connect(start, &QPushButton::clicked, this, &fFIBUMandantenKonsulidieren::cmdStarten_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The progress callback holds this dialog's pointer, while the application object lives on without
// the dialog. Clearing it here keeps it from calling into a destroyed dialog.
fFIBUMandantenKonsulidieren::~fFIBUMandantenKonsulidieren()
{
    if (clsFIBUApplication *root = accountingRoot())
        root->setAblauf({});
}

// Has to be called before the dialog is of use, as it builds the rows. It can be called again with
// another list; a null list gives an empty grid.
void fFIBUMandantenKonsulidieren::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years)
{
    m_years = years;
    m_all.clear();
    m_masterJahr = 0;
    for (qint32 i = 1; years && i <= years->CountAll(); ++i) {
        auto row = std::make_shared<Row>();
        row->year = years->Item(i);
        row->jahr = row->year->JAHR();
        // A year without a client is still listed, with its client and fiscal year texts left
        // empty.
        if (const auto client = row->year->GetMandant()) {
            row->client = QStringLiteral("%1 - %2").arg(client->NR()).arg(client->KURZNAME());
            row->fiscalYear = client->WJ_VON() + QStringLiteral(" - ") + client->WJ_BIS();
        }
        m_all.push_back(row);
    }
    // The source asks m_view on each call and keeps no rows of its own, so changing m_view needs
    // only a Refetch. The grid counts rows from 1 and the vector from 0; a row outside the range
    // gives null.
    auto source = std::make_shared<platform::ObjectRowSource<Row>>(
        [this] { return int(m_view.size()); },
        [this](int row) { return row >= 1 && row <= int(m_view.size()) ? m_view[size_t(row - 1)] : nullptr; });
    // These names have to match the keys of the columns added in the constructor. "ID" has no
    // column among them.
    source->addField(QStringLiteral("NR"), &Row::client)
        .addField(QStringLiteral("WJ"), &Row::fiscalYear)
        .addField(QStringLiteral("BJ"), &Row::jahr)
        .addField(QStringLiteral("ID"), [](const Row &row) { return row.year->ID(); });
    m_grid->setSource(source);
    // Comes after setSource, so that the Refetch inside it reads the new rows.
    showRows(false);
    m_progressText->clear();
}

// m_view shares the row objects with m_all, so nothing is copied. The filter is applied only here:
// a row unmarked while only selected ones are shown stays visible until a view button is pressed
// again.
void fFIBUMandantenKonsulidieren::showRows(bool selectedOnly)
{
    m_view.clear();
    for (const auto &row : m_all)
        if (!selectedOnly || row->year->KZMaster || row->year->KZMarkiert)
            m_view.push_back(row);
    m_grid->Refetch();
}

// With three rows in view, 1 to 3 give a year; 0 or 4 give null. Callers rely on null for no row.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> fFIBUMandantenKonsulidieren::yearAt(int row) const
{
    return row >= 1 && row <= int(m_view.size()) ? m_view[size_t(row - 1)]->year : nullptr;
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> fFIBUMandantenKonsulidieren::currentYear() const
{
    return yearAt(forms::currentPosition(*m_grid));
}

// Decides which menu entries the current row gets, in three cases. No row gives an empty caption,
// hence no menu. The master can only be released, not marked. Another row can be marked, and can
// become master only while there is none.
fFIBUMandantenKonsulidieren::PopUp fFIBUMandantenKonsulidieren::popUpForCurrentRow() const
{
    const auto year = currentYear();
    if (!year)
        return {};
    if (year->KZMaster)
        return {QStringLiteral("Zeile ist kein Master"), true, false};
    // Searches m_all and not m_view, so a master hidden by the view still counts and no second one
    // can be set.
    bool otherMaster = false;
    for (const auto &row : m_all)
        otherMaster = otherMaster || row->year->KZMaster;
    return {QStringLiteral("Zeile als Master"), !otherMaster, true};
}

void fFIBUMandantenKonsulidieren::contextMenu(const QPoint &position)
{
    const PopUp offer = popUpForCurrentRow();
    if (offer.masterCaption.isEmpty())
        return;
    QMenu menu(this);
    QAction *master = menu.addAction(offer.masterCaption, this, &fFIBUMandantenKonsulidieren::mnuPopUpMaster_Click);
    master->setObjectName(QStringLiteral("mnuPopUpMaster"));
    master->setEnabled(offer.masterEnabled);
    QAction *mark =
        menu.addAction(QStringLiteral("Zeile markieren"), this, &fFIBUMandantenKonsulidieren::mnuPopUpMarkieren_Click);
    mark->setObjectName(QStringLiteral("mnuPopUpMarkieren"));
    mark->setEnabled(offer.markEnabled);
    menu.exec(m_grid->mapToGlobal(position));
}

void fFIBUMandantenKonsulidieren::mnuPopUpMaster_Click()
{
    const auto year = currentYear();
    // The offer is worked out afresh instead of relying on the greyed-out entry, so the rule of
    // one master also holds when this method is called without the menu.
    const PopUp offer = popUpForCurrentRow();
    if (!year || !offer.masterEnabled)
        return;
    year->KZMaster = !year->KZMaster;
    // Keeps the master's year for the comparison in mnuPopUpMarkieren_Click and for the start; 0
    // means there is no master.
    m_masterJahr = year->KZMaster ? year->JAHR() : 0;
    m_grid->Refetch();
}

void fFIBUMandantenKonsulidieren::mnuPopUpMarkieren_Click()
{
    const auto year = currentYear();
    if (!year || !popUpForCurrentRow().markEnabled)
        return;
    // Only setting a mark is checked; taking one away is always possible. With a master of 2023 a
    // row of 2022 is refused, and with m_masterJahr at 0 there is nothing to compare with.
    if (!year->KZMarkiert && m_masterJahr != 0 && year->JAHR() != m_masterJahr) {
        notice("Es können nur gleiche BJ konsolidiert werden!");
        return;
    }
    year->KZMarkiert = !year->KZMarkiert;
    m_grid->Refetch();
}

void fFIBUMandantenKonsulidieren::SelektierteAnzeigen()
{
    showRows(true);
}

void fFIBUMandantenKonsulidieren::AlleAnzeigen()
{
    showRows(false);
}

// Looks at all rows, including those the current view hides. The first check that fails shows its
// notice and ends the method, so the user sees one message at a time.
bool fFIBUMandantenKonsulidieren::XF_ValidateEntries()
{
    bool master = false;
    bool marked = false;
    for (const auto &row : m_all) {
        master = master || row->year->KZMaster;
        marked = marked || row->year->KZMarkiert;
    }
    if (!master) {
        notice("Es wurde kein Master-Mandant angegeben. Bitte korrigieren Sie Ihre Eingabe.");
        return false;
    }
    if (!marked) {
        notice("Es wurde kein Mandant zusätzlich zum Master angegeben. Bitte korrigieren Sie Ihre Eingabe.");
        return false;
    }
    if (m_name->Text().trimmed().isEmpty()) {
        notice("Es wurde kein Kurzname für den Mandanten angegeben. Bitte korrigieren Sie Ihre Eingabe.");
        m_name->setFocus();
        return false;
    }
    return true;
}

void fFIBUMandantenKonsulidieren::cmdStarten_Click()
{
    // The entries are checked before the right to create a client is asked for, which is needed
    // because the merge creates one.
    if (!XF_ValidateEntries() || !mayDo(RechtNeuerMandant))
        return;
    clsFIBUApplication *root = accountingRoot();
    if (!root)
        return;
    qint32 masterClient = 0;
    // Clients are collected here, not fiscal years; the year to merge goes along separately as
    // m_masterJahr.
    QList<qint32> marked;
    for (const auto &row : m_all) {
        if (row->year->KZMaster && masterClient == 0)
            masterClient = row->year->ID_MANDANT();
        else if (row->year->KZMarkiert)
            marked << row->year->ID_MANDANT();
    }
    // Set only for the duration of the run, so that the progress calls reach this dialog's bar and
    // text.
    root->setAblauf([this](qint32 value, const QString &text) { myObjekt_Ablauf(value, text); });
    qint32 position = 0;
    {
        // The inner braces end this object as soon as the merge returns, before any notice is
        // shown or the dialog closes.
        shell::ErrorOperation operation;
        position = root->MandantenKonsulidieren(m_name->Text().trimmed(), m_masterJahr, masterClient, marked);
    }
    // Cleared before the result is looked at, so the failure path drops the callback too.
    root->setAblauf({});
    // A position of 0 or less means failure. The dialog then stays open with its choices, and the
    // user can start again.
    if (position <= 0) {
        notice("Es ist ein Fehler aufgetreten, bitte versuchen Sie es später nochmal.");
        return;
    }
    // The dialog closes before the restart, which sets up the accounting window anew. If the
    // switch to the new client does not succeed, the restart is left out.
    done(Accepted);
    if (switchClient(*root, position))
        RestartConFibu();
}

// One call may change the bar, the text or both: a value of 0 or less leaves the bar as it is, and
// an empty text keeps the last message.
void fFIBUMandantenKonsulidieren::myObjekt_Ablauf(qint32 Value, const QString &Text)
{
    if (Value > 0)
        m_progress->setValue(Value);
    if (!Text.isEmpty())
        m_progressText->setText(Text);
}

} // namespace accounting::window
