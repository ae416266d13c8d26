#pragma once
// The published DTAUS record layout, field by field, for tests that compare a written bank file byte for byte.
// The club account is the test club's: 37050198 / 1234567, "SV Grün-Weiß".

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// An alphanumeric field: the text, blanks after it up to the width.
inline QByteArray dtausAlpha(const QByteArray &text, int width)
{
    EXPECT_LE(text.size(), width);
    return text + QByteArray(width - text.size(), ' ');
}

// A numeric field: the digits, zeros in front up to the width.
inline QByteArray dtausNum(const QByteArray &digits, int width)
{
    EXPECT_LE(digits.size(), width);
    return QByteArray(width - digits.size(), '0') + digits;
}

inline QByteArray dtausReadAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Record A of the club account 37050198 / 1234567, "SV Grün-Weiß" on 13.12.26; LK or GK.
inline QByteArray dtausHeaderA(const QByteArray &kind)
{
    QByteArray a;
    a += "0128";                               // 1-4 record length
    a += "A";                                  // 5 record type
    a += kind;                                 // 6-7 LK / GK
    a += "37050198";                           // 8-15 bank code of the receiving bank
    a += dtausNum("0", 8);                     // 16-23 zeros
    a += dtausAlpha("SV GR\x5DN-WEI\x7E", 27); // 24-50 customer name (Ü = 0x5D, ß = 0x7E)
    a += "131226";                             // 51-56 date DDMMYY
    a += dtausAlpha("", 4);                    // 57-60 blanks
    a += dtausNum("1234567", 10);              // 61-70 account number
    a += dtausNum("", 10);                     // 71-80 reference number
    a += dtausAlpha("", 15);                   // 81-95 reserve
    a += dtausAlpha("", 8);                    // 96-103 execution date (none)
    a += dtausAlpha("", 24);                   // 104-127 reserve
    a += "1";                                  // 128 currency: euro
    EXPECT_EQ(a.size(), 128);
    return a;
}

// Record C with its extension parts (each "02" and 27 characters of purpose).
inline QByteArray dtausRecordC(const QByteArray &textKey, const QByteArray &blz, const QByteArray &konto,
                               const QByteArray &cents, const QByteArray &name, const QList<QByteArray> &purpose)
{
    const int parts = int(purpose.size()) - 1;
    QByteArray c;
    c += dtausNum(QByteArray::number(187 + 29 * parts), 4); // 1-4 record length
    c += "C";                                               // 5
    c += "37050198";                                        // 6-13 first bank involved
    c += blz;                                               // 14-21 payer's bank code
    c += dtausNum(konto, 10);                               // 22-31 payer's account
    c += dtausNum("", 13);                                  // 32-44 internal customer number
    c += textKey;                                           // 45-46 text key
    c += "000";                                             // 47-49 text key extension
    c += " ";                                               // 50 bank internal
    c += dtausNum("", 11);                                  // 51-61 amount DM
    c += "37050198";                                        // 62-69 club's bank code
    c += dtausNum("1234567", 10);                           // 70-79 club's account
    c += dtausNum(cents, 11);                               // 80-90 amount euro
    c += dtausAlpha("", 3);                                 // 91-93
    c += dtausAlpha(name, 27);                              // 94-120 payer's name
    c += dtausAlpha("", 8);                                 // 121-128
    c += dtausAlpha("SV GR\x5DN-WEI\x7E", 27);              // 129-155 club's name
    c += dtausAlpha(purpose[0], 27);                        // 156-182 purpose
    c += "1";                                               // 183 currency
    c += dtausAlpha("", 2);                                 // 184-185
    c += dtausNum(QByteArray::number(parts), 2);            // 186-187 number of extension parts
    for (int p = 1; p <= parts; ++p)
        c += "02" + dtausAlpha(purpose[p], 27); // extension: kind 02, purpose line
    EXPECT_EQ(c.size(), 187 + 29 * parts);
    return dtausAlpha(c, 256);
}

inline QByteArray dtausFooterE(const QByteArray &count, const QByteArray &accounts, const QByteArray &bankCodes,
                               const QByteArray &cents)
{
    QByteArray e;
    e += "0128";                  // 1-4
    e += "E";                     // 5
    e += dtausAlpha("", 5);       // 6-10
    e += dtausNum(count, 7);      // 11-17 number of C records
    e += dtausNum("", 13);        // 18-30 sum DM
    e += dtausNum(accounts, 17);  // 31-47 control sum of account numbers
    e += dtausNum(bankCodes, 17); // 48-64 control sum of bank codes
    e += dtausNum(cents, 13);     // 65-77 sum euro
    e += dtausAlpha("", 51);      // 78-128
    EXPECT_EQ(e.size(), 128);
    return e;
}
