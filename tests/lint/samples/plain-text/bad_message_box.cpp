// A message box of Qt's own beside the dialog seam.
void tell(QWidget *parent, const QString &name)
{
    QMessageBox::information(parent, QStringLiteral("Hinweis"), name + QStringLiteral(" wurde gelöscht."));
}
