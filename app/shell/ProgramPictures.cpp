#include "shell/ProgramPictures.h"

#include "platform/ThemeIcons.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <map>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace shell {

QIcon PictureOf(const clsPROGRAMMEItem &program)
{
    QIcon picture = program.Image().value<QIcon>();
    if (!picture.isNull())
        return picture;
    bool numbered = false;
    const int number = program.ICONLARGE().trimmed().toInt(&numbered);
    const QList<QIcon> pictures = ProgramPictures();
    if (numbered && number >= 1 && number <= pictures.size())
        picture = pictures.at(number - 1);
    return picture.isNull() ? QIcon(ProductLogo(32)) : picture;
}

namespace {

// By picture number 1..18, in the order of the registry's programs: the icon theme's picture that says what the
// program is.
const char *const kPictures[] = {
    "go-home",                       // Übersicht
    "x-office-address-book",         // Adressen
    "system-search",                 // Selektionen
    "x-office-spreadsheet",          // Freie Listen
    "emblem-favorite",               // Spenden
    "accessories-dictionary",        // Kassenbuch
    "accessories-calculator",        // Finanzbuchhaltung
    "x-office-presentation",         // Auswertungen
    "emblem-documents",              // Stapelbuchen
    "system-file-manager",           // Buchungen
    "emblem-package",                // Anlagenbuchhaltung
    "drive-harddisk",                // Datensicherung Finanzbuchhaltung
    "accessories-text-editor",       // Textverarbeitung
    "x-office-document-template",    // Briefvorlagen
    "x-office-spreadsheet-template", // Listenvorlagen
    "preferences-system",            // Systemsteuerung
    "drive-harddisk",                // Datensicherung
    "emblem-downloads",              // Datenimporte
};

// The pictures as made for the running application: every frame shows the same, the program pictures found in the
// theme once and the logos painted once (painting pictures anew for each frame took a fourteenth of opening one). A
// new application object, or another application font, makes them afresh.
struct Painted
{
    QPointer<QCoreApplication> application;
    QFont font;
    QList<QIcon> programs;
    std::map<int, QPixmap> logos;
};

Painted &painted()
{
    // Never destroyed: pictures released after the application object would outlive the picture system.
    static auto *kept = new Painted;
    if (kept->application != QCoreApplication::instance() || kept->font != QGuiApplication::font())
        *kept = Painted{QCoreApplication::instance(), QGuiApplication::font(), {}, {}};
    return *kept;
}

QPixmap paint(const QString &letters, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0.5, 0.5, size - 1.0, size - 1.0);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawRoundedRect(square, size / 5.0, size / 5.0);
    QFont font;
    font.setBold(true);
    // Longer texts get a smaller font so that they keep inside the square.
    font.setPixelSize(qMax(6, int(size * (letters.size() > 1 ? 0.42 : 0.6))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(square, Qt::AlignCenter, letters);
    return pixmap;
}

} // namespace

namespace {

QPixmap paintLogo(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    painter.setPen(QPen(QColor(170, 190, 230), size / 30.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size * 0.05, size, size), Qt::AlignCenter, QStringLiteral("K"));
    return picture;
}

} // namespace

QPixmap ProductLogo(int size)
{
    QPixmap &logo = painted().logos[size];
    if (logo.isNull())
        logo = paintLogo(size);
    return logo;
}

QIcon LetterPicture(const QString &letters, const QColor &colour)
{
    QIcon icon;
    icon.addPixmap(paint(letters, colour, 16));
    icon.addPixmap(paint(letters, colour, 32));
    return icon;
}

QList<QIcon> ProgramPictures()
{
    QList<QIcon> &list = painted().programs;
    if (list.isEmpty())
        for (const char *name : kPictures)
            list.append(platform::themeIcon(QString::fromLatin1(name)));
    return list;
}

} // namespace shell
