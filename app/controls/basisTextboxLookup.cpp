// The choosing side of the input field: what the look-up button opens, how a combo fills its list, and how the
// key of a chosen entry travels with the field (the hidden key label and the input's tag).

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/fAuswahlPicker.h"
#include "controls/fDatePicker.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QComboBox>
#include <QLabel>

using namespace controls;

namespace {

// The pick list searches its first column when the host names none.
const QString anyColumn = QStringLiteral("KEINEAHNUNG");
// The combo entry that stands for "nothing chosen" in a list that may stay empty.
const QString noneEntry = QStringLiteral("<keine>");
constexpr int noneKey = -99;

// "A;B;C" as its entries; the text is trimmed and one trailing ";" does not make an empty last entry.
QStringList fixedEntries(const QString &list)
{
    QString text = list.trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(';'));
}

bool isQuery(const QString &sql)
{
    return sql.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the look-up button ----

void basisTextbox::runLookup(clsDbLayer *dbLayer)
{
    if (!m_auswahlSQL.isEmpty()) {
        // A combo opens its list with its own arrow; its button belongs to the host.
        if (m_typ == 1)
            Q_EMIT ButtonClick();
        else
            runPickList(dbLayer);
        return;
    }
    if (m_inputFormat == fmtDate)
        runDatePicker();
    else
        Q_EMIT ButtonClick();
}

void basisTextbox::runPickList(clsDbLayer *dbLayer)
{
    fAuswahlPicker picker(this);
    picker.LoadData(m_auswahlSQL, m_auswahlReturnField, m_auswahlReturnKeyField, m_auswahlDisplayFields, dbLayer,
                    m_auswahlValues);
    m_preSelectValue = Text();
    if (!SearchComboAuswahl.isEmpty())
        picker.SetSearchCombo(SearchComboAuswahl);
    if (m_preSelectColumnName.isEmpty())
        m_preSelectColumnName = anyColumn;
    picker.Rebind();
    picker.PreSelect(m_preSelectColumnName, m_preSelectValue);
    platform::ShowModal(picker);
    if (picker.Cancel())
        return;

    const QString key = picker.SelectedKeyField();
    const QString value = picker.SelectedReturnField();
    bool useDefault = true;
    Q_EMIT ItemSelected(key, useDefault);
    Q_EMIT FieldsSelected(value, useDefault);
    if (useDefault)
        setInputText(value);
    // The key travels even when the host kept its own text.
    if (m_auswahlReturnField != m_auswahlReturnKeyField) {
        setCaption2(key);
    } else {
        m_lblNr->clear();
        m_tag = QVariant();
    }
}

void basisTextbox::runDatePicker()
{
    fDatePicker picker(this);
    const QString text = Text();
    if (conv::IsDate(text))
        picker.setSelectedDate(conv::CDate(text).date());
    platform::ShowModal(picker);
    if (picker.Cancel())
        return;
    const QDate date = picker.SelectedDate();
    bool useDefault = true;
    Q_EMIT DateSelected(date, useDefault);
    if (useDefault)
        setInputText(conv::Format(date, QStringLiteral("Short Date")));
}

// ---- combo mode ----

void basisTextbox::LoadDataForCombo(clsDbLayer *DBLayer)
{
    auto *combo = comboBox();
    if (!combo)
        return;
    // Filling is no choice: the list comes back without a selection and without an event, whereas a combo
    // would select its first entry by itself.
    m_quietChoice = true;
    combo->clear();
    fillCombo(DBLayer);
    combo->setCurrentIndex(-1);
    m_quietChoice = false;
}

void basisTextbox::fillCombo(clsDbLayer *DBLayer)
{
    auto *combo = comboBox();
    if (!m_comboBoxItems.isEmpty()) {
        combo->addItems(fixedEntries(m_comboBoxItems));
        return;
    }
    if (m_auswahlSQL.isEmpty())
        return;
    if (!isQuery(m_auswahlSQL)) {
        combo->addItems(fixedEntries(m_auswahlSQL));
        return;
    }

    DBRecordsetPtr rows;
    if (DBLayer) {
        rows = DBLayer->OpenRecordset(m_auswahlSQL, QString(), QString(), dbOpenDynaset);
    } else if (clsApplication *application = basAllgemein::currentApplication()) {
        rows = application->GetResultset(m_auswahlSQL, QString(), QString(), dbOpenDynaset);
    }
    // A failed query has been reported by the layer that ran it; the list stays empty.
    if (!rows || rows->RecordCount() == 0)
        return;

    if (!NotNull())
        combo->addItem(noneEntry, noneKey);
    const bool keyed = !m_auswahlReturnKeyField.isEmpty();
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        QVariant key;
        if (keyed) {
            bool ok = false;
            key = conv::CLng(rows->FieldValue(m_auswahlReturnKeyField), &ok);
            if (!ok) {
                // The entries added so far stay.
                basAllgemein::ErrorHandling(13, QStringLiteral("Typen unverträglich"), QStringLiteral("basisTextbox"),
                                            QStringLiteral("LoadDataForCombo"));
                return;
            }
        }
        QString entry = conv::CStr(rows->FieldValue(m_auswahlReturnField));
        if (m_auswahlShowKeyFieldAtCombo)
            entry =
                QLatin1Char('[') + conv::CStr(rows->FieldValue(m_auswahlReturnKeyField)) + QStringLiteral("] ") + entry;
        combo->addItem(entry, key);
    }
}

bool basisTextbox::GoToValue(const QVariant &Value)
{
    auto *combo = comboBox();
    if (!combo)
        return false;
    int found = -1;
    if (conv::IsNumeric(Value)) {
        const double wanted = conv::CDbl(Value);
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            const QVariant key = combo->itemData(i);
            if (key.isValid() && key.toDouble() == wanted)
                found = i;
        }
    }
    if (found < 0) {
        combo->setCurrentIndex(-1);
        return false;
    }
    // Clearing first makes the entry chosen anew, with its event, even when it was selected already.
    m_quietChoice = true;
    combo->setCurrentIndex(-1);
    m_quietChoice = false;
    combo->setCurrentIndex(found);
    return true;
}

void basisTextbox::MoveToColindex(int Index)
{
    auto *combo = comboBox();
    if (combo && Index >= 0 && Index < combo->count())
        combo->setCurrentIndex(Index);
}

void basisTextbox::cboCombo_Click()
{
    auto *combo = comboBox();
    if (!combo)
        return;
    const QVariant key = combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
    if (m_auswahlReturnField != m_auswahlReturnKeyField && key.isValid()) {
        setCaption2(QString::number(key.toInt()));
        m_tag = key.toInt();
    } else {
        m_lblNr->clear();
        m_tag = QVariant();
    }
    bool useDefault = false;
    Q_EMIT ItemSelected(combo->currentText(), useDefault);
}
