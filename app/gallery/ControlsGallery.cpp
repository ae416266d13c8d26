// A sample member form built from the field controls, to see them together as a user would. With
// "--screenshot FILE" it writes the window to FILE (PNG) and ends, for reviews under a virtual screen.
//
//   build/bin/kalvera_controls_gallery [--screenshot form.png]

#include "controls/basisCheckbox.h"
#include "controls/basisCombobox.h"
#include "controls/basisLINE.h"
#include "controls/basisMultiline.h"
#include "controls/basisSuchen.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a captioned field and fills it in one step. The text is set after the format, so it has
// to be written the way that format shows it, such as "24.05.1980" for a date or "120,00" for an
// amount. The parent owns the returned box; the caller still has to place it in a layout.
basisTextbox *field(QWidget *parent, const QString &name, const QString &caption, const QString &text,
                    int format = controls::fmtText)
{
    basisTextbox *box = controls::inputField(parent, name, caption, format);
    box->setText(text);
    return box;
}

// Builds the whole form and hands it over without a parent, so the caller must delete it. The
// controls have the form or its group box as parent and go with it.
QDialog *sampleForm()
{
    auto *form = new QDialog;
    form->setObjectName(QStringLiteral("fMitglied"));
    form->setWindowTitle(QStringLiteral("Mitglied bearbeiten – Anna Berger"));
    auto *layout = new QVBoxLayout(form);

    auto *search = new basisSuchen(form);
    search->setObjectName(QStringLiteral("ctlSuchen"));
    layout->addWidget(search);

    auto *person = new QGroupBox(QStringLiteral("Person"), form);
    auto *personLayout = new QVBoxLayout(person);
    // These fields take the group box as parent, because its layout places them inside the frame
    // titled "Person".
    personLayout->addWidget(
        field(person, QStringLiteral("txtNAME1"), QStringLiteral("Nachname"), QStringLiteral("Berger")));
    personLayout->addWidget(
        field(person, QStringLiteral("txtVORNAME"), QStringLiteral("Vorname"), QStringLiteral("Anna")));
    personLayout->addWidget(field(person, QStringLiteral("txtGEBTAG"), QStringLiteral("Geburtsdatum"),
                                  QStringLiteral("24.05.1980"), controls::fmtDate));
    personLayout->addWidget(field(person, QStringLiteral("txtORT"), QStringLiteral("PLZ / Ort"),
                                  QStringLiteral("79098 Freiburg im Breisgau")));
    layout->addWidget(person);

    auto *line = new basisLINE(form);
    line->setCaption(QStringLiteral("Beitrag"));
    layout->addWidget(line);
    layout->addWidget(field(form, QStringLiteral("txtBEITRAG"), QStringLiteral("Jahresbeitrag"),
                            QStringLiteral("120,00"), controls::fmtAmount));
    layout->addWidget(field(form, QStringLiteral("txtMITGL_NR"), QStringLiteral("Mitgliedsnummer"),
                            QStringLiteral("1042"), controls::fmtInteger));
    auto *active = new basisCheckbox(form);
    active->setObjectName(QStringLiteral("chkARBD_JN"));
    active->setCaption(QStringLiteral("Arbeitsdienst"));
    active->setValue(QStringLiteral("J"));
    layout->addWidget(active);
    auto *payment = new basisCombobox(form);
    payment->setObjectName(QStringLiteral("cboZAHLART"));
    payment->setCaption(QStringLiteral("Zahlungsart"));
    payment->setText(QStringLiteral("Lastschrift"));
    layout->addWidget(payment);
    auto *remark = new basisMultiline(form);
    remark->setObjectName(QStringLiteral("txtBEMERKUNG"));
    remark->setText(QStringLiteral("Übungsleiterin der Jugendabteilung seit 2019."));
    // The stretch factor of 1 gives the remark the spare height when the window grows; the rows
    // above have none.
    layout->addWidget(remark, 1);

    const DialogButtons buttons = okCancelRow(form);
    // Both buttons end the dialog. As it is the last open window, closing it also ends the event
    // loop in main, under Qt's default setting.
    QObject::connect(buttons.ok, &QPushButton::clicked, form, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, form, &QDialog::reject);
    layout->addLayout(buttons.row);
    form->resize(560, 640);
    return form;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog *form = sampleForm();
    const QStringList arguments = app.arguments();
    // The result is -1 when the option is absent, which the check below relies on.
    const qsizetype screenshot = arguments.indexOf(QStringLiteral("--screenshot"));
    form->show();
    // The option counts only if a file name follows. With the arguments program, --screenshot,
    // form.png the index is 1 and 2 < 3 holds, so form.png is taken. With the option as the last
    // argument 2 < 2 fails, and the form simply stays open.
    if (screenshot >= 0 && screenshot + 1 < arguments.size()) {
        const QString file = arguments.at(screenshot + 1);
        // The timer fires only once app.exec() runs, and the 300 ms give the window time to be
        // laid out and painted before it is grabbed. The file name is captured by value because
        // this block has ended by then, and with form as context the call is dropped if the form
        // is gone.
        QTimer::singleShot(300, form, [form, file] {
            form->grab().save(file);
            QApplication::quit();
        });
    }
    const int result = app.exec();
    // Deleted by hand while app still exists, since widgets must not outlive the QApplication.
    delete form;
    return result;
}
