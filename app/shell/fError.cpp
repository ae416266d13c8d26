/*
 * Builds the modal error dialog and ties its three buttons to the shared ErrorSink, which prints
 * the report and ends the program. The setters pass a collection or a single error to the panel
 * and keep in m_errors the collection to empty later. Accepting, rejecting and closing by the
 * close box all run through done(), which clears that collection before the dialog ends.
 */
#include "shell/fError.h"

#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "shell/bapiERROR.h"
#include "shell/ErrorSink.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

fError::fError(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fError"));
    setWindowTitle(QStringLiteral("Fehler"));
    setModal(true);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabError"));
    m_bapiERROR = new bapiERROR(tabs);
    tabs->addTab(m_bapiERROR, QStringLiteral("Fehler"));

    auto *cmdOK = new QPushButton(QStringLiteral("Programm fortsetzen"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *cmdEnde = new QPushButton(QStringLiteral("Programm beenden"), this);
    cmdEnde->setObjectName(QStringLiteral("cmdEnde"));
    auto *cmdAusdruck = new QPushButton(QStringLiteral("Fehlerbericht drucken"), this);
    cmdAusdruck->setObjectName(QStringLiteral("cmdAusdruck"));
    connect(cmdOK, &QPushButton::clicked, this, &fError::cmdOK_Click);
    connect(cmdEnde, &QPushButton::clicked, this, &fError::cmdEnde_Click);
    connect(cmdAusdruck, &QPushButton::clicked, this, &fError::cmdAusdruck_Click);
    cmdAusdruck->setEnabled(shell::ErrorSink::instance().CanPrintReport());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAusdruck);
    buttons->addStretch();
    buttons->addWidget(cmdEnde);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    shell::ErrorSink::instance().HideWaitIndicator();
    LoadRes();
}

void fError::setParentObj(clsErrors *errors)
{
    m_errors = errors;
    m_bapiERROR->setParentObj(errors);
}

void fError::setParentObj(const std::shared_ptr<clsError> &error)
{
    // A null error leaves m_errors null as well, so printing and clearing later have nothing to
    // work on and pass over it.
    m_errors = error ? error->Parent : nullptr;
    m_bapiERROR->setParentObj(error);
}

void fError::AddError(const std::shared_ptr<clsError> &error)
{
    m_bapiERROR->AddError(error);
}

void fError::cmdAusdruck_Click()
{
    printReport();
}

void fError::cmdOK_Click()
{
    offerReport();
    accept();
}

void fError::cmdEnde_Click()
{
    // The report is offered first because EndProgram may not return, and because the reject()
    // after it empties the collection the report is made from.
    offerReport();
    shell::ErrorSink::instance().EndProgram();
    // Where ending returns (a test, or a program told to quit), the window is left like any other way.
    reject();
}

void fError::offerReport()
{
    // Once the report was requested with "Fehlerbericht drucken", leaving by either button asks no
    // second time.
    if (m_printed || !shell::ErrorSink::instance().CanPrintReport())
        return;
    if (platform::MsgBox(QStringLiteral("Möchten Sie das Fehlerprotokoll drucken?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Hinweis")) == platform::vbYes)
        printReport();
}

void fError::printReport()
{
    // Set before the null check, so the question counts as dealt with even when there is no
    // collection to print.
    m_printed = true;
    if (m_errors)
        shell::ErrorSink::instance().Fehlerbericht(*m_errors);
}

void fError::done(int result)
{
    // However the window is left, the errors it showed are dealt with.
    clearCollection();
    QDialog::done(result);
}

void fError::clearCollection()
{
    // The QPointer turns null if the collection is deleted while the dialog is open, so this test
    // also covers that case.
    if (m_errors)
        m_errors->Clear();
}
