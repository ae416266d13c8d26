#pragma once
// The fiscal-year chooser "Auswahl des Buchungsjahres" on the current client's years: each with the date it was
// made, how far it is posted and its last posted batch. Choosing a year switches to it.

#include <memory>
#include <QDialog>
#include <vector>

class clsFIBUBUCHUNGSJAHR;

namespace platform {
class DataGrid;
}

namespace accounting::window {

class fFIBUBJAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUBJAuswahl(QWidget *parent = nullptr);

    // The years, sorted by year with the cursor on the current one. What the rows show of the years' databases is
    // read once; the databases of the other years are closed again afterwards.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years, qint32 currentJahr = 0);
    int CurrentColIndex() const;
    bool Cancel() const { return m_cancel; }
    // The JAHR of the year chosen; 0 before a choice.
    qint32 ChosenJahr() const { return m_chosen; }
    platform::DataGrid *grid() const { return m_grid; }

    void cmdOK_Click();
    void reject() override;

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
    platform::DataGrid *m_grid;
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> m_years;
    std::vector<std::shared_ptr<Row>> m_rows;
    qint32 m_chosen = 0;
    bool m_cancel = true;
};

} // namespace accounting::window
