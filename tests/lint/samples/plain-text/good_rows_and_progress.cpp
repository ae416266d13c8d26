// Form rows captioned by plain labels, rows of the history and of a grid, and progress shown plain.
void build(QWidget *parent, QFormLayout &form, QLineEdit *field, const QString &caption, QProgressDialog &progress,
           clsHISTORY &history, const HistoryChange &change)
{
    auto *label = new platform::PlainLabel(caption, parent);
    form.addRow(label, field);
    form.addRow(new platform::PlainLabel(caption), field);
    form.insertRow(0, new platform::PlainLabel(caption), field);
    form.addRow(field);
    history.insertRow(change.TABELLE, change.Feld, change.WERTALT, change.WERTNEU, change.DSID, change.ADR_INR, true);
    m_fields->insertRow(3);
    progress.setLabel(new platform::PlainLabel(caption));
    progress.setLabelText(QStringLiteral("Die Mitglieder werden gelesen …"));
    QProgressDialog waiting(QStringLiteral("Bitte warten …"), QString(), 0, 0, parent);
}
