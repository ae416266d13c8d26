/*
 * Turns chart-of-accounts texts from the program's resources into StandardChart values and brings
 * the read-only client of each chart up to date with them. ChartReader parses and checks a text:
 * single lines as they come, then the links between lines once the text has been read.
 * installStandardCharts passes each parsed chart to installChart, which finds or creates the
 * client and its bookkeeping year and hands that year's database to writeStandardChart. There the
 * chart's version is compared with the one noted in the year; if they differ, the master data are
 * emptied, ChartWriter inserts the new rows and the version is noted, all before one commit.
 */
#include "fibu/lifecycle/StandardCharts.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/lifecycle/YearRows.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QResource>
#include <QSet>

namespace fibu {

namespace {

const QString chartClass = QStringLiteral("StandardCharts");
// The year's PARAMETER row that notes which version of a chart the year holds.
const QString chartParameter = QStringLiteral("STANDARDKONTENRAHMEN");
// Clients from this number on are the users' own.
constexpr qint32 chartNumberLimit = 3000;

// Cuts off the last part of a dotted key: "1.2.3" gives "1.2". A top key such as "1" has no dot
// and gives an empty string, which the code below uses as its test for a top entry.
QString parentKey(const QString &key)
{
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : key.left(dot);
}

// Gives the number after the last dot: "1.12" gives 12. Without a dot, lastIndexOf returns -1, so
// mid(0) takes the whole key.
qint32 lastPart(const QString &key)
{
    return key.mid(key.lastIndexOf(QLatin1Char('.')) + 1).toInt();
}

// Reads a chart text line by line; the first rule a line breaks ends the reading with its line number.
class ChartReader
{
public:
    // Good for one text per reader: the members collect state from line to line and the chart is
    // moved out at the end, so each text needs a fresh reader.
    std::optional<StandardChart> read(const QString &text, QString *failure)
    {
        // The version is a hash of the whole text, comment lines included. Changing even a "#"
        // line therefore makes writeStandardChart empty and rewrite the years that hold the chart.
        m_chart.version =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size() && m_failure.isEmpty(); ++i) {
            // Lines count from 1, because 0 tells fail() that a message belongs to no single line.
            m_line = qint32(i + 1);
            const QString line = lines.at(i).trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                readLine(line);
        }
        // The links are checked only when every line was accepted, since finish() looks them up in
        // the sets and hashes the lines have filled.
        if (m_failure.isEmpty())
            finish();
        if (!m_failure.isEmpty()) {
            if (failure)
                *failure = m_failure;
            return std::nullopt;
        }
        // A member is not moved implicitly on return; without the move the whole chart would be
        // copied.
        return std::move(m_chart);
    }

private:
    // Keeps the first message and drops later ones, so a method may carry on after a failure
    // without hiding its cause. With m_line at 12 the message starts with "Zeile 12: "; with 0 it
    // stands without a prefix.
    void fail(const QString &text)
    {
        if (m_failure.isEmpty())
            m_failure = m_line > 0 ? QStringLiteral("Zeile %1: %2").arg(m_line).arg(text) : text;
    }

    // A whole number within the bounds; 0 (and a failure) otherwise.
    qint32 number(const QString &text, const QString &what, qint32 lowest, qint32 highest)
    {
        // Callers can take 0 as the sign of failure because each of them passes a lowest bound of
        // at least 1.
        bool ok = false;
        const qint32 value = text.toInt(&ok);
        if (!ok || value < lowest || value > highest) {
            fail(QStringLiteral("%1 \"%2\" ist keine Zahl von %3 bis %4.").arg(what, text).arg(lowest).arg(highest));
            return 0;
        }
        return value;
    }

    // Counts the values after the keyword. A keyword with nothing behind it still yields one empty
    // field, so the count reported for it is 1, not 0.
    bool fieldCount(const QStringList &fields, qsizetype lowest, qsizetype highest, const QString &keyword)
    {
        if (fields.size() >= lowest && fields.size() <= highest)
            return true;
        fail(QStringLiteral("%1 erwartet %2 durch \"|\" getrennte Werte, die Zeile hat %3.")
                 .arg(keyword, lowest == highest ? QString::number(lowest)
                                                 : QStringLiteral("%1 bis %2").arg(lowest).arg(highest))
                 .arg(fields.size()));
        return false;
    }

    bool nameGiven(const QString &name, const QString &what)
    {
        if (!name.isEmpty())
            return true;
        fail(QStringLiteral("%1 hat keinen Namen.").arg(what));
        return false;
    }

    void readLine(const QString &line)
    {
        // Splits the keyword from the rest at the first white space. "KONTO 1200 | Bank | Steuer
        // 3" gives the keyword KONTO and the fields "1200", "Bank" and "Steuer 3". The caller
        // passes a trimmed, non-empty line, so there is always a keyword.
        static const QRegularExpression head(QStringLiteral("^(\\S+)\\s*(.*)$"));
        const QRegularExpressionMatch match = head.match(line);
        const QString keyword = match.captured(1);
        QStringList fields = match.captured(2).split(QLatin1Char('|'));
        for (QString &field : fields)
            field = field.trimmed();
        if (keyword == QLatin1String("MANDANT"))
            readClient(fields);
        else if (keyword == QLatin1String("RUBRIK"))
            readRubric(fields);
        else if (keyword == QLatin1String("WIE-GUV"))
            readMirror(fields);
        else if (keyword == QLatin1String("GRUPPE"))
            readGroup(fields);
        else if (keyword == QLatin1String("KONTO"))
            readAccount(fields);
        else if (keyword == QLatin1String("STEUER"))
            readTaxKey(fields);
        else if (keyword == QLatin1String("FESTKONTO"))
            readFixedAccount(fields);
        else
            fail(QStringLiteral("Unbekannte Angabe \"%1\".").arg(keyword));
    }

    void readClient(const QStringList &fields)
    {
        // The number doubles as the mark that a MANDANT line was read; finish() tests it for 0 to
        // find out that none was.
        if (m_chart.number > 0)
            return fail(QStringLiteral("Der Mandant ist schon genannt."));
        if (!fieldCount(fields, 2, 2, QStringLiteral("MANDANT")))
            return;
        m_chart.number = number(fields.at(0), QStringLiteral("Die Mandantennummer"), 1, chartNumberLimit - 1);
        m_chart.name = fields.at(1);
        nameGiven(m_chart.name, QStringLiteral("Der Mandant"));
    }

    // Accepts a rubric only below one that is already declared. writeRubrics depends on this
    // order, since it needs the ID of the parent's row when it inserts the child.
    void readRubric(const QStringList &fields)
    {
        if (!fieldCount(fields, 2, 2, QStringLiteral("RUBRIK")))
            return;
        // The first part is a single digit from 1 to 4 and names the tree. Later parts have no
        // leading zero, so "1.10" passes while "1.0", "1.01" and "5.1" do not. Each rubric thus
        // has one spelling, and the duplicate check below can compare plain text.
        static const QRegularExpression rubricKey(QStringLiteral("^[1-4](\\.[1-9][0-9]*)*$"));
        const QString &key = fields.at(0);
        if (!rubricKey.match(key).hasMatch())
            return fail(QStringLiteral("Der Rubrikschlüssel \"%1\" beginnt nicht mit der Art 1 bis 4 oder ist nicht "
                                       "gepunktet.")
                            .arg(key));
        if (m_rubrics.contains(key))
            return fail(QStringLiteral("Die Rubrik %1 gibt es schon.").arg(key));
        const QString parent = parentKey(key);
        if (!parent.isEmpty() && !m_rubrics.contains(parent))
            return fail(QStringLiteral("Die Rubrik %1 steht nicht unter einer Rubrik %2.").arg(key, parent));
        // A mirrored kind gets its lower rubrics from mirror(), and rubrics of its own could take
        // the same keys. This check catches those that come after the WIE-GUV line; the loop in
        // readMirror catches those before it.
        if (m_mirrored.contains(key.left(1).toInt()) && !parent.isEmpty())
            return fail(QStringLiteral("Die Rubriken der Art %1 folgen dem GuV-Baum und haben keine eigenen.")
                            .arg(key.left(1)));
        if (!nameGiven(fields.at(1), QStringLiteral("Die Rubrik %1").arg(key)))
            return;
        m_rubrics.insert(key);
        m_chart.rubrics.push_back({key, fields.at(1)});
    }

    // Only marks the kind here. The copying waits for finish(), so the line may stand before the
    // rubrics of kind 1 that it will follow.
    void readMirror(const QStringList &fields)
    {
        if (!fieldCount(fields, 1, 1, QStringLiteral("WIE-GUV")))
            return;
        const qint32 kind = number(fields.at(0), QStringLiteral("Die Art"), 3, 4);
        if (kind == 0)
            return;
        if (!m_rubrics.contains(QString::number(kind)))
            return fail(QStringLiteral("Die oberste Rubrik %1 fehlt vor WIE-GUV.").arg(kind));
        // The dot in the prefix leaves the top rubric out: for kind 3, "3.1" is refused but "3"
        // itself is needed. Repeating the same WIE-GUV line changes nothing, as the kinds are kept
        // in a set.
        for (const QString &key : std::as_const(m_rubrics))
            if (key.startsWith(QStringLiteral("%1.").arg(kind)))
                return fail(
                    QStringLiteral("Die Rubriken der Art %1 folgen dem GuV-Baum und haben keine eigenen.").arg(kind));
        m_mirrored.insert(kind);
    }

    // Also makes the group the current one: the KONTO lines that follow belong to it until the
    // next GRUPPE line. As with rubrics, a parent has to come before its children, because
    // writeGroups looks up the parent's ID.
    void readGroup(const QStringList &fields)
    {
        if (!fieldCount(fields, 2, 3, QStringLiteral("GRUPPE")))
            return;
        static const QRegularExpression groupKey(QStringLiteral("^[1-9][0-9]*(\\.[1-9][0-9]*)*$"));
        const QString &key = fields.at(0);
        if (!groupKey.match(key).hasMatch())
            return fail(QStringLiteral("Der Gruppenschlüssel \"%1\" ist nicht gepunktet.").arg(key));
        if (m_groupKinds.contains(key))
            return fail(QStringLiteral("Die Kontengruppe %1 gibt es schon.").arg(key));
        const QString parent = parentKey(key);
        // Only a top group states its kind; a lower one takes it from its parent. If "4" is
        // declared as GuV, "4.1" is stored as false, and "4.1.2" then reads that false from "4.1".
        bool balanceSheet = true;
        if (parent.isEmpty()) {
            const QString kind = fields.size() > 2 ? fields.at(2) : QString();
            if (kind != QLatin1String("Bilanz") && kind != QLatin1String("GuV"))
                return fail(
                    QStringLiteral("Die oberste Kontengruppe %1 nennt nicht \"Bilanz\" oder \"GuV\".").arg(key));
            balanceSheet = kind == QLatin1String("Bilanz");
        } else {
            if (!m_groupKinds.contains(parent))
                return fail(QStringLiteral("Die Kontengruppe %1 steht nicht unter einer Gruppe %2.").arg(key, parent));
            // An empty third value is refused too, because a trailing "|" already makes a third
            // field.
            if (fields.size() > 2)
                return fail(QStringLiteral("Die Untergruppe %1 erbt die Art ihrer obersten Gruppe.").arg(key));
            balanceSheet = m_groupKinds.value(parent);
        }
        if (!nameGiven(fields.at(1), QStringLiteral("Die Kontengruppe %1").arg(key)))
            return;
        m_groupKinds.insert(key, balanceSheet);
        m_chart.groups.push_back({key, fields.at(1)});
        m_currentGroup = key;
    }

    // Checks what can be judged from the line alone. The rubrics and the tax key are only stored,
    // and finish() looks them up later, so an account may name a tax key that is declared further
    // down.
    void readAccount(const QStringList &fields)
    {
        if (!fieldCount(fields, 2, 5, QStringLiteral("KONTO")))
            return;
        if (m_currentGroup.isEmpty())
            return fail(QStringLiteral("Das Konto steht vor der ersten Kontengruppe."));
        StandardChart::Account account;
        account.nr = number(fields.at(0), QStringLiteral("Die Kontonummer"), 1, 99999999);
        if (account.nr == 0)
            return;
        if (m_accountLines.contains(account.nr))
            return fail(QStringLiteral("Das Konto %1 gibt es schon.").arg(account.nr));
        account.name = fields.at(1);
        if (!nameGiven(account.name, QStringLiteral("Das Konto %1").arg(account.nr)))
            return;
        account.group = m_currentGroup;
        account.balanceSheet = m_groupKinds.value(m_currentGroup);
        // The attributes may come in any order. One counts as given twice when its member is
        // already filled, which works because \S+ never captures an empty text and a tax key is at
        // least 1. An empty field does not match the pattern and is refused.
        for (qsizetype i = 2; i < fields.size(); ++i) {
            static const QRegularExpression attribute(QStringLiteral("^(GuV|BWA|Steuer)\\s+(\\S+)$"));
            const QRegularExpressionMatch match = attribute.match(fields.at(i));
            const QString name = match.captured(1);
            const bool twice = (name == QLatin1String("GuV") && !account.guv.isEmpty()) ||
                               (name == QLatin1String("BWA") && !account.bwa.isEmpty()) ||
                               (name == QLatin1String("Steuer") && account.taxKey != 0);
            if (!match.hasMatch() || twice)
                return fail(QStringLiteral("\"%1\" ist keine Angabe \"GuV Schlüssel\", \"BWA Schlüssel\" oder "
                                           "\"Steuer Nummer\", oder sie steht zweimal.")
                                .arg(fields.at(i)));
            if (name == QLatin1String("GuV"))
                account.guv = match.captured(2);
            else if (name == QLatin1String("BWA"))
                account.bwa = match.captured(2);
            else if ((account.taxKey = number(match.captured(2), QStringLiteral("Der Steuerschlüssel"), 1, 9999)) == 0)
                return;
        }
        // Bars only the GuV link; a BWA link on a balance-sheet account is accepted. As the links
        // to mirrored kinds are derived from the GuV key, such an account gets none of those
        // either.
        if (account.balanceSheet && !account.guv.isEmpty())
            return fail(
                QStringLiteral("Das Konto %1 steht in einer Bilanzgruppe und hat eine GuV-Rubrik.").arg(account.nr));
        // Serves both as the set of known accounts and as the source of the line number when
        // finish() reports a broken link.
        m_accountLines.insert(account.nr, m_line);
        m_chart.accounts.push_back(account);
    }

    void readTaxKey(const QStringList &fields)
    {
        if (!fieldCount(fields, 6, 6, QStringLiteral("STEUER")))
            return;
        StandardChart::TaxKey key;
        if ((key.nr = number(fields.at(0), QStringLiteral("Der Steuerschlüssel"), 1, 9999)) == 0)
            return;
        if (m_taxKeyLines.contains(key.nr))
            return fail(QStringLiteral("Den Steuerschlüssel %1 gibt es schon.").arg(key.nr));
        key.name = fields.at(1);
        if (!nameGiven(key.name, QStringLiteral("Der Steuerschlüssel %1").arg(key.nr)))
            return;
        // A decimal comma is accepted: "7,5" becomes 7.5. Both ends are excluded, so 0 and 100 are
        // refused.
        bool ok = false;
        key.rate = QString(fields.at(2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || key.rate <= 0 || key.rate >= 100)
            return fail(QStringLiteral("Der Steuersatz \"%1\" liegt nicht zwischen 0 und 100.").arg(fields.at(2)));
        key.art = fields.at(3);
        if (key.art != QLatin1String("i.H.") && key.art != QLatin1String("v.H."))
            return fail(QStringLiteral("Die Berechnung \"%1\" ist weder \"i.H.\" noch \"v.H.\".").arg(key.art));
        // Checks the range only. Whether the account exists and is a balance-sheet account is
        // known in finish(), since its KONTO line may still follow.
        if ((key.account = number(fields.at(4), QStringLiteral("Das Sammelkonto"), 1, 99999999)) == 0)
            return;
        // These codes are not those of the fixed accounts: here output tax is 1 and input tax 2,
        // while readFixedAccount gives Vorsteuerkonto 2 and Umsatzsteuerkonto 3.
        if (fields.at(5) == QLatin1String("Umsatzsteuer"))
            key.typ = 1;
        else if (fields.at(5) == QLatin1String("Vorsteuer"))
            key.typ = 2;
        else
            return fail(QStringLiteral("Die Steuerart \"%1\" ist weder \"Umsatzsteuer\" noch \"Vorsteuer\".")
                            .arg(fields.at(5)));
        m_taxKeyLines.insert(key.nr, m_line);
        m_chart.taxKeys.push_back(key);
    }

    void readFixedAccount(const QStringList &fields)
    {
        if (!fieldCount(fields, 3, 3, QStringLiteral("FESTKONTO")))
            return;
        // The position in this list is the stored type: Saldokonto is 1, Vorsteuerkonto 2,
        // Umsatzsteuerkonto 3. Reordering the entries would change what goes into the year. An
        // unknown word has index -1 and so gives 0, which is tested below.
        static const QStringList kinds{QStringLiteral("Saldokonto"), QStringLiteral("Vorsteuerkonto"),
                                       QStringLiteral("Umsatzsteuerkonto")};
        StandardChart::FixedAccount fixed;
        fixed.typ = qint32(kinds.indexOf(fields.at(0)) + 1);
        if (fixed.typ == 0)
            return fail(QStringLiteral("Die Art \"%1\" des Festkontos ist keine von %2.")
                            .arg(fields.at(0), kinds.join(QStringLiteral(", "))));
        if ((fixed.account = number(fields.at(1), QStringLiteral("Das Festkonto"), 1, 99999999)) == 0)
            return;
        fixed.name = fields.at(2);
        if (!nameGiven(fixed.name, QStringLiteral("Das Festkonto %1").arg(fixed.account)))
            return;
        // Runs in step with the chart's fixed accounts, entry for entry. It is a list and not a
        // hash by account because the same account may be named by several FESTKONTO lines.
        m_fixedLines.push_back(m_line);
        m_chart.fixedAccounts.push_back(fixed);
    }

    // What the chart's lines name must be declared somewhere in it.
    void finish()
    {
        // Failures that concern the chart as a whole are reported without a line number.
        m_line = 0;
        if (m_chart.number == 0)
            return fail(QStringLiteral("Der Kontenrahmen nennt keinen Mandanten (MANDANT)."));
        for (const char *top : {"1", "2", "3", "4"})
            if (!m_rubrics.contains(QLatin1String(top)))
                return fail(QStringLiteral("Die oberste Rubrik %1 fehlt.").arg(QLatin1String(top)));
        mirror();
        // The tops add an empty string to this set. That does no harm, as accounts without a link
        // are skipped before the lookup.
        QSet<QString> parents;
        for (const StandardChart::Rubric &rubric : m_chart.rubrics)
            parents.insert(parentKey(rubric.key));
        for (const StandardChart::Account &account : m_chart.accounts) {
            // Set back to the line that declared the account, so that a broken link is reported
            // where it was written.
            m_line = m_accountLines.value(account.nr);
            const std::pair<QString, QString> links[] = {{account.guv, QStringLiteral("1")},
                                                         {account.bwa, QStringLiteral("2")}};
            for (const auto &[key, kind] : links) {
                if (key.isEmpty())
                    continue;
                // The kind is compared together with its dot, so the top rubric is no valid
                // target: "GuV 1" fails because "1" does not start with "1.", while "GuV 1.2"
                // passes if that rubric exists.
                if (!m_rubrics.contains(key) || !key.startsWith(kind + QLatin1Char('.')))
                    return fail(QStringLiteral("Das Konto %1 nennt die Rubrik %2, die keine Rubrik der Art %3 ist.")
                                    .arg(account.nr)
                                    .arg(key, kind));
                // The evaluations print a rubric's accounts where it has no rubrics below it.
                if (parents.contains(key))
                    return fail(QStringLiteral("Das Konto %1 hängt an der Rubrik %2, unter der weitere Rubriken "
                                               "stehen.")
                                    .arg(account.nr)
                                    .arg(key));
            }
            if (account.taxKey != 0 && !m_taxKeyLines.contains(account.taxKey))
                return fail(QStringLiteral("Das Konto %1 nennt den Steuerschlüssel %2, den es nicht gibt.")
                                .arg(account.nr)
                                .arg(account.taxKey));
        }
        for (const StandardChart::TaxKey &key : m_chart.taxKeys) {
            m_line = m_taxKeyLines.value(key.nr);
            if (!balanceSheetAccount(key.account, QStringLiteral("Das Sammelkonto")))
                return;
            // A fixed account is balanced on its own postings: the tax the key routes to it would be missing.
            for (const StandardChart::FixedAccount &fixed : m_chart.fixedAccounts)
                if (fixed.account == key.account)
                    return fail(QStringLiteral("Das Sammelkonto %1 ist zugleich Festkonto; die Steuer der Buchungen "
                                               "fehlte dann in seinem Saldo.")
                                    .arg(key.account));
        }
        bool openingAccount = false;
        for (size_t i = 0; i < m_chart.fixedAccounts.size(); ++i) {
            m_line = m_fixedLines.at(qsizetype(i));
            const StandardChart::FixedAccount &fixed = m_chart.fixedAccounts.at(i);
            openingAccount = openingAccount || fixed.typ == 1;
            if (!m_accountLines.contains(fixed.account))
                return fail(QStringLiteral("Das Festkonto %1 ist kein Konto des Kontenrahmens.").arg(fixed.account));
            // A Saldokonto may be any account of the chart; the two tax types must be
            // balance-sheet accounts. balanceSheetAccount has recorded the failure when it returns
            // false.
            if (fixed.typ != 1 && !balanceSheetAccount(fixed.account, QStringLiteral("Das Festkonto")))
                return;
        }
        // The loop left the line of the last fixed account here, and a missing Saldokonto has no
        // line to point to.
        m_line = 0;
        if (!openingAccount)
            fail(QStringLiteral("Der Kontenrahmen nennt kein Saldokonto (FESTKONTO Saldokonto)."));
    }

    // Tax collects on balance-sheet accounts: a profit-and-loss account would carry it into the result.
    bool balanceSheetAccount(qint32 nr, const QString &what)
    {
        const auto account = std::find_if(m_chart.accounts.begin(), m_chart.accounts.end(),
                                          [nr](const StandardChart::Account &a) { return a.nr == nr; });
        if (account == m_chart.accounts.end()) {
            fail(QStringLiteral("%1 %2 ist kein Konto des Kontenrahmens.").arg(what).arg(nr));
            return false;
        }
        if (!account->balanceSheet) {
            fail(QStringLiteral("%1 %2 ist kein Bilanzkonto.").arg(what).arg(nr));
            return false;
        }
        return true;
    }

    // The mirrored kinds take every rubric below the profit-and-loss top under their own top.
    void mirror()
    {
        m_chart.mirroredKinds.assign(m_mirrored.begin(), m_mirrored.end());
        // The iteration order of a QSet is not fixed. Sorting gives the copies the same order each
        // time the text is read.
        std::sort(m_chart.mirroredKinds.begin(), m_chart.mirroredKinds.end());
        // The copies are collected apart first: adding to the chart's rubrics inside the loop over
        // them could move the vector's storage and leave the loop's iterators invalid.
        std::vector<StandardChart::Rubric> copies;
        for (const qint32 kind : m_chart.mirroredKinds)
            for (const StandardChart::Rubric &rubric : m_chart.rubrics)
                if (rubric.key.startsWith(QLatin1String("1.")))
                    copies.push_back({QString::number(kind) + rubric.key.mid(1), rubric.name});
        for (StandardChart::Rubric &copy : copies) {
            m_rubrics.insert(copy.key);
            m_chart.rubrics.push_back(std::move(copy));
        }
    }

    StandardChart m_chart;
    // Empty as long as no rule was broken; read() and its loop use it as their stop sign.
    QString m_failure;
    qint32 m_line = 0;
    QSet<QString> m_rubrics;
    QSet<qint32> m_mirrored;
    QHash<QString, bool> m_groupKinds; // group key -> its accounts are balance-sheet accounts
    QString m_currentGroup;
    QHash<qint32, qint32> m_accountLines; // account -> its line
    QHash<qint32, qint32> m_taxKeyLines;
    QList<qint32> m_fixedLines;
};

// Writes the chart's rows into a year whose master data were emptied.
class ChartWriter
{
public:
    // Keeps references to the year and the chart, so both must outlive the writer.
    ChartWriter(clsDbLayer &year, const StandardChart &chart)
        : m_year(year), m_chart(chart), m_rows(year, chartClass, QStringLiteral("writeStandardChart"))
    {}

    // Rubrics and groups go first because writeAccounts needs the IDs they collect. Tax keys and
    // fixed accounts name their accounts by number and need no IDs. The first step that fails ends
    // the chain, and the caller then returns without committing.
    bool write()
    {
        return writeRubrics() && writeGroups() && writeAccounts() && writeTaxKeys() && writeFixedAccounts();
    }

private:
    bool execute(const QString &sql, const QVariantList &values)
    {
        return m_year.ExecuteSQL(sql, values, chartClass, QStringLiteral("writeStandardChart"));
    }

    // The highest child number below each key: the counter from which the screens number the next child.
    template <typename Entry> static QHash<QString, qint32> childCounters(const std::vector<Entry> &entries)
    {
        // Takes the highest number, not the number of children: "1.2" and "1.7" give "1" the
        // counter 7, so the next child cannot meet an existing key. An entry without children has
        // no counter here, and value() then returns 0.
        QHash<QString, qint32> counters;
        for (const Entry &entry : entries) {
            const QString parent = parentKey(entry.key);
            if (!parent.isEmpty())
                counters[parent] = qMax(counters.value(parent), lastPart(entry.key));
        }
        return counters;
    }

    bool writeRubrics()
    {
        const pattern::TableLayout &layout = clsFIBUAUSWERTUNGSGRUPPENItem::tableLayout();
        const QHash<QString, qint32> counters = childCounters(m_chart.rubrics);
        for (const StandardChart::Rubric &rubric : m_chart.rubrics) {
            const QString parent = parentKey(rubric.key);
            // One slot for each column of the layout, addressed by the Col_ constants. Columns
            // that are not set below stay an invalid QVariant.
            std::vector<QVariant> values(layout.columns.size());
            // The parent's ID is already known, because the reader accepts no child before its
            // parent and mirror() keeps that order.
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_ID_ID] = parent.isEmpty() ? 0 : m_rubrics.value(parent);
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_ART] = rubric.key.left(1).toInt();
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_Key] = rubric.key;
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_KEYZAEHLER] = counters.value(rubric.key);
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_NAME] = rubric.name;
            // The top rubric of each tree is the standard one that cannot be deleted; the others are the club's.
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_KZSTANDARD] = parent.isEmpty();
            // A rubric with rubrics below it is of type 1, one without is of type 2: with "1.2"
            // and "1.2.1" in the chart, the first gets 1 and the second 2. A top rubric stays 1
            // even when nothing stands below it.
            values[clsFIBUAUSWERTUNGSGRUPPENItem::Col_TYP] = parent.isEmpty() || counters.contains(rubric.key) ? 1 : 2;
            const qint32 id = m_rows.add(layout, values.data());
            if (id < 1)
                return false;
            m_rubrics.insert(rubric.key, id);
        }
        return true;
    }

    bool writeGroups()
    {
        const pattern::TableLayout &layout = clsFIBUKONTENGRUPPENItem::tableLayout();
        const QHash<QString, qint32> counters = childCounters(m_chart.groups);
        for (const StandardChart::Group &group : m_chart.groups) {
            const QString parent = parentKey(group.key);
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUKONTENGRUPPENItem::Col_ID_ID] = parent.isEmpty() ? 0 : m_groups.value(parent);
            values[clsFIBUKONTENGRUPPENItem::Col_Key] = group.key;
            values[clsFIBUKONTENGRUPPENItem::Col_NAME] = group.name;
            values[clsFIBUKONTENGRUPPENItem::Col_KZSTANDARD] = true;
            const qint32 id = m_rows.add(layout, values.data());
            // The group's class holds no counter: it is set beside the row, which this operation has just inserted
            // and no window holds yet.
            if (id < 1 || !execute(QStringLiteral("UPDATE KONTENGRUPPEN SET KEYZAEHLER = ? WHERE ID = ?"),
                                   {counters.value(group.key), id}))
                return false;
            // Kept for the subgroups that follow and for writeAccounts, which finds the ID by the
            // group's key.
            m_groups.insert(group.key, id);
        }
        return true;
    }

    bool writeAccounts()
    {
        const pattern::TableLayout &layout = clsFIBUKONTENItem::tableLayout();
        const auto rubric = [this](const QString &key) -> QVariant { return key.isEmpty() ? 0 : m_rubrics.value(key); };
        // Derives the link into a mirrored tree from the GuV link: for kind 3, "1.2.3" leads to
        // the ID of "3.2.3". That rubric exists because mirror() copied everything below "1". A
        // kind that is not mirrored, or an account without a GuV rubric, gives 0.
        const auto mirrored = [this, &rubric](const StandardChart::Account &account, qint32 kind) -> QVariant {
            const bool follows = std::find(m_chart.mirroredKinds.begin(), m_chart.mirroredKinds.end(), kind) !=
                                 m_chart.mirroredKinds.end();
            return follows && !account.guv.isEmpty() ? rubric(QString::number(kind) + account.guv.mid(1)) : 0;
        };
        for (const StandardChart::Account &account : m_chart.accounts) {
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUKONTENItem::Col_ID_ID] = 0;
            values[clsFIBUKONTENItem::Col_ID_KONTENGRUPPE] = m_groups.value(account.group);
            values[clsFIBUKONTENItem::Col_KEY_KONTENGRUPPE] = account.group;
            values[clsFIBUKONTENItem::Col_ID_GUV] = rubric(account.guv);
            values[clsFIBUKONTENItem::Col_ID_BWA] = rubric(account.bwa);
            values[clsFIBUKONTENItem::Col_ID_HAUSHALT] = mirrored(account, 3);
            values[clsFIBUKONTENItem::Col_ID_PLANIST] = mirrored(account, 4);
            // Holds the key's number, not a row ID, which is why the tax keys can be written after
            // the accounts.
            values[clsFIBUKONTENItem::Col_NR_STEUER] = account.taxKey;
            values[clsFIBUKONTENItem::Col_NR] = account.nr;
            values[clsFIBUKONTENItem::Col_NAME] = account.name;
            values[clsFIBUKONTENItem::Col_BIL_GUV] = account.balanceSheet ? 1 : 2;
            values[clsFIBUKONTENItem::Col_KZSTANDARD] = true;
            if (m_rows.add(layout, values.data()) < 1)
                return false;
        }
        return true;
    }

    bool writeTaxKeys()
    {
        const pattern::TableLayout &layout = clsFIBUSTEUERSAETZEItem::tableLayout();
        for (const StandardChart::TaxKey &key : m_chart.taxKeys) {
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUSTEUERSAETZEItem::Col_NR] = key.nr;
            values[clsFIBUSTEUERSAETZEItem::Col_BEZEICHNUNG] = key.name;
            values[clsFIBUSTEUERSAETZEItem::Col_PROZENTSATZ] = key.rate;
            values[clsFIBUSTEUERSAETZEItem::Col_ART] = key.art;
            // The account goes in by its number, as text, and not by the ID of its row.
            values[clsFIBUSTEUERSAETZEItem::Col_USTKONTO] = QString::number(key.account);
            values[clsFIBUSTEUERSAETZEItem::Col_TYP] = key.typ;
            const qint32 id = m_rows.add(layout, values.data());
            // A shipped key is a standard key, which the screens do not delete; the key's class never writes the
            // flag. The row was just inserted here: no window holds it yet.
            if (id < 1 || !execute(QStringLiteral("UPDATE STEUERSAETZE SET KZSTANDARD = TRUE WHERE ID = ?"), {id}))
                return false;
        }
        return true;
    }

    bool writeFixedAccounts()
    {
        const pattern::TableLayout &layout = clsFIBUSTEUERFESTKONTENItem::tableLayout();
        for (const StandardChart::FixedAccount &fixed : m_chart.fixedAccounts) {
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUSTEUERFESTKONTENItem::Col_BEZEICHNUNG] = fixed.name;
            // Again the account's number, so the rows from writeAccounts need not be looked up.
            values[clsFIBUSTEUERFESTKONTENItem::Col_KONTO] = fixed.account;
            values[clsFIBUSTEUERFESTKONTENItem::Col_TYP] = fixed.typ;
            values[clsFIBUSTEUERFESTKONTENItem::Col_KZSTANDARD] = true;
            if (m_rows.add(layout, values.data()) < 1)
                return false;
        }
        return true;
    }

    clsDbLayer &m_year;
    const StandardChart &m_chart;
    YearRows m_rows;
    QHash<QString, qint32> m_rubrics; // key -> ID in the year
    QHash<QString, qint32> m_groups;
};

// Gives an empty string both when the row is missing and when the query fails. A parsed chart's
// version is a hex digest and never empty, so either case counts as a different version and the
// year is written anew.
QString noted(clsDbLayer &year)
{
    const DBRecordsetPtr rows = year.OpenRecordset(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD = ?"),
                                                   {chartParameter}, chartClass, QStringLiteral("writeStandardChart"));
    return rows && !rows->Eof() ? rows->Value(0).toString() : QString();
}

bool note(clsDbLayer &year, const QString &version)
{
    const QString routine = QStringLiteral("writeStandardChart");
    // The year's parameters are no rows of any window.
    if (!year.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = ?"), {version, chartParameter},
                         chartClass, routine))
        return false;
    // Tells whether the parameter row existed. It has to be asked before the next statement runs
    // on this connection, and only when no row was hit is one inserted.
    if (year.RecordsAffected() > 0)
        return true;
    const qint32 id = year.GetNewId(QStringLiteral("PARAMETER"), QStringLiteral("ID"), chartClass, routine);
    return id > 0 && year.ExecuteSQL(QStringLiteral("INSERT INTO PARAMETER (ID, FELD, WERT) VALUES (?, ?, ?)"),
                                     {id, chartParameter, version}, chartClass, routine);
}

// The chart's client in the club's list, written when the club has none of that number.
std::shared_ptr<clsFIBUMANDANTENItem> chartClient(clsFIBUMANDANTEN &clients, const StandardChart &chart)
{
    const QString routine = QStringLiteral("installStandardCharts");
    const auto find = [&clients, &chart]() -> std::shared_ptr<clsFIBUMANDANTENItem> {
        // Positions in the list count from 1, so anything below that means the number was not
        // found.
        const qint32 position =
            clients.GetPosByValue(QString::number(chart.number), clsFIBUMANDANTENItem::Prop::NR, true);
        return position > 0 ? clients.Item(position) : nullptr;
    };
    if (auto client = find())
        return client;
    clsDbLayer *master = GlobalDbLayer();
    if (!master)
        return nullptr;
    // Looked for again under the write lock: two users opening the choice at once write the client once.
    pattern::UnitOfWork work(masterContext(), chartClass, routine);
    if (!work.begun())
        return nullptr;
    // Asks the database and not the list, which may have been read before another user added the
    // client.
    const DBRecordsetPtr rows = master->OpenRecordset(QStringLiteral("SELECT ID FROM MANDANTEN WHERE NR = ?"),
                                                      {chart.number}, chartClass, routine);
    const qint32 stored = rows && !rows->Eof() ? rows->Value(0).toInt() : 0;
    if (stored > 0) {
        // Written by another user since the list was read: its row, outside the list.
        work.commit();
        return std::dynamic_pointer_cast<clsFIBUMANDANTENItem>(clients.ReadStoredItem(stored));
    }
    work.keepMembership(clients);
    const std::shared_ptr<clsFIBUMANDANTENItem> client = clients.Add(pattern::StatusNew);
    if (!client)
        return nullptr;
    // The new client's first bookkeeping year is the current calendar year, starting on 1 January
    // to match the fiscal year from 01.01 to 31.12 set below.
    const qint32 jahr = platform::now().date().year();
    client->setNR(chart.number);
    client->setKURZNAME(chart.name);
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(jahr, 1, 1)));
    client->setWKZ(QStringLiteral("EUR"));
    client->setKZBU_UST(true);
    // This flag is how installChart tells a chart's client from one of the user's own. Without it
    // the next step would leave the new client untouched, with no year and no accounts.
    client->setKZREADONLY(true);
    // The plain save: the row alone, neither the user's last client nor a switch to it.
    client->Apply();
    return work.commit() ? client : nullptr;
}

// Brings one chart's client up to date and returns false when a step fails. A client that is not
// read-only counts as success, although nothing is written to it.
bool installChart(clsFIBUApplication &application, clsFIBUMANDANTEN &clients, const StandardChart &chart)
{
    const std::shared_ptr<clsFIBUMANDANTENItem> client = chartClient(clients, chart);
    if (!client)
        return false;
    // A client of the user's own keeps what it holds, whatever its number.
    if (!client->KZREADONLY())
        return true;
    // The name lives in the client list and not in the year, so it is adjusted here, apart from
    // the version check in writeStandardChart.
    if (client->KURZNAME() != chart.name) {
        client->setKURZNAME(chart.name);
        client->Apply();
    }
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = client->Buchungsjahre();
    if (!years)
        return false;
    // A new client has no year yet, and the chart needs a year's database to be written into.
    if (years->CountAll() == 0) {
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> first = client->NeuesBuchungsjahr(platform::now().date().year());
        if (!first)
            return false;
        first->Apply(nullptr, false);
        // Apply's own result is not used; an ID below 1 shows that the year was not stored.
        if (first->ID() < 1)
            return false;
    }
    // Positions count from 1, so the count itself addresses the last year. It is asked again
    // because a year may just have been added. Earlier years keep the chart they hold.
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> latest = years->Item(years->CountAll());
    clsDbLayer *layer = latest ? latest->myDbLayer() : nullptr;
    // The writing is finished before the year is let go below, since the layer is a plain pointer
    // obtained from that year.
    const bool written = layer && layer->IsOpen() && writeStandardChart(*layer, chart);
    // The sample's database is nobody's work: it is let go again, unless the user works in it.
    if (latest && latest != application.MyBuchungsjahr())
        latest->Terminate();
    return written;
}

} // namespace

// The failure text is set only when no chart is returned; a caller that does not need it may pass
// null.
std::optional<StandardChart> StandardChart::parse(const QString &text, QString *failure)
{
    return ChartReader().read(text, failure);
}

// A chart that cannot be read is reported and left out, and the remaining ones are still returned.
std::vector<StandardChart> shippedStandardCharts()
{
    std::vector<StandardChart> charts;
    // The program's own resources, compiled into the library: no file is opened.
    const QDir folder(QStringLiteral(":/kontenrahmen"));
    for (const QString &name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QResource shipped(QStringLiteral(":/kontenrahmen/") + name);
        QString failure;
        std::optional<StandardChart> chart;
        // uncompressedData returns the plain text whether or not the resource was stored
        // compressed.
        if (shipped.isValid())
            chart = StandardChart::parse(QString::fromUtf8(shipped.uncompressedData()), &failure);
        else
            failure = QStringLiteral("nicht im Programm enthalten");
        if (!chart) {
            ErrorHandling(0, QStringLiteral("Der Standardkontenrahmen %1 ist fehlerhaft: %2").arg(name, failure),
                          chartClass, QStringLiteral("shippedStandardCharts"));
            continue;
        }
        charts.push_back(std::move(*chart));
    }
    // The folder lists the charts by file name; callers get them by client number instead.
    std::sort(charts.begin(), charts.end(),
              [](const StandardChart &a, const StandardChart &b) { return a.number < b.number; });
    return charts;
}

// Replaces the year's master data with the chart. It does not ask whose year it is: installChart
// checks the client's read-only flag before calling, and any other caller has to make sure that
// the contents may be lost.
bool writeStandardChart(clsDbLayer &year, const StandardChart &chart)
{
    pattern::UnitOfWork work(masterContext(), &year);
    if (!work.begun())
        return false;
    // The year already holds this very text, so nothing is deleted or written. This keeps repeated
    // installs cheap.
    if (noted(year) == chart.version)
        return work.commit();
    // Each table is emptied completely. ChartWriter fills five of them again; PLANBETRAEGE stays
    // empty. A table name cannot be a bound parameter, so it is joined into the statement from
    // this fixed list.
    for (const char *table :
         {"PLANBETRAEGE", "KONTEN", "KONTENGRUPPEN", "STEUERSAETZE", "STEUERFESTKONTEN", "AUSWERTUNGSGRUPPEN"})
        if (!year.ExecuteSQL(QStringLiteral("DELETE FROM ") + QLatin1String(table), {}))
            return false;
    if (!ChartWriter(year, chart).write())
        return false;
    // Comes after the writer, when the year's new accounts and tax keys are in place.
    clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(year);
    // The version is noted last and in the same unit of work as the rows. If it were committed
    // before them, a failed write would leave a year that passes for up to date.
    return note(year, chart.version) && work.commit();
}

bool installStandardCharts()
{
    clsFIBUApplication *application = root();
    const std::shared_ptr<clsFIBUMANDANTEN> clients = application ? application->MANDANTEN() : nullptr;
    if (!clients)
        return false;
    // Opened before the charts are read and asked at the end: success needs both a true result for
    // every chart and no failure in the scope.
    pattern::ErrorScope scope(masterContext());
    bool installed = true;
    for (const StandardChart &chart : shippedStandardCharts())
        installed = installChart(*application, *clients, chart) && installed;
    return installed && !scope.failed();
}

} // namespace fibu
