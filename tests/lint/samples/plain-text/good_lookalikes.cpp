// What looks alike but shows every text as it stands.
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolTip>
#include <QWhatsThis>

// Sends an address's texts to labels, tool tips and a message box through the platform's
// PlainLabel, plainToolTip and MsgBox, while Qt's own calls get fixed texts, an empty one or
// ready-made widgets.
struct Address
{
    QString FullName() const;
    QString FullAdress() const;
};

void build(QWidget *parent, QFormLayout &form, QLineEdit *field, const Address &address, QAction *action)
{
    // The variable has Qt's base type, but the object behind it is a PlainLabel: what follows new
    // counts, not the declared pointer.
    QLabel *name = new platform::PlainLabel(address.FullName(), parent);
    auto *caption = new platform::PlainLabel(parent);
    caption->setTextFormat(Qt::PlainText);
    name->setToolTip(platform::plainToolTip(address.FullAdress()));
    name->setToolTip(QStringLiteral("Name des Mitglieds"));
    name->setToolTip(QString());
    action->setToolTip(QObject::tr("Neu"));
    QToolTip::showText(QPoint(), platform::plainToolTip(address.FullName()), name);
    QWhatsThis::showText(QPoint(), QStringLiteral("Der Name, wie ihn Briefe zeigen."), name);
    form.addRow(new platform::PlainLabel(QStringLiteral("Name:")), field);
    form.addRow(field);
    // QLabel *old = new QLabel(address.FullName()); in a comment
    const QString text = QStringLiteral("new QLabel(name) in a text");
    platform::MsgBox(address.FullName() + QStringLiteral(" wurde gelöscht."), platform::vbInformation);
    // Only an enumeration value of QMessageBox is used; no box is opened.
    const QMessageBox::StandardButton button = QMessageBox::Yes;
    Q_UNUSED(button);
}
