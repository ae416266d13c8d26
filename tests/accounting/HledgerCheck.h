#pragma once
// Test support: the fixture's bookings written as an hledger journal, and the balances hledger computes from it,
// as a second, independent reckoning of the accounting's balance rule. hledger is a Debian package
// (scripts/install-deps.sh); where it is missing the caller skips the check.

#include "platform/Amount.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <vector>

namespace hledger {

// One transaction: each leg an account number and its amount, debit positive, credit negative.
struct Transaction
{
    QDate date;
    QString text;
    std::vector<std::pair<qint32, money::Amount>> legs;
};

inline QString executable()
{
    return QStandardPaths::findExecutable(QStringLiteral("hledger"));
}

inline QString accountName(qint32 account)
{
    return QStringLiteral("konto:%1").arg(account);
}

inline bool writeJournal(const QString &path, const std::vector<Transaction> &transactions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const Transaction &transaction : transactions) {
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

// The balance of every account hledger finds in the journal (debit positive), by account number; empty, with the
// reason in `failure`, when hledger refuses the journal.
inline std::map<qint32, money::Amount> balances(const QString &journal, QString &failure)
{
    QProcess process;
    process.start(executable(), {QStringLiteral("-f"), journal, QStringLiteral("balance"), QStringLiteral("--flat"),
                                 QStringLiteral("-N"), QStringLiteral("-O"), QStringLiteral("csv")});
    std::map<qint32, money::Amount> found;
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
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
