/*
 * Asks for the column and row count of a new table on a tab page with two text fields. The numbers
 * are not taken over on "OK" but parsed from the fields whenever the caller asks, so the dialog
 * object must still exist then. The caller checks Cancel() to tell whether they count.
 */
#include "texts/commands/TableDialog.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "tavoro/core/basAllgemein.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace texts {

bapiTEXTTabelleEinfuegen::bapiTEXTTabelleEinfuegen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiTEXTTabelleEinfuegen"));
    m_columns = controls::inputField(this, QStringLiteral("txtSpalten"), QStringLiteral("Spaltenanzahl"));
    m_rows = controls::inputField(this, QStringLiteral("txtZeilen"), QStringLiteral("Zeilenanzahl"));
    m_columns->setText(QStringLiteral("2"));
    m_rows->setText(QStringLiteral("2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_columns);
    layout->addWidget(m_rows);
    layout->addStretch(1);
}

int bapiTEXTTabelleEinfuegen::number(const basisTextbox &field, const char *member) const
{
    bool ok = false;
    // Blanks around the number are allowed. An empty text, "2,5" or "40000", which exceeds the
    // 16-bit range, is reported and gives 0. Each call parses anew, so a bad text is reported each
    // time it is read.
    const int value = field.Text().trimmed().toShort(&ok);
    if (!ok) {
        basAllgemein::ErrorHandling(13, QStringLiteral("Typen unverträglich"), objectName(),
                                    QString::fromLatin1(member));
        return 0;
    }
    return value;
}

int bapiTEXTTabelleEinfuegen::Spaltenanzahl() const
{
    return number(*m_columns, "Spaltenanzahl");
}

int bapiTEXTTabelleEinfuegen::Zeilenanzahl() const
{
    return number(*m_rows, "Zeilenanzahl");
}

fTEXTTabelleEinfuegen::fTEXTTabelleEinfuegen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTEXTTabelleEinfuegen"));
    setWindowTitle(QStringLiteral("Tabelle einfügen"));
    auto *tabs = new QTabWidget(this);
    m_page = new bapiTEXTTabelleEinfuegen(tabs);
    tabs->addTab(m_page, QStringLiteral("Tabelle"));
    const DialogButtons buttons = okCancelRow(this);
    // m_cancel starts out true, so closing the window by other means than "OK" also counts as
    // cancelled.
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        m_cancel = false;
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.row);
}

} // namespace texts
