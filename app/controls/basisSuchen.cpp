/*
 * Builds the search bar and turns its input into signals; it runs no query itself. Enter in the
 * text field and the search button both lead to cmdSuchen_Click, which takes the wildcard from the
 * open application, has SearchPattern build the pattern and emits Search. Showing everything goes
 * through ShowAll and empties the field. Caption, allowed characters and indentation are not
 * stored here but passed through to the text field.
 */
#include "controls/basisSuchen.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString basisSuchenName = QStringLiteral("basisSuchen");
const QString DefaultAllowedChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZöäüÖÄÜßèàù");
const QString DefaultCaption = QStringLiteral("Suchbegriff");
// In twips, 1440 to the inch: 2220 are 148 pixels at 96 dpi.
constexpr qint16 DefaultIndentation = 2220;

// These texts are both the entries shown and the values searchPatternOf compares with, so a
// changed wording also changes what callers of SearchPattern must pass.
const QString ModeBeginning = QStringLiteral("Anfang vom Wort");
const QString ModeMiddle = QStringLiteral("Mitte vom Wort");
const QString ModeEnd = QStringLiteral("Ende vom Wort");
const QString ModeExact = QStringLiteral("Genau das Wort");

} // namespace

basisSuchen::basisSuchen(QWidget *parent) : QWidget(parent)
{
    setObjectName(basisSuchenName);

    m_txtSuchbegriff = new basisTextbox(this);
    m_txtSuchbegriff->setObjectName(QStringLiteral("txtSuchbegriff"));

    // Choice only: the mode is one of the fixed texts.
    m_txtDefinition = new QComboBox(this);
    m_txtDefinition->setObjectName(QStringLiteral("txtDefinition"));
    m_txtDefinition->addItems({ModeBeginning, ModeMiddle, ModeEnd, ModeExact});
    m_txtDefinition->setCurrentText(ModeBeginning);

    m_cmdSuchen = new QPushButton(this);
    m_cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    m_cmdAlleAnzeigen = new QPushButton(this);
    m_cmdAlleAnzeigen->setObjectName(QStringLiteral("cmdAlleAnzeigen"));
    // Kept for the hosts that pass its event on; nothing offers an extended search yet.
    m_cmdErweiterteSuche = new QPushButton(this);
    m_cmdErweiterteSuche->setObjectName(QStringLiteral("cmdErweiterteSuche"));
    // Hidden explicitly, so that showing the bar does not show the button too; the layout gives a
    // hidden widget no room.
    m_cmdErweiterteSuche->setVisible(false);
    m_cmdErweiterteSuche->setEnabled(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txtSuchbegriff, 1);
    layout->addWidget(m_txtDefinition);
    layout->addWidget(m_cmdSuchen);
    layout->addWidget(m_cmdErweiterteSuche);
    layout->addWidget(m_cmdAlleAnzeigen);

    // This connection also keeps Enter in the field: with no listener for EnterPressed, the key
    // would go on to the window's default button.
    connect(m_txtSuchbegriff, &basisTextbox::EnterPressed, this, &basisSuchen::cmdSuchen_Click);
    connect(m_cmdSuchen, &QPushButton::clicked, this, &basisSuchen::cmdSuchen_Click);
    connect(m_cmdAlleAnzeigen, &QPushButton::clicked, this, &basisSuchen::cmdAlleAnzeigen_Click);
    connect(m_cmdErweiterteSuche, &QPushButton::clicked, this, &basisSuchen::cmdErweiterteSuche_Click);

    setAllowedChars(DefaultAllowedChars);
    setCaption(DefaultCaption);
    setIndentation(DefaultIndentation);
    LoadRes();
}

basisSuchen::~basisSuchen() = default;

QString basisSuchen::SearchPattern(const QString &text, const QString &mode, const QString &wildcard)
{
    // A number leaves here without a wildcard in every mode: "4711" stays "4711".
    if (text.isEmpty() || conv::IsNumeric(text))
        return text;
    // What the user types is searched for as it stands: Jet's wildcards in it match only themselves.
    return searchPatternOf(clsDbLayer::SQLLikeLiteral(text), mode, wildcard);
}

// Expects text already escaped, because the wildcard added here must stay active. With "*" as
// wildcard, "ei" becomes "ei*", "*ei*" or "*ei"; the mode is compared without regard to case.
QString basisSuchen::searchPatternOf(const QString &text, const QString &mode, const QString &wildcard)
{
    const QString lowered = mode.toLower();
    if (lowered == ModeBeginning.toLower())
        return text + wildcard;
    if (lowered == ModeMiddle.toLower())
        return wildcard + text + wildcard;
    if (lowered == ModeEnd.toLower())
        return wildcard + text;
    // ModeExact ends here, and so does any unknown mode: the text must then match as a whole.
    return text;
}

void basisSuchen::LoadRes()
{
    // Replaces a caption the host has set, so a host with its own caption sets it after LoadRes.
    setCaption(DefaultCaption);
    m_cmdAlleAnzeigen->setText(QStringLiteral("Alle anzeigen"));
    m_cmdErweiterteSuche->setText(QStringLiteral("Erweiterte Suche"));
    m_cmdSuchen->setText(QStringLiteral("Suchen"));
}

QString basisSuchen::AllowedChars() const
{
    return m_txtSuchbegriff->AllowedChars();
}

void basisSuchen::setAllowedChars(const QString &value)
{
    m_txtSuchbegriff->setAllowedChars(value);
}

QString basisSuchen::Caption() const
{
    return m_txtSuchbegriff->Caption();
}

void basisSuchen::setCaption(const QString &value)
{
    m_txtSuchbegriff->setCaption(value);
}

qint16 basisSuchen::Indentation() const
{
    return qint16(m_txtSuchbegriff->Indentation());
}

void basisSuchen::setIndentation(qint16 value)
{
    m_txtSuchbegriff->setIndentation(value);
}

void basisSuchen::cmdSuchen_Click()
{
    const QString text = m_txtSuchbegriff->Text();
    // An empty field starts no search; the full list is asked for through ShowAll.
    if (text.isEmpty())
        return;
    clsApplication *application = basAllgemein::currentApplication();
    if (!application) {
        basAllgemein::ErrorHandling(0, QStringLiteral("Es ist kein Verein geöffnet."), basisSuchenName,
                                    QStringLiteral("cmdSuchen_Click"));
        return;
    }
    // A named, non-const variable, since Search takes a reference its handlers may write to.
    QString pattern = SearchPattern(text, m_txtDefinition->currentText(), application->Asterix());
    Q_EMIT Search(pattern);
}

void basisSuchen::cmdAlleAnzeigen_Click()
{
    // Emitted before the field is cleared, so a directly connected host can still read the old
    // search text.
    Q_EMIT ShowAll();
    m_txtSuchbegriff->setText(QString());
}

void basisSuchen::cmdErweiterteSuche_Click()
{
    Q_EMIT ExtendedSearch();
}
