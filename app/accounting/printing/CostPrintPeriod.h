#pragma once
// What the cost reports' print dialogs share: the month and quarter texts of the current fiscal year, the dates a
// text or a period stands for, and the checks of a typed period (within the fiscal year, the end not before the
// start) with their messages.

#include "reports/accounting/AccountingReports.h"

#include <optional>
#include <QDate>
#include <QStringList>

class QComboBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;
class basisTextbox;

namespace accounting::printing {

// "Oktober 2025", ... in the order of the fiscal year's months.
QStringList fiscalMonthTexts(const accreports::FiscalBounds &year);
// "4. Quartal 2025", "1. Quartal 2026", ... for the calendar quarters the fiscal year touches, in its order.
QStringList fiscalQuarterTexts(const accreports::FiscalBounds &year);
// The first and last day of the month or quarter a text names; none for a text that names neither.
std::optional<accreports::FiscalBounds> monthPeriod(const QString &text);
std::optional<accreports::FiscalBounds> quarterPeriod(const QString &text);

// The date a field holds; an invalid date when it holds none.
QDate fieldDate(const basisTextbox &field);
// Whether the typed period may be printed; else the message is shown ("Hinweis") and false returned.
bool periodAccepted(const QDate &von, const QDate &bis, const accreports::FiscalBounds &year);

// An option of the print dialogs, found by its name.
QRadioButton *periodOption(QWidget *parent, const char *name, const QString &caption);
// A margin in cm; 0 for a text that is no number.
float marginOf(const basisTextbox &field);

// The period fields of the print dialogs: a month, a quarter, the fiscal year or a range of dates.
struct PeriodFields
{
    explicit PeriodFields(QWidget *page);
    // The "Zeitraum" group holding the fields.
    QGroupBox *group() const;
    // The month mode, with the fiscal year's months and quarters in the lists.
    void load(const accreports::FiscalBounds &year);
    // Today's month and quarter chosen in the lists, where the fiscal year holds them.
    void preselectToday() const;
    // The list of the chosen mode shown, the dates open to typing in the date mode only.
    void showForMode() const;
    // The chosen period; the fiscal year in its own mode.
    accreports::FiscalBounds chosen(const accreports::FiscalBounds &year) const;

    QWidget *page; // the tab the fields stand on
    QRadioButton *optMonat, *optQuartal, *optWJ, *optDatum;
    QComboBox *txtMonat, *txtQuartal;
    basisTextbox *datumVon, *datumBis;
};

// The page fields of the print dialogs, laid out on their tab: margins and paper orientation.
struct PageFields
{
    explicit PageFields(QWidget *page);
    // Margins 2, 1 and 2 cm; the orientation shown, the other one offered only where `choosable`.
    void load(bool portrait, bool choosable);

    QWidget *page;
    basisTextbox *links, *oben, *unten;
    QRadioButton *hoch, *quer;
};

// The period and the margins a print dialog hands its report.
template <class Choice>
void setPeriodAndMargins(Choice &choice, const accreports::FiscalBounds &period, const PageFields &page)
{
    choice.von = period.von;
    choice.bis = period.bis;
    choice.links = marginOf(*page.links);
    choice.oben = marginOf(*page.oben);
    choice.unten = marginOf(*page.unten);
}

// The period options of a print dialog show the fields of their mode when chosen.
void followPeriodMode(QObject *owner, const PeriodFields &period);
// A print dialog's body: the tabs "Einstellungen" (the settings page, laid out) and "Seitenränder + Layout" over
// "Vorschau" and "Abbrechen"; "Abbrechen" sets `cancelled` and closes the dialog. The caller connects "Vorschau".
QPushButton *printDialogBody(QDialog &dialog, QWidget *settings, const PageFields &page, bool &cancelled);

} // namespace accounting::printing
