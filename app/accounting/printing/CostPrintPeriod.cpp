/*
 * Turns a fiscal year into month and quarter texts for choice lists, and a chosen text back into
 * its first and last day. `PeriodFields` puts both directions behind four modes: `load` fills the
 * lists, `preselectToday` needs them filled, and `chosen` returns the dates of the mode in force.
 * Texts are the only link between list and date, so the building and the parsing functions must
 * agree on their form. `PageFields` and `printDialogBody` add the margins, the orientation and the
 * frame around both tabs.
 */
#include "accounting/printing/CostPrintPeriod.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace accounting::printing {

namespace {

// Indexed by month number less 1. Both `fiscalMonthTexts` and `monthPeriod` read this table, so a
// changed spelling stays consistent between them.
const char *const kMonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The first day of every month of the fiscal year.
std::vector<QDate> fiscalMonths(const accreports::FiscalBounds &year)
{
    std::vector<QDate> months;
    // A year with a missing bound gives no months, and so empty lists, instead of a loop without a
    // proper end.
    if (!year.von.isValid() || !year.bis.isValid())
        return months;
    // Starting at day 1 keeps the step even, since `addMonths` would shorten a day such as the
    // 31st. A year from 01.10.2025 to 30.09.2026 gives twelve dates, October 2025 to September
    // 2026; one that begins in mid-month still includes that month.
    for (QDate month(year.von.year(), year.von.month(), 1); month <= year.bis; month = month.addMonths(1))
        months.push_back(month);
    return months;
}

} // namespace

QStringList fiscalMonthTexts(const accreports::FiscalBounds &year)
{
    QStringList texts;
    for (const QDate &month : fiscalMonths(year))
        texts << QString::fromUtf8(kMonthNames[month.month() - 1]) + QLatin1Char(' ') + QString::number(month.year());
    return texts;
}

QStringList fiscalQuarterTexts(const accreports::FiscalBounds &year)
{
    QStringList texts;
    for (const QDate &month : fiscalMonths(year)) {
        // Integer division groups the months by calendar quarter: October gives (10 - 1) / 3 + 1 =
        // 4, January gives 1.
        const QString text = QStringLiteral("%1. Quartal %2").arg((month.month() - 1) / 3 + 1).arg(month.year());
        // Up to three months yield the same text and only the first is kept. The calendar year is
        // part of the text, so a fiscal year that touches the fourth quarter of two calendar years
        // lists both.
        if (!texts.contains(text))
            texts << text;
    }
    return texts;
}

// Reads a text such as "Oktober 2025". Extra blanks and upper or lower case do not matter, but it
// must be exactly two words.
std::optional<accreports::FiscalBounds> monthPeriod(const QString &text)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    if (words.size() != 2)
        return std::nullopt;
    for (int m = 0; m < 12; ++m)
        if (words[0].compare(QString::fromUtf8(kMonthNames[m]), Qt::CaseInsensitive) == 0) {
            // A second word that is no number becomes year 0, which `QDate` treats as invalid, so
            // such a text gives no period.
            const QDate first(words[1].toInt(), m + 1, 1);
            if (!first.isValid())
                return std::nullopt;
            // The last day is the day before the next month begins, which covers every month
            // length: February 2024 gives 01.03.2024 less one day, 29.02.2024.
            return accreports::FiscalBounds{first, first.addMonths(1).addDays(-1)};
        }
    return std::nullopt;
}

// Reads a text such as "4. Quartal 2025": a single character with a point, a word, and the year.
// The middle word itself is not compared.
std::optional<accreports::FiscalBounds> quarterPeriod(const QString &text)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    if (words.size() != 3 || words[0].size() != 2 || !words[0].endsWith(QLatin1Char('.')))
        return std::nullopt;
    const int quarter = words[0].left(1).toInt();
    // Quarter 4 starts in month (4 - 1) * 3 + 1 = 10. The date may be formed before the range
    // check because a wrong quarter only makes it invalid: 0 gives month -2, 9 gives month 25.
    const QDate first(words[2].toInt(), (quarter - 1) * 3 + 1, 1);
    if (quarter < 1 || quarter > 4 || !first.isValid())
        return std::nullopt;
    // For 01.10.2025 three months on is 01.01.2026, and a day less is 31.12.2025.
    return accreports::FiscalBounds{first, first.addMonths(3).addDays(-1)};
}

QDate fieldDate(const basisTextbox &field)
{
    // The pattern wants day and month with two digits and the year with four; blanks around the
    // text are removed first.
    return QDate::fromString(field.Text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// Tests each date against the fiscal year first and then their order, and shows at most one
// message. Both bounds of the year are allowed, and so is a period of a single day.
bool periodAccepted(const QDate &von, const QDate &bis, const accreports::FiscalBounds &year)
{
    // An invalid date, such as that of an empty field, is passed over here and below, so a true
    // result does not mean that both dates are set.
    for (const QDate &date : {von, bis})
        if (date.isValid() && year.von.isValid() && (date < year.von || date > year.bis)) {
            platform::MsgBox(QStringLiteral("Das Datum liegt ausserhalb des Wirtschaftsjahres, bitte korrigieren Sie "
                                            "Ihre Eingabe"),
                             platform::vbInformation, QStringLiteral("Hinweis"));
            return false;
        }
    if (von.isValid() && bis.isValid() && bis < von) {
        platform::MsgBox(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Anfang, bitte korrigieren Sie Ihre "
                                        "Eingabe"),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    return true;
}

// Qt lets radio buttons with the same parent exclude each other, so options that belong together
// must stand in the same container.
QRadioButton *periodOption(QWidget *parent, const char *name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

float marginOf(const basisTextbox &field)
{
    // `ok` decides, not the value, so a text that cannot be converted gives a margin of 0.
    bool ok = false;
    const double value = conv::CDbl(field.Text(), &ok);
    return ok ? float(value) : 0.0f;
}

// Only creates the controls; they get their layout from `group` and their contents from `load`. In
// the initialisers `page` is the parameter, not the member of that name.
PeriodFields::PeriodFields(QWidget *page)
    : page(page), optMonat(periodOption(page, "optMonat", QStringLiteral("Monat"))),
      optQuartal(periodOption(page, "optQuartal", QStringLiteral("Quartal"))),
      optWJ(periodOption(page, "optWJ", QStringLiteral("Wirtschaftsjahr"))),
      optDatum(periodOption(page, "optDatum", QStringLiteral("Datum"))), txtMonat(new QComboBox(page)),
      txtQuartal(new QComboBox(page)),
      datumVon(controls::inputField(page, QStringLiteral("txtDatumVON"), QStringLiteral("von"), controls::fmtDate)),
      datumBis(controls::inputField(page, QStringLiteral("txtDatumBIS"), QStringLiteral("bis"), controls::fmtDate))
{
    txtMonat->setObjectName(QStringLiteral("txtMonat"));
    txtQuartal->setObjectName(QStringLiteral("txtQuartal"));
}

// Each call builds a new box around the same controls, so a dialog should call it once.
QGroupBox *PeriodFields::group() const
{
    return forms::group(QStringLiteral("Zeitraum"), {forms::row({optMonat, optQuartal, optWJ, optDatum}), txtMonat,
                                                     txtQuartal, datumVon, datumBis});
}

// Clears both lists before filling them, so loading another year does not add to the old entries.
void PeriodFields::load(const accreports::FiscalBounds &year)
{
    optMonat->setChecked(true);
    txtMonat->clear();
    txtMonat->addItems(fiscalMonthTexts(year));
    txtQuartal->clear();
    txtQuartal->addItems(fiscalQuarterTexts(year));
    // Called directly because `toggled` is not sent when the month option was already checked, or
    // may not be connected yet.
    showForMode();
}

void PeriodFields::preselectToday() const
{
    const QDate today = platform::now().date();
    // The list entries are parsed back into dates and compared with the first of the current
    // month. An entry that cannot be read gives an invalid date and does not match. If today lies
    // outside the fiscal year, the selection stays as it was.
    for (int i = 0; i < txtMonat->count(); ++i)
        if (monthPeriod(txtMonat->itemText(i)).value_or(accreports::FiscalBounds{}).von ==
            QDate(today.year(), today.month(), 1))
            txtMonat->setCurrentIndex(i);
    for (int i = 0; i < txtQuartal->count(); ++i) {
        const auto quarter = quarterPeriod(txtQuartal->itemText(i));
        // A quarter matches when today lies between its first and last day, both included.
        if (quarter && quarter->von <= today && today <= quarter->bis)
            txtQuartal->setCurrentIndex(i);
    }
}

void PeriodFields::showForMode() const
{
    txtMonat->setVisible(optMonat->isChecked());
    txtQuartal->setVisible(optQuartal->isChecked());
    // The date fields stay visible in every mode and are only locked, unlike the two lists, which
    // are hidden.
    for (basisTextbox *field : {datumVon, datumBis})
        field->setReadOnly(!optDatum->isChecked());
}

// Asks the options in turn. A month or quarter text that cannot be read, for instance from an
// empty list, gives invalid bounds.
accreports::FiscalBounds PeriodFields::chosen(const accreports::FiscalBounds &year) const
{
    if (optMonat->isChecked())
        return monthPeriod(txtMonat->currentText()).value_or(accreports::FiscalBounds{});
    if (optQuartal->isChecked())
        return quarterPeriod(txtQuartal->currentText()).value_or(accreports::FiscalBounds{});
    // Typed dates come back unchecked and may be invalid; `periodAccepted` is the check for them.
    if (optDatum->isChecked())
        return {fieldDate(*datumVon), fieldDate(*datumBis)};
    // Reached in the fiscal year mode, and also when no option is checked.
    return year;
}

PageFields::PageFields(QWidget *page)
    : page(page), links(controls::inputField(page, QStringLiteral("txtRandLinks"), QStringLiteral("Rand links (in cm)"),
                                             controls::fmtDecimal)),
      oben(controls::inputField(page, QStringLiteral("txtRandOben"), QStringLiteral("Rand oben (in cm)"),
                                controls::fmtDecimal)),
      unten(controls::inputField(page, QStringLiteral("txtRandUnten"), QStringLiteral("Rand unten (in cm)"),
                                 controls::fmtDecimal)),
      hoch(periodOption(page, "optHochformat", QStringLiteral("Hochformat"))),
      quer(periodOption(page, "optQuerformat", QStringLiteral("Querformat")))
{
    // Unlike `PeriodFields`, this lays out its tab at once, so the caller only has to add `page`
    // to the tabs.
    forms::column(page, {forms::group(QStringLiteral("Ränder"), {links, oben, unten}),
                         forms::group(QStringLiteral("Papierausrichtung"), {hoch, quer}), forms::stretch});
}

void PageFields::load(bool portrait, bool choosable)
{
    // Both options are set explicitly, so the pair agrees with `portrait` whatever was chosen
    // before.
    hoch->setChecked(portrait);
    quer->setChecked(!portrait);
    (portrait ? quer : hoch)->setEnabled(choosable);
    // Each load puts the margins back to these values, replacing what the user typed.
    links->setText(QStringLiteral("2"));
    oben->setText(QStringLiteral("1"));
    unten->setText(QStringLiteral("2"));
}

// The connections keep a reference to `period`, so it must live as long as they do; they end with
// `owner` or the option.
void followPeriodMode(QObject *owner, const PeriodFields &period)
{
    for (QRadioButton *option : {period.optMonat, period.optQuartal, period.optWJ, period.optDatum})
        QObject::connect(option, &QRadioButton::toggled, owner, [&period](bool on) {
            // A change of mode sends `toggled` twice, once from the option switched off and once
            // from the one switched on. Acting on the second alone updates the fields once, with
            // the new mode checked.
            if (on)
                period.showForMode();
        });
}

// Puts both pages into tabs above the button row and returns the preview button for the caller to
// connect.
QPushButton *printDialogBody(QDialog &dialog, QWidget *settings, const PageFields &page, bool &cancelled)
{
    auto *tabs = new QTabWidget(&dialog);
    tabs->addTab(settings, QStringLiteral("Einstellungen"));
    tabs->addTab(page.page, QStringLiteral("Seitenränder + Layout"));
    const DialogButtons buttons = okCancelRow(&dialog, true, QStringLiteral("Vorschau"), QStringLiteral("cmdVorschau"));
    forms::column(&dialog, {forms::wide(tabs), buttons.row});
    // `cancelled` is held by reference, so the caller's variable must outlive the dialog's use of
    // it. It is only ever set to true here, so the caller has to start it as false.
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, [&dialog, &cancelled] {
        cancelled = true;
        dialog.reject();
    });
    return buttons.ok;
}

} // namespace accounting::printing
