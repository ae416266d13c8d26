#include "controls/basisMaskedDate.h"

#include "platform/PlainText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit *makeBox(QWidget *parent, const QString &name, const QString &sample)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(sample.size());
    box->setPlaceholderText(sample);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(sample) + 12);
    return box;
}

} // namespace

basisMaskedDate::basisMaskedDate(QWidget *parent) : basisLabelledField(parent, Height::Free)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MyPic"));
    m_txtDay = makeBox(panel, QStringLiteral("txtDay"), QStringLiteral("88"));
    m_txtMonat = makeBox(panel, QStringLiteral("txtMonat"), QStringLiteral("88"));
    m_txtYear = makeBox(panel, QStringLiteral("txtYear"), QStringLiteral("8888"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_txtDay);
    row->addWidget(new platform::PlainLabel(QStringLiteral("."), panel));
    row->addWidget(m_txtMonat);
    row->addWidget(new platform::PlainLabel(QStringLiteral("."), panel));
    row->addWidget(m_txtYear);
    row->addStretch();
    m_txtDay->installEventFilter(this);
    setShowLabel(false);
    setInput(panel);
}

bool basisMaskedDate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtDay && event->type() == QEvent::KeyRelease) {
        bool ok = false;
        if (m_txtDay->text().toInt(&ok) > 31 && ok)
            m_txtDay->setText(QStringLiteral("31"));
    }
    return QWidget::eventFilter(watched, event);
}
