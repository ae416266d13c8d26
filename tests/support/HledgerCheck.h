#pragma once
// Test support: a fiscal year's posted bookings, read with SQL from the rows the library stored in the year's
// database, written as an hledger journal with the year's chart declared as its accounts; hledger's own check of
// that journal and the balances hledger computes from it, as a second, independent reckoning of the accounting's
// balance rule. hledger is a Debian package (scripts/install-deps.sh); where it is missing the caller skips.

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/Amount.h"
#include "TimeBounds.h"

#include <map>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace hledger {

// One transaction: each leg an account number and its amount, debit positive, credit negative.
struct Transaction
{
    QDate date;
    QString text;
    std::vector<std::pair<qint32, money::Amount>> legs;
};

struct Journal
{
    std::vector<qint32> accounts; // the chart's account numbers, declared in the journal
    std::vector<Transaction> transactions;
};

inline QString executable()
{
    return QStandardPaths::findExecutable(QStringLiteral("hledger"));
}

inline QString accountName(qint32 account)
{
    return QStringLiteral("konto:%1").arg(account);
}

// The year's chart and its posted rows as stored, by voucher date. Each row is written as an accountant reads it,
// without the library's help: the gross amount on the account's side HABEN_SOLL, the net amount on the other side
// for the contra account, the tax there for the tax account.
inline Journal storedJournal(clsDbLayer &year)
{
    Journal journal;
    year.ReadRows(QStringLiteral("SELECT NR FROM KONTEN ORDER BY NR"), {}, QStringLiteral("Test"),
                  QStringLiteral("journal"), [&journal](DBRecordset &row) {
                      journal.accounts.push_back(row.Value(0).toInt());
                      return true;
                  });
    year.ReadRows(
        QStringLiteral("SELECT BELEG_DAT, HABEN_SOLL, KONTO, GEGENKONTO, STEUERKONTO, BETRAGSOLL, BETRAGHABEN, "
                       "STEUERBETRAG, BUCHTEXT FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE ORDER BY BELEG_DAT, ID"),
        {}, QStringLiteral("Test"), QStringLiteral("journal"), [&journal](DBRecordset &row) {
            const int debit = row.Value(1).toString() == QStringLiteral("S") ? 1 : -1;
            const money::Amount soll = money::Amount::fromDouble(row.Value(5).toDouble());
            const money::Amount haben = money::Amount::fromDouble(row.Value(6).toDouble());
            Transaction transaction{row.Value(0).toDateTime().date(), row.Value(8).toString(), {}};
            transaction.legs.push_back({row.Value(2).toInt(), (debit > 0 ? soll : haben) * debit});
            transaction.legs.push_back({row.Value(3).toInt(), (debit > 0 ? haben : soll) * -debit});
            if (row.Value(4).toInt() != 0)
                transaction.legs.push_back(
                    {row.Value(4).toInt(), money::Amount::fromDouble(row.Value(7).toDouble()) * -debit});
            journal.transactions.push_back(transaction);
            return true;
        });
    return journal;
}

inline bool writeJournal(const QString &path, const Journal &journal)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // Amounts in euros with two decimals and no symbol: the one commodity of the journal.
    out << "commodity 1000.00\n";
    for (const qint32 account : journal.accounts)
        out << "account " << accountName(account) << '\n';
    out << '\n';
    for (const Transaction &transaction : journal.transactions) {
        out << transaction.date.toString(QStringLiteral("yyyy-MM-dd")) << ' ' << transaction.text << '\n';
        for (const auto &[account, amount] : transaction.legs) {
            const qint64 cents = amount.cents();
            const QString text = QStringLiteral("%1%2.%3")
                                     .arg(cents < 0 ? QStringLiteral("-") : QString())
                                     .arg(qAbs(cents) / 100)
                                     .arg(qAbs(cents) % 100, 2, 10, QLatin1Char('0'));
            out << "    " << accountName(account) << "    " << text << '\n';
        }
        out << '\n';
    }
    return true;
}

// hledger's strict check of the journal: every transaction balances, names a declared account and the declared
// commodity, and the dates run in order. "" when hledger accepts it, else its reason.
inline QString check(const QString &journal)
{
    QProcess process;
    process.start(executable(), {QStringLiteral("-f"), journal, QStringLiteral("check"), QStringLiteral("--strict"),
                                 QStringLiteral("ordereddates")});
    if (!process.waitForFinished(testtime::bound(60000)))
        return QStringLiteral("hledger antwortet nicht");
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString();
    const QString reason = QString::fromUtf8(process.readAllStandardError());
    return reason.isEmpty() ? QStringLiteral("hledger lehnt das Journal ab") : reason;
}

// The balance of every account hledger finds in the journal (debit positive), by account number; empty, with the
// reason in `failure`, when hledger refuses the journal.
inline std::map<qint32, money::Amount> balances(const QString &journal, QString &failure)
{
    QProcess process;
    process.start(executable(), {QStringLiteral("-f"), journal, QStringLiteral("balance"), QStringLiteral("--flat"),
                                 QStringLiteral("-N"), QStringLiteral("-O"), QStringLiteral("csv")});
    std::map<qint32, money::Amount> found;
    if (!process.waitForFinished(testtime::bound(60000)) || process.exitCode() != 0) {
        failure = QString::fromUtf8(process.readAllStandardError());
        return found;
    }
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 2)
            continue;
        for (QString &field : fields)
            field = field.trimmed().remove(QLatin1Char('"'));
        if (!fields[0].startsWith(QStringLiteral("konto:")))
            continue;
        const qint32 account = fields[0].mid(6).toInt();
        QString number = fields[1];
        const bool negative = number.startsWith(QLatin1Char('-'));
        number.remove(QLatin1Char('-'));
        const QStringList parts = number.split(QLatin1Char('.'));
        qint64 cents = parts[0].toLongLong() * 100;
        if (parts.size() > 1)
            cents += parts[1].leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
        found[account] = money::Amount::fromCents(negative ? -cents : cents);
    }
    return found;
}

} // namespace hledger
