/*
 * Loads a query into a grid, lets the user search one column of it and gives back the key and
 * return values of the current row. LoadData has to run first: it builds the columns, the search
 * combo and the row source on which the searches and both Selected... getters depend. The "Suchen"
 * button and PreSelect share searchRows, which moves the grid's current row; the result is that
 * row, not a copy of it. m_lastFoundRow links one search to the next, and m_cancel tells whether
 * the current row counts as a choice.
 */
#include "controls/fAuswahlPicker.h"

#include "controls/DialogButtons.h"
#include "platform/PlainText.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/RowSource.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString fAuswahlPickerName = QStringLiteral("fAuswahlPicker");
// The first grid column stands for the search column when the caller does not know the field's name.
const QString AnyColumn = QStringLiteral("KEINEAHNUNG");
// 120 twips of breathing space after fitting a column to its content.
constexpr int ColumnPadding = 8;

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new EnterPressesFocusedButton(caption, parent);
    button->setObjectName(name);
    // Enter belongs to the search line and the grid, never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The type is checked before the cast, which is valid only for key events. Qt reports the main
// Enter key as Key_Return and the one on the number pad as Key_Enter.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

fAuswahlPicker::fAuswahlPicker(QWidget *parent) : QDialog(parent)
{
    setObjectName(fAuswahlPickerName);
    setWindowTitle(QStringLiteral("Auswahl"));

    m_txtsuchen = new basisTextbox(this);
    m_txtsuchen->setObjectName(QStringLiteral("txtsuchen"));
    m_txtsuchen->setCaption(QStringLiteral("Suche"));
    m_txtsuchen->setIndentation(600);
    m_lblIn = new platform::PlainLabel(QStringLiteral("in"), this);
    m_lblIn->setObjectName(QStringLiteral("lblIn"));
    m_cboSpalte = new QComboBox(this);
    m_cboSpalte->setObjectName(QStringLiteral("cboSpalte"));
    m_cmdSuchen = makeButton(QStringLiteral("cmdSuchen"), QStringLiteral("Suchen"), this);
    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdAuswahl"));
    // Enter belongs to the search line and the grid, never to a default button.
    const DialogButtons buttons = okCancelRow(this, false);
    m_cmdOK = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;

    auto *search = new QHBoxLayout;
    search->addWidget(m_txtsuchen, 1);
    search->addWidget(m_lblIn);
    search->addWidget(m_cboSpalte);
    search->addWidget(m_cmdSuchen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons.row);
    resize(560, 420);

    connect(m_txtsuchen, &basisTextbox::EnterPressed, this, &fAuswahlPicker::cmdSuchen_Click);
    // A combo box has no signal for Enter, so eventFilter catches the key and starts the search.
    m_cboSpalte->installEventFilter(this);
    connect(m_cmdSuchen, &QPushButton::clicked, this, &fAuswahlPicker::cmdSuchen_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &fAuswahlPicker::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fAuswahlPicker::cmdAbbrechen_Click);
    // The double click handler gets no position; the last press is kept for it, so that it can
    // tell a data cell from the header.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &position) { m_lastMouseDown = position; });
    connect(m_grid, &platform::DataGrid::DblClick, this, &fAuswahlPicker::grdAuswahl_DblClick);
    // Enter takes the same way as the "OK" button, including its check that a row with a key is
    // current.
    connect(m_grid, &platform::DataGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            cmdOK_Click();
    });
}

fAuswahlPicker::~fAuswahlPicker() = default;

// Builds the columns from DisplayFields, runs the query and ties its fields to the columns by
// position. With "NR;Nr|NAME;Name" and the key "ID" the grid gets NR, NAME and a hidden ID, so the
// SQL has to return its fields in just that order.
void fAuswahlPicker::LoadData(const QString &SQL, const QString &ReturnField, const QString &ReturnKeyField,
                              const QString &DisplayFields, clsDbLayer *DBLayer, const QVariantList &Values)
{
    m_returnKeyField = ReturnKeyField;
    m_returnFields = ReturnField.split(QLatin1Char('|'));
    m_lastFoundRow = 0;
    // The old source goes before the query runs, so a failed query leaves an empty grid and not
    // the rows of an earlier load.
    m_grid->setSource(nullptr);
    m_grid->ClearColumns();
    m_cboSpalte->clear();

    bool keyShown = false;
    for (const QString &part : DisplayFields.split(QLatin1Char('|'))) {
        const qsizetype separator = part.indexOf(QLatin1Char(';'));
        // A part without ";" gets no column and takes up no position. This also covers an empty
        // DisplayFields, which splits into one empty part.
        if (separator < 0)
            continue;
        const QString field = part.left(separator);
        const QString caption = part.mid(separator + 1);
        platform::DataGridColumn &column = m_grid->AddColumn(field, caption);
        // The item carries the column's index as its data; cmdSuchen_Click finds the column by
        // that and not by the item's place in the combo.
        m_cboSpalte->addItem(caption, column.Index());
        // A number sorts as a number, whatever its column's caption ("Nr", "Konto-Nr.").
        if (caption.compare(QLatin1String("nr"), Qt::CaseInsensitive) == 0 ||
            field.section(QLatin1Char('.'), -1).compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0)
            column.setSortType(platform::DataGridSortType::Numeric);
        // The whole name is compared here, unlike the sort rule above, which looks only behind the
        // last point. A field "X.NR" therefore does not count as the key "NR", which then gets a
        // hidden column of its own.
        if (field.compare(ReturnKeyField, Qt::CaseInsensitive) == 0)
            keyShown = true;
    }
    if (m_cboSpalte->count() > 0)
        m_cboSpalte->setCurrentIndex(0);
    if (!keyShown)
        m_grid->AddColumn(ReturnKeyField, ReturnKeyField).setVisible(false);

    DBRecordsetPtr result;
    // Bound values need a layer, either the given one or the common one. Without values the query
    // goes to the given layer or else to the application. When none of these exists, result stays
    // empty and the error branch below handles it.
    if (!Values.isEmpty()) {
        if (clsDbLayer *layer = DBLayer ? DBLayer : basAllgemein::DBLayer())
            result = layer->OpenRecordset(SQL, Values, QStringLiteral("fAuswahl"), QStringLiteral("LoadData"),
                                          dbOpenDynaset);
    } else if (DBLayer) {
        result = DBLayer->OpenRecordset(SQL, QString(), QString(), dbOpenDynaset);
    } else if (clsApplication *application = basAllgemein::currentApplication()) {
        result = application->GetResultset(SQL, QString(), QString(), dbOpenDynaset);
    }
    if (!result) {
        // The database layer has recorded why; the user learns it here as well, since the list stays empty.
        QString description = QStringLiteral("Die Abfrage konnte nicht ausgeführt werden.");
        // Items count from 1, so the one at Count() is the last in the list; without any, the
        // general text stays.
        if (clsErrors *errors = basAllgemein::Errors(); errors && errors->Count() > 0)
            description = errors->Item(errors->Count())->DescriptionOriginal;
        platform::MsgBox(QStringLiteral("Es ist ein Fehler aufgetreten: ") + description, platform::vbCritical,
                         QStringLiteral("Fehler"));
        return;
    }
    using Row = QVector<QVariant>;
    // The source's functions outlive this method, so they share ownership of the rows. Each row
    // they hand out points into this vector and keeps the whole of it alive; grid row 1 is element
    // 0.
    auto rows = std::make_shared<QVector<Row>>();
    // An empty result is no error: the grid then shows its columns without rows.
    if (result->RecordCount() > 0) {
        result->MoveFirst();
        *rows = result->GetRows();
    }
    // The grid's columns take the query's fields by position, the hidden key column last; a field the query lacks
    // stays empty.
    auto source = std::make_shared<platform::ObjectRowSource<const Row>>(
        [rows] { return int(rows->size()); },
        [rows](int row) { return std::shared_ptr<const Row>(rows, rows->constData() + row - 1); });
    for (int i = 1; i <= m_grid->ColumnCount(); ++i) {
        source->addField(m_grid->Column(i)->Key(), [field = i - 1](const Row &values) {
            return field < values.size() ? values.at(field) : QVariant();
        });
    }
    m_grid->setSource(source);

    // The widths follow the content, so the source has to be set before this.
    m_grid->AutoSizeColumns();
    for (int i = 1; i <= m_grid->ColumnCount(); ++i) {
        platform::DataGridColumn *column = m_grid->Column(i);
        if (column->Visible())
            column->setWidth(column->Width() + ColumnPadding);
    }
}

// The source holds the rows LoadData copied, so this does not run the query again.
void fAuswahlPicker::Rebind()
{
    m_grid->Refetch();
}

// An empty result stands for no current row, no loaded key column or an empty key value alike;
// cmdOK_Click refuses all three.
QString fAuswahlPicker::SelectedKeyField() const
{
    if (m_grid->Row() < 1 || m_returnKeyField.isEmpty() || !m_grid->Column(m_returnKeyField))
        return QString();
    return conv::CStr(m_grid->Value(m_returnKeyField));
}

QString fAuswahlPicker::SelectedReturnField() const
{
    const auto valueOf = [this](const QString &field) {
        if (m_grid->Row() < 1 || !m_grid->Column(field))
            return QString();
        return conv::CStr(m_grid->Value(field));
    };
    if (m_returnFields.size() == 1)
        return valueOf(m_returnFields.first());
    // With the fields "NR|NAME" a row 7, Meyer gives "7|Meyer|". An unknown field adds an empty
    // value but keeps its "|", so the later values stay in their places.
    QString text;
    for (const QString &field : m_returnFields)
        text += valueOf(field) + QLatin1Char('|');
    return text;
}

// Text is compared with the captions, not the field names; an unknown caption leaves the combo as
// it was.
void fAuswahlPicker::SetSearchCombo(const QString &Text)
{
    for (int i = 0; i < m_cboSpalte->count(); ++i) {
        if (m_cboSpalte->itemText(i).compare(Text, Qt::CaseInsensitive) == 0) {
            m_cboSpalte->setCurrentIndex(i);
            return;
        }
    }
}

// The rows are tested in display order and the first hit wins, not the closest. For NumericAtLeast
// 20 over the cells 5, 31, 22 that is the row with 31.
int fAuswahlPicker::findRow(const QString &key, const QString &text, Find condition, int from) const
{
    const double wanted = condition == Find::NumericAtLeast ? conv::Val(text) : 0.0;
    for (int row = qMax(from, 1); row <= m_grid->RowCount(); ++row) {
        // Rows that hold no data of their own can't be a result.
        if (m_grid->RowType(row) != platform::DataGridRowType::DataRow)
            continue;
        const QString cell = m_grid->CellText(row, key);
        switch (condition) {
        case Find::Equal:
            if (cell.compare(text, Qt::CaseInsensitive) == 0)
                return row;
            break;
        case Find::NumericAtLeast:
            // A cell that is not a number is passed over before any conversion.
            if (conv::IsNumeric(cell) && conv::CDbl(cell) >= wanted)
                return row;
            break;
        case Find::BeginsWith:
            if (cell.startsWith(text, Qt::CaseInsensitive))
                return row;
            break;
        }
    }
    return 0;
}

// Looks for an equal cell in all rows from startRow on before it settles for a weaker match.
// Searching "Meyer" over "Meyerhof", "Meyer" therefore finds the second row, although the first
// begins with the text too.
bool fAuswahlPicker::searchRows(const QString &key, const QString &text, bool numeric, int startRow)
{
    bool countsAsNumeric = false;
    for (int from = startRow; from <= m_grid->RowCount();) {
        int row = findRow(key, text, Find::Equal, from);
        if (row == 0) {
            countsAsNumeric = countsAsNumeric || numeric;
            row = findRow(key, text, countsAsNumeric ? Find::NumericAtLeast : Find::BeginsWith, from);
        }
        if (row == 0)
            return false;
        // The current row moves even to a candidate that is refused below, so a caller that wants
        // the old row back has to restore it, as cmdSuchen_Click does.
        m_grid->setRow(row);
        const QString cell = m_grid->CellText(row, key);
        // A numeric hit must also be at least as long as the text: for "007" the cell "12" is
        // large enough but too short, so the search goes on below it.
        const bool accepted = countsAsNumeric ? cell.size() >= text.size() : cell.startsWith(text, Qt::CaseInsensitive);
        if (accepted) {
            m_lastFoundRow = row;
            return true;
        }
        from = row + 1; // never the row just refused
    }
    return false;
}

void fAuswahlPicker::cmdSuchen_Click()
{
    // Kept because searchRows may move the current row even when it finds nothing.
    const int remembered = m_grid->Row();
    const QString text = m_txtsuchen->Text();
    if (text.isEmpty()) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie einen Suchbegriff ein."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        m_txtsuchen->setFocus();
        return;
    }
    platform::DataGridColumn *column = m_grid->Column(m_cboSpalte->currentData().toInt());
    if (!column) {
        basAllgemein::ErrorHandling(0, QStringLiteral("Es ist keine Suchspalte gewählt."), fAuswahlPickerName,
                                    QStringLiteral("cmdSuchen_Click"));
        return;
    }
    // A row the last search found is passed over, so that "Suchen" again finds the next match; any other current
    // row (the first one after loading or after starting over) is itself a candidate.
    const int start = remembered > 0 && remembered == m_lastFoundRow ? remembered + 1 : qMax(remembered, 1);
    // With row 4 current the search starts at 5 if the last search found row 4, otherwise at 4;
    // without a current row it starts at 1.
    const bool found = searchRows(column->Key(), text, conv::IsNumeric(text), start);
    if (!found) {
        // Back on the row the user left, which a later search passes over when a search had found it.
        if (remembered > 0)
            m_grid->setRow(remembered);
        const int answer = platform::MsgBox(
            QStringLiteral("Es konnte keine Übereinstimmung gefunden werden. Soll mit der Suche von vorne "
                           "begonnen werden?"),
            platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2, QStringLiteral("Hinweis"));
        // "Yes" only goes back to the first row; the search itself runs at the next "Suchen".
        // Clearing m_lastFoundRow makes row 1 a candidate for it.
        if (answer == platform::vbYes && m_grid->RowCount() > 0) {
            m_lastFoundRow = 0;
            m_grid->setRow(1);
        }
    }
    // The found row is where the next key goes: Enter takes it, as in the grid. "Suchen" again finds the next one.
    if (found)
        m_grid->setFocus();
    else
        m_cmdSuchen->setFocus();
}

// Needs the columns and rows of LoadData. An empty argument, an unknown column or a value that is
// not found raises no message.
void fAuswahlPicker::PreSelect(const QString &PreSelectColumnName, const QString &PreSelectValue)
{
    if (PreSelectColumnName.isEmpty() || PreSelectValue.isEmpty())
        return;
    platform::DataGridColumn *column =
        PreSelectColumnName == AnyColumn ? m_grid->Column(1) : m_grid->Column(PreSelectColumnName);
    if (!column)
        return;
    searchRows(column->Key(), PreSelectValue, conv::IsNumeric(PreSelectValue), qMax(m_grid->Row(), 1));
    // The caller shows the dialog on the found row; a later "Suchen" starts there.
    m_lastFoundRow = 0;
}

void fAuswahlPicker::cmdOK_Click()
{
    if (SelectedKeyField().isEmpty()) {
        platform::MsgBox(QStringLiteral("Es ist kein Element markiert. Es muss erst ein Element ausgewählt werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    choose();
}

void fAuswahlPicker::grdAuswahl_DblClick()
{
    // Only a double click on a row of data chooses; one on the header or empty space does nothing.
    if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell)
        choose();
}

void fAuswahlPicker::choose()
{
    // This is the one place that clears the flag, so the button, Enter and the double click all
    // have to end here.
    m_cancel = false;
    accept();
}

void fAuswahlPicker::cmdAbbrechen_Click()
{
    reject();
}

// The grid keeps its current row, so the getters still return values after a cancel; callers have
// to look at Cancel() first.
void fAuswahlPicker::reject()
{
    m_cancel = true;
    QDialog::reject();
}

bool fAuswahlPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cboSpalte && isEnter(event)) {
        cmdSuchen_Click();
        // The key is used up here, so neither the combo nor the dialog acts on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
