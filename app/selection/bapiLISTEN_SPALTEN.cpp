/*
 * Edits one column of a list at a time, addressed by m_shown, its 1-based position in m_columns,
 * with 0 meaning none. showColumn copies that column into the boxes and the field table, and
 * DataToBapi copies them back into the same objects. A refill overwrites the controls, so the
 * handlers that add, move or switch something call DataToBapi first, then change the collection,
 * then refill through XX_DataToForm or showColumn. List lines and table rows carry their
 * collection position as user data, because entries marked deleted are skipped and a visible row
 * number may differ from the position.
 */
#include "selection/bapiLISTEN_SPALTEN.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/DeleteAtOnce.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "selection/SelectionFields.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace selectionscreens {

namespace {

// Column indexes of m_fields, in the order of the header labels set in the constructor. A new cell
// needs its label there, a larger column count, and a line in both showColumn and DataToBapi.
enum FieldCell { CellName, CellSumme, CellTeiler, CellFett, CellKursiv };

// A cell that is not editable still shows its box, but without Qt::ItemIsUserCheckable a click
// cannot change it, so DataToBapi reads back the state put in here.
QTableWidgetItem *checkCell(bool checked, bool editable)
{
    auto *cell = new QTableWidgetItem;
    cell->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
    cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return cell;
}

} // namespace

bapiLISTEN_SPALTEN::bapiLISTEN_SPALTEN(QWidget *parent) : RecordPage(parent)
{
    setObjectName(QStringLiteral("bapiLISTEN_SPALTEN"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("GridEXSpalten"));
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, Qt lets an auto-default button react to the Enter key; switched off, Enter
        // in a caption box does not trigger one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *neu = button("NEW", "Neue Spalte");
    QPushButton *del = button("DEL", "Spalte löschen");
    QPushButton *add = button("cmdFeldHinzufuegen", "Feld hinzufügen");
    m_sort = button("SORT", "Spalte verlagern");
    QPushButton *delField = button("cmdFeldLoeschen", "Feld löschen");
    m_caption1 = controls::inputField(this, QStringLiteral("txtUEBERSCHRIFT"), QStringLiteral("Überschrift 1"));
    m_caption1->setMaxLength(50);
    m_caption2 = controls::inputField(this, QStringLiteral("txtUEBERSCHRIFT2"), QStringLiteral("Überschrift 2"));
    m_caption2->setMaxLength(50);
    m_width = controls::inputField(this, QStringLiteral("txtSPALTENBREITE"), QStringLiteral("Spaltenbreite"),
                                   controls::fmtInteger);
    m_width->setNumericMin(1);
    m_width->setNumericMax(99);
    m_newField = fieldChoice(this, QStringLiteral("txtNeuesFeld"), QString::fromUtf8("Neues Feld wählen:"));
    m_fields = new QTableWidget(0, 5, this);
    m_fields->setObjectName(QStringLiteral("GridEXFelder"));
    m_fields->setHorizontalHeaderLabels({QStringLiteral("Feldname"), QStringLiteral("Summe"), QStringLiteral("Teiler"),
                                         QStringLiteral("Fett"), QStringLiteral("Kursiv")});
    m_fields->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    forms::column(
        this,
        {forms::row({neu, del, m_sort, forms::stretch}),
         // The column's properties take the larger share: the new field's choice needs room for a caption.
         forms::row({forms::wide(m_list, 2),
                     forms::wide(forms::group(QStringLiteral("Eigenschaften für Spalte"),
                                              {m_caption1, m_caption2, forms::row({forms::wide(m_width), "Zeichen"}),
                                               forms::row({forms::wide(m_newField), add}), m_fields,
                                               forms::row({forms::stretch, delField})}),
                                 3)})});
    connect(neu, &QPushButton::clicked, this, &bapiLISTEN_SPALTEN::XX_NeueSpalte);
    connect(del, &QPushButton::clicked, this, &bapiLISTEN_SPALTEN::cmdSpalteLoeschen);
    connect(add, &QPushButton::clicked, this, &bapiLISTEN_SPALTEN::cmdFeldHinzufuegen);
    connect(m_sort, &QPushButton::clicked, this, &bapiLISTEN_SPALTEN::XX_Sort);
    connect(delField, &QPushButton::clicked, this, &bapiLISTEN_SPALTEN::cmdFeldLoeschen);
    // Order matters: DataToBapi still writes to the column in m_shown, the one being left, and
    // only then does showColumn move m_shown to the new line. Swapped, the edits would be
    // overwritten by the refill. A row of -1 (no current line) becomes position 0, which empties
    // the boxes.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        DataToBapi();
        showColumn(row < 0 ? 0 : m_list->item(row)->data(Qt::UserRole).toInt());
    });
}

// An object of another type, or null, leaves m_columns null and the page empty. m_shown is reset
// because the old position belonged to the previous list. Edits still in the boxes are not written
// back here, so a caller who wants them must call DataToBapi beforehand.
void bapiLISTEN_SPALTEN::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_columns = std::dynamic_pointer_cast<clsFREIELISTEN_SPALTEN>(object);
    m_shown = 0;
    XX_DataToForm();
}

void bapiLISTEN_SPALTEN::XX_DataToForm()
{
    // Clearing the list and choosing a line would fire currentRowChanged, whose handler calls
    // DataToBapi. By then m_shown may already name another column, as after XX_NeueSpalte, and the
    // old column's texts would be written into it.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    if (m_columns) {
        int row = 0;
        for (int i = 1; i <= m_columns->CountAll(); ++i) {
            const auto column = m_columns->Item(i);
            if (column->Status() == pattern::StatusDeleted)
                continue;
            // The number shown counts visible lines, while the user data keeps the position. With
            // positions 1, 2 and 3 and the second marked deleted, the lines read 1 and 2 but carry
            // 1 and 3.
            auto *line = new QListWidgetItem(QStringLiteral("%1  %2").arg(++row).arg(column->CAPTION1()), m_list);
            line->setData(Qt::UserRole, i);
            if (i == m_shown)
                m_list->setCurrentItem(line);
        }
    }
    showColumn(m_shown);
    updateSortButton();
}

void bapiLISTEN_SPALTEN::updateSortButton()
{
    // The columns are moved by re-reading them under the list's ID: a list never saved has none yet.
    const auto *list = m_columns ? qobject_cast<const pattern::ItemBase *>(m_columns->Parent()) : nullptr;
    // The button also stays off when no columns are set or their parent is no ItemBase. The status
    // is read at this moment only, so this has to be called again once the list has been stored.
    m_sort->setEnabled(!m_readOnly && list && list->Status() != pattern::StatusNew);
}

std::shared_ptr<clsFREIELISTEN_SPALTENItem> bapiLISTEN_SPALTEN::shownColumn() const
{
    // The range check makes 0 and a position beyond the end give null, which the callers take as
    // "no column chosen".
    return m_columns && m_shown > 0 && m_shown <= m_columns->CountAll() ? m_columns->Item(m_shown) : nullptr;
}

// Refills the controls without saving what they hold; callers that want to keep edits run
// DataToBapi first. Position 0 leaves the boxes and the table empty.
void bapiLISTEN_SPALTEN::showColumn(int position)
{
    m_shown = position;
    const auto column = shownColumn();
    m_caption1->setText(column ? column->CAPTION1() : QString());
    m_caption2->setText(column ? column->CAPTION2() : QString());
    m_width->setText(column ? QString::number(column->BREITE()) : QString());
    m_fields->setRowCount(0);
    if (!column)
        return;
    const auto fields = column->Felder();
    for (int f = 1; f <= fields->CountAll(); ++f) {
        const auto field = fields->Item(f);
        if (field->Status() == pattern::StatusDeleted)
            continue;
        const auto feld = field->Feld();
        // Only data types 1 and 2 count as numeric here. For other types, and for a field whose
        // dictionary entry is not found, sum and divisor are locked, while bold and italic stay
        // open.
        const bool numeric = feld && (feld->DATENTYP() == 1 || feld->DATENTYP() == 2);
        const int row = m_fields->rowCount();
        m_fields->insertRow(row);
        auto *name = new QTableWidgetItem(feld ? feld->CAPTION() : QString());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // DataToBapi and cmdFeldLoeschen find the field again through this position, not through
        // the table row, since skipped deleted fields make the two differ.
        name->setData(Qt::UserRole, f);
        m_fields->setItem(row, CellName, name);
        m_fields->setItem(row, CellSumme, checkCell(field->KZSUMME(), numeric));
        const double divisor = field->TEILER().toDouble();
        // A divisor of 0 means none and is shown as an empty cell; DataToBapi turns the empty cell
        // back into "0".
        auto *teiler = new QTableWidgetItem(divisor > 0 ? field->TEILER() : QString());
        if (!numeric)
            teiler->setFlags(Qt::ItemIsEnabled);
        m_fields->setItem(row, CellTeiler, teiler);
        m_fields->setItem(row, CellFett, checkCell(field->KZFETT(), true));
        m_fields->setItem(row, CellKursiv, checkCell(field->KZKURSIV(), true));
    }
}

// Writes the controls into the shown column's objects, not to the database, and with no column
// shown does nothing. The rows must still match the positions of the fields, so after a field is
// removed showColumn has to run before the next call. The result is true in either case.
bool bapiLISTEN_SPALTEN::DataToBapi()
{
    const auto column = shownColumn();
    if (!column)
        return true;
    column->setCAPTION1(m_caption1->Text());
    column->setCAPTION2(m_caption2->Text());
    column->setBREITE(m_width->Text().toInt());
    const auto fields = column->Felder();
    for (int row = 0; row < m_fields->rowCount(); ++row) {
        const auto field = fields->Item(m_fields->item(row, CellName)->data(Qt::UserRole).toInt());
        field->setKZSUMME(m_fields->item(row, CellSumme)->checkState() == Qt::Checked);
        bool numeric = false;
        const QString divisor = m_fields->item(row, CellTeiler)->text();
        // Only the success flag is used; the divisor is stored as typed. "100" stays "100", while
        // an empty cell or "abc" fails to convert and becomes "0".
        divisor.toDouble(&numeric);
        field->setTEILER(numeric ? divisor : QStringLiteral("0"));
        field->setKZFETT(m_fields->item(row, CellFett)->checkState() == Qt::Checked);
        field->setKZKURSIV(m_fields->item(row, CellKursiv)->checkState() == Qt::Checked);
    }
    return true;
}

void bapiLISTEN_SPALTEN::setReadOnly(bool value)
{
    m_readOnly = value;
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(!value);
    // Must follow the loop, which would otherwise switch the move button on for a list that was
    // never stored. It reads m_readOnly, which is therefore set first.
    updateSortButton();
    for (basisTextbox *box : {m_caption1, m_caption2, m_width, m_newField})
        box->setReadOnly(value);
    m_fields->setEnabled(!value);
}

bool bapiLISTEN_SPALTEN::IsDirty() const
{
    if (!m_columns)
        return false;
    // A new column counts as a change by its status alone, whatever its own IsDirty says.
    for (int i = 1; i <= m_columns->CountAll(); ++i)
        if (m_columns->Item(i)->IsDirty() || m_columns->Item(i)->Status() == pattern::StatusNew)
            return true;
    return false;
}

void bapiLISTEN_SPALTEN::XX_NeueSpalte()
{
    if (!m_columns)
        return;
    QString caption = platform::InputBox(QString::fromUtf8("Überschrift:"), QStringLiteral("Neue Spalte"));
    caption.replace(QLatin1Char('\''), QString::fromUtf8("´"));
    if (caption.isEmpty())
        return;
    // Saves the column shown so far; from here on m_shown and the boxes pass to the new one.
    DataToBapi();
    const auto column = m_columns->Add(pattern::StatusNew);
    column->setCAPTION1(caption);
    column->setBREITE(1);
    // Counted after the add, so the new column goes to the end: with three columns present it gets
    // 4.
    column->setREIHENFOLGE(m_columns->CountAll());
    m_shown = column->ColIndex();
    XX_DataToForm();
}

void bapiLISTEN_SPALTEN::cmdSpalteLoeschen()
{
    const auto column = shownColumn();
    if (!column) {
        platform::MsgBox(QString::fromUtf8("Bitte markieren Sie die Spalte die Sie löschen möchten."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    if (platform::MsgBox(QString::fromUtf8("Möchten Sie diese Spalte löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // A new column exists only in memory and is just removed. A stored one is first deleted
    // through deleteAtOnce, and if that fails the column stays in the list, so page and database
    // keep agreeing.
    if (column->Status() != pattern::StatusNew && !forms::deleteAtOnce(*column))
        return;
    m_columns->Remove(m_shown);
    m_columns->RefreshColIndex();
    // After the removal the old position would name the following column or none, so nothing is
    // shown until the user picks a line.
    m_shown = 0;
    XX_DataToForm();
}

void bapiLISTEN_SPALTEN::cmdFeldHinzufuegen()
{
    const auto column = shownColumn();
    const auto feld = dictionaryField(chosenField(*m_newField));
    if (!column || !feld)
        return;
    // A computed field needs its own handling by the list and may stand in it only once.
    if (feld->TABELLE().compare(QLatin1String("dummy"), Qt::CaseInsensitive) == 0) {
        // The search covers all columns of the list, not just the shown one, and compares the ID
        // of the dictionary field.
        for (int c = 1; c <= m_columns->CountAll(); ++c) {
            const auto fields = m_columns->Item(c)->Felder();
            for (int f = 1; f <= fields->CountAll(); ++f)
                if (fields->Item(f)->ID_FELD() == feld->ID()) {
                    platform::MsgBox(QString::fromUtf8("Dieses Feld wurde schon dieser Liste hinzugefügt.\nDieses "
                                                       "Feld setzt eine besondere Verarbeitung voraus und kann "
                                                       "deswegen nur einmal in einer Liste vorkommen."),
                                     platform::vbInformation, QStringLiteral("Hinweis"));
                    return;
                }
        }
    }
    // Needed before the add for two reasons: showColumn below overwrites the controls, and the
    // width comparison must see the width just typed.
    DataToBapi();
    const auto field = column->Felder()->Add(pattern::StatusNew);
    field->setID_FELD(feld->ID());
    field->setKZFETT(false);
    field->setKZKURSIV(false);
    field->setKZSUMME(false);
    field->setREIHENFOLGE(column->Felder()->CountAll());
    // The width only grows: a column of 1 that receives a field with default length 30 becomes 30,
    // while one of 40 stays at 40.
    if (column->BREITE() < feld->DEFAULTLENGTH())
        column->setBREITE(feld->DEFAULTLENGTH());
    showColumn(m_shown);
}

void bapiLISTEN_SPALTEN::cmdFeldLoeschen()
{
    const auto column = shownColumn();
    const int row = m_fields->currentRow();
    if (!column || row < 0)
        return;
    if (platform::MsgBox(QString::fromUtf8("Möchten Sie dieses Feld löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The refill at the end would drop unsaved edits to the other fields. The table is not rebuilt
    // by this call, so the row read above stays valid.
    DataToBapi();
    const auto fields = column->Felder();
    const int position = m_fields->item(row, CellName)->data(Qt::UserRole).toInt();
    const auto field = fields->Item(position);
    if (field->Status() != pattern::StatusNew && !forms::deleteAtOnce(*field))
        return;
    fields->Remove(position);
    fields->RefreshColIndex();
    // The fields behind the removed one have moved up; rebuilding the table gives the rows their
    // new positions.
    showColumn(m_shown);
}

void bapiLISTEN_SPALTEN::XX_Sort()
{
    const auto column = shownColumn();
    if (!column) {
        platform::MsgBox(QStringLiteral("Bitte markieren Sie die Spalte die Sie verlagern möchten."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    const auto *list = qobject_cast<const pattern::ItemBase *>(m_columns->Parent());
    // The columns are re-read from the database by the list's ID: a list never saved has nothing to re-read.
    if (list && list->Status() == pattern::StatusNew)
        return;
    const QString answer =
        platform::InputBox(QStringLiteral("Aktuelle Spalte einfügen vor Spalte:"), QStringLiteral("Spalte verlagern"));
    if (answer.isEmpty())
        return;
    bool whole = false;
    // The flag turns false for text such as "2a" or "1.5" as well as for numbers too large for an
    // int; blanks around the number are accepted.
    const int number = answer.trimmed().toInt(&whole);
    const auto inform = [](const QString &text) {
        platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
    };
    if (!whole) {
        inform(QString::fromUtf8("Sie haben einen ungültigen Wert eingegeben. Die Verlagerung kann nicht durchgeführt "
                                 "werden."));
        return;
    }
    // The upper limit is the order number of the last column. If that is 5, then 5 is accepted and
    // 6 refused; the check below refuses 0 and negative numbers. A column is shown at this point,
    // so the collection has a last item.
    if (number > m_columns->Item(m_columns->CountAll())->REIHENFOLGE()) {
        inform(QString::fromUtf8("Dieser Wert ist zu groß. Bitte korrigieren Sie Ihre Eingaben."));
        return;
    }
    if (number < 1) {
        inform(QStringLiteral("Dieser Wert ist zu klein. Bitte korrigieren Sie Ihre Eingaben."));
        return;
    }
    DataToBapi();
    m_columns->SetNewOrder(qint16(m_shown), qint16(number));
    // The move changes the positions, so the old one may now name a different column; the page
    // starts again with none chosen.
    m_shown = 0;
    XX_DataToForm();
}

} // namespace selectionscreens
