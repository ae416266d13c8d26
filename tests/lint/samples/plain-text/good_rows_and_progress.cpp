// Form rows captioned by plain labels, rows of a table of the program's own, and progress shown plain.
#include "platform/PlainText.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QProgressDialog>

class History
{
public:
    void insertRow(const QString &table, const QString &field, const QString &before, const QString &after);
};

void build(QWidget *parent, QFormLayout &form, QLineEdit *field, const QString &caption, QProgressDialog &progress,
           History &history)
{
    auto *label = new platform::PlainLabel(caption, parent);
    form.addRow(label, field);
    form.addRow(new platform::PlainLabel(caption), field);
    form.insertRow(0, new platform::PlainLabel(caption), field);
    form.addRow(field);
    history.insertRow(caption, caption, caption, caption);
    progress.setLabel(new platform::PlainLabel(caption));
    progress.setLabelText(QStringLiteral("Die Mitglieder werden gelesen …"));
    QProgressDialog waiting(QStringLiteral("Bitte warten …"), QString(), 0, 0, parent);
}
