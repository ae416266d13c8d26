#include "fFIBUNeuesBuchungsjahr.h"

#include "controls/basisCheckbox.h"
#include "controls/DialogButtons.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/Clock.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace accounting::window {

fFIBUNeuesBuchungsjahr::fFIBUNeuesBuchungsjahr(QWidget *parent)
    : QDialog(parent), m_abweichend(new basisCheckbox(this)), m_years(new QComboBox(this))
{
    setObjectName(QStringLiteral("fFIBUNeuesBuchungsjahr"));
    setWindowTitle(QStringLiteral("Neues Buchungsjahr"));
    m_abweichend->setObjectName(QStringLiteral("chkAbweichend"));
    m_abweichend->setCaption(QStringLiteral("Abweichendes Geschäftsjahr"));
    m_abweichend->setReadOnly(true);
    m_abweichend->setIndentation(3000);
    m_years->setObjectName(QStringLiteral("cboBuchungsjahr"));
    auto *description =
        new platform::PlainLabel(QStringLiteral("Hier können Sie ein neues Buchungsjahr erstellen, dieses "
                                                "Buchungsjahr wird in Abhängigkeit des Geschäftsjahres angelegt."),
                                 this);
    description->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(
        this, {description,
               forms::group("Neues Buchungsjahr", {m_abweichend, forms::row({"Buchungsjahr", forms::wide(m_years)})}),
               forms::stretch, buttons.row});
    resize(420, 220);
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        m_cancel = false;
        done(Accepted);
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUNeuesBuchungsjahr::reject);
}

void fFIBUNeuesBuchungsjahr::LoadData(clsFIBUMANDANTENItem *client, clsFIBUBUCHUNGSJAHRItem *currentYear)
{
    const bool abweichend = currentYear ? currentYear->KZABWEICHEND() : client && client->KZABWEICHEND();
    const qint32 jahr = currentYear ? currentYear->JAHR() : platform::now().date().year();
    m_abweichend->setValue(abweichend ? QStringLiteral("1") : QStringLiteral("0"));
    m_years->clear();
    int preselected = -1;
    for (qint32 year = jahr - 10; year <= jahr + 10; ++year) {
        if (client && client->IstBJVorhanden(year))
            continue;
        m_years->addItem(abweichend ? QStringLiteral("%1/%2").arg(year).arg(year + 1) : QString::number(year), year);
        if (preselected < 0 && year > jahr)
            preselected = m_years->count() - 1;
    }
    m_years->setCurrentIndex(preselected >= 0 ? preselected : (m_years->count() > 0 ? 0 : -1));
}

bool fFIBUNeuesBuchungsjahr::AbweichendesGeschaeftsjahr() const
{
    return m_abweichend->Value() == QLatin1String("1");
}

QString fFIBUNeuesBuchungsjahr::AuswahlBuchungsjahr() const
{
    return m_years->currentText();
}

void fFIBUNeuesBuchungsjahr::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::window
