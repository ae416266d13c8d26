/*
 * Lets the user pick booked batches and enter the two numbers a DATEV handover needs, and closes
 * with acceptance only once these are usable. The caller hands in the batches with setParentObj
 * and may replace the starting numbers with setNumbers. The start button runs XX_Starten, which
 * reads the input through the same getters that the caller uses for the result. Nothing is
 * exported here: the dialog only holds the choice, and the getters read the live controls, so they
 * need the dialog to exist still.
 */
#include "fFIBUDatev.h"

#include "ExportClub.h"
#include "KneFile.h"
#include "platform/PlainText.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace exchange {

namespace {

// Unreadable input, such as an empty field, gives 0. That lies below both permitted ranges, so
// XX_Starten refuses it without a separate check.
qint32 numberIn(const basisTextbox &field)
{
    bool ok = false;
    const qint32 number = conv::CLng(field.Text(), &ok);
    return ok ? number : 0;
}

} // namespace

fFIBUDatev::fFIBUDatev(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFIBUDatev"));
    setWindowTitle(QStringLiteral("Buchungen -> DATEV"));
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget();
    auto *text = new platform::PlainLabel(
        QStringLiteral("Bitte wählen Sie aus den bereits verbuchten Abrechnungsnummern einen oder "
                       "mehrere aus die für den Export berücksichtigt werden sollen."),
        page);
    text->setObjectName(QStringLiteral("lblBeschreibung"));
    text->setWordWrap(true);
    m_grid = forms::newRowGrid(page);
    m_grid->setMultiSelect(true);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_abrechnungsnummer = controls::inputField(page, QStringLiteral("txtAbrechnungsnummer"),
                                               QStringLiteral("nächste Abr.-Nr. bei DATEV"), controls::fmtInteger);
    // Two characters still admit 70 to 99, so the length does not replace the range check in
    // XX_Starten.
    m_abrechnungsnummer->setMaxLength(2);
    m_datentraeger = controls::inputField(page, QStringLiteral("txtDatentraegernummer"),
                                          QStringLiteral("Datenträgernummer"), controls::fmtInteger);
    m_datentraeger->setMaxLength(3);
    // The longer caption sets the indentation of both.
    for (basisTextbox *field : {m_abrechnungsnummer, m_datentraeger})
        field->setIndentation(3000);
    auto *carrier = new QGroupBox(QStringLiteral("Erstellung einer neues Diskette"), page);
    forms::column(carrier, {m_abrechnungsnummer, m_datentraeger});
    forms::column(page, {text, forms::wide(m_grid), carrier});
    tabs->addTab(page, QStringLiteral("Auswahl"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Starten"), QStringLiteral("cmdStarten"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUDatev::XX_Starten);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
    // Needs both input fields, so it comes after their creation.
    setNumbers(1, 1);
    resize(560, 420);
}

// The grid and StapelIDs must work on the same collection, because a chosen row is later found
// again by its position in it. A null pointer empties the grid. Every batch starts out selected,
// so the user deselects what is not wanted.
void fFIBUDatev::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches)
{
    m_batches = batches;
    m_grid->setSource(batches ? std::make_shared<lists::CollectionSource>(batches) : nullptr);
    m_grid->SelectAll();
}

void fFIBUDatev::setNumbers(qint32 abrechnungsnummer, qint32 datentraeger)
{
    m_abrechnungsnummer->setText(QString::number(abrechnungsnummer));
    m_datentraeger->setText(QString::number(datentraeger));
}

QList<qint32> fFIBUDatev::StapelIDs() const
{
    QList<qint32> ids;
    if (!m_batches)
        return ids;
    // Rows that are not data rows, or have no position, stand for no batch and are skipped.
    // Positions count from 1, hence the test for more than 0.
    for (const platform::DataGridSelectedItem &chosen : m_grid->SelectedItems())
        if (chosen.RowType == platform::DataGridRowType::DataRow && chosen.ItemPosition > 0)
            ids.append(m_batches->Item(chosen.ItemPosition)->ID());
    return ids;
}

qint32 fFIBUDatev::DATEVAbrechnungsnummer() const
{
    return numberIn(*m_abrechnungsnummer);
}

qint32 fFIBUDatev::Datentraegernummer() const
{
    return numberIn(*m_datentraeger);
}

// Each refusal returns before accept(), so the dialog stays open with the input kept and only the
// first problem is reported.
void fFIBUDatev::XX_Starten()
{
    const auto refuse = [](const QString &text) { hinweis(text, platform::vbInformation); };
    if (StapelIDs().isEmpty()) {
        refuse(QStringLiteral("Bitte wählen Sie mindestens eine Abrechnungsnummer für den Export aus."));
        return;
    }
    // An entry of 70 is refused, as is an empty field, read as 0. The message spells out 69
    // itself, so a change of lastSettlement must be made there too.
    if (DATEVAbrechnungsnummer() < 1 || DATEVAbrechnungsnummer() > kne::lastSettlement) {
        refuse(QStringLiteral("Bitte geben Sie als nächste Abrechnungsnummer bei DATEV eine Zahl von 1 bis 69 ein."));
        return;
    }
    if (Datentraegernummer() < 1 || Datentraegernummer() > 999) {
        refuse(QStringLiteral("Bitte geben Sie als Datenträgernummer eine Zahl von 1 bis 999 ein."));
        return;
    }
    // Set before accept() so that the flag is already right when the dialog reports its end.
    m_cancel = false;
    accept();
}

} // namespace exchange
