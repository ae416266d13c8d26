#include "reports/dialogs/fGridDrucken.h"

#include "platform/PlainText.h"
#include "reports/dialogs/SaveEdited.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridModel.h"
#include "platform/Dialogs.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int kGridDruckenAmountInput = 2;

basisCheckbox *gridDruckenCheckbox(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *box = new basisCheckbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(caption);
    // The boxes stand behind the longest caption, "Spaltenbeschriftungen bei Seitenwechsel wiederholen".
    box->setIndentation(5100);
    layout->addWidget(box);
    return box;
}

basisTextbox *gridDruckenTextbox(QWidget *parent, const char *name, const QString &caption, int inputFormat = 0)
{
    auto *field = new basisTextbox(parent);
    field->setObjectName(QLatin1String(name));
    field->setCaption(caption);
    if (inputFormat)
        field->setInputFormat(inputFormat);
    return field;
}

bool gridDruckenTicked(const basisCheckbox *box)
{
    return box->Value() == QLatin1String("1");
}

} // namespace

GridPrintTable gridPrintTableOf(const platform::DataGrid &grid, bool onlyMarked)
{
    GridPrintTable table;
    for (platform::DataGridColumn *column : grid.ColumnsInDisplayOrder())
        if (column->Visible() && !column->Caption().isEmpty())
            table.Columns.append({column->Key(), column->Caption(), column->Width()});
    for (int row = 1; row <= grid.RowCount(); ++row) {
        if (onlyMarked && !grid.IsRowSelected(row))
            continue;
        QStringList cells;
        if (grid.RowType(row) == platform::DataGridRowType::GroupHeader) {
            cells << grid.Model()->GroupText(row);
        } else {
            for (const GridPrintTable::Column &column : table.Columns)
                cells << grid.CellText(row, column.Key);
        }
        table.Rows.append(cells);
    }
    return table;
}

fGridDrucken::fGridDrucken(const ReportClub &club, std::shared_ptr<clsLISTENItem> layout, platform::DataGrid &grid,
                           QWidget *parent)
    : QDialog(parent), m_club(club), m_layout(std::move(layout)), m_grid(grid)
{
    setObjectName(QStringLiteral("fGridDrucken"));
    setWindowTitle(QStringLiteral("Drucken - ") + m_layout->KEY());
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));

    auto *settingsPage = new QWidget(tabs);
    auto *options = new QGroupBox(QStringLiteral("Optionen"), settingsPage);
    auto *optionsLayout = new QVBoxLayout(options);
    m_chkMarkierte = gridDruckenCheckbox(options, optionsLayout, "chkKZMarkierteZeilen",
                                         QStringLiteral("Nur markierte Zeilen drucken"));
    m_chkFitColumns = gridDruckenCheckbox(options, optionsLayout, "chkKZFitColumns",
                                          QStringLiteral("Spaltenbreite auf Seitengröße anpassen"));
    m_chkTranslateColors =
        gridDruckenCheckbox(options, optionsLayout, "chkKZTranslateColors", QStringLiteral("Translate colors"));
    m_chkSpaltenueberschrift =
        gridDruckenCheckbox(options, optionsLayout, "chkKZSpaltenueberschrift",
                            QStringLiteral("Spaltenbeschriftungen bei Seitenwechsel wiederholen"));
    auto *orientation = new QGroupBox(QStringLiteral("Ausrichtung"), settingsPage);
    auto *orientationLayout = new QVBoxLayout(orientation);
    auto *orientationGroup = new QButtonGroup(this);
    m_optHochformat = new QRadioButton(QStringLiteral("Hochformat"), orientation);
    m_optHochformat->setObjectName(QStringLiteral("optHochformat"));
    m_optQuerformat = new QRadioButton(QStringLiteral("Querformat"), orientation);
    m_optQuerformat->setObjectName(QStringLiteral("optQuerformat"));
    for (QRadioButton *button : {m_optHochformat, m_optQuerformat}) {
        orientationGroup->addButton(button);
        orientationLayout->addWidget(button);
    }
    auto *margins = new QGroupBox(QStringLiteral("Ränder"), settingsPage);
    auto *marginsLayout = new QVBoxLayout(margins);
    m_txtRandLinks =
        gridDruckenTextbox(margins, "txtRandLinks", QStringLiteral("Linker Rand"), kGridDruckenAmountInput);
    m_txtRandOben = gridDruckenTextbox(margins, "txtRandOben", QStringLiteral("Oberer Rand"), kGridDruckenAmountInput);
    m_txtRandRechts =
        gridDruckenTextbox(margins, "txtRandRechts", QStringLiteral("Rechter Rand"), kGridDruckenAmountInput);
    m_txtRandUnten =
        gridDruckenTextbox(margins, "txtRandUnten", QStringLiteral("Unterer Rand"), kGridDruckenAmountInput);
    for (basisTextbox *field : {m_txtRandLinks, m_txtRandOben, m_txtRandRechts, m_txtRandUnten}) {
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(new platform::PlainLabel(QStringLiteral("cm"), margins));
        marginsLayout->addLayout(row);
    }
    auto *settingsLayout = new QGridLayout(settingsPage);
    settingsLayout->addWidget(options, 0, 0, 1, 2);
    settingsLayout->addWidget(orientation, 1, 0);
    settingsLayout->addWidget(margins, 1, 1);
    settingsLayout->setRowStretch(2, 1);
    tabs->addTab(settingsPage, QStringLiteral("Einstellungen"));

    auto *textsPage = new QWidget(tabs);
    auto *textsLayout = new QVBoxLayout(textsPage);
    const char *headerNames[3] = {"txtKopfLinks", "txtKopfMitte", "txtKopfRechts"};
    const char *footerNames[3] = {"txtFussLinks", "txtFussMitte", "txtFussRechts"};
    const QString positions[3] = {QStringLiteral("Links"), QStringLiteral("Mitte"), QStringLiteral("Rechts")};
    for (const auto &[title, names, fields] : {std::tuple{QStringLiteral("Kopfzeile"), headerNames, m_txtKopf},
                                               std::tuple{QStringLiteral("Fusszeile"), footerNames, m_txtFuss}}) {
        auto *frame = new QGroupBox(title, textsPage);
        auto *frameLayout = new QVBoxLayout(frame);
        for (int i = 0; i < 3; ++i) {
            fields[i] = gridDruckenTextbox(frame, names[i], positions[i]);
            frameLayout->addWidget(fields[i]);
        }
        textsLayout->addWidget(frame);
    }
    auto *hint = new platform::PlainLabel(
        QStringLiteral("Klicken Sie bitte auf die jeweilige Schaltfläche um Felder wie aktuelles "
                       "Datum, Seitenzahl oder ähnliches einzufügen."),
        textsPage);
    hint->setWordWrap(true);
    textsLayout->addWidget(hint);
    textsLayout->addStretch(1);
    tabs->addTab(textsPage, QStringLiteral("Kopf und Fusszeile"));

    auto *columnsPage = new QWidget(tabs);
    auto *columnsLayout = new QVBoxLayout(columnsPage);
    columnsLayout->addWidget(new platform::PlainLabel(
        QStringLiteral("Bitte wählen Sie, welche Spalten beim Ausdruck berücksichtigt werden sollen:"), columnsPage));
    m_lstSpalten = new QListWidget(columnsPage);
    m_lstSpalten->setObjectName(QStringLiteral("lstSpalten"));
    m_lstSpalten->setSelectionMode(QAbstractItemView::MultiSelection);
    columnsLayout->addWidget(m_lstSpalten, 1);
    tabs->addTab(columnsPage, QStringLiteral("Spalten"));

    auto *cmdDrucken = new QPushButton(QStringLiteral("Drucken"), this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    cmdDrucken->setDefault(true);
    auto *cmdVorschau = new QPushButton(QStringLiteral("Druckvorschau"), this);
    cmdVorschau->setObjectName(QStringLiteral("cmdVorschau"));
    auto *cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDrucken);
    buttons->addWidget(cmdVorschau);
    buttons->addWidget(cmdAbbrechen);
    auto *layoutOfDialog = new QVBoxLayout(this);
    layoutOfDialog->addWidget(tabs, 1);
    layoutOfDialog->addLayout(buttons);
    resize(460, 440);

    m_mnuPlatzhalter = new QMenu(this);
    m_mnuPlatzhalter->setObjectName(QStringLiteral("mnuPlatzhalter"));
    const std::tuple<const char *, const char *, const char *> placeholders[] = {
        {"mnuSeite", "Aktuelle Seitenzahl", "{SEITE}"},
        {"mnuMaxSeite", "Anzahl Seiten", "{MAXSEITE}"},
        {"mnuSeiteXY", "Seite X von Y", "{SEITEXY}"},
        {nullptr, nullptr, nullptr},
        {"mnuHeute", "Aktuelles Datum", "{HEUTE}"},
        {"mnuUhrzeit", "Aktuelle Uhrzeit", "{UHRZEIT}"},
        {nullptr, nullptr, nullptr},
        {"mnuMitgliedsname", "Mitgliedsname", "{MITGLIEDSNAME}"},
        {"mnuMitglNr", "Mitgliedsnummer", "{MITGL_NR}"}};
    for (const auto &[name, caption, placeholder] : placeholders) {
        if (!name) {
            m_mnuPlatzhalter->addSeparator();
            continue;
        }
        QAction *action = m_mnuPlatzhalter->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        const QString text = QLatin1String(placeholder);
        connect(action, &QAction::triggered, this, [this, text] {
            if (m_menuField)
                m_menuField->setText(m_menuField->Text() + text);
        });
    }
    for (basisTextbox *field : {m_txtKopf[0], m_txtKopf[1], m_txtKopf[2], m_txtFuss[0], m_txtFuss[1], m_txtFuss[2]})
        connect(field, &basisTextbox::RightMouseClick, this, [this, field] {
            m_menuField = field;
            m_mnuPlatzhalter->popup(QCursor::pos());
        });

    connect(cmdDrucken, &QPushButton::clicked, this, &fGridDrucken::XX_Drucken);
    connect(cmdVorschau, &QPushButton::clicked, this, &fGridDrucken::XX_Vorschau);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    m_loaded = gridPrintSettingsOf(*m_layout);
    fill(m_loaded);
}

void fGridDrucken::fill(const GridPrintSettings &s)
{
    m_txtRandLinks->setText(conv::CStr(s.RAND_LINKS));
    m_txtRandOben->setText(QString::number(s.RAND_OBEN));
    m_txtRandRechts->setText(QString::number(s.RAND_RECHTS));
    m_txtRandUnten->setText(QString::number(s.RAND_UNTEN));
    (s.AUSRICHTUNG == 1 ? m_optHochformat : m_optQuerformat)->setChecked(true);
    m_chkFitColumns->setValue(s.KZFITCOLUMNS ? QStringLiteral("1") : QStringLiteral("0"));
    m_chkTranslateColors->setValue(s.KZTRANSLATECOLORS ? QStringLiteral("1") : QStringLiteral("0"));
    m_chkSpaltenueberschrift->setValue(s.KZREPEATHEADER ? QStringLiteral("1") : QStringLiteral("0"));
    m_chkMarkierte->setValue(s.KZPRINTSELECTED ? QStringLiteral("1") : QStringLiteral("0"));
    const QString header[3] = {s.KOPF_LINKS.isEmpty() ? QStringLiteral("{MITGLIEDSNAME}") : s.KOPF_LINKS, s.KOPF_MITTE,
                               s.KOPF_RECHTS};
    const QString footer[3] = {s.FUSS_LINKS, s.FUSS_MITTE, s.FUSS_RECHTS};
    for (int i = 0; i < 3; ++i) {
        m_txtKopf[i]->setText(header[i]);
        m_txtFuss[i]->setText(footer[i]);
    }
    m_lstSpalten->clear();
    for (platform::DataGridColumn *column : m_grid.ColumnsInDisplayOrder()) {
        if (!column->Visible() || column->Caption().isEmpty())
            continue;
        auto *entry = new QListWidgetItem(column->Caption().toUpper(), m_lstSpalten);
        entry->setData(Qt::UserRole, column->Key());
        entry->setSelected(s.printsColumn(column->Key()));
    }
    if (m_lstSpalten->count() > 0)
        m_lstSpalten->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

GridPrintSettings fGridDrucken::settings() const
{
    GridPrintSettings s = m_loaded;
    // The left margin keeps its decimals, the others are whole centimetres (halves to the even number).
    s.RAND_LINKS = conv::CDbl(m_txtRandLinks->Text());
    s.RAND_OBEN = conv::CLng(m_txtRandOben->Text());
    s.RAND_RECHTS = conv::CLng(m_txtRandRechts->Text());
    s.RAND_UNTEN = conv::CLng(m_txtRandUnten->Text());
    s.AUSRICHTUNG = m_optHochformat->isChecked() ? 1 : 2;
    s.KZFITCOLUMNS = gridDruckenTicked(m_chkFitColumns);
    s.KZTRANSLATECOLORS = gridDruckenTicked(m_chkTranslateColors);
    s.KZREPEATHEADER = gridDruckenTicked(m_chkSpaltenueberschrift);
    s.KZPRINTSELECTED = gridDruckenTicked(m_chkMarkierte);
    s.KOPF_LINKS = m_txtKopf[0]->Text();
    s.KOPF_MITTE = m_txtKopf[1]->Text();
    s.KOPF_RECHTS = m_txtKopf[2]->Text();
    s.FUSS_LINKS = m_txtFuss[0]->Text();
    s.FUSS_MITTE = m_txtFuss[1]->Text();
    s.FUSS_RECHTS = m_txtFuss[2]->Text();
    for (int i = 0; i < m_lstSpalten->count(); ++i) {
        const QListWidgetItem *entry = m_lstSpalten->item(i);
        const QString key = entry->data(Qt::UserRole).toString();
        auto known = std::find_if(s.Felder.begin(), s.Felder.end(), [&](const GridPrintSettings::Column &c) {
            return c.Feld.trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (known == s.Felder.end())
            s.Felder.append({key, entry->isSelected()});
        else
            known->KZSELEKTIERT = entry->isSelected();
    }
    return s;
}

bool fGridDrucken::save(const GridPrintSettings &s)
{
    if (!saveDialogValues(
            *m_layout, [&] { writeGridPrintSettings(s, *m_layout); }, this))
        return false;
    m_loaded = s;
    return true;
}

void fGridDrucken::print(const GridPrintSettings &s, bool preview)
{
    printGrid(m_club, s, gridPrintTableOf(m_grid, s.KZPRINTSELECTED));
    if (preview)
        m_club.Drucker.Preview();
    else
        m_club.Drucker.DoPrint(false);
}

void fGridDrucken::XX_Drucken()
{
    const GridPrintSettings s = settings();
    const bool saved = save(s);
    if (saved)
        accept();
    print(s, false);
}

void fGridDrucken::XX_Vorschau()
{
    print(settings(), true);
}

void GridDrucken(const ReportClub &club, const QString &key, platform::DataGrid &grid)
{
    auto layout = club.Application.Listen()->Item(key);
    if (!layout)
        return;
    fGridDrucken dialog(club, layout, grid);
    platform::ShowModal(dialog);
}

} // namespace reports
