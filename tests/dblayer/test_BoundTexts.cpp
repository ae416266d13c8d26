// The texts a connection keeps for the statements it runs: each stays as it was written until its statement's mark
// is released, however many texts the statements bound meanwhile, and reads as Qt's own UTF-8 of it.
#include "BoundTexts.h"

#include <QString>
#include <gtest/gtest.h>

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
