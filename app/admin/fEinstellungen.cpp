#include "admin/fEinstellungen.h"

#include "admin/bapiEINSTELLUNGEN.h"
#include "controls/DialogButtons.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <QVBoxLayout>

fEinstellungen::fEinstellungen(QWidget *parent) : EditDialog(QStringLiteral("fEinstellungen"), parent)
{
    setWindowTitle(QStringLiteral("Grundeinstellungen"));
    m_bapi = new bapiEINSTELLUNGEN(this);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bapi, 1);
    layout->addLayout(buttons.row);
    resize(560, 520);

    form().addPage(m_bapi->binder());
    form().setAfterSave([this] { Q_EMIT Saved(QStringLiteral("Kalvera ") + ParentObj()->Verein()); });
    connect(buttons.ok, &QPushButton::clicked, this, &fEinstellungen::XX_Speichern);
    // "Abbrechen" throws the changes away without asking.
    connect(buttons.cancel, &QPushButton::clicked, this, &fEinstellungen::XX_Abbrechen);
}

std::shared_ptr<clsEINSTELLUNGENItem> fEinstellungen::ParentObj() const
{
    return m_bapi->ParentObj();
}

void fEinstellungen::setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item)
{
    m_bapi->setParentObj(item);
    form().setItem(item);
}
