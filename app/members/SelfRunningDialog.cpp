/*
 * Takes a dialog through a single pass: the constructor starts the timer, its tick calls Run, and
 * Run calls the subclass's work and then ends the dialog. Two flags carry the state: m_ran
 * prevents a second pass, and m_unloading lets reject and closeEvent through once the work is
 * over.
 */
#include "members/SelfRunningDialog.h"

#include "platform/PlainText.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace members {

SelfRunningDialog::SelfRunningDialog(const QString &objectName, const QString &caption, const QString &headline,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    m_imgBeschreibung = new platform::PlainLabel(this);
    m_imgBeschreibung->setObjectName(QStringLiteral("imgBeschreibung"));
    m_lblUeberschrift = new platform::PlainLabel(headline, this);
    m_lblUeberschrift->setObjectName(QStringLiteral("lblUeberschrift"));
    m_lblUeberschrift->setWordWrap(true);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_imgBeschreibung);
    m_layout->addWidget(m_lblUeberschrift);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SelfRunningDialog::Run);
    m_timer->start();
}

void SelfRunningDialog::Run()
{
    m_timer->stop();
    if (m_ran)
        return;
    // Set before the work, which may process events itself: a further call of this public slot
    // then returns at once.
    m_ran = true;
    work();
    // Set before done, so that a close event raised on the way out is accepted.
    m_unloading = true;
    done(QDialog::Accepted);
}

void SelfRunningDialog::reject()
{
    // Escape arrives here as well and is ignored until the work is over.
    if (m_unloading)
        QDialog::reject();
}

void SelfRunningDialog::closeEvent(QCloseEvent *event)
{
    if (m_unloading)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace members
