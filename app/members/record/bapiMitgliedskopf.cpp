/*
 * Shows whose record is open in four labels that are filled from one address. The constructor
 * makes and lays out the labels, and setParentObj is the one way in: it empties them and fills
 * them again from the address, keeping no pointer to it. A later change to the address therefore
 * appears only after another call.
 */
#include "members/record/bapiMitgliedskopf.h"

#include "forms/Layout.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QLabel>

namespace {

// 765 twips at 15 twips per pixel.
constexpr int bapiMitgliedskopfHeight = 51;

} // namespace

bapiMitgliedskopf::bapiMitgliedskopf(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiMitgliedskopf"));
    // The object name is set along with each label, so each can be found by it.
    const auto label = [this](const char *name) {
        auto *label = new platform::PlainLabel(this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    m_lblHeader = label("lblHeader");
    m_lblMITGL_NR = label("lblMITGL_NR");
    m_lblMitglied = label("lblMitglied");
    m_lblKuerzel = label("lblKuerzel");
    QFont bold = font();
    bold.setBold(true);
    for (QLabel *shown : {m_lblMITGL_NR, m_lblMitglied, m_lblKuerzel})
        shown->setFont(bold);
    setFixedHeight(bapiMitgliedskopfHeight);
    setAutoFillBackground(true);
    // The selector names this widget's object name, so background and border apply to the header
    // strip and not to its labels. Renaming the object would lose the style.
    setStyleSheet(QStringLiteral("#bapiMitgliedskopf { background: #e8eef6; border-bottom: 1px solid #9fb3cc; }"));
    forms::column(this, {forms::row({m_lblHeader, m_lblMITGL_NR, forms::stretch, m_lblKuerzel}), m_lblMitglied});
}

void bapiMitgliedskopf::XX_ClearForm()
{
    for (QLabel *shown : {m_lblHeader, m_lblMITGL_NR, m_lblMitglied, m_lblKuerzel})
        shown->clear();
}

void bapiMitgliedskopf::setParentObj(const clsADRESSENItem *address)
{
    // Cleared before the test, so a null address leaves an empty header and not the previous
    // member's data.
    XX_ClearForm();
    if (!address)
        return;
    m_lblHeader->setText(QStringLiteral("Mitgliedsnummer"));
    // -1 and -2 ask for a number that the save draws.
    m_lblMITGL_NR->setText(address->MITGL_NR() > -1 ? QString::number(address->MITGL_NR()) : QStringLiteral("?"));
    // Reads for example "Anna Berg, Ulm".
    m_lblMitglied->setText(address->VORNAME() + QLatin1Char(' ') + address->NAME1() + QStringLiteral(", ") +
                           address->Ort());
    m_lblKuerzel->setText(address->Kuerzel());
}
