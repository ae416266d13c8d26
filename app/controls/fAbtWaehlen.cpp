/*
 * Turns the rows of a clsSTAMM1 collection into list lines and hands the number of the chosen one
 * back in AbteilungsNr. setParentObj fills the list and stores each row's number in its line, so
 * that cmdOK_Click needs only the current line and not the collection. The "Abbrechen" button goes
 * through reject, as Escape and the window's close box do in a QDialog, and there the number
 * becomes -1.
 */
#include "controls/fAbtWaehlen.h"

#include "controls/DialogButtons.h"
#include "platform/PlainText.h"

#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/masterdata/clsSTAMM1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString fAbtWaehlenName = QStringLiteral("fAbtWaehlen");
}

fAbtWaehlen::fAbtWaehlen(QWidget *parent) : QDialog(parent)
{
    setObjectName(fAbtWaehlenName);
    setWindowTitle(QStringLiteral("Abteilung"));

    m_lblBeschriftung =
        new platform::PlainLabel(QStringLiteral("Bitte wählen Sie, welche Abteilung verwendet werden soll."), this);
    m_lblBeschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    m_lblBeschriftung->setWordWrap(true);
    m_lstAbteilung = new QListWidget(this);
    m_lstAbteilung->setObjectName(QStringLiteral("lstAbteilung"));
    const DialogButtons buttons = okCancelRow(this);
    m_cmdOK = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblBeschriftung);
    layout->addWidget(m_lstAbteilung, 1);
    layout->addLayout(buttons.row);

    connect(m_cmdOK, &QPushButton::clicked, this, &fAbtWaehlen::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fAbtWaehlen::cmdAbbrechen_Click);
    // The signal's item is dropped: the double click has already made that line the current one,
    // which is what cmdOK_Click reads.
    connect(m_lstAbteilung, &QListWidget::itemDoubleClicked, this, &fAbtWaehlen::cmdOK_Click);
}

fAbtWaehlen::~fAbtWaehlen() = default;

void fAbtWaehlen::setParentObj(std::shared_ptr<clsSTAMM1> value)
{
    m_parentObj = std::move(value);
    m_lstAbteilung->clear();
    if (!m_parentObj)
        return;
    // Item counts from 1, so the loop includes CountAll itself.
    for (qint32 i = 1; i <= m_parentObj->CountAll(); ++i) {
        const auto item = m_parentObj->Item(int(i));
        auto *line = new QListWidgetItem(
            QStringLiteral("[") + conv::CStr(item->NR()) + QStringLiteral("] ") + item->NAME(), m_lstAbteilung);
        // The number travels with the line, so nobody has to parse it back out of the "[3] ..."
        // label.
        line->setData(Qt::UserRole, qint16(item->NR()));
    }
    // With the first line preselected "OK" works at once; an empty list has no current line, which
    // cmdOK_Click reports.
    if (m_lstAbteilung->count() > 0)
        m_lstAbteilung->setCurrentRow(0);
}

void fAbtWaehlen::Apply()
{
    if (m_parentObj)
        m_parentObj->Apply();
}

void fAbtWaehlen::cmdOK_Click()
{
    const QListWidgetItem *line = m_lstAbteilung->currentItem();
    if (!line) {
        // The dialog stays open: the user may still choose a line or cancel.
        basAllgemein::ErrorHandling(0, QStringLiteral("Es ist keine Abteilung gewählt."), fAbtWaehlenName,
                                    QStringLiteral("cmdOK_Click"));
        return;
    }
    AbteilungsNr = qint16(line->data(Qt::UserRole).toInt());
    accept();
}

void fAbtWaehlen::cmdAbbrechen_Click()
{
    reject();
}

void fAbtWaehlen::reject()
{
    // Closing the window means the same as "Abbrechen", never a department the user did not choose.
    AbteilungsNr = -1;
    QDialog::reject();
}
