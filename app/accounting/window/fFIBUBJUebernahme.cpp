/*
 * Lets the user pick another year of the same client and tick master-data areas, then copies those
 * areas into the new year. The areas table drives the building of the boxes, their starting ticks
 * and the collecting of the ticked names, and a box is found again by its object name.
 * setParentObj has to run before OK, because the year to copy into comes from there; without it OK
 * only closes the dialog.
 */
#include "fFIBUBJUebernahme.h"

#include "ClientCommands.h"
#include "platform/PlainText.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::window {

namespace {

// The areas as the dialog shows them; the year takes them over by the name after "chk" (TakeOver).
struct Area
{
    // This is the object name by which area() finds the box, so it must be unique in the dialog.
    const char *name;
    const char *caption;
    // Applied by setParentObj and not by the constructor, so each call brings back the starting
    // ticks.
    bool ticked;
};

// The constructor places the boxes b[0] to b[5] by index. A seventh entry would have to be added
// to that layout as well, and with fewer than six the index would run past the end.
const Area areas[] = {
    {"chkKostengruppen", "Kostengruppen", true},
    {"chkKontenrahmen", "Kontenrahmen", true},
    {"chkSteuersaetze", "Steuersätze", true},
    {"chkFestkonten", "Festkonten", true},
    {"chkAuswertungsgruppen", "Auswertungsgruppen", false},
    {"chkBuchungstexte", "Buchungstexte", false},
};

} // namespace

fFIBUBJUebernahme::fFIBUBJUebernahme(QWidget *parent)
    : QDialog(parent), m_source(controls::inputField(this, QStringLiteral("txtBJ"), QStringLiteral("Auswahl des BJ"),
                                                     controls::fmtChoice))
{
    setObjectName(QStringLiteral("fFIBUBJUebernahme"));
    setWindowTitle(QStringLiteral("Übernahmeparameter für das Buchungsjahr"));
    m_source->setTyp(1);
    m_source->setNotNull(true);
    auto *description =
        new platform::PlainLabel(QStringLiteral("Hier können Sie die einzelnen Bereiche auswählen, welche für das "
                                                "neue Buchungsjahr vom ausgewählten Jahr übernommen werden sollen."),
                                 this);
    description->setWordWrap(true);
    std::vector<basisCheckbox *> b;
    for (const Area &entry : areas) {
        auto *box = new basisCheckbox(this);
        box->setObjectName(QLatin1String(entry.name));
        box->setCaption(QString::fromUtf8(entry.caption));
        b.push_back(box);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    forms::column(this, {description, forms::group("Buchungsjahr", {m_source}),
                         forms::group("Bereiche", {b[0], b[1], b[2], b[3], b[4], b[5]}), forms::stretch,
                         forms::row({forms::stretch, ok})});
    resize(460, 380);
    connect(ok, &QPushButton::clicked, this, &fFIBUBJUebernahme::cmdOK_Click);
}

// Gives nullptr for a name that is not in the areas table.
basisCheckbox *fFIBUBJUebernahme::area(const char *name) const
{
    return findChild<basisCheckbox *>(QLatin1String(name));
}

void fFIBUBJUebernahme::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &newYear)
{
    if (!newYear)
        return;
    m_year = newYear;
    setWindowTitle(QStringLiteral("Übernahmeparameter für das Buchungsjahr %1").arg(newYear->JAHR()));
    // The client's other years, by year; none is chosen beforehand.
    const auto client = newYear->GetMandant();
    const auto years = client ? client->Buchungsjahre(true) : nullptr;
    QStringList others;
    // The new year cannot be its own source, so it is left out. With the years 2021, 2022 and 2023
    // and the new year 2023, the choice text becomes "2021;2022".
    for (qint32 i = 1; years && i <= years->CountAll(); ++i)
        if (years->Item(i)->JAHR() != newYear->JAHR())
            others << QString::number(years->Item(i)->JAHR());
    m_source->setAuswahlSQL(others.join(QLatin1Char(';')));
    m_source->LoadDataForCombo();
    // Without another year the list is emptied explicitly, whatever loading the empty choice text
    // left in it.
    if (others.isEmpty() && m_source->comboBox())
        m_source->comboBox()->clear();
    for (const Area &entry : areas)
        area(entry.name)->setValue(entry.ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void fFIBUBJUebernahme::cmdOK_Click()
{
    bool isNumber = false;
    // If the text is empty or not a number, isNumber stays false. Client and years are then null,
    // the position is 0 and nothing is copied.
    const qint32 jahr = m_source->Text().trimmed().toInt(&isNumber);
    const auto client = m_year && isNumber ? m_year->GetMandant() : nullptr;
    const auto years = client ? client->Buchungsjahre() : nullptr;
    // The typed year must be one of the client's years, because the copy works on the year object
    // found at this position.
    const qint32 position =
        years ? years->GetPosByValue(QString::number(jahr), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true) : 0;
    if (position > 0) {
        const auto source = years->Item(position);
        QStringList ticked;
        // The first three letters are cut off: "chkKontenrahmen" is passed on as "Kontenrahmen".
        for (const Area &entry : areas)
            if (area(entry.name)->Value() == QLatin1String("1"))
                ticked << QLatin1String(entry.name).mid(3);
        // A copy that fails is reported; the others still run.
        shell::ErrorOperation operation;
        platform::ShowBitteWarten();
        // The local source pointer keeps the year object alive during the copy and until its
        // database is closed.
        m_year->TakeOver(source.get(), ticked);
        platform::HideBitteWarten();
        // The source year's database is not the year worked in.
        source->Terminate();
    }
    // Reached with or without a copy. As reject() is overridden to do nothing, this call is what
    // ends the dialog.
    done(Accepted);
}

} // namespace accounting::window
