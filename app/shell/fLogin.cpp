#include "fLogin.h"

#include "clsApp.h"
#include "Startup.h"

#include "shell/ProgramPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

fLogin::fLogin(QWidget *parent)
    : QDialog(parent), m_lblName(new QLabel(this)), m_lblPasswort(new QLabel(this)), m_lblVerzeichnis(new QLabel(this)),
      m_lblPfadCaption(new QLabel(this)), m_txtName(new QLineEdit(this)), m_txtPasswort(new QLineEdit(this)),
      m_lblVerein(new QLabel(this)), m_lblPfad(new QLabel(this)), m_cmdOK(new QPushButton(this)),
      m_cmdAbbrechen(new QPushButton(this))
{
    setObjectName(QStringLiteral("fLogin"));
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    m_txtPasswort->setEchoMode(QLineEdit::Password);
    m_lblVerein->setObjectName(QStringLiteral("lblVerein"));
    m_lblPfad->setObjectName(QStringLiteral("lblPfad"));
    m_lblPfad->setWordWrap(true);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    m_lblName->setBuddy(m_txtName);
    m_lblPasswort->setBuddy(m_txtPasswort);

    auto *fields = new QGridLayout;
    fields->addWidget(m_lblName, 0, 0);
    fields->addWidget(m_txtName, 0, 1);
    fields->addWidget(m_lblPasswort, 1, 0);
    fields->addWidget(m_txtPasswort, 1, 1);
    fields->addWidget(m_lblVerzeichnis, 2, 0);
    fields->addWidget(m_lblVerein, 2, 1);
    fields->addWidget(m_lblPfadCaption, 3, 0);
    fields->addWidget(m_lblPfad, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdAbbrechen);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picLogo"));
    picture->setPixmap(shell::ProductLogo(72));
    picture->setAlignment(Qt::AlignTop);
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(fields, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &fLogin::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fLogin::cmdAbbrechen_Click);
    LoadRes();
}

void fLogin::LoadRes()
{
    setWindowTitle(QStringLiteral("Anmelden ") + kalvera::AppTavoro()->Version());
    m_lblName->setText(QStringLiteral("Name"));
    m_lblPasswort->setText(QStringLiteral("Passwort"));
    m_lblVerzeichnis->setText(QStringLiteral("Verzeichnis"));
    m_lblPfadCaption->setText(QStringLiteral("Pfad"));
    m_cmdOK->setText(QStringLiteral("OK"));
    m_cmdAbbrechen->setText(QStringLiteral("Abbrechen"));
}

QString fLogin::Username() const
{
    return m_txtName->text();
}

QString fLogin::Pwd() const
{
    return m_txtPasswort->text();
}

void fLogin::cmdOK_Click()
{
    m_cancel = false;
    accept();
}

void fLogin::cmdAbbrechen_Click()
{
    m_cancel = true;
    QDialog::reject();
}

void fLogin::reject()
{
    // The close box and Escape count as "Abbrechen".
    cmdAbbrechen_Click();
}
