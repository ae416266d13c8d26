// The other volunteer's program of OtherProgram.h: runs only when a test starts it with a club and a work to do.

#include "ClubFixture.h"
#include "OtherProgram.h"

#include "tavoro/members/clsADRESSEN.h"

#include <cstdio>

namespace {

class OtherProgram : public ClubFixture
{
protected:
    // What came of the work, as the program's objects left it.
    QString work(const QString &command)
    {
        const QStringList words = command.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("anschrift")) {
            clsADRESSEN addresses;
            addresses.setParent(application.get());
            addresses.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"),
                                     words.value(1).toInt());
            const auto address = addresses.Item(1);
            if (!address)
                return QStringLiteral("keine Adresse");
            address->setSTRASSE(words.mid(2).join(QLatin1Char(' ')));
            address->Apply();
            return errors.Count() == 0 ? QStringLiteral("gespeichert") : QStringLiteral("Fehler: ") + errorText();
        }
        return QStringLiteral("unbekannt: ") + command;
    }
};

TEST_F(OtherProgram, WorksOnTheClub)
{
    const QString club = qEnvironmentVariable(otherprogram::clubVariable);
    if (club.isEmpty())
        GTEST_SKIP() << "only run as another user's program (OtherProgram.h)";
    application.reset();
    databasePath = club;
    open();
    const QString answer = work(qEnvironmentVariable(otherprogram::workVariable));
    std::printf("%s%s\n", otherprogram::answerMark, answer.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace
