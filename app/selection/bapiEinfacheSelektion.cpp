/*
 * Edits up to four simple conditions of a selection and turns them into criteria it can run.
 * Loading goes from the FELDn columns into the controls; writing goes back into the columns, and
 * convertToLevel then builds the level from the columns, not from the controls. The chosen field
 * decides whether a row shows a from and to pair or a yes/no box, and showField makes that switch.
 * While the page fills itself, m_showing keeps the field combos from reacting.
 */
#include "selection/bapiEinfacheSelektion.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/PlainText.h"
#include "selection/SelectionFields.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace selectionscreens {

namespace {

// FELDn, FELDnVON and FELDnBIS follow one another in the selection's columns.
int simpleFieldColumn(int row)
{
    // Each condition takes three neighbouring columns, so row 2, counted from 0, starts 6 columns
    // after FELD1, at FELD3. The columns must keep this order for the three helpers to hold.
    return clsSELEKTIONENItem::Col_FELD1 + 3 * row;
}
int simpleFromColumn(int row)
{
    return clsSELEKTIONENItem::Col_FELD1VON + 3 * row;
}
int simpleToColumn(int row)
{
    return clsSELEKTIONENItem::Col_FELD1BIS + 3 * row;
}

// A from or to value as the selection runs it: a picked entry by its key, a typed one by its text.
QString simpleValueOf(const basisTextbox &box)
{
    // The key has priority because a picked entry shows a readable text, while the condition has
    // to compare with the key behind it.
    const QString key = box.Caption2();
    return key.isEmpty() ? box.Text() : key;
}

void addSimpleCriterion(clsSELEKTIONEN_EBENENItem &level, qint32 field, const QString &operand, const QString &value)
{
    const auto criterion = level.Kriterien()->Add(pattern::StatusNew);
    criterion->setFELD1(QString::number(field));
    criterion->setKZODERLEER(false);
    criterion->setOPERANDNACHHER(QStringLiteral("AND"));
    criterion->setOPERAND1(operand);
    // Both values get the same text; a range is made of two criteria, not of one criterion with
    // two values.
    criterion->setWERT1(value);
    criterion->setWERT2(value);
    criterion->setREIHENFOLGE(level.Kriterien()->CountAll() + 1);
}

} // namespace

bapiEinfacheSelektion::bapiEinfacheSelektion(QWidget *parent) : RecordPage(parent)
{
    setObjectName(QStringLiteral("bapiEinfacheSelektion"));
    auto *layout = forms::column(this, {});
    for (int row = 0; row < Conditions; ++row) {
        Condition &c = m_rows[size_t(row)];
        const QString n = QString::number(row);
        c.feld = fieldChoice(this, QStringLiteral("txtFELD") + n, QStringLiteral("Feldname"));
        c.von = controls::inputField(this, QStringLiteral("txtWERTVON") + n, QStringLiteral("Wert"));
        c.bis = controls::inputField(this, QStringLiteral("txtWERTBIS") + n, QStringLiteral("Wert"));
        c.janein = new basisCheckbox(this);
        c.janein->setObjectName(QStringLiteral("chkWERTVON") + n);
        c.janein->setCaption(QString());
        c.janein->hide();
        c.lblVon = new platform::PlainLabel(QStringLiteral("Von"), this);
        c.lblBis = new platform::PlainLabel(QStringLiteral("bis"), this);
        QGroupBox *frame =
            forms::group(QStringLiteral("%1. Bedingung").arg(row + 1),
                         {c.feld, forms::row({c.lblVon, forms::wide(c.von), c.janein, c.lblBis, forms::wide(c.bis)})});
        frame->setObjectName(QStringLiteral("fraBedingung") + n);
        layout->addWidget(frame);
        // A field changed by the user reshapes its row and drops the old values, which belonged to
        // another field. The row is captured by value, since the loop variable is gone when the
        // signal arrives.
        connect(c.feld->comboBox(), &QComboBox::currentIndexChanged, this, [this, row] {
            if (!m_showing)
                showField(row, false);
        });
    }
    layout->addStretch(1);
}

void bapiEinfacheSelektion::setParentObj(const std::shared_ptr<QObject> &object)
{
    // An object of another type casts to null and empties the page just as no object does.
    m_item = std::dynamic_pointer_cast<clsSELEKTIONENItem>(object);
    if (m_item)
        XX_DataToForm();
    else
        clear();
}

void bapiEinfacheSelektion::clear()
{
    // Kept set over the whole loop: each row calls showField itself, as the combo sends no signal
    // when its index stays the same, and a signal would only read the dictionary a second time.
    m_showing = true;
    for (int row = 0; row < Conditions; ++row) {
        chooseField(*m_rows[size_t(row)].feld, 0);
        showField(row, false);
    }
    m_showing = false;
}

void bapiEinfacheSelektion::XX_DataToForm()
{
    m_showing = true;
    for (int row = 0; row < Conditions; ++row) {
        Condition &c = m_rows[size_t(row)];
        chooseField(*c.feld, m_item->get(simpleFieldColumn(row)).toInt());
        // Must run between choosing the field and setting the values: it decides which controls
        // the row uses and empties them.
        showField(row, false);
        const QString from = m_item->get(simpleFromColumn(row)).toString();
        // isHidden tells whether the box itself was hidden; isVisible would also be false for
        // every row while the page is not on screen yet.
        if (!c.janein->isHidden()) {
            // Goes through a number, so an empty or non-numeric stored value becomes "0" and the
            // box is unticked.
            c.janein->setValue(QString::number(from.toInt()));
        } else {
            // A value picked from a look-up was stored by its key, so the key is what shows here.
            // showField has emptied the second caption, so writing back takes this text and stores
            // the same value again.
            c.von->setText(from);
            c.bis->setText(m_item->get(simpleToColumn(row)).toString());
        }
    }
    m_showing = false;
}

void bapiEinfacheSelektion::showField(int row, bool keepValues)
{
    Condition &c = m_rows[size_t(row)];
    const auto field = dictionaryField(chosenField(*c.feld));
    // Control type 2 is a yes/no field: the box replaces both value inputs, and the "Von" label
    // turns into "J/N". Without a field the row shows the two plain text inputs.
    const bool yesNo = field && field->CONTROLTYP() == 2;
    c.janein->setVisible(yesNo);
    c.janein->setValue(QStringLiteral("0"));
    c.von->setVisible(!yesNo);
    c.bis->setVisible(!yesNo);
    c.lblBis->setVisible(!yesNo);
    c.lblVon->setText(yesNo ? QStringLiteral("J/N") : QStringLiteral("Von"));
    if (!keepValues) {
        shapeValueInput(*c.von, field.get());
        shapeValueInput(*c.bis, field.get());
    }
}

// Writes every row, also one without a field, whose field column becomes 0 so that a condition
// removed on the page is removed from the columns too. It returns true in each case, so the page
// never holds up the writing of its editor.
bool bapiEinfacheSelektion::DataToBapi()
{
    if (!m_item)
        return true;
    bool anyField = false;
    for (int row = 0; row < Conditions; ++row) {
        const Condition &c = m_rows[size_t(row)];
        const qint32 field = chosenField(*c.feld);
        anyField = anyField || field != 0;
        m_item->let(simpleFieldColumn(row), field);
        if (!c.janein->isHidden()) {
            m_item->let(simpleFromColumn(row),
                        c.janein->Value() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
            // A to value left from an earlier field would turn the yes/no condition into a range.
            m_item->let(simpleToColumn(row), QString());
        } else {
            m_item->let(simpleFromColumn(row), simpleValueOf(*c.von));
            m_item->let(simpleToColumn(row), simpleValueOf(*c.bis));
        }
    }
    // With no field chosen the levels stay untouched, so a selection built from levels elsewhere
    // is not emptied just because this page was written too.
    if (anyField)
        convertToLevel();
    return true;
}

// Relies on the columns that DataToBapi has just filled, and so must run after its loop. The old
// levels are cleared before the new one is added, otherwise the loop would clear that one as well.
void bapiEinfacheSelektion::convertToLevel()
{
    const auto levels = m_item->Ebenen();
    for (int i = 1; i <= levels->CountAll(); ++i)
        levels->Item(i)->Clear();
    const auto level = levels->Add(pattern::StatusNew);
    level->setCAPTION(QStringLiteral("einfache Selektion"));
    level->setOPERANDNACHHER(QStringLiteral("AND"));
    for (int row = 0; row < Conditions; ++row) {
        const qint32 field = m_item->get(simpleFieldColumn(row)).toInt();
        if (field == 0)
            continue;
        const QString from = m_item->get(simpleFromColumn(row)).toString();
        const QString to = m_item->get(simpleToColumn(row)).toString();
        // From "10" to "20" is a range and gives ">= 10" and "<= 20". From "10" with an empty or
        // equal to value gives only "= 10". An empty from value with to "20" gives only "<= 20",
        // and with both empty the field adds no criterion.
        const bool range = !to.isEmpty() && to != from;
        if (!from.isEmpty())
            addSimpleCriterion(*level, field, range ? QStringLiteral(">=") : QStringLiteral("="), from);
        if (range)
            addSimpleCriterion(*level, field, QStringLiteral("<="), to);
    }
}

} // namespace selectionscreens
