// What looks alike but shows every text as it stands.
void build(QWidget *parent, QFormLayout &form, QLineEdit *field, const clsADRESSENItem &address, QAction *action)
{
    QLabel *name = new platform::PlainLabel(address.FullName(), parent);
    auto *caption = new platform::PlainLabel(parent);
    caption->setTextFormat(Qt::PlainText);
    name->setToolTip(platform::plainToolTip(address.FullAdress()));
    name->setToolTip(QStringLiteral("Name des Mitglieds"));
    name->setToolTip(QString());
    action->setToolTip(tr("Neu"));
    QToolTip::showText(QPoint(), platform::plainToolTip(address.FullName()), name);
    form.addRow(new platform::PlainLabel(QStringLiteral("Name:")), field);
    form.addRow(field);
    // QLabel *old = new QLabel(address.FullName()); in a comment
    const QString text = QStringLiteral("new QLabel(name) in a text");
    platform::MsgBox(address.FullName() + QStringLiteral(" wurde gelöscht."), platform::vbInformation);
    const QMessageBox::StandardButton button = QMessageBox::Yes;
}
