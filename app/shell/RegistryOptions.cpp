#include "shell/RegistryOptions.h"

#include "shell/ErrorSink.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <memory>
#include <QSettings>

namespace shell {

namespace {

const QString objektName = QStringLiteral("basAllgemein");
// The text field control reads the same key with the same default.
const QString keyTextboxSel = QStringLiteral("OPTIONEN/TEXTBOXSEL");
const QString keyVon = QStringLiteral("OPTIONEN/BUCHUNGSDATUMVON");
const QString keyBis = QStringLiteral("OPTIONEN/BUCHUNGSDATUMBIS");

void store(const QString &key, const QString &text)
{
    ProgramOptions()->setValue(key, text);
}

QDateTime zeroDate()
{
    return conv::dateTime(conv::zeroDate());
}

QDateTime today()
{
    return conv::dateTime(platform::today());
}

// The stored date, or the default when nothing is stored; ok=false when the stored text is no date.
QDateTime storedDate(const QString &key, const QDateTime &fallback, bool *ok)
{
    const auto s = ProgramOptions();
    *ok = true;
    if (!s->contains(key))
        return fallback;
    const QString text = s->value(key).toString();
    const QDateTime value = conv::CDate(text, ok);
    return *ok ? conv::wallClock(value) : QDateTime();
}

void reportTypeMismatch(const QString &routine)
{
    ErrorSink::instance().ErrorHandling(13, QStringLiteral("Typen unverträglich"), objektName, routine);
}

} // namespace

std::unique_ptr<QSettings> ProgramOptions()
{
    return std::make_unique<QSettings>(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"));
}

qint16 TextboxSel()
{
    bool ok = false;
    const qint16 value = conv::CInt(ProgramOptions()->value(keyTextboxSel, QStringLiteral("2")).toString(), &ok);
    if (!ok) {
        reportTypeMismatch(QStringLiteral("TextboxSel (Get)"));
        return 0;
    }
    return value;
}

void setTextboxSel(qint16 value)
{
    store(keyTextboxSel, QString::number(value));
}

QDateTime BuchungsdatumVon()
{
    const QDateTime fallback = today().addDays(-90);
    bool ok = false;
    QDateTime value = storedDate(keyVon, fallback, &ok);
    if (!ok) {
        reportTypeMismatch(QStringLiteral("BuchungsdatumVon (Get)"));
        return zeroDate();
    }
    if (conv::isZeroDate(value))
        value = fallback;
    setBuchungsdatumVon(value);
    return value;
}

void setBuchungsdatumVon(const QDateTime &value)
{
    store(keyVon, conv::CStr(value));
}

QDateTime BuchungsdatumBis()
{
    bool ok = false;
    QDateTime value = storedDate(keyBis, today(), &ok);
    if (!ok) {
        reportTypeMismatch(QStringLiteral("BuchungsdatumBis (Get)"));
        return zeroDate();
    }
    if (conv::isZeroDate(value))
        value = today();
    const QDateTime present = conv::wallClock(platform::now());
    if (value < present)
        value = present;
    setBuchungsdatumBis(value);
    return value;
}

void setBuchungsdatumBis(const QDateTime &value)
{
    store(keyBis, conv::CStr(value));
}

} // namespace shell
