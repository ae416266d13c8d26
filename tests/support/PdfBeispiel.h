#pragma once
// What the PDF tests of the model and of the preview share: a sample report as the lists build it, the PDF file
// question answered with a file in a folder (kept in KALVERA_TEST_AUSGABE when that is set), and pixel counts.

#include "platform/FileDialogs.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

namespace spooler::test {

// Answers every file question with beispiel.pdf in the output folder and notes the suggested names, for the
// lifetime of the object.
class PdfDatei
{
public:
    PdfDatei()
        : ausgabe(qEnvironmentVariableIsSet("KALVERA_TEST_AUSGABE") ? qEnvironmentVariable("KALVERA_TEST_AUSGABE")
                                                                    : temp.path()),
          m_previous(platform::setFileDialogHandler(
              [this](platform::FileDialogKind, const QString &, const QString &vorschlag, const QString &) {
                  vorschlaege.append(vorschlag);
                  return datei();
              }))
    {}
    ~PdfDatei() { platform::setFileDialogHandler(std::move(m_previous)); }
    PdfDatei(const PdfDatei &) = delete;
    PdfDatei &operator=(const PdfDatei &) = delete;

    QString datei() const { return QDir(ausgabe).filePath(QStringLiteral("beispiel.pdf")); }

    QTemporaryDir temp;
    const QString ausgabe;
    QStringList vorschlaege;

private:
    platform::FileDialogHandler m_previous;
};

// A member list as the reports build it: header block with title, date, club and page, column captions and a
// rule; fixed-width body lines; a closing rule, a double rule and a bold total.
inline std::shared_ptr<clsDokument> beispiel(clsDruckspooler &spooler)
{
    auto d = spooler.Dokumente()->Item(spooler.Dokumente()->Add(prnDINA4Hoch));
    d->setName(QStringLiteral("Sollstellungsliste"));
    d->setRandLinks(1.5f);
    d->setRandRechts(1.5f);
    d->setRandOben(1.0f);
    d->setRandUnten(1.0f);
    auto kopf = [&](const QString &text, float x, qint16 align, bool lf, bool bold = false, qint16 size = 10) {
        d->Header()->Add(prnTextzeile, text, QStringLiteral("Courier New"), size, bold, false, false, lf, x, -1, align,
                         -1, -1, -1, -1, false);
    };
    kopf(QStringLiteral("Sollstellungsliste per 31.12.2026"), 1.5f, 1, false, true, 12);
    kopf(QStringLiteral("13.12.2026"), 19.5f, 3, true, false, 12);
    kopf(QStringLiteral("MeinVerein e.V."), 1.5f, 1, false);
    kopf(QStringLiteral("Seite [PAGE]"), 19.5f, 3, true);
    kopf(QString(), -1, 1, true);
    kopf(QStringLiteral("Name                       Abt.      BS  Zeitraum         Soll       Haben"), 1.5f, 1, true,
         true, 8);
    d->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1, 1.5f, -1, 19.5f, -1,
                     false);
    kopf(QString(), -1, 1, true, false, 8);
    const QStringList namen = {QStringLiteral("Müller, Jürgen"), QStringLiteral("Schäfer, Anna"),
                               QStringLiteral("Weiß, Günter"), QStringLiteral("Öztürk, Ayşe")};
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("%1 [%2]").arg(namen[i % 4]).arg(1000 + i);
        const QString zeile = QStringLiteral("%1 Fußball  %2  01.01.-31.12.   %3")
                                  .arg(name, -26)
                                  .arg(3 + i % 4, 2)
                                  .arg(QStringLiteral("%1,00").arg(60 + i % 7 * 10), 10);
        d->AddTextzeile(zeile, 0, QStringLiteral("Courier New"), 8, false, false, false, true, 1.5f, -1, 1);
    }
    d->AddTextzeile(QStringLiteral(" "), 0, QStringLiteral("Courier New"), 10, false, false, false, true, -1, -1, 1);
    d->AddGrafik(12.0f, -1, 19.5f, -1, true, 0);
    d->AddTextzeile(QStringLiteral("{ b}Summe der sollgestellten Beträge:{/b}"), 0, QStringLiteral("Courier New"), 10,
                    false, false, false, false, 1.5f, -1, 1);
    d->AddTextzeile(QStringLiteral("{ b}5.840,00{/b}"), 0, QStringLiteral("Courier New"), 10, false, false, false, true,
                    19.5f, -1, 3);
    d->AddTextzeile(QStringLiteral("{ i}Kursiv{/i} und unterstrichen"), 0, QStringLiteral("Courier New"), 10, false,
                    false, true, true, 1.5f, -1, 1);
    return d;
}

inline int seitenImPdf(const QString &datei)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray inhalt = file.readAll();
    return int(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page ") + inhalt.count("/Type /Page/") +
               inhalt.count("/Type /Page>"));
}

// Dark pixels in a box of the picture (cm from the sheet's corner).
inline int dunkel(const QImage &bild, double dpi, double x1, double y1, double x2, double y2)
{
    const double cm = dpi / 2.54;
    int n = 0;
    for (int y = int(y1 * cm); y < int(y2 * cm) && y < bild.height(); ++y)
        for (int x = int(x1 * cm); x < int(x2 * cm) && x < bild.width(); ++x)
            n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace spooler::test
