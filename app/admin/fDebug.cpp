#include "admin/fDebug.h"

#include "admin/clsDebug.h"
#include "platform/PlainText.h"
#include "platform/SealedTextEdit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

fDebug::fDebug(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fDebug"));
    setWindowTitle(QStringLiteral("Debug Kalvera"));

    Text1 = new richtext::SealedTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAcceptRichText(false);
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    Label1 = new platform::PlainLabel(QStringLiteral(">"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtEingabe = new QLineEdit(this);
    txtEingabe->setObjectName(QStringLiteral("txtEingabe"));

    // The trace takes all room the command line leaves; the command line stretches across.
    auto *input = new QHBoxLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->addWidget(Label1);
    input->addWidget(txtEingabe, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Text1, 1);
    layout->addLayout(input);
    resize(640, 400);

    connect(txtEingabe, &QLineEdit::returnPressed, this, &fDebug::txtEingabe_KeyDown);
}

void fDebug::Form_Load()
{
    if (m_parent)
        m_parent->Execute(QStringLiteral("Version"));
}

void fDebug::Unload()
{
    m_unloading = true;
    close();
    deleteLater();
}

void fDebug::closeEvent(QCloseEvent *event)
{
    // The trace must survive until the program ends; only the program itself closes the window.
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

void fDebug::txtEingabe_KeyDown()
{
    const QString command = txtEingabe->text();
    if (m_parent)
        m_parent->Execute(command);
    // The command may have unloaded the window; the input line still belongs to it until the event loop runs.
    txtEingabe->clear();
}
