#pragma once
// The fiscal-year chooser "Auswahl des Buchungsjahres" on the current client's years: each with the date it was
// made, how far it is posted and its last posted batch. Choosing a year switches to it.

#include "forms/ListChooser.h"

#include <memory>
#include <QVariant>
#include <vector>

class clsFIBUBUCHUNGSJAHR;

namespace accounting::window {

class fFIBUBJAuswahl : public forms::ListChooser
{
    Q_OBJECT
public:
    explicit fFIBUBJAuswahl(QWidget *parent = nullptr);

    // The years, sorted by year with the cursor on the current one. What the rows show of the years' databases is
    // read once; the databases of the other years are closed again afterwards.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years, qint32 currentJahr = 0);
    // The JAHR of the year chosen; 0 before a choice.
    qint32 ChosenJahr() const { return m_chosen; }

    void cmdOK_Click();

    struct Row
    {
        qint32 jahr = 0;
        QString shown;
        QVariant erstellt;
        QString gebuchtBis;
        QString letzterStapel;
        QString letzterZeitraum;
    };

private:
    std::vector<std::shared_ptr<Row>> m_rows;
    qint32 m_chosen = 0;
};

} // namespace accounting::window
