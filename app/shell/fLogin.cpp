/*
 * Asks for a name and password, and for the password a second time when the first administrator is
 * being created. The constructor builds all widgets, has LoadRes fill in the texts and starts in
 * plain login mode; setFirstUser switches the hint and the repeat row on or off. Both buttons
 * record their outcome in m_cancel before the dialog closes, so a caller reads Cancel() first and
 * then Username() and Pwd(). The input is not checked against a club's users here.
 */
#include "fLogin.h"

#include "clsApp.h"
#include "platform/PlainText.h"
#include "Startup.h"

#include "platform/MessageBoxes.h"
#include "shell/ProgramPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

fLogin::fLogin(QWidget *parent)
    : QDialog(parent), m_lblName(new platform::PlainLabel(this)), m_lblPasswort(new platform::PlainLabel(this)),
      m_lblVerzeichnis(new platform::PlainLabel(this)), m_lblPfadCaption(new platform::PlainLabel(this)),
      m_txtName(new QLineEdit(this)), m_txtPasswort(new QLineEdit(this)), m_lblVerein(new platform::PlainLabel(this)),
      m_lblPfad(new platform::PlainLabel(this)), m_cmdOK(new QPushButton(this)), m_cmdAbbrechen(new QPushButton(this)),
      m_lblHinweis(new platform::PlainLabel(this)), m_lblPasswort2(new platform::PlainLabel(this)),
      m_txtPasswort2(new QLineEdit(this))
{
    setObjectName(QStringLiteral("fLogin"));
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    m_txtPasswort->setEchoMode(QLineEdit::Password);
    m_txtPasswort2->setObjectName(QStringLiteral("txtPasswortWiederholen"));
    m_txtPasswort2->setEchoMode(QLineEdit::Password);
    m_lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    m_lblHinweis->setWordWrap(true);
    m_lblPasswort2->setBuddy(m_txtPasswort2);
    m_lblVerein->setObjectName(QStringLiteral("lblVerein"));
    m_lblPfad->setObjectName(QStringLiteral("lblPfad"));
    m_lblPfad->setWordWrap(true);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is also triggered by Enter while one of the input fields has the
    // focus.
    m_cmdOK->setDefault(true);
    m_cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    m_lblName->setBuddy(m_txtName);
    m_lblPasswort->setBuddy(m_txtPasswort);

    auto *fields = new QGridLayout;
    fields->addWidget(m_lblName, 0, 0);
    fields->addWidget(m_txtName, 0, 1);
    fields->addWidget(m_lblPasswort, 1, 0);
    fields->addWidget(m_txtPasswort, 1, 1);
    fields->addWidget(m_lblPasswort2, 2, 0);
    fields->addWidget(m_txtPasswort2, 2, 1);
    fields->addWidget(m_lblVerzeichnis, 3, 0);
    fields->addWidget(m_lblVerein, 3, 1);
    fields->addWidget(m_lblPfadCaption, 4, 0);
    fields->addWidget(m_lblPfad, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdAbbrechen);
    auto *picture = new platform::PlainLabel(this);
    picture->setObjectName(QStringLiteral("picLogo"));
    picture->setPixmap(shell::ProductLogo(72));
    picture->setAlignment(Qt::AlignTop);
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(fields, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblHinweis);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // By keys as on screen: the repeated password is made last but typed right after the first; hidden, Tab passes
    // it by.
    setTabOrder(m_txtName, m_txtPasswort);
    // Each call places its second widget directly after its first, so the calls have to follow the
    // chain from the name field to "Abbrechen".
    setTabOrder(m_txtPasswort, m_txtPasswort2);
    setTabOrder(m_txtPasswort2, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdAbbrechen);

    connect(m_cmdOK, &QPushButton::clicked, this, &fLogin::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fLogin::cmdAbbrechen_Click);
    LoadRes();
    // m_firstUser is false already, but the call is still needed: it hides the hint and the repeat
    // row, which would otherwise appear with the dialog. It comes after the layout and the texts
    // because adjustSize measures both.
    setFirstUser(false);
}

void fLogin::setFirstUser(bool first)
{
    // cmdOK_Click reads this flag to decide whether the two passwords are compared, so it must
    // change together with the visibility of the repeat field. A hidden field left in the
    // comparison would block the login.
    m_firstUser = first;
    m_lblHinweis->setVisible(first);
    m_lblPasswort2->setVisible(first);
    m_txtPasswort2->setVisible(first);
    // Hidden widgets take no room in the layout, so the dialog is fitted again after each switch:
    // taller with the hint and repeat row, shorter without them.
    adjustSize();
}

void fLogin::LoadRes()
{
    // The title takes the version from the application object, which therefore has to exist before
    // a login dialog is constructed. The club and path labels get only their captions here; their
    // values are set through lblVerein() and lblPfad().
    setWindowTitle(QStringLiteral("Anmelden ") + kalvera::AppTavoro()->Version());
    m_lblName->setText(QStringLiteral("Name"));
    m_lblPasswort->setText(QStringLiteral("Passwort"));
    m_lblVerzeichnis->setText(QStringLiteral("Verzeichnis"));
    m_lblPfadCaption->setText(QStringLiteral("Pfad"));
    m_cmdOK->setText(QStringLiteral("OK"));
    m_cmdAbbrechen->setText(QStringLiteral("Abbrechen"));
    m_lblPasswort2->setText(QStringLiteral("Passwort wiederholen"));
    m_lblHinweis->setText(
        QStringLiteral("Für diesen Verein ist noch kein Benutzer angelegt. Der Name und das Passwort, "
                       "die Sie hier eingeben, legen den ersten Administrator mit allen Rechten an. "
                       "Bitte merken Sie sich beides gut: ohne sie kann niemand den Verein öffnen."));
}

QString fLogin::Username() const
{
    // The text is returned exactly as typed, without trimming. It is read from the live field, so
    // the caller must fetch it before the dialog is destroyed.
    return m_txtName->text();
}

QString fLogin::Pwd() const
{
    return m_txtPasswort->text();
}

void fLogin::cmdOK_Click()
{
    // A typing error in the first administrator's password would lock everyone out of the new club.
    if (m_firstUser && m_txtPasswort->text() != m_txtPasswort2->text()) {
        platform::MsgBox(QStringLiteral("Die beiden Passwörter stimmen nicht überein. Bitte geben Sie das Passwort "
                                        "zweimal gleich ein."),
                         platform::vbInformation, platform::noticeTitle);
        // Neither entry can be known to be the right one, so both are emptied and typing restarts
        // at the first; the name is kept. With "abc" and "abd" the dialog stays open and m_cancel
        // keeps its value, since the return skips accept().
        m_txtPasswort->clear();
        m_txtPasswort2->clear();
        m_txtPasswort->setFocus();
        return;
    }
    // m_cancel starts out true, and this is the one place that lowers it, so a dialog left in
    // another way counts as cancelled.
    m_cancel = false;
    accept();
}

void fLogin::cmdAbbrechen_Click()
{
    m_cancel = true;
    // The base class is named explicitly because this class's own reject() calls
    // cmdAbbrechen_Click; an unqualified call would make the two call each other without end.
    QDialog::reject();
}

void fLogin::reject()
{
    // The close box and Escape count as "Abbrechen".
    cmdAbbrechen_Click();
}
