/*
 * Puts the lines of a collection run into two grids, one for the run's results and one for its
 * errors. Each setParentObj wraps the given lines in a lists::CollectionSource, adds computed
 * fields made by the small functions below, and binds the grid columns to those fields or to
 * properties of the line. In the results widget the menu commands and the total work on m_lines
 * directly, and the grid supplies just the position of a line, counted from 1. The ticks of
 * invoice lines come from a cached set of paid positions, which has to be dropped whenever the
 * lines are bound anew or stored rows change.
 */
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "platform/DataGrid.h"
#include "platform/PlainText.h"
#include "runs/debitpositions/RunRight.h"
#include "runs/invoices/PaymentBookings.h"
#include "runs/invoices/RunLetters.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace runs::collection {

namespace {

// Keys are read as Latin-1 and captions as UTF-8, so umlauts may stand in a caption but not in a
// key.
void bapiBEITRAGSEINZUGERGEBNISColumns(platform::DataGrid &grid,
                                       std::initializer_list<std::tuple<const char *, const char *, int>> columns)
{
    for (const auto &[key, caption, width] : columns) {
        platform::DataGridColumn &column = grid.AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        column.setWidth(width);
        // An empty caption hides the column but leaves it in the grid, where its values can still
        // be read: {"KeinZahler", "", 10} is not shown, yet the row format depends on it.
        if (!*caption)
            column.setVisible(false);
    }
}

// The text serves as the group value and holds the name without a number, so payers with the same
// full name give the same value.
QString bapiBEITRAGSEINZUGERGEBNISPayerGroup(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    return QStringLiteral("Zahler: ") + line.ZAHLERFULLNAME();
}

// Gives an empty text, not "0", when the line has no payer.
QString bapiBEITRAGSEINZUGERGEBNISMemberNumber(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    const auto payer = line.Person();
    return payer ? QString::number(payer->MITGL_NR()) : QString();
}

// A zero amount becomes an empty text, so its cell stays blank instead of showing a formatted
// zero.
QString bapiBEITRAGSEINZUGERGEBNISAmount(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    return line.BETRAG() == 0 ? QString() : line.amount().format(QStringLiteral("##0.00"));
}

// The member paid for is looked up apart from the payer and may be missing; the cell is then
// empty.
QString bapiBEITRAGSEINZUGERGEBNISPaidFor(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    const auto member = line.ZahlungFuer();
    return member ? member->FullName() : QString();
}

// A line whose payer is gone or has left is shown so that the treasurer sees it was not collected.
QString bapiBEITRAGSEINZUGERGEBNISNoPayer(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    // The row format compares this text with "1", so both places must keep the same two values.
    return line.Person() ? QStringLiteral("0") : QStringLiteral("1");
}

// For member number 17 the text is "[17] " followed by the full name. The number goes in first
// because digits cannot form a place marker; the name is put in last and is therefore not searched
// for one.
QString bapiBEITRAGSEINZUGERGEBNISErrorMember(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    const auto member = line.FehlerPerson();
    return member ? QStringLiteral("[%1] %2").arg(member->MITGL_NR()).arg(member->FullName()) : QString();
}

// Returns the birthday as a value rather than as text, which leaves its display to the column's
// date format. Without a member the QVariant is invalid and the cell has nothing to show.
QVariant bapiBEITRAGSEINZUGERGEBNISErrorBirthday(const clsBEITRAGSEINZUEGE_LOGItem &line)
{
    const auto member = line.FehlerPerson();
    return member ? QVariant(member->GEBTAG()) : QVariant();
}

} // namespace

// Lays out the grid, the total and the menu once; later calls of setParentObj change just what
// they show.
bapiBEITRAGSEINZUGERGEBNIS::bapiBEITRAGSEINZUGERGEBNIS(QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this)), m_total(new platform::PlainLabel(this))
{
    setObjectName(QStringLiteral("bapiBEITRAGSEINZUGERGEBNIS"));
    // Added directly and not through the helper above, which would hide a column that has no
    // caption.
    m_grid->AddColumn(QStringLiteral("ICON"), QString()).setWidth(33);
    bapiBEITRAGSEINZUGERGEBNISColumns(*m_grid, {{"GruppierfeldZahler", "", 100},
                                                {"KeinZahler", "", 10},
                                                {"M_Nr", "M-Nr", 100},
                                                {"Name", "Name", 167},
                                                {"Abteilung", "Abteilung", 133},
                                                {"BS_NR", "BS-Nr", 100},
                                                {"BS", "Beitragsschlüssel", 133},
                                                {"Betrag", "Betrag", 67},
                                                {"Buchungstext", "Buchungstext", 167},
                                                {"Mitglied", "Mitglied", 100}});
    // The payer's group values carry their own words ("Zahler: …").
    m_grid->Column(QStringLiteral("GruppierfeldZahler"))->setGroupCaption(QString());
    m_grid->Column(QStringLiteral("Betrag"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->AddFormatStyle(QStringLiteral("ERROR"), platform::DataGridStyle{Qt::white, Qt::red});
    // The hidden KeinZahler column decides the look of the row: "1" selects the ERROR style, and
    // for other values the style handed in stays as it is.
    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [](const platform::DataGridRowValues &values, QString &style) {
                if (values.Value(QStringLiteral("KeinZahler")).toString() == QLatin1String("1"))
                    style = QStringLiteral("ERROR");
            });
    m_total->setObjectName(QStringLiteral("lblSumme"));
    forms::column(
        this, {forms::wide(m_grid), forms::row({QString::fromUtf8("Summe der Beträge:"), m_total, forms::stretch})});

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopUp"));
    // The captions given here are starting texts; preparePopup replaces the first two with ones
    // that name the payer. The object names stay the same and so remain usable for finding an
    // entry.
    const auto entry = [this](const char *name, const char *caption) {
        QAction *action = m_popup->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    m_mnuZahlungseingang = entry("mnuZahlungseingang", "Zahlungseingang verbuchen");
    m_mnuRuecklastschrift = entry("mnuRuecklastschrift", "Rücklastschrift erzeugen");
    m_mnuRechnungDrucken = entry("mnuRechnungDrucken", "Rechnung drucken");
    connect(m_mnuZahlungseingang, &QAction::triggered, this, &bapiBEITRAGSEINZUGERGEBNIS::XX_Zahlungseingang);
    connect(m_mnuRuecklastschrift, &QAction::triggered, this, &bapiBEITRAGSEINZUGERGEBNIS::XX_Ruecklastschrift);
    connect(m_mnuRechnungDrucken, &QAction::triggered, this, &bapiBEITRAGSEINZUGERGEBNIS::XX_RechnungenDrucken);
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                // The point serves to tell whether a data cell was hit and where the menu opens.
                // Which line the menu is about comes from the grid's current row, through
                // preparePopup, and a false from there keeps the menu shut.
                if (button == Qt::RightButton && m_grid->HitTest(point) == platform::DataGridHitArea::DataCell &&
                    preparePopup())
                    m_popup->popup(m_grid->mapToGlobal(point));
            });
    // Binding no lines puts the columns and the total into their empty state before a run is set.
    // It must come last, since it uses the grid and the total label.
    setParentObj(nullptr);
}

// Kinds other than Rechnung, including the 0 that runKind gives without a run, are judged by the
// line's own ID_BJOURNAL.
bool bapiBEITRAGSEINZUGERGEBNIS::settled(const clsBEITRAGSEINZUEGE_LOGItem &line, int kind) const
{
    if (kind != clsBEITRAGSEINZUEGEItem::Rechnung)
        return line.ID_BJOURNAL() > 0;
    // An unset optional means "not read yet", while an empty set means that no invoice is paid and
    // is not read again. The member is mutable because this const method fills it on first use.
    if (!m_paidPositions)
        m_paidPositions = m_lines ? m_lines->paidInvoicePositions() : QSet<qint32>();
    return m_paidPositions->contains(line.ID_RECHNUNGENPOS());
}

// The run is found as the parent of its lines. The dynamic_cast yields null when the parent is of
// another type, and the result is then 0, as it is without lines.
int bapiBEITRAGSEINZUGERGEBNIS::runKind() const
{
    const auto *run = m_lines ? dynamic_cast<const clsBEITRAGSEINZUEGEItem *>(m_lines->Parent()) : nullptr;
    return run ? run->ART() : 0;
}

bool bapiBEITRAGSEINZUGERGEBNIS::preparePopup()
{
    // Positions start at 1, so the 0 of a group row is turned away before Item is asked.
    const auto line = m_lines && CurrentColIndex() > 0 ? m_lines->Item(CurrentColIndex()) : nullptr;
    if (!line)
        return false;
    const int kind = runKind();
    // A payment can be booked in an invoice run as long as the line's invoice is unpaid. This asks
    // the line itself and not the cached m_paidPositions.
    m_mnuZahlungseingang->setEnabled(kind == clsBEITRAGSEINZUEGEItem::Rechnung && !line->KZRechnungBezahlt());
    m_mnuZahlungseingang->setText(QStringLiteral("Geldeingang buchen für ") + line->ZAHLERFULLNAME());
    // A debit can be returned once it has been booked, which a nonzero ID_BJOURNAL shows.
    m_mnuRuecklastschrift->setEnabled(kind == clsBEITRAGSEINZUEGEItem::Lastschrift && line->ID_BJOURNAL() != 0);
    m_mnuRuecklastschrift->setText(QString::fromUtf8("Rücklastschrift für ") + line->ZAHLERFULLNAME());
    m_mnuRechnungDrucken->setEnabled(kind == clsBEITRAGSEINZUEGEItem::Rechnung);
    return true;
}

// Checks line and right again, because the method is public and can be called without the menu.
void bapiBEITRAGSEINZUGERGEBNIS::XX_Zahlungseingang()
{
    const auto line = m_lines && CurrentColIndex() > 0 ? m_lines->Item(CurrentColIndex()) : nullptr;
    if (!line || !runs::mayRunDues())
        return;
    // The payment goes to the first invoice found for the line's invoice position; if none is
    // found, the command ends without doing anything.
    const auto invoices = runs::invoices::invoicesOfPosition(*line, line->ID_RECHNUNGENPOS(), false);
    const auto invoice = invoices->CountAll() > 0 ? invoices->Item(1) : nullptr;
    if (invoice)
        runs::invoices::bookPaymentReceived(*invoice, this);
}

// The booking is made for the payer, so a line without one is passed over. Whether the line suits
// a returned debit is judged earlier, when preparePopup enables the entry.
void bapiBEITRAGSEINZUGERGEBNIS::XX_Ruecklastschrift()
{
    const auto line = m_lines && CurrentColIndex() > 0 ? m_lines->Item(CurrentColIndex()) : nullptr;
    if (!line || !line->Person() || !runs::mayRunDues())
        return;
    runs::invoices::bookReturnedDebit(line->Person(), this);
}

void bapiBEITRAGSEINZUGERGEBNIS::XX_RechnungenDrucken()
{
    clsApplication *root = basAllgemein::currentApplication();
    if (!root || !m_lines)
        return;
    // The rows chosen when the command was given; the windows close before the letters are made.
    std::vector<std::shared_ptr<clsBEITRAGSEINZUEGE_LOGItem>> chosen;
    // Group rows can be part of the selection but stand for no line, so they are skipped. The
    // shared pointers keep the chosen lines alive even if the widget is bound to another list
    // while the letters are written.
    for (const platform::DataGridSelectedItem &selected : m_grid->SelectedItems())
        if (selected.RowType == platform::DataGridRowType::DataRow && selected.ItemPosition > 0)
            chosen.push_back(m_lines->Item(selected.ItemPosition));
    // With no data row selected the vector is empty and is still handed on.
    runs::invoices::writeLineInvoiceLetters(*root, chosen, window());
}

void bapiBEITRAGSEINZUGERGEBNIS::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines)
{
    // Must be set before runKind and showTotal are called below, as both read m_lines.
    m_lines = lines;
    m_paidPositions.reset();
    // A payment or a bank file stored, here or elsewhere, ticks the lines it settles.
    delete m_storedRows;
    // The follower of the former list is deleted before this one is made, so rebinding does not
    // pile up callbacks; on the first call the pointer is null, which delete accepts. The callback
    // drops the paid positions, so the next tick asked for reads them anew, and then forms the
    // total again.
    m_storedRows = forms::followStoredRows(
        *m_grid, lines, {QStringLiteral("BEITRAGSEINZUEGE_LOG"), QStringLiteral("RECHNUNGEN")}, [this] {
            m_paidPositions.reset();
            showTotal();
        });
    std::shared_ptr<lists::CollectionSource> source;
    // The group is added again on each binding, so the old one has to go first.
    m_grid->ClearGroups();
    if (lines) {
        source = std::make_shared<lists::CollectionSource>(lines);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("Gruppe"), &bapiBEITRAGSEINZUGERGEBNISPayerGroup);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("MNr"), &bapiBEITRAGSEINZUGERGEBNISMemberNumber);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("BetragText"), &bapiBEITRAGSEINZUGERGEBNISAmount);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("FuerText"), &bapiBEITRAGSEINZUGERGEBNISPaidFor);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("OhneZahler"), &bapiBEITRAGSEINZUGERGEBNISNoPayer);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("AbtText"),
                                                      &clsBEITRAGSEINZUEGE_LOGItem::AbteilungText);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("BSName"), &clsBEITRAGSEINZUEGE_LOGItem::BSText);
        // Read once per binding and captured by value, so the cast to the run is not repeated for
        // each line.
        const int kind = runKind();
        // An unsettled line gives an invalid QVariant, which leaves the icon cell without a
        // picture.
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("Erledigt"), [this, kind](const auto &line) {
            return settled(line, kind) ? QVariant(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton))
                                       : QVariant();
        });
        m_grid->AddGroup(QStringLiteral("GruppierfeldZahler"));
    }
    // In each pair the grid column comes first and the source's field second, and the two names
    // often differ. Without lines the source is null and the same pairs are passed.
    m_grid->setSource(source, {{QStringLiteral("ICON"), QStringLiteral("Erledigt")},
                               {QStringLiteral("GruppierfeldZahler"), QStringLiteral("Gruppe")},
                               {QStringLiteral("KeinZahler"), QStringLiteral("OhneZahler")},
                               {QStringLiteral("M_Nr"), QStringLiteral("MNr")},
                               {QStringLiteral("Name"), clsBEITRAGSEINZUEGE_LOGItem::Prop::ZAHLERFULLNAME},
                               {QStringLiteral("Abteilung"), QStringLiteral("AbtText")},
                               {QStringLiteral("BS_NR"), clsBEITRAGSEINZUEGE_LOGItem::Prop::BS},
                               {QStringLiteral("BS"), QStringLiteral("BSName")},
                               {QStringLiteral("Betrag"), QStringLiteral("BetragText")},
                               {QStringLiteral("Buchungstext"), clsBEITRAGSEINZUEGE_LOGItem::Prop::BUCHUNGSTEXT},
                               {QStringLiteral("Mitglied"), QStringLiteral("FuerText")}});
    showTotal();
}

// The sum comes from the collection, not from the rows of the grid; without lines it is a default
// Amount, shown in the same format.
void bapiBEITRAGSEINZUGERGEBNIS::showTotal()
{
    const money::Amount total = m_lines ? m_lines->Summe() : money::Amount();
    m_total->setText(total.format(QStringLiteral("##0.00")) + QStringLiteral(" €"));
}

int bapiBEITRAGSEINZUGERGEBNIS::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void bapiBEITRAGSEINZUGERGEBNIS::DoPrint()
{
    members::printList(QStringLiteral("BEITRAGSEINZUG"), *m_grid);
}

// Each column here has a caption, so the helper hides none of them. As in the results widget, the
// empty binding comes last.
bapiBEITRAGSEINZUGERGEBNIS_F::bapiBEITRAGSEINZUGERGEBNIS_F(QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiBEITRAGSEINZUGERGEBNIS_F"));
    bapiBEITRAGSEINZUGERGEBNISColumns(*m_grid, {{"Name", "Name", 167},
                                                {"GEB_TAG", "Geburtstag", 100},
                                                {"Abteilung", "Abteilung", 133},
                                                {"BS", "Beitragsschlüssel", 100},
                                                {"Meldung", "Meldung", 167}});
    m_grid->Column(QStringLiteral("GEB_TAG"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    auto *print = new QPushButton(QStringLiteral("Drucken"), this);
    print->setObjectName(QStringLiteral("cmdDrucken"));
    forms::column(this, {forms::wide(m_grid), forms::row({print, forms::stretch})});
    connect(print, &QPushButton::clicked, this, &bapiBEITRAGSEINZUGERGEBNIS_F::DoPrint);
    setParentObj(nullptr);
}

// Unlike the results widget, this one follows no stored rows: the list is bound anew just when
// setParentObj is called.
void bapiBEITRAGSEINZUGERGEBNIS_F::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines)
{
    m_lines = lines;
    std::shared_ptr<lists::CollectionSource> source;
    m_grid->ClearGroups();
    if (lines) {
        source = std::make_shared<lists::CollectionSource>(lines);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("Mitglied"),
                                                      &bapiBEITRAGSEINZUGERGEBNISErrorMember);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("GEB_TAG"),
                                                      &bapiBEITRAGSEINZUGERGEBNISErrorBirthday);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("AbtText"),
                                                      &clsBEITRAGSEINZUEGE_LOGItem::AbteilungText);
        source->addField<clsBEITRAGSEINZUEGE_LOGItem>(QStringLiteral("BSName"), &clsBEITRAGSEINZUEGE_LOGItem::BSText);
        // The Name column shows the text with the member number in front, so members who share a
        // name but not a number fall into separate groups.
        m_grid->AddGroup(QStringLiteral("Name"));
    }
    m_grid->setSource(source,
                      {{QStringLiteral("Name"), QStringLiteral("Mitglied")},
                       {QStringLiteral("GEB_TAG"), QStringLiteral("GEB_TAG"), platform::DataGridCellRule::PositiveOnly},
                       {QStringLiteral("Abteilung"), QStringLiteral("AbtText")},
                       {QStringLiteral("BS"), QStringLiteral("BSName")},
                       {QStringLiteral("Meldung"), clsBEITRAGSEINZUEGE_LOGItem::Prop::FEHLERTEXT}});
}

void bapiBEITRAGSEINZUGERGEBNIS_F::DoPrint()
{
    members::printList(QStringLiteral("Fehlerliste Beitragseinzug"), *m_grid);
}

} // namespace runs::collection
