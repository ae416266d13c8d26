// The texts a connection keeps for the statements it runs: each stays as it was written until its statement's mark
// is released, however many texts the statements bound meanwhile, and reads as Qt's own UTF-8 of it.
#include "BoundTexts.h"

#include <gtest/gtest.h>
#include <QString>

#include <vector>

namespace {

struct Written
{
    QByteArrayView where;
    QByteArray expected;
};

Written write(BoundTexts &texts, const QString &text)
{
    return {texts.utf8(text), text.toUtf8()};
}

void expectUnchanged(const std::vector<Written> &written)
{
    for (const Written &w : written)
        EXPECT_EQ(QByteArray(w.where.data(), w.where.size()), w.expected);
}

} // namespace

TEST(BoundTexts, TextsStayWhereTheyWereWrittenUntilTheirMarkIsReleased)
{
    BoundTexts texts;
    // An outer statement's texts, among them one longer than a block and one in need of surrogate pairs.
    std::vector<Written> outer{write(texts, QStringLiteral("Müller-Lüdenscheidt")),
                               write(texts, QStringLiteral("ß").repeated(12000)),
                               write(texts, QStringLiteral("Club \U0001F3C6 e.V."))};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Statements run while the outer one steps: together more than several blocks, each released after it ran.
        const BoundTexts::Mark mark = texts.mark();
        std::vector<Written> inner;
        for (int i = 0; i < 400; ++i)
            inner.push_back(write(texts, QStringLiteral("Zeile %1 mit Text ").arg(i).repeated(5)));
        expectUnchanged(inner);
        texts.release(mark);
        expectUnchanged(outer);
    }
    // A text written after a release takes the room the released ones had, and the outer texts stay.
    outer.push_back(write(texts, QStringLiteral("danach")));
    expectUnchanged(outer);
}

// A text of megabytes gets a block of its own, which goes once the text is released; the blocks of short texts stay
// for the next statements.
TEST(BoundTexts, ABlockMadeForOneLongTextGoesWithIt)
{
    const QString memoText = QStringLiteral("Protokoll ").repeated(200000);
    for (const bool shortFirst : {true, false}) {
        SCOPED_TRACE(shortFirst ? "after a short text" : "as the first text");
        BoundTexts texts;
        if (shortFirst)
            write(texts, QStringLiteral("kurz"));
        const qsizetype usual = texts.reserved();
        const BoundTexts::Mark mark = texts.mark();
        const Written memo = write(texts, memoText);
        expectUnchanged({memo});
        EXPECT_GT(texts.reserved(), 2000000);
        texts.release(mark);
        EXPECT_EQ(texts.reserved(), usual);
        // Short texts bound after it find room again.
        expectUnchanged({write(texts, QStringLiteral("danach"))});
    }
}

TEST(BoundTexts, BytesAreHeldUntilTheirMarkIsReleased)
{
    BoundTexts texts;
    QByteArray bytes(32, 'x');
    const QByteArrayView held = texts.hold(bytes);
    const BoundTexts::Mark mark = texts.mark();
    for (int i = 0; i < 100; ++i)
        texts.hold(QByteArray(8, 'y'));
    texts.release(mark);
    // The owner's buffer changes in place; the held bytes keep what was bound.
    bytes.fill('z');
    EXPECT_EQ(QByteArray(held.data(), held.size()), QByteArray(32, 'x'));
}
