/*
 * Edits a copy of a paragraph's tab stops, which the caller fetches with chosen(). Choosing a row
 * copies that stop into the position and kind fields; "Setzen" and "Löschen" change m_stops and
 * then rebuild the list from it. Row numbers serve as indexes into m_stops, so each change to it
 * must be followed by showStops(). Positions are kept in layout units and shown in centimetres.
 */
#include "texts/commands/TabStopsDialog.h"

#include "forms/Layout.h"
#include "platform/PlainText.h"
#include "texts/commands/DialogParts.h"
#include "texts/commands/ParagraphFormatDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace texts {

namespace {

const std::array<std::pair<QTextOption::TabType, const char *>, 4> TabKinds = {{
    {QTextOption::LeftTab, "Links"},
    {QTextOption::RightTab, "Rechts"},
    {QTextOption::CenterTab, "Zentriert"},
    {QTextOption::DelimiterTab, "Dezimal"},
}};

QString kindName(QTextOption::TabType type)
{
    for (const auto &[kind, caption] : TabKinds)
        if (kind == type)
            return QString::fromUtf8(caption);
    // A type outside the table gets an empty caption.
    return {};
}

} // namespace

TabStopsDialog::TabStopsDialog(const QList<QTextOption::Tab> &current, QWidget *parent)
    : QDialog(parent), m_stops(current)
{
    setObjectName(QStringLiteral("fTXTabulatoren"));
    setWindowTitle(QStringLiteral("Tabulatoren"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstTabulatoren"));
    m_position = centimetreField(this, "txtPosition", 0);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cboArt"));
    for (const auto &[kind, caption] : TabKinds)
        m_kind->addItem(QString::fromUtf8(caption), int(kind));
    auto *set = new QPushButton(QStringLiteral("Setzen"), this);
    set->setObjectName(QStringLiteral("cmdSetzen"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"), this);
    remove->setObjectName(QStringLiteral("cmdLoeschen"));
    connect(set, &QPushButton::clicked, this, &TabStopsDialog::setStop);
    connect(remove, &QPushButton::clicked, this, &TabStopsDialog::removeStop);
    // Clearing the list can report row -1; the fields then keep their values, so the position just
    // set stays ready for the next entry.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= m_stops.size())
            return;
        m_position->setValue(m_stops[row].position / UnitsPerCentimetre);
        m_kind->setCurrentIndex(m_kind->findData(int(m_stops[row].type)));
    });

    auto *fields = new QFormLayout;
    fields->addRow(m_list);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Position:")), m_position);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Ausrichtung:")), m_kind);
    fields->addRow(forms::row({forms::stretch, set, remove}));
    layOutAboveOkCancel(*this, fields);
    showStops();
}

void TabStopsDialog::setStop()
{
    const double position = m_position->value() * UnitsPerCentimetre;
    const auto type = QTextOption::TabType(m_kind->currentData().toInt());
    // Half a unit is about 0.013 cm and absorbs the field's rounding: a stop at 100 units shows as
    // 2,65 cm, which gives 100.16 and still finds it. Positions 0.01 cm apart (0.38 units)
    // therefore count as the same stop. A new decimal stop aligns at the comma.
    const auto same = std::find_if(m_stops.begin(), m_stops.end(),
                                   [&](const QTextOption::Tab &t) { return qAbs(t.position - position) < 0.5; });
    if (same != m_stops.end())
        same->type = type;
    else
        m_stops.append(QTextOption::Tab(position, type, type == QTextOption::DelimiterTab ? QChar(',') : QChar()));
    // Keeps the stops, and with them the rows, in ascending order of position.
    std::sort(m_stops.begin(), m_stops.end(),
              [](const QTextOption::Tab &a, const QTextOption::Tab &b) { return a.position < b.position; });
    showStops();
}

void TabStopsDialog::removeStop()
{
    const int row = m_list->currentRow();
    // Without a chosen row nothing is removed.
    if (row >= 0 && row < m_stops.size())
        m_stops.removeAt(row);
    showStops();
}

void TabStopsDialog::showStops()
{
    // Same order as m_stops, with a German decimal comma, as in "2,65 cm  Rechts".
    m_list->clear();
    for (const QTextOption::Tab &stop : m_stops)
        m_list->addItem(QStringLiteral("%1 cm  %2")
                            .arg(QLocale(QLocale::German).toString(stop.position / UnitsPerCentimetre, 'f', 2),
                                 kindName(stop.type)));
}

} // namespace texts
