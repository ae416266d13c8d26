// Files for peers that read Windows-1252: a character the code page lacks becomes its letter without the accent,
// else "?", never the control character SUB that ends a file for many readers.

#include "platform/TextFiles.h"

#include <gtest/gtest.h>

TEST(TextFiles, CharactersOutsideWindows1252BecomeTheirNearestLetterOrAQuestionMark)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"Müller-Lüdenscheidt ß €", "M\xFCller-L\xFC"
                                    "denscheidt \xDF \x80"},
        {"Łódź", "?\xF3"
                 "dz"},
        {"Ćevapčići", "Cevapcici"},
        {"ﬁnal", "final"},
        {"✓ 😀 Ω", "? ? ?"},
        {"Zeile\r\nTab\t", "Zeile\r\nTab\t"},
    };
    for (const auto &[text, bytes] : cases) {
        const QByteArray written = platform::encode(QString::fromUtf8(text), platform::TextEncoding::Windows1252);
        EXPECT_EQ(written, bytes) << text;
        EXPECT_FALSE(written.contains('\x1A')) << text;
    }
    EXPECT_EQ(platform::encode(QStringLiteral("Łódź"), platform::TextEncoding::Utf8), QStringLiteral("Łódź").toUtf8());
}
