#include "texts/labels/LabelSheet.h"

#include "platform/ClubFolder.h"
#include "platform/Dialogs.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/TextFolder.h"
#include "texts/commands/TextControlWindow.h"
#include "texts/LetterPreview.h"
#include "texts/LetterPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextCursor>

#include <cmath>

namespace texts {

namespace {

// Pixels of the sheet per centimetre of the format, rounded to the nearest whole number (halves to the even one).
int pixels(double centimetres)
{
    return int(std::nearbyint(centimetres * 37));
}

// Text as HTML text: markup characters and quotes as entities, and every character the file's Latin-1 cannot
// hold as a character reference, so that no name is lost.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar ch : text.toHtmlEscaped()) {
        if (ch == QLatin1Char('\''))
            out += QStringLiteral("&#39;");
        else if (ch.unicode() > 0xFF)
            out += QStringLiteral("&#%1;").arg(ch.unicode());
        else
            out += ch;
    }
    return out;
}

QString sheetPath(const QString &clubFolder, const QString &user, int sheet)
{
    // The user's name is part of a file name: nothing in it may lead out of the folder, and two users never share
    // their sheets.
    return QDir(clubFolder)
        .filePath(QStringLiteral("%1_Etiketten%2.htm").arg(textlib::fileNameOfLogin(user)).arg(sheet));
}

std::vector<clsTXDOKUMENTE_DATASOURCEItem *> mergeRows(clsETIKETTENItem &format)
{
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> rows;
    const std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> source = format.Datasource();
    for (qint32 i = 1; source && i <= source->CountAll(); ++i)
        rows.push_back(source->Item(i).get());
    return rows;
}

} // namespace

int labelsPerSheet(const clsETIKETTENItem &format)
{
    const int rows = int(format.ANZBAHNEN());
    const int perRow = int(format.ANZETIKETTENPROBAHN());
    return rows > 0 && perRow > 0 ? rows * perRow : 0;
}

int labelSheetCount(int labels, int perSheet)
{
    if (perSheet <= 0)
        return 0;
    return std::max(1, (labels + perSheet - 1) / perSheet);
}

QString labelSpacer(const QString &clubFolder)
{
    return QDir(clubFolder).filePath(QStringLiteral("labels.jpg"));
}

QString labelSheetHtml(const clsETIKETTENItem &format, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       int sheet, const QString &spacer)
{
    const int perRow = int(format.ANZETIKETTENPROBAHN());
    const int rowsPerSheet = int(format.ANZBAHNEN());
    const int count = int(rows.size());
    const QString width = QString::number(pixels(format.ETIKETTENBREITE()));
    const QString height = QString::number(pixels(format.ETIKETTENHOEHE()));
    const QString gapWidth = QString::number(pixels(format.ABSTANDHORIZONTAL()));
    const auto gapCell = [&](const QString &gapHeight) -> QString {
        return QStringLiteral("<TD WIDTH=") + gapWidth + QStringLiteral("><IMG SRC='") + escaped(spacer) +
               QStringLiteral("' height=") + gapHeight + QStringLiteral(" width=1 border=0></TD>");
    };
    QStringList lines = {QStringLiteral("<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>"),
                         QStringLiteral("<html>"),
                         QStringLiteral("<head>"),
                         QStringLiteral("<title>Etikettendruck</title>"),
                         QStringLiteral("</head>"),
                         QStringLiteral("<body>"),
                         QStringLiteral("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=0>")};
    const auto close = [&]() -> QString {
        lines << QStringLiteral("</TABLE>") << QStringLiteral("</body>") << QStringLiteral("</html>");
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    const int first = sheet * perRow * rowsPerSheet;
    for (int row = 0; row < rowsPerSheet; ++row) {
        const int rowStart = first + row * perRow;
        if (rowStart >= count)
            break;
        lines << QStringLiteral("<TR>");
        for (int position = 0; position < perRow; ++position) {
            const int label = rowStart + position;
            lines << QStringLiteral("<TD WIDTH=%1>").arg(width);
            if (label >= count) {
                // A partly filled last row ends the sheet in its first empty cell.
                lines << QStringLiteral("</TD>") << QStringLiteral("</TR>");
                return close();
            }
            const clsTXDOKUMENTE_DATASOURCEItem &address = *rows[size_t(label)];
            lines << escaped(address.VORNAME() + QLatin1Char(' ') + address.NAME1()) + QStringLiteral("<BR>")
                  << escaped(address.STRASSE()) + QStringLiteral(" <BR>")
                  << escaped(address.PLZ() + QLatin1Char(' ') + address.Ort()) << QStringLiteral("</TD>");
            if (position < perRow - 1)
                lines << gapCell(height);
        }
        lines << QStringLiteral("</TR>");
        // The gap between two rows, when another row of labels follows on this sheet.
        if (row < rowsPerSheet - 1 && rowStart + perRow < count) {
            lines << QStringLiteral("<TR>");
            const QString verticalGap = gapCell(QString::number(pixels(format.ABSTANDVERTIKAL())));
            for (int cell = 0; cell < 2 * perRow - 1; ++cell)
                lines << verticalGap;
            lines << QStringLiteral("</TR>");
        }
    }
    return close();
}

QStringList writeLabelSheets(clsETIKETTENItem &format, const QString &clubFolder, const QString &user, QString *error)
{
    const int perSheet = labelsPerSheet(format);
    if (perSheet == 0) {
        if (error)
            *error = QStringLiteral("Das Etikettenformat \"%1\" hat keine Bahnen oder keine Etiketten je Bahn. Bitte "
                                    "korrigieren Sie das Format.")
                         .arg(format.CAPTION());
        return {};
    }
    const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> rows = mergeRows(format);
    const int sheets = labelSheetCount(int(rows.size()), perSheet);
    const QString spacer = labelSpacer(clubFolder);
    QStringList files;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        const QString path = sheetPath(clubFolder, user, sheet + 1);
        // The name is known to everyone who may write the club folder: a link put there is replaced, never
        // written through.
        if (!platform::writeWholeFile(path, labelSheetHtml(format, rows, sheet, spacer).toLatin1(), error))
            return {};
        files << path;
    }
    // Sheets of an earlier run with more labels would stand beside these as if they belonged to them.
    for (int sheet = sheets + 1;
         platform::entryAt(sheetPath(clubFolder, user, sheet)) != platform::HeldFolder::Entry::Nothing; ++sheet)
        platform::removeClubFile(clubFolder, sheetPath(clubFolder, user, sheet));
    return files;
}

void composeLabelSheets(fTextcontrol &window, const clsETIKETTENItem &format, const QStringList &files,
                        const QString &spacer)
{
    richtext::Document &document = window.document();
    const auto twips = [](double centimetres) { return qint32(std::lround(centimetres * 567)); };
    document.page.marginBottom = twips(format.RANDUNTEN());
    document.page.marginLeft = twips(format.RANDLINKS());
    document.page.marginRight = twips(format.RANDRECHTS());
    document.page.marginTop = twips(format.RANDOBEN());
    document.body().clear();
    // The spacer only holds the gaps open: it is drawn as nothing, and never read from the folder.
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    document.body().addResource(QTextDocument::ImageResource, QUrl(spacer), nothing);
    for (qsizetype i = 0; i < files.size(); ++i) {
        window.edit().moveCursor(QTextCursor::End);
        if (i > 0)
            window.edit().insertPageBreak();
        window.OpenFile(files[i], 4, true);
    }
}

bool EtikettenHTML(clsETIKETTENItem &format, const QString &clubFolder, const QString &user, QWidget *parent)
{
    QString error;
    const QStringList files = writeLabelSheets(format, clubFolder, user, &error);
    if (files.isEmpty()) {
        platform::MsgBox(error, platform::vbExclamation, platform::noticeTitle);
        return false;
    }
    fTextcontrol window;
    composeLabelSheets(window, format, files, labelSpacer(clubFolder));
    LetterPreview preview(window.document(), parent);
    preview.setPrint([&window] { printLetters(window.document(), {}, {}, QStringLiteral("Etiketten")); });
    platform::ShowModal(preview);
    return true;
}

} // namespace texts
