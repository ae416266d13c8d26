#include "controls/basisCombobox.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QComboBox>

basisCombobox::basisCombobox(QWidget *parent) : basisLabelledField(parent, Height::OneLine)
{
    m_cboCombo = new QComboBox(this);
    m_cboCombo->setObjectName(QStringLiteral("cboCombo"));
    m_cboCombo->setEditable(true);
    m_cboCombo->setInsertPolicy(QComboBox::NoInsert);
    setInput(m_cboCombo);
}

QString basisCombobox::Text() const
{
    return m_cboCombo->currentText();
}
void basisCombobox::setText(const QString &value)
{
    m_cboCombo->setEditText(value);
}
void basisCombobox::LoadData(const QString &SQL, const QString &SystemBereich, const QString &CurrentValue)
{
    m_cboCombo->clear();
    if (DisplayField.isEmpty() || ValueField.isEmpty())
        return;
    clsApplication *application = basAllgemein::currentApplication();
    if (!application) {
        basAllgemein::ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                    QStringLiteral("basisCombobox"), QStringLiteral("LoadData"));
        return;
    }
    QString query;
    if (!SystemBereich.isEmpty()) {
        query = QStringLiteral("Select * from sysParameter where parBereich = '") +
                application->MITGL_DBLayer()->SQLString(SystemBereich) + u'\'';
    }
    if (!SQL.isEmpty())
        query = SQL;
    if (query.isEmpty())
        return;
    DBRecordsetPtr rows =
        application->GetResultset(query, QStringLiteral("basisCombobox"), QStringLiteral("LoadData"), dbOpenDynaset);
    if (!rows)
        return;
    int current = -1;
    for (; !rows->Eof(); rows->MoveNext()) {
        const QVariant key = rows->FieldValue(ValueField);
        if (!CurrentValue.isEmpty() && key.toString() == CurrentValue)
            current = m_cboCombo->count();
        m_cboCombo->addItem(rows->FieldValue(DisplayField, true).toString(), key.toInt());
    }
    if (current >= 0)
        m_cboCombo->setCurrentIndex(current);
}

qint32 basisCombobox::Value() const
{
    if (m_cboCombo->currentIndex() < 0)
        return 0;
    return m_cboCombo->currentData().toInt();
}
