/*
 * Prepares the association report as of a given day, for all members or a picked selection, and
 * exports a count of women and men per birth year. The ten age limits are loaded from the first
 * settings row and written back by saveAgeGroups, both before printing and when the dialog is
 * left. cmdOK_Click resolves the selection to member keys, saves the limits, fills the spooler
 * through one of two reports and opens the preview. The export works apart from this: it reads the
 * address table directly and ignores the date, scope and check boxes.
 */
#include "members/addresses/fVerbandsmeldung.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "members/addresses/MemberStatistics.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/TextFiles.h"
#include "platform/WaitIndicator.h"
#include "reports/MemberReports.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <map>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace members::addresses {

namespace {

// The age limits of the settings row by group (0 to 9), as the columns ALTER1 to ALTER10.
qint32 fVerbandsmeldungAge(clsEINSTELLUNGENItem &settings, int group)
{
    // Groups count from 0 and columns from 1, so group 0 reads ALTER1 and group 9 reads ALTER10.
    return settings.valueByName(QStringLiteral("ALTER%1").arg(group + 1)).toInt();
}

} // namespace

fVerbandsmeldung::fVerbandsmeldung(const reports::ReportClub &club, QWidget *parent) : QDialog(parent), m_club(club)
{
    setObjectName(QStringLiteral("fVerbandsmeldung"));
    setWindowTitle(QStringLiteral("Verbandsmeldung"));
    m_txtVerbandsmeldungPer = members::newField(this, "txtVerbandsmeldungPer", "Verbandsmeldung per", 3, 10);
    m_txtVerbandsmeldungPer->setText(QStringLiteral("01.01.%1").arg(platform::today().year()));

    auto *ageGroups = new QGroupBox(QStringLiteral("Altersgruppen"), this);
    auto *grid = new QGridLayout(ageGroups);
    const std::shared_ptr<clsEINSTELLUNGEN> settings = club.Application.Einstellungen();
    // Items are counted from 1. Without a settings row the age fields stay empty, and
    // saveAgeGroups later finds nothing to write to.
    const std::shared_ptr<clsEINSTELLUNGENItem> row =
        settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
    for (int i = 0; i < 10; ++i) {
        m_txtAlter[i] =
            members::newField(ageGroups, QStringLiteral("txtAlter%1").arg(i).toLatin1().constData(),
                              QStringLiteral("Gruppe %1 - Alter bis:").arg(i + 1).toUtf8().constData(), 1, 2);
        m_txtAlter[i]->setMinimumWidth(200);
        if (row)
            m_txtAlter[i]->setText(QString::number(fVerbandsmeldungAge(*row, i)));
        // Five groups per column pair, the field left and its unit right: index 7 (Gruppe 8) lands
        // in row 2, column 2, with "Jahre" in column 3.
        grid->addWidget(m_txtAlter[i], i % 5, (i / 5) * 2);
        grid->addWidget(new platform::PlainLabel(QStringLiteral("Jahre"), ageGroups), i % 5, (i / 5) * 2 + 1);
    }

    m_optAlleMitglieder = new QRadioButton(QStringLiteral("Alle Mitglieder"), this);
    m_optAlleMitglieder->setObjectName(QStringLiteral("optAlleMitglieder"));
    m_optSelektion = new QRadioButton(QStringLiteral("Selektion"), this);
    m_optSelektion->setObjectName(QStringLiteral("optSelektion"));
    m_txtSelektion = controls::inputField(this, QStringLiteral("txtSelektion"), QString(), controls::fmtChoice);
    m_txtSelektion->setShowLabel(false);
    m_txtSelektion->setButtonCaption(QString::fromUtf8("Wählen"));
    m_chkNurAktive = new QCheckBox(QStringLiteral("Nur aktive Mitglieder"), this);
    m_chkNurAktive->setObjectName(QStringLiteral("chkNurAktive"));
    m_chkVerdichten = new QCheckBox(QStringLiteral("Verdichten nach Verbands-Nr"), this);
    m_chkVerdichten->setObjectName(QStringLiteral("chkVerdichten"));

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Drucken"));
    buttons.cancel->setText(QString::fromUtf8("Schließen"));
    auto *cmdExport = new QPushButton(QString::fromUtf8("Export Jahrgänge HV"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    // Keeps Enter from triggering the export when the focus is on this button.
    cmdExport->setAutoDefault(false);
    buttons.row->insertWidget(1, cmdExport);
    forms::column(this, {m_txtVerbandsmeldungPer, ageGroups,
                         forms::group(QStringLiteral("Datenauswahl"),
                                      {m_optAlleMitglieder, forms::row({m_optSelektion, forms::wide(m_txtSelektion)})}),
                         m_chkNurAktive, m_chkVerdichten, forms::stretch, buttons.row});
    resize(620, 520);
    m_optAlleMitglieder->setChecked(true);
    // The radio button was checked before the connection below exists, so the starting state is
    // applied by hand.
    chooseScope();
    connect(m_optAlleMitglieder, &QRadioButton::toggled, this, &fVerbandsmeldung::chooseScope);
    connect(m_txtSelektion, &basisTextbox::ButtonClick, this, &fVerbandsmeldung::txtSelektion_ButtonClick);
    connect(buttons.ok, &QPushButton::clicked, this, &fVerbandsmeldung::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &fVerbandsmeldung::cmdExport_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fVerbandsmeldung::cmdAbbrechen_Click);
}

// Going back to all members drops the picked selection completely: text, key, the held object and
// the department. Choosing "Selektion" again therefore starts from an empty field.
void fVerbandsmeldung::chooseScope()
{
    const bool all = m_optAlleMitglieder->isChecked();
    m_txtSelektion->setReadOnly(all);
    if (!all)
        return;
    m_txtSelektion->setText(QString());
    m_txtSelektion->setCaption2(QString());
    m_picked.drop();
    m_abteilung.clear();
}

std::shared_ptr<clsSELEKTIONENItem> fVerbandsmeldung::Selektion()
{
    // Null means no restriction with "Alle Mitglieder"; cmdOK_Click calls this only in selection
    // mode, where null stops the run.
    return m_optSelektion->isChecked() ? m_picked.Selektion(*m_txtSelektion) : nullptr;
}

void fVerbandsmeldung::txtSelektion_ButtonClick()
{
    m_picked.pick(*m_txtSelektion, m_abteilung, true, this);
}

// Runs on printing and on leaving, so limits typed into the dialog are kept even if nothing was
// printed.
void fVerbandsmeldung::saveAgeGroups()
{
    const std::shared_ptr<clsEINSTELLUNGEN> settings = m_club.Application.Einstellungen();
    if (!settings || settings->CountAll() < 1)
        return;
    const std::shared_ptr<clsEINSTELLUNGENItem> row = settings->Item(1);
    for (int i = 0; i < 10; ++i) {
        const qint32 age = conv::CLng(conv::Val(m_txtAlter[i]->Text()));
        // Only limits that differ are set: if the row holds 14 in ALTER2 and the field says 14,
        // that column is left alone.
        if (age != fVerbandsmeldungAge(*row, i))
            row->letByName(QStringLiteral("ALTER%1").arg(i + 1), age);
    }
    settings->Apply();
}

void fVerbandsmeldung::cmdOK_Click()
{
    bool isDate = false;
    const QDateTime reportDate = conv::CDate(m_txtVerbandsmeldungPer->Text(), &isDate);
    const bool bySelection = m_optSelektion->isChecked();
    // In selection mode both the text and the key must be present; a text without a key does not
    // identify a selection.
    if (!isDate || (bySelection && (m_txtSelektion->Text().isEmpty() || m_txtSelektion->Caption2().isEmpty()))) {
        platform::MsgBox(QString::fromUtf8("Ihre Eingaben sind nicht vollständig."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    QString members;
    if (bySelection) {
        const std::shared_ptr<clsSELEKTIONENItem> selection = Selektion();
        const std::optional<QString> keys = selection ? selectedMembers(*selection) : std::nullopt;
        // No member keys ends the print here, before the limits are saved or the spooler is
        // cleared. Going on would pass an empty list, which is also what "Alle Mitglieder" passes.
        if (!keys)
            return;
        members = *keys;
    }
    // The reports are not given the limits as arguments, so the settings row has to be up to date
    // before they run.
    saveAgeGroups();
    platform::ShowBitteWarten();
    // Cleared before the report fills it, so that the preview does not show pages of an earlier
    // print. The dialog stays open and can print repeatedly.
    m_club.Drucker.Clear();
    const int nurAktive = m_chkNurAktive->isChecked() ? 1 : 0;
    const QString department = bySelection ? m_abteilung : QString();
    if (m_chkVerdichten->isChecked())
        reports::VerbandsmeldungVERBAND(m_club, nurAktive, reportDate, members, department);
    else
        reports::Verbandsmeldung(m_club, nurAktive, reportDate, members, department);
    platform::HideBitteWarten();
    m_club.Drucker.Preview();
}

void fVerbandsmeldung::cmdAbbrechen_Click()
{
    reject();
}

// Replaces QDialog's virtual reject(), so Esc saves the age limits just as the close button does.
// The base call is needed to close the dialog.
void fVerbandsmeldung::reject()
{
    saveAgeGroups();
    QDialog::reject();
}

QString fVerbandsmeldung::exportFileName(const QString &folder, const QDate &day)
{
    // Month and day carry no leading zeros: 5 March 2024 gives 202435 in the name.
    return QDir(folder).filePath(
        QStringLiteral("Kalvera_RGVMeld_%1%2%3.csv").arg(day.year()).arg(day.month()).arg(day.day()));
}

QString fVerbandsmeldung::exportText(clsApplication &application)
{
    // Women and men per birth year; an address without a birth date or of another gender counts nowhere.
    std::map<int, std::pair<qint64, qint64>> years;
    // If no recordset comes back, the loop is skipped and the text consists of the heading line
    // alone.
    const DBRecordsetPtr rows =
        application.GetResultset(QStringLiteral("SELECT GEBTAG, GESCHLECHT FROM ADRESSEN"),
                                 QStringLiteral("fVerbandsmeldung"), QStringLiteral("XX_ExportRGV"), dbOpenSnapshot);
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        const QVariant born = rows->FieldValue(QStringLiteral("GEBTAG"));
        bool ok = false;
        // A null birth date is not converted and leaves ok false, so the check below drops the
        // row.
        const QDateTime date = born.isNull() ? QDateTime() : conv::CDate(born, &ok);
        if (!ok || conv::toJetDate(date) <= 0)
            continue;
        const QString gender = rows->FieldValue(QStringLiteral("GESCHLECHT"), true).toString().trimmed().toUpper();
        // The year's entry is created before the gender is looked at, so a year with neither W nor
        // M still gets a line with zeros.
        auto &[women, men] = years[date.date().year()];
        if (gender == QLatin1String("W"))
            ++women;
        else if (gender == QLatin1String("M"))
            ++men;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("JAHRGANG;WEIBLICH;MAENNLICH;GESAMT") + crlf;
    // std::map keeps its keys sorted, so the years come out ascending. Two women and three men
    // born in 1980 give "1980;2;3;5".
    for (const auto &[year, counts] : years)
        text += QStringLiteral("%1;%2;%3;%4")
                    .arg(year)
                    .arg(counts.first)
                    .arg(counts.second)
                    .arg(counts.first + counts.second) +
                crlf;
    return text;
}

void fVerbandsmeldung::cmdExport_Click()
{
    const QString folder =
        platform::GetFolderName(QString::fromUtf8("Export Jahrgänge HV"), m_club.Application.PfadEXPORT());
    // An empty path means no folder was chosen; the export ends without a message.
    if (folder.isEmpty())
        return;
    QString failure;
    // The text is built completely before the file is written. On failure the reason comes back in
    // failure and is added to the message.
    if (!platform::writeTextFile(exportFileName(folder, platform::today()), exportText(m_club.Application),
                                 platform::TextEncoding::Windows1252, &failure)) {
        platform::MsgBox(QStringLiteral("Der Export konnte nicht durchgeführt werden: ") + failure,
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    platform::MsgBox(QStringLiteral("Die Datei wurde erfolgreich erstellt."), platform::vbInformation,
                     QStringLiteral("Hinweis"));
}

} // namespace members::addresses
