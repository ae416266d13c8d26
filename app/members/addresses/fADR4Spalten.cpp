/*
 * Collects a heading, four column captions with widths and a stored selection, and prints the
 * selected members with these columns. Whenever a caption or width field is validated, widthGuard
 * widens a column that is narrower than its caption. cmdOK_Click applies the guard to the four
 * columns once more, checks their sum against the room on the line, loads the selection afresh and
 * passes everything to the report. A failed check shows a message and leaves the dialog open for
 * correction.
 */
#include "members/addresses/fADR4Spalten.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "reports/MemberReports.h"
#include "selection/SelectionVariables.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <cmath>
#include <QLabel>

namespace members::addresses {

namespace {

// What the printout's line leaves for the four columns beside the 35 characters of the address.
constexpr qint32 fADR4SpaltenRoom = 41;

double fADR4SpaltenWidth(const basisTextbox &field)
{
    bool ok = false;
    const double width = conv::CDbl(field.Text().trimmed(), &ok);
    return ok ? width : 0;
}

} // namespace

fADR4Spalten::fADR4Spalten(const reports::ReportClub &club, QWidget *parent) : QDialog(parent), m_club(club)
{
    setObjectName(QStringLiteral("fADR4Spalten"));
    setWindowTitle(QStringLiteral("Statistik: Adressen (4 Spalten)"));
    m_txtUeberschrift = members::newField(this, "txtUeberschrift", "Überschrift");
    QVBoxLayout *columns = forms::column(nullptr, {m_txtUeberschrift});
    for (int i = 0; i < 4; ++i) {
        // Names and captions count from 1: i = 0 gives txtSpalte1Caption and "#1", while the
        // arrays and widthGuard count from 0.
        const QByteArray number = QByteArray::number(i + 1);
        const QByteArray captionName = "txtSpalte" + number + "Caption";
        const QByteArray caption = "Beschriftung/Breite #" + number;
        const QByteArray widthName = "txtSpalte" + number + "Breite";
        m_captions[i] = members::newField(this, captionName.constData(), caption.constData());
        m_widths[i] = members::newField(this, widthName.constData(), "", 1, 2);
        m_widths[i]->setShowLabel(false);
        m_widths[i]->setText(QStringLiteral("0"));
        m_widths[i]->setFixedWidth(70);
        columns->addLayout(forms::row({forms::wide(m_captions[i]), m_widths[i], "Zeichen"}));
        // A change to either field can leave the width too small, so both trigger the guard. The
        // bool reference is left untouched: the width is corrected rather than the input refused.
        for (basisTextbox *field : {m_captions[i], m_widths[i]})
            connect(field, &basisTextbox::MyValidate, this, [this, i](bool &) { widthGuard(i); });
    }
    m_txtSelektion =
        controls::inputField(this, QStringLiteral("txtSelektion"), QStringLiteral("Selektion"), controls::fmtChoice);
    m_txtSelektion->setButtonCaption(QString::fromUtf8("Wählen"));
    columns->addWidget(m_txtSelektion);
    const DialogButtons buttons = okCancelRow(this);
    columns->addStretch(1);
    columns->addLayout(buttons.row);
    setLayout(columns);
    resize(520, 320);
    connect(m_txtSelektion, &basisTextbox::ButtonClick, this, &fADR4Spalten::txtSelektion_ButtonClick);
    connect(buttons.ok, &QPushButton::clicked, this, &fADR4Spalten::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fADR4Spalten::cmdAbbrechen_Click);
}

void fADR4Spalten::widthGuard(int column)
{
    const qsizetype caption = m_captions[column]->Text().size();
    // The caption "Telefon" has 7 characters: width 5 becomes 7, width 10 stays. Text that is no
    // number counts 0 and is replaced beside a caption; a negative width is below even an empty
    // caption's length and becomes 0.
    if (fADR4SpaltenWidth(*m_widths[column]) < double(caption))
        m_widths[column]->setText(QString::number(caption));
}

qint32 fADR4Spalten::SummeSpalten() const
{
    double sum = 0;
    for (const basisTextbox *width : m_widths)
        sum += fADR4SpaltenWidth(*width);
    return qint32(std::lround(sum));
}

std::shared_ptr<clsSELEKTIONENItem> fADR4Spalten::Selektion()
{
    return m_picked.Selektion(*m_txtSelektion);
}

void fADR4Spalten::txtSelektion_ButtonClick()
{
    QString noDepartment;
    m_picked.pick(*m_txtSelektion, noDepartment, false, this);
}

void fADR4Spalten::cmdOK_Click()
{
    for (int i = 0; i < 4; ++i) {
        // Needed before the guard: beside an empty caption a blank width counts 0, which is not
        // below 0, so widthGuard would leave the field blank.
        if (m_widths[i]->Text().trimmed().isEmpty())
            m_widths[i]->setText(QStringLiteral("0"));
        widthGuard(i);
    }
    // Checked after the guard, since that can widen columns. 10 + 10 + 10 + 11 = 41 still fits; 42
    // is refused.
    if (SummeSpalten() > fADR4SpaltenRoom) {
        platform::MsgBox(QString::fromUtf8("Die Summe der von Ihnen angegebenen Spaltenbreiten übersteigt den "
                                           "verfügbaren Platz von 41 Zeichen. Bitte passen Sie die Spaltenbreiten "
                                           "entsprechend an."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Printing some other selection than the one meant would hand out the wrong members' addresses.
    if (m_txtSelektion->Caption2().toInt() <= 0) {
        // toInt gives 0 for text that is empty or no number, so a field without a pick ends up
        // here.
        platform::MsgBox(QString::fromUtf8("Bitte wählen Sie eine Selektion aus."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    // The selection is read anew and its key date and variables asked, so that it counts as of now.
    m_picked.drop();
    const std::shared_ptr<clsSELEKTIONENItem> selection = Selektion();
    if (!selection) {
        platform::MsgBox(QString::fromUtf8("Die gewählte Selektion gibt es nicht mehr."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    // Works on the very object that is printed below, so it has to come before the call of
    // ADR4Spalten.
    selectionscreens::GetSelektionSQL(*selection, true, this);
    std::array<QString, 4> captions;
    std::array<int, 4> widths{};
    for (int i = 0; i < 4; ++i) {
        captions[i] = m_captions[i]->Text();
        widths[i] = int(std::lround(fADR4SpaltenWidth(*m_widths[i])));
    }
    // The dialog stays open afterwards, so the user can change the columns and print again.
    reports::ADR4Spalten(m_club, captions, widths, m_txtUeberschrift->Text(), *selection);
}

void fADR4Spalten::cmdAbbrechen_Click()
{
    reject();
}

} // namespace members::addresses
