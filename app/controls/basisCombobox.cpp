#include "controls/basisCombobox.h"

#include "controls/basisTextboxMetrics.h"
#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace controls;

basisCombobox::basisCombobox(QWidget *parent) : QWidget(parent)
{
    m_lblBeschriftung = new QLabel(QStringLiteral("Beschriftung"), this);
    m_lblBeschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    m_lblBeschriftung->move(0, px(60));
    m_cboCombo = new QComboBox(this);
    m_cboCombo->setObjectName(QStringLiteral("cboCombo"));
    m_cboCombo->setEditable(true);
    m_cboCombo->setInsertPolicy(QComboBox::NoInsert);
    setFocusProxy(m_cboCombo);
    setReadOnly(false);
    layoutField();
}

QString basisCombobox::Text() const
{
    return m_cboCombo->currentText();
}
void basisCombobox::setText(const QString &value)
{
    m_cboCombo->setEditText(value);
}
QString basisCombobox::Caption() const
{
    return m_lblBeschriftung->text();
}

void basisCombobox::setCaption(const QString &value)
{
    m_lblBeschriftung->setText(value);
    m_lblBeschriftung->adjustSize();
}

void basisCombobox::setShowLabel(bool value)
{
    m_showLabel = value;
    layoutField();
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

void basisCombobox::setReadOnly(bool value)
{
    m_readOnly = value;
    m_cboCombo->lineEdit()->setReadOnly(value);
    m_cboCombo->setEnabled(!value);
    QPalette palette = m_cboCombo->palette();
    palette.setColor(QPalette::Base, value ? lockedBackground() : QColor(Qt::white));
    m_cboCombo->setPalette(palette);
}

void basisCombobox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

void basisCombobox::layoutField()
{
    setFixedHeight(px(fieldHeightTwips));
    m_lblBeschriftung->setVisible(m_showLabel);
    const int left = m_showLabel ? px(defaultIndentationTwips) : 0;
    m_cboCombo->setGeometry(left, 0, qMax(0, width() - left), px(fieldHeightTwips));
}
